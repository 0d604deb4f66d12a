/*
 * Starts and stops the cluster through a script, finds its nodes by the files in dir_, and talks
 * to them over a new link for each command. nodes() asks the seeds in turn until one answers, and
 * masters(), ownerOf() and replicaOf() filter that fresh answer, so each result is one node's view
 * at that moment. Slots move either by reshard() or by beginMigration(), migrateKeys() and
 * finishMigration() in that order. Both ways end in allMastersAgree(), so that a test does not go
 * on with masters that still disagree about the owners.
 */
#include "support/RedisCluster.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "server/redis/ClusterSlot.h"
#include "server/redis/ClusterSlotMap.h"
#include "server/redis/RedisLink.h"
#include "support/ProgramRun.h"
#include "support/RedisServer.h"

extern char** environ;

namespace testing_support {

namespace {

using server::RedisNode;
using server::RedisReply;

// A bare TCP connect: true says that something listens on the port, not that it is ready to serve
// commands.
bool accepts(const RedisNode& node) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(node.port));
    ::inet_pton(AF_INET, node.host.c_str(), &addr.sin_addr);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    ::close(fd);
    return ok;
}

// `name` goes into the shell line unquoted, so it must be a plain word.
bool hasTool(const std::string& name) {
    return exitCode("command -v " + name + " >/dev/null 2>&1") == 0;
}

// One CLUSTER NODES line: id address@bus flags master ping pong epoch link slot...
std::optional<RedisCluster::Node> parseNodeLine(const std::string& line) {
    std::istringstream in(line);
    std::string id, address, flags, master, ping, pong, epoch, link;
    // These eight fields are required. The slots after them are optional, and a replica's line
    // simply has none.
    if (!(in >> id >> address >> flags >> master >> ping >> pong >> epoch >> link)) return std::nullopt;
    RedisCluster::Node node;
    node.id = id;
    auto parsed = RedisNode::parse(address.substr(0, address.find('@')));
    if (!parsed) return std::nullopt;
    node.address = *parsed;
    node.master = flags.find("master") != std::string::npos;
    node.failing = flags.find("fail") != std::string::npos;
    if (master != "-") node.masterId = master;
    std::string range;
    while (in >> range) {
        if (range.front() == '[') continue;  // a slot being migrated or imported
        // "0-5460" becomes {0, 5460}, while a single slot such as "7000" has no dash and becomes
        // {7000, 7000}.
        const std::size_t dash = range.find('-');
        const int first = std::stoi(range.substr(0, dash));
        const int last = dash == std::string::npos ? first : std::stoi(range.substr(dash + 1));
        node.slots.emplace_back(first, last);
    }
    return node;
}

}  // namespace

bool RedisCluster::Node::serves(int slot) const {
    for (const auto& [first, last] : slots)
        if (slot >= first && slot <= last) return true;
    return false;
}

int RedisCluster::Node::slotCount() const {
    int n = 0;
    // Both ends count, so 0-5460 is 5461 slots.
    for (const auto& [first, last] : slots) n += last - first + 1;
    return n;
}

bool RedisCluster::installed() {
    return RedisServer::installed() && hasTool("redis-cli");
}

RedisCluster::RedisCluster(Options options) : options_(std::move(options)) {
    if (!installed()) {
        whyNot_ = "redis-server or redis-cli is not installed (scripts/install-deps installs them)";
        return;
    }
    std::vector<std::string> argv{HF_CLUSTER_SCRIPT,
                                  "start",
                                  dir_.path().string(),
                                  "--node-timeout",
                                  std::to_string(options_.nodeTimeoutMs),
                                  "--owner",
                                  std::to_string(::getpid())};
    if (!options_.password.empty()) {
        // The password reaches the script in a file, so it does not show among the command's
        // arguments. The inner scope closes the stream, which gets the text written out before the
        // script starts.
        const auto file = dir_.path() / "password";
        {
            std::ofstream out(file);
            out << options_.password << "\n";
        }
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        argv.insert(argv.end(), {"--password-file", file.string()});
    }
    if (!runTool(argv, "start.log")) {
        whyNot_ = "scripts/cluster start failed: " + fileText(dir_.path() / "start.log");
        return;
    }
    std::istringstream lines(fileText(dir_.path() / "seeds"));
    std::string line;
    while (std::getline(lines, line))
        if (auto node = RedisNode::parse(line)) seeds_.push_back(*node);
    // Three masters and three replicas. A line that does not parse is left out, so a damaged list
    // falls short of six and counts as a failed start.
    started_ = seeds_.size() == 6;
    if (!started_) whyNot_ = "scripts/cluster wrote no seed list";
}

