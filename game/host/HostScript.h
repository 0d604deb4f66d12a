#pragma once
// HostScript: a file of host calls for scripted runs, one per line: "FRAME Object.Method text".
// FRAME counts frames from the start of the run; the text is the rest of the line after one
// space (spaces and bars included) and is absent when the line ends after the method. Blank
// lines and lines starting with '#' are skipped.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/host/HostCall.h"

namespace game {

class HostScript {
public:
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    struct Item {
        int frame = 0;
        HostCall call;
        int line = 0;  // 1-based line in the file
    };

    // Parses a whole script. On a malformed line returns nothing and sets `error` to
    // "line N: reason".
    static std::optional<HostScript> Parse(std::string_view text, std::string* error = nullptr);
    // Reads and parses a file; a missing file is an error too.
    static std::optional<HostScript> Load(const std::filesystem::path& path, std::string* error = nullptr);

    // In file order.
    const std::vector<Item>& items() const { return items_; }

private:
    std::vector<Item> items_;
};

}  // namespace game
