/*
 * Serves a line protocol on a Unix-domain socket without blocking the caller. poll does the work:
 * it accepts clients, reads their lines, hands valid calls to the post callback and writes queued
 * output; send only queues. A client to be dropped is first marked `closing` and erased after the
 * loop over the clients, so no method removes an element while another is iterating. Line length,
 * queued output, bytes read per poll and the number of clients are all bounded, and refusal
 * warnings are rate limited.
 */
#include "host/HostSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/core/Log.h"
#include "host/HostCallLine.h"

namespace host {

namespace {

constexpr const char* kLog = "host-socket";

bool fillAddress(const std::filesystem::path& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    const std::string p = path.string();
    // The terminating zero must fit as well, so with a 108-byte sun_path the longest accepted path
    // has 107 bytes.
    if (p.empty() || p.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, p.c_str(), p.size() + 1);
    return true;
}

std::string errnoText() {
    return std::strerror(errno);
}

double steadySeconds() {
    // The steady clock does not jump when the system time is set, which would upset the one-second
    // refusal counts.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Clears a leftover socket file if there is one, then creates, binds and listens. Each failure
// closes what was opened, sets `error` when given and returns null.
std::unique_ptr<HostSocket> HostSocket::listen(const std::filesystem::path& path, Post post, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<HostSocket> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    sockaddr_un addr;
    if (!fillAddress(path, addr))
        return fail("the socket path is empty or longer than " + std::to_string(sizeof addr.sun_path - 1) + " bytes");
    struct stat st;
    // lstat does not follow symbolic links, so a link at this path is refused as not being a
    // socket, even if it points to one.
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) return fail(path.string() + " exists and is not a socket");
        // A socket file: in use by another program, or left over from a run that ended badly.
        int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // A connection succeeds only while some program is listening; a leftover file refuses it
        // and is removed below.
        const bool live = probe >= 0 && ::connect(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        if (probe >= 0) ::close(probe);
        if (live) return fail("another program listens on " + path.string());
        if (::unlink(path.c_str()) != 0)
            return fail("cannot replace the stale socket " + path.string() + ": " + errnoText());
    }
    // Non-blocking, so that acceptClients can loop until nobody is waiting and then return.
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return fail("cannot make a socket: " + errnoText());
    // Created readable and writable by the user alone (no window where others could connect).
    const mode_t old = ::umask(0177);
    const int bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // Saved at once because the calls before the message is built may overwrite errno.
    const int bindErrno = errno;
    ::umask(old);
    if (bound != 0) {
        ::close(fd);
        errno = bindErrno;
        return fail("cannot bind " + path.string() + ": " + errnoText());
    }
    if (::chmod(path.c_str(), 0600) != 0 || ::listen(fd, static_cast<int>(kMaxClients)) != 0) {
        // The text is taken before close and unlink, which can change errno.
        std::string why = errnoText();
        ::close(fd);
        ::unlink(path.c_str());
        return fail("cannot listen on " + path.string() + ": " + why);
    }
    hf::Log::info(kLog, "listening on " + path.string());
    auto socket = std::unique_ptr<HostSocket>(new HostSocket(fd, path, std::move(post)));
    // The inode identifies the file made here, so the destructor can tell it from a later one at
    // the same path.
    if (::lstat(path.c_str(), &st) == 0) socket->inode_ = st.st_ino;
    return socket;
}

HostSocket::HostSocket(int fd, std::filesystem::path path, Post post)
    : fd_(fd), path_(std::move(path)), post_(std::move(post)) {}

HostSocket::~HostSocket() {
    for (Client& c : clients_) ::close(c.fd);
    ::close(fd_);
    // Only our own socket file goes; one that has replaced it since is left alone.
    struct stat st;
    if (::lstat(path_.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_ino == inode_) ::unlink(path_.c_str());
}

// Only queues the line for the clients connected now; poll writes it out. A client that connects
// later does not get earlier messages.
void HostSocket::send(const std::string& text) {
    // One message, one line: a line break inside a text would split it, so it becomes a blank.
    std::string lineText = text;
    std::replace_if(
        lineText.begin(), lineText.end(), [](char ch) { return ch == '\n' || ch == '\r'; }, ' ');
    lineText += '\n';
    for (Client& c : clients_) queue(c, lineText);
}

void HostSocket::queue(Client& c, std::string_view text) {
    if (c.closing) return;
    // A client that stops reading would let its queue grow without end, so it is dropped at the
    // limit instead.
    if (c.out.size() + text.size() > kMaxOutput) {
        hf::Log::warn(kLog, "client " + std::to_string(c.id) + " does not read its messages; disconnected");
        // Only marked here: send calls this while looping over clients_, and erasing would
        // invalidate that loop.
        c.closing = true;
        return;
    }
    c.out.append(text);
}

void HostSocket::poll() {
    // Accepting first lets a new client's lines be read in the same poll. Reading comes before
    // flushing so that replies to refused lines can leave at once.
    acceptClients();
    for (Client& c : clients_) {
        if (!c.closing) readFrom(c);
        if (!c.closing) flush(c);
    }
    // The descriptor is closed just before its client is erased; output still queued for that
    // client is lost.
    std::erase_if(clients_, [](const Client& c) {
        if (c.closing) ::close(c.fd);
        return c.closing;
    });
    // Reports refusals that were held back, even when no further refusal with the same key comes
    // to carry the count.
    refusals_.flush(steadySeconds(), [](const std::string& key, int count) {
        hf::Log::warn(kLog, key + ": " + std::to_string(count) + " more refused in the last second");
    });
}

void HostSocket::logRefusal(const std::string& key, const std::string& text) {
    int heldBack = 0;
    // When the limiter holds a message back, nothing is logged now. A later one that passes
    // carries the number in heldBack.
    if (!refusals_.allow(key, steadySeconds(), &heldBack)) return;
    hf::Log::warn(kLog,
                  key + ": " + text + (heldBack > 0 ? " (and " + std::to_string(heldBack) + " more before it)" : ""));
}

// Frees places when the list is full: clients that have gone are otherwise noticed only in the
// read pass, which runs after accepting.
void HostSocket::dropHungUp() {
    for (Client& c : clients_) {
        if (c.closing) continue;
        pollfd p{c.fd, POLLIN | POLLRDHUP, 0};
        // A timeout of 0 makes this a plain look at the state. POLLIN alone does not count, since
        // a client with waiting data is still there.
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLRDHUP | POLLHUP | POLLERR))) continue;
        // If more is waiting than one read pass takes, the end is not reached and the client keeps
        // its place for now.
        readFrom(c);  // its last lines still count; the end of its stream closes it
    }
    std::erase_if(clients_, [](const Client& c) {
        if (c.closing) ::close(c.fd);
        return c.closing;
    });
}