RedisCluster::~RedisCluster() {
    // Runs after a failed start too, which may have left some nodes up. dir_ is destroyed only
    // after this body, so the folder is still there for the script.
    runTool({HF_CLUSTER_SCRIPT, "stop", dir_.path().string()}, "stop.log");
}

bool RedisCluster::runTool(const std::vector<std::string>& argv, const std::string& logName) {
    std::vector<std::string> env;
    // An inherited REDISCLI_AUTH is left out, so a password from the developer's shell cannot
    // reach a cluster that has another or none.
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("REDISCLI_AUTH=", 0) != 0) env.emplace_back(*e);
    // redis-cli takes the password from its environment, never from a command line others can see.
    if (!options_.password.empty()) env.push_back("REDISCLI_AUTH=" + options_.password);
    // These arrays point into the strings of `argv` and `env`. `env` must be complete by now,
    // because growing it could move its strings and leave the pointers dangling.
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string log = (dir_.path() / logName).string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With no input to read, a tool that asks a question gets end of file instead of waiting on
    // the terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Appending keeps the output of earlier runs under the same name, as when a test reshards
    // twice. Descriptor 1 has to be opened before it is copied to 2.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    // The name is looked up in PATH, which lets "redis-cli" be given without a folder. Failure
    // comes back as the return value, not in errno.
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A tool ended by a signal counts as failed, just like one with a nonzero exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

RedisReply RedisCluster::call(const RedisNode& node, const std::vector<std::string>& args) const {
    server::RedisLink link(node, server::RedisLogin{{}, options_.password}, server::RedisTimeouts{});
    return link.call(args);
}

std::vector<RedisCluster::Node> RedisCluster::nodes() const {
    for (const RedisNode& seed : seeds_) {
        const RedisReply answer = call(seed, {"CLUSTER", "NODES"});
        // A node that is down or answers with an error is passed over, so the view survives the
        // loss of some nodes.
        if (!answer.isString()) continue;
        std::vector<Node> out;
        std::istringstream lines(answer.text);
        std::string line;
        while (std::getline(lines, line))
            if (auto node = parseNodeLine(line)) out.push_back(*node);
        return out;
    }
    return {};
}

std::vector<RedisCluster::Node> RedisCluster::masters() const {
    std::vector<Node> out;
    // A master that owns no slots is left out as well, since no key can live on it.
    for (auto& n : nodes())
        if (n.master && !n.failing && !n.slots.empty()) out.push_back(n);
    return out;
}

std::optional<RedisCluster::Node> RedisCluster::ownerOf(int slot) const {
    // During a failover this can be empty: the old owner is already flagged as failing and no
    // replica has taken the slot yet.
    for (auto& n : nodes())
        if (n.master && !n.failing && n.serves(slot)) return n;
    return std::nullopt;
}

std::optional<RedisCluster::Node> RedisCluster::replicaOf(const Node& master) const {
    for (auto& n : nodes())
        if (!n.master && !n.failing && n.masterId == master.id) return n;
    return std::nullopt;
}

