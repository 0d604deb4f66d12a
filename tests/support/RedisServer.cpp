/*
 * Runs redis-server as a child process and sends it commands through hiredis. The constructor
 * finds the binary, picks a port, forks, waits for the port to accept, then asks the server for
 * its process id. pid_ is set only when that id is the child's, and the methods that signal the
 * process do nothing unless pid_ is positive. If no start succeeds, pid_ stays -1 and whyNot_
 * holds the reason.
 */
#include "support/RedisServer.h"

#include <arpa/inet.h>
#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "server/redis/HiredisReply.h"

namespace testing_support {

namespace {

// Binding to port 0 makes the kernel choose a free port, which getsockname then reads back. The
// socket is closed before returning, so another process can take the port before redis-server
// binds it; the constructor's retries cover that. Returns 0 on failure.
int freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

// One connection attempt. True says only that some process listens on the port, not that it is the
// child.
bool accepts(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

std::string RedisServer::binary() {
    const char* path = std::getenv("PATH");
    // The usual folders come after PATH's own, so PATH wins but an unset or short PATH still finds
    // an installed server.
    std::stringstream dirs(std::string(path ? path : "") + ":/usr/bin:/usr/local/bin:/usr/sbin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty entry, as in "/bin::/usr/bin", would otherwise look for "/redis-server" in the
        // root folder.
        if (dir.empty()) continue;
        const std::string candidate = dir + "/redis-server";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

RedisServer::RedisServer(std::vector<std::string> extraArgs) {
    const std::string exe = binary();
    if (exe.empty()) {
        whyNot_ = "redis-server is not installed (scripts/install-deps installs it)";
        return;
    }
    // Each attempt takes a new port; setting pid_ ends the loop.
    for (int attempt = 0; attempt < 5 && pid_ < 0; ++attempt) {
        const int port = freePort();
        if (port == 0) continue;
        std::vector<std::string> args{exe,
                                      "--port",
                                      std::to_string(port),
                                      "--bind",
                                      "127.0.0.1",
                                      "--save",
                                      "",
                                      "--appendonly",
                                      "no",
                                      "--daemonize",
                                      "no",
                                      "--loglevel",
                                      "warning",
                                      "--logfile",
                                      "",
                                      "--dir",
                                      std::filesystem::temp_directory_path().string()};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of `args`, which must stay unchanged until execv.
        // Building the array before the fork leaves the child little to do.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            // Quiet child: its warnings would only clutter the test output.
            std::freopen("/dev/null", "w", stdout);
            ::execv(exe.c_str(), argv.data());
            ::_exit(127);
        }
        if (child < 0) break;
        bool up = false;
        // 250 tries with 20 ms pauses give the server about five seconds to start listening.
        for (int i = 0; i < 250 && !up; ++i) {
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child) break;  // died: the port was taken
            up = accepts(port);
            if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (up) {
            // Another test's server may hold the port (ours then failed to bind): only our own counts.
            port_ = port;
            // A server started with a password answers only to it.
            std::string password;
            // The bound i + 1 keeps a trailing "--requirepass" without a value from reading past
            // the end. With {"--requirepass", "secret"}, i = 0 picks "secret".
            for (std::size_t i = 0; i + 1 < extraArgs.size(); ++i)
                if (extraArgs[i] == "--requirepass") password = extraArgs[i + 1];
            const server::RedisReply info = call({"INFO", "server"}, password);
            // INFO ends its lines with "\r\n", so matching the "\r" compares the whole number:
            // child 123 does not match "process_id:1234".
            up = info.text.find("process_id:" + std::to_string(child) + "\r") != std::string::npos;
        }
        if (up) {
            pid_ = child;
        } else {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }
    if (pid_ < 0 && whyNot_.empty()) whyNot_ = "redis-server did not start";
}

// SIGCONT comes before SIGTERM because a paused process would not act on SIGTERM, and waitpid
// would then block for good.
RedisServer::~RedisServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGCONT);
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

void RedisServer::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    // Once reaped, the process id may be reused by the system, so forgetting it keeps later calls
    // and the destructor from signalling a stranger. port_ stays, so url() still names the dead
    // server's address.
    pid_ = -1;
}

void RedisServer::pause() {
    if (pid_ > 0) ::kill(pid_, SIGSTOP);
}

void RedisServer::resume() {
    if (pid_ > 0) ::kill(pid_, SIGCONT);
}

std::string RedisServer::url() const {
    return "redis://127.0.0.1:" + std::to_string(port_);
}

namespace {

// Passing lengths along with the pointers lets arguments hold spaces or zero bytes.
server::RedisReply command(redisContext* c, const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lens;
    for (const auto& a : args) {
        argv.push_back(a.data());
        lens.push_back(a.size());
    }
    auto* r = static_cast<redisReply*>(redisCommandArgv(c, static_cast<int>(args.size()), argv.data(), lens.data()));
    server::RedisReply out = server::replyFromHiredis(r);
    // hiredis returns null when the connection fails, so there may be no reply to free.
    if (r) freeReplyObject(r);
    return out;
}

}  // namespace

// Each call opens its own connection, so the password has to be sent each time. Only port_ is
// needed, which lets the constructor call this before pid_ is set.
server::RedisReply RedisServer::call(const std::vector<std::string>& args, const std::string& password) const {
    timeval two{2, 0};
    redisContext* c = redisConnectWithTimeout("127.0.0.1", port_, two);
    if (!c || c->err) {
        if (c) redisFree(c);
        return {};
    }
    // The timeout given at connect covers only connecting; this one bounds the reads and writes,
    // so a paused server cannot hang the test.
    redisSetTimeout(c, two);
    // The answer to AUTH is dropped; a wrong password shows in the reply to the command itself.
    if (!password.empty()) command(c, {"AUTH", password});
    server::RedisReply out = command(c, args);
    redisFree(c);
    return out;
}

}  // namespace testing_support