void HostSocket::acceptClients() {
    for (;;) {
        int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // These three are no failures: nobody is waiting, or a signal interrupted the call,
            // and the next poll tries again.
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                hf::Log::warn(kLog, "accept failed: " + errnoText());
            return;
        }
        // The file's mode already keeps other users out; the peer's own user is checked as well.
        ucred peer{};
        socklen_t len = sizeof peer;
        const bool known = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) == 0;
        const std::string who = known ? "process " + std::to_string(peer.pid) : std::string("an unknown peer");
        // A peer whose credentials cannot be read is refused just like one of another user.
        if (!known || peer.uid != ::getuid()) {
            ::close(fd);
            logRefusal(who, "a client of another user was refused");
            continue;
        }
        if (clients_.size() >= kMaxClients) dropHungUp();
        // Checked again because dropHungUp may not have freed a place.
        if (clients_.size() >= kMaxClients) {
            // A courtesy line sent straight to the descriptor, as no Client exists to queue it.
            // Its result is ignored, and the length leaves out the terminating zero.
            static constexpr char kFull[] = "! refused: too many clients\n";
            (void)!::send(fd, kFull, sizeof kFull - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            ::close(fd);
            logRefusal(who, "a client was refused: already " + std::to_string(kMaxClients) + " clients");
            continue;
        }
        Client c;
        c.fd = fd;
        // Ids count up and are not reused, unlike descriptors, so log lines of different clients
        // stay apart.
        c.id = nextId_++;
        hf::Log::info(kLog, "client " + std::to_string(c.id) + " connected");
        clients_.push_back(std::move(c));
    }
}

