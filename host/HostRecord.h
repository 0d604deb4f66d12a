#pragma once
// HostRecord: the desktop's stand-in for the phone's leaderboards and achievements: the best value
// reported per board and the achievements reached, kept in a small JSON file in the data folder
// and written atomically whenever it changes. A damaged file is kept aside and the record starts
// empty.

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace host {

class HostRecord {
public:
    static constexpr const char* kFileName = "HostRecord.json";

    // Reads `file` when it exists; an empty path keeps the record in memory only.
    explicit HostRecord(std::filesystem::path file = {});

    // A board's reported value (boards are the message kinds 301 to 304); true when it is a new best.
    bool reportScore(int board, long long value);
    // An achievement message: its number and, for progress achievements, the count so far.
    // True when the record changed.
    bool reportAchievement(int number, long long count);

    // The best value of a board; -1 when none was reported.
    long long best(int board) const;
    bool reached(int achievement) const { return reached_.count(achievement) != 0; }
    long long progress(int achievement) const;
    // One line for the log: the boards and the achievements reached.
    std::string summary() const;
    const std::filesystem::path& file() const { return file_; }

private:
    void load();
    void save() const;
    std::filesystem::path file_;
    std::map<int, long long> best_;
    std::map<int, long long> progress_;
    std::set<int> reached_;
};

}  // namespace host