bool RedisCluster::kill(const RedisNode& node) {
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
        // A node's folder is known by its port file, whose text must be the number and a newline,
        // "7001\n" for port 7001. A folder without that file reads as empty and is passed over.
        if (!entry.is_directory() || fileText(entry.path() / "port") != std::to_string(node.port) + "\n") continue;
        const int pid = std::atoi(fileText(entry.path() / "pid").c_str());
        // A missing pid file gives 0, and kill(0, ...) would signal the test's own process group,
        // so such values are refused first.
        if (pid <= 0 || ::kill(pid, SIGKILL) != 0) return false;
        // The node was started by the script and is not a child of this process, so waitpid cannot
        // wait for it. Its port is polled instead, for about five seconds.
        for (int i = 0; i < 500; ++i) {
            if (!accepts(node)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    return false;
}

bool RedisCluster::waitUntilMaster(const RedisNode& node, double seconds) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        const RedisReply role = call(node, {"ROLE"});
        // The first element of a ROLE reply is "master" or "slave", so a replica that has been
        // promoted shows here.
        if (role.at(0).text == "master") return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool RedisCluster::allMastersAgree(double seconds) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        std::vector<std::vector<RedisNode>> views;
        for (const Node& m : masters()) {
            auto map = server::ClusterSlotMap::parse(call(m.address, {"CLUSTER", "SLOTS"}), m.address);
            // Ends this round early. With three masters that leaves at most two views, which the
            // count below rejects, and the round is tried again.
            if (!map) break;
            std::vector<RedisNode> owners;
            // A slot without an owner is stored as an empty node, so a gap seen by one master
            // differs from an owner seen by another.
            for (int s = 0; s < server::kClusterSlots; ++s)
                owners.push_back(map->owner(s) ? *map->owner(s) : RedisNode{});
            views.push_back(std::move(owners));
        }
        // Without this minimum, no views at all, or a single one, would pass as agreement.
        bool same = views.size() >= 3;
        for (const auto& v : views) same = same && v == views.front();
        if (same) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

bool RedisCluster::reshard(const Node& from, const Node& to, int count) {
    const bool moved =
        runTool({"redis-cli", "--no-auth-warning", "--cluster", "reshard", from.address.text(), "--cluster-from",
                 from.id, "--cluster-to", to.id, "--cluster-slots", std::to_string(count), "--cluster-yes"},
                "reshard.log");
    // A successful exit is not enough: the other masters may still hold the old map for a moment.
    return moved && allMastersAgree(10);
}

bool RedisCluster::beginMigration(int slot, const Node& from, const Node& to) {
    const std::string s = std::to_string(slot);
    // The importing side goes first: once `from` is migrating, it redirects clients to `to` for
    // keys it no longer has, and `to` must be ready for them. If the first step fails, the second
    // is not sent.
    return call(to.address, {"CLUSTER", "SETSLOT", s, "IMPORTING", from.id}).ok() &&
           call(from.address, {"CLUSTER", "SETSLOT", s, "MIGRATING", to.id}).ok();
}

bool RedisCluster::migrateKeys(const Node& from, const Node& to, const std::vector<std::string>& keys) {
    // The arguments are host, port, the single-key position (unused with KEYS), database 0 and a
    // timeout of 5000 ms. AUTH has to come before KEYS, because everything after KEYS is taken as
    // a key name.
    std::vector<std::string> args{"MIGRATE", to.address.host, std::to_string(to.address.port), "", "0", "5000"};
    if (!options_.password.empty()) args.insert(args.end(), {"AUTH", options_.password});
    args.push_back("KEYS");
    args.insert(args.end(), keys.begin(), keys.end());
    return call(from.address, args).ok();
}

bool RedisCluster::finishMigration(int slot, const Node& to) {
    // The new owner first, then every other master, as the cluster's own resharding does.
    const std::string s = std::to_string(slot);
    bool ok = call(to.address, {"CLUSTER", "SETSLOT", s, "NODE", to.id}).ok();
    // The call stands to the left of `&& ok`, so every remaining master is told even after one of
    // them has failed.
    for (const Node& m : masters())
        if (m.id != to.id) ok = call(m.address, {"CLUSTER", "SETSLOT", s, "NODE", to.id}).ok() && ok;
    return ok && allMastersAgree(10);
}

}  // namespace testing_support
