#pragma once
// HostSocket: the transport for an external host, a Unix domain socket (mode 0600) carrying the
// protocol as newline-framed text: each outbound message goes out to every client as one line;
// each line a client sends, "Class.Method text", is posted as an entry-point call. Sockets are
// non-blocking and polled once per frame, so a slow, stalled or vanished client never holds a
// frame up. Only clients of the program's own user are accepted. A refused line is answered with
// "! refused: reason" and the connection goes on. Clients that have hung up are cleared before
// the slots are counted; refusals reach the log at most once a second per client or peer process,
// with a count of those held back.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LogThrottle.h"
#include "game/host/HostCall.h"
#include "game/host/HostLink.h"

namespace host {

class HostSocket : public game::HostLink {
public:
    static constexpr std::size_t kMaxLine = 4096;          // bytes of one inbound line, newline excluded
    static constexpr std::size_t kMaxOutput = 256 * 1024;  // bytes waiting for one client before it is dropped
    static constexpr std::size_t kMaxClients = 8;
    static constexpr std::size_t kReadPerPoll = 64 * 1024;  // bytes read from one client in one frame
    using Post = std::function<void(game::HostCall)>;

    // Listens at `path`. Refused (null, `error` set) when the path exists and is not a socket, or
    // another program listens there; a stale socket left by an earlier run is replaced.
    static std::unique_ptr<HostSocket> listen(const std::filesystem::path& path, Post post, std::string* error);
    ~HostSocket() override;
    HostSocket(const HostSocket&) = delete;
    HostSocket& operator=(const HostSocket&) = delete;

    void send(const std::string& text) override;
    // Accepts new clients, reads and posts their calls, writes what is waiting; never blocks.
    void poll();
    std::size_t clientCount() const { return clients_.size(); }
    const std::filesystem::path& path() const { return path_; }

private:
    struct Client {
        int fd = -1;
        int id = 0;
        std::string in;         // bytes of the line being received
        std::string out;        // bytes waiting to be written
        bool skipping = false;  // inside an over-long line: dropped up to its newline
        bool closing = false;   // to be closed at the end of this poll
    };
    HostSocket(int fd, std::filesystem::path path, Post post);
    void acceptClients();
    // Reads what clients that hung up still sent and drops them, freeing their slots.
    void dropHungUp();
    // Logs a refusal of `key` (a client or a peer process) unless one was logged this second.
    void logRefusal(const std::string& key, const std::string& text);
    void readFrom(Client& c);
    void line(Client& c, std::string_view text);
    void refuse(Client& c, const std::string& reason);
    void queue(Client& c, std::string_view text);
    void flush(Client& c);

    int fd_;
    std::filesystem::path path_;
    Post post_;
    std::vector<Client> clients_;
    int nextId_ = 1;
    unsigned long long inode_ = 0;  // of the socket file made, removed at the end only if still there
    hf::LogThrottle refusals_;
};

}  // namespace host
