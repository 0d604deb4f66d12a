// hoopflick-host: talks to a running game over its --host-socket, for scripting it live. Each
// line read from standard input ("Class.Method text") is sent as a host call; each line the game
// sends (its outbound messages, "! refused: ..." answers) is printed on standard output.
//
//   hoopflick-host [--follow] SOCKET
//
// Without --follow it ends half a second after standard input ends; with it, when the game does.

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool follow = false;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--follow") == 0)
            follow = true;
        else if (!path && argv[i][0] != '-')
            path = argv[i];
        else
            path = nullptr, i = argc;
    }
    if (!path) {
        std::fputs("usage: hoopflick-host [--follow] SOCKET\n", stderr);
        return 2;
    }
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (std::strlen(path) >= sizeof addr.sun_path) {
        std::fprintf(stderr, "hoopflick-host: socket path too long: %s\n", path);
        return 2;
    }
    std::strcpy(addr.sun_path, path);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        std::fprintf(stderr, "hoopflick-host: cannot connect to %s: %s\n", path, std::strerror(errno));
        return 1;
    }
    bool inputOpen = true;
    auto inputEnded = std::chrono::steady_clock::time_point{};
    for (;;) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {STDIN_FILENO, static_cast<short>(inputOpen ? POLLIN : 0), 0}};
        int timeout = 200;
        if (!inputOpen && !follow) {
            auto left = std::chrono::milliseconds(500) - (std::chrono::steady_clock::now() - inputEnded);
            if (left <= std::chrono::milliseconds(0)) break;
            timeout = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count());
        }
        if (::poll(fds, 2, timeout) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buf[65536];
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;  // the game closed the socket
            std::fwrite(buf, 1, static_cast<std::size_t>(n), stdout);
            std::fflush(stdout);
        }
        if (inputOpen && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            char buf[65536];
            ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
            if (n <= 0) {
                inputOpen = false;
                inputEnded = std::chrono::steady_clock::now();
            } else if (!writeAll(fd, buf, static_cast<std::size_t>(n))) {
                std::fputs("hoopflick-host: the game closed the socket\n", stderr);
                break;
            }
        }
    }
    ::close(fd);
    return 0;
}