void HostSocket::readFrom(Client& c) {
    char buf[4096];
    std::size_t total = 0;
    // The cap keeps one busy client from holding up the frame; the rest waits in the kernel for
    // the next poll. The total may pass the cap by less than one buffer.
    while (total < kReadPerPoll) {
        ssize_t n = ::recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                hf::Log::info(kLog, "client " + std::to_string(c.id) + " read failed: " + errnoText());
                c.closing = true;
            }
            return;
        }
        // Zero bytes means the peer has ended its stream. An unfinished line is not run, since its
        // missing end could change its meaning.
        if (n == 0) {
            if (!c.in.empty() || c.skipping)
                hf::Log::warn(kLog, "client " + std::to_string(c.id) + " left in the middle of a line; it is dropped");
            else
                hf::Log::info(kLog, "client " + std::to_string(c.id) + " disconnected");
            c.closing = true;
            return;
        }
        total += static_cast<std::size_t>(n);
        std::string_view chunk(buf, static_cast<std::size_t>(n));
        // A chunk may hold several lines or a part of one; the part without a line feed stays in
        // c.in for the next chunk.
        while (!chunk.empty()) {
            std::size_t nl = chunk.find('\n');
            std::string_view piece = chunk.substr(0, nl);
            if (c.skipping) {
                // The rest of an overlong line is discarded up to its line feed, and normal
                // reading resumes after it.
                if (nl != std::string_view::npos) c.skipping = false;
            } else if (c.in.size() + piece.size() > kMaxLine) {
                // Tested before appending, so c.in does not grow past kMaxLine. A line of exactly
                // that length is still accepted.
                refuse(c, "line longer than " + std::to_string(kMaxLine) + " bytes");
                c.in.clear();
                // If the line feed is in this chunk the long line is already over, and skipping
                // would swallow the next one.
                c.skipping = nl == std::string_view::npos;
            } else {
                c.in.append(piece);
                if (nl != std::string_view::npos) {
                    std::string whole = std::move(c.in);
                    // A moved-from string has unspecified content, so it is cleared before it
                    // collects the next line.
                    c.in.clear();
                    line(c, whole);
                }
            }
            chunk = nl == std::string_view::npos ? std::string_view{} : chunk.substr(nl + 1);
        }
    }
}

void HostSocket::line(Client& c, std::string_view text) {
    if (text.empty() || text == "\r" || text.front() == '#') return;  // blank lines and comments
    std::string reason;
    std::optional<game::HostCall> call = HostCallLine::parse(text, &reason);
    if (!call) {
        refuse(c, reason);
        return;
    }
    hf::Log::debug(kLog, "client " + std::to_string(c.id) + " calls " + call->object + "." + call->method);
    // A valid call gets no reply line; only refusals are answered.
    if (post_) post_(std::move(*call));
}

void HostSocket::refuse(Client& c, const std::string& reason) {
    // The log entry may be held back by the limiter, but the client is sent a reply for each
    // refused line.
    logRefusal("client " + std::to_string(c.id), "line refused: " + reason);
    queue(c, "! refused: " + reason + "\n");
}

// Sends until the queue is empty or the kernel's buffer is full. In the second case the rest stays
// queued for the next poll.
void HostSocket::flush(Client& c) {
    while (!c.out.empty()) {
        // MSG_NOSIGNAL turns a write to a vanished peer into an error; otherwise SIGPIPE would by
        // default end the program.
        ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                hf::Log::info(kLog, "client " + std::to_string(c.id) + " write failed: " + errnoText());
                c.closing = true;
            }
            return;
        }
        // send may take only part of the data: if 300 of 1000 bytes went out, the remaining 700
        // move to the front.
        c.out.erase(0, static_cast<std::size_t>(n));
    }
}

}  // namespace host
