#include "server/redis/RedisClient.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "server/redis/ClusterSlot.h"
#include "server/redis/RedisRedirect.h"
#include "server/redis/RedisScript.h"

namespace server {

namespace {

// After a MOVED the slot is patched at once; the whole map is read again unless it was read this
// recently (a reshard answers MOVED for many keys in a row).
constexpr double kMapReadGapSeconds = 0.1;

const std::vector<std::string> kAsking{"ASKING"};
const std::vector<std::string> kSlotsQuery{"CLUSTER", "SLOTS"};

double secondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Answers that mean "not now, ask again shortly": a migration's multi-key command, a cluster that
// has not yet promoted a replica, a node still loading its data.
bool transient(const RedisReply& r) {
    return r.isError("TRYAGAIN") || r.isError("CLUSTERDOWN") || r.isError("LOADING") || r.isError("MASTERDOWN");
}

}  // namespace

// One command on its way: where it goes, and what has happened to it so far.
struct RedisClient::Pending {
    std::size_t index = 0;         // into the caller's commands and replies
    int slot = -1;                 // -1: no key, any node
    std::optional<RedisNode> ask;  // ASK: this node, once, after ASKING
    int redirects = 0;
    std::optional<RedisNode> loadedOn;  // where its script was loaded after a NOSCRIPT
};

RedisClient::RedisClient(std::vector<RedisNode> seeds, RedisClientOptions options)
    : seeds_(std::move(seeds)), options_(std::move(options)) {}

RedisClient::~RedisClient() = default;

void RedisClient::log(RedisLogLevel level, const std::string& line) const {
    if (options_.log) {
        options_.log(level, line);
        return;
    }
    static const char* names[] = {"debug", "info", "warn", "error"};
    std::fprintf(stderr, "[%s] redis: %s\n", names[static_cast<int>(level)], line.c_str());
}

RedisCommand RedisClient::scriptCommand(const RedisScript& script, std::vector<std::string> keys,
                                        std::vector<std::string> args) {
    RedisCommand c;
    c.args.reserve(3 + keys.size() + args.size());
    c.args = {"EVALSHA", script.sha(), std::to_string(keys.size())};
    c.args.insert(c.args.end(), keys.begin(), keys.end());
    for (auto& a : args) c.args.push_back(std::move(a));
    c.keys = std::move(keys);
    c.script = &script;
    return c;
}

RedisReply RedisClient::runScript(const RedisScript& script, std::vector<std::string> keys,
                                  std::vector<std::string> args) {
    return run(scriptCommand(script, std::move(keys), std::move(args)));
}

RedisReply RedisClient::run(const RedisCommand& command) {
    return std::move(pipeline({command}).front());
}

std::optional<RedisNode> RedisClient::nodeFor(std::string_view key) {
    if (mode_ == Mode::Unknown) readMap();
    Pending p;
    p.slot = clusterSlot(key);
    const RedisNode* node = target(p);
    return node ? std::optional<RedisNode>(*node) : std::nullopt;
}

RedisLink& RedisClient::linkTo(const RedisNode& node) {
    for (auto& link : links_)
        if (link->node() == node) return *link;
    links_.push_back(std::make_unique<RedisLink>(node, options_.login, options_.timeouts));
    return *links_.back();
}

void RedisClient::nodeDown(const RedisNode& node, const std::string& why) {
    if (std::find(down_.begin(), down_.end(), node) != down_.end()) return;
    log(RedisLogLevel::Warn, node.text() + " failed (" + why + ")" +
                                 (mode_ == Mode::Cluster ? "; asking the others who serves its slots" : ""));
    down_.push_back(node);
}

bool RedisClient::readMap() {
    // Ask the nodes of the map first (those that failed lately last), then the seeds.
    std::vector<RedisNode> candidates;
    auto add = [&](const RedisNode& n) {
        if (std::find(candidates.begin(), candidates.end(), n) == candidates.end()) candidates.push_back(n);
    };
    if (map_)
        for (const auto& n : map_->nodes()) add(n);
    for (const auto& n : seeds_) add(n);
    std::stable_partition(candidates.begin(), candidates.end(),
                          [&](const RedisNode& n) { return std::find(down_.begin(), down_.end(), n) == down_.end(); });
    for (const RedisNode& node : candidates) {
        RedisLink& link = linkTo(node);
        std::vector<RedisReply> answers;
        const RedisLink::Outcome outcome = link.exchange({&kSlotsQuery}, answers);
        if (outcome == RedisLink::Outcome::LoginRefused ||
            (outcome == RedisLink::Outcome::Answered &&
             (answers.front().isError("NOAUTH") || answers.front().isError("WRONGPASS")))) {
            // Every node shares the login: no use waiting for another to take it.
            if (!refused_)
                log(RedisLogLevel::Error,
                    node.text() + ": " +
                        (outcome == RedisLink::Outcome::LoginRefused ? link.lastError() : answers.front().text));
            refused_ = true;
            return false;
        }
        if (outcome != RedisLink::Outcome::Answered) {
            nodeDown(node, link.lastError());
            continue;
        }
        refused_ = false;
        const RedisReply& answer = answers.front();
        // A user whose rights leave out CLUSTER (a single Redis's least-privilege login) cannot
        // use a cluster either: it is served as one Redis.
        const bool noCluster =
            answer.isError("NOPERM") || (answer.type == RedisReply::Type::Error &&
                                         answer.text.find("cluster support disabled") != std::string::npos);
        if (noCluster) {
            if (mode_ != Mode::Single || !(single_ == node))
                log(RedisLogLevel::Info,
                    "one Redis at " + node.text() +
                        (answer.isError("NOPERM") ? " (the login may not ask CLUSTER SLOTS)" : ""));
            mode_ = Mode::Single;
            single_ = node;
            map_.reset();
            std::erase(down_, node);
            return true;
        }
        std::string error;
        auto map = ClusterSlotMap::parse(answer, node, &error);
        if (!map) {
            log(RedisLogLevel::Warn, node.text() + " gave no usable slot map (" + error + ")");
            continue;
        }
        ++stats_.mapReads;
        if (mode_ != Mode::Cluster)
            log(RedisLogLevel::Info, "cluster of " + std::to_string(map->masters().size()) + " masters serving " +
                                         std::to_string(map->coveredSlots()) + " slots, map from " + node.text());
        mode_ = Mode::Cluster;
        map_ = std::move(map);
        mapReadAt_ = Clock::now();
        mapStale_ = false;
        std::erase(down_, node);
        // Connections to nodes that left the cluster go.
        std::erase_if(links_, [&](const std::unique_ptr<RedisLink>& l) {
            const auto& nodes = map_->nodes();
            return std::find(nodes.begin(), nodes.end(), l->node()) == nodes.end() &&
                   std::find(seeds_.begin(), seeds_.end(), l->node()) == seeds_.end();
        });
        return true;
    }
    return false;
}

const RedisNode* RedisClient::target(const Pending& p) const {
    if (p.ask) return &*p.ask;
    if (mode_ == Mode::Single) return &single_;
    if (!map_) return nullptr;
    if (p.slot >= 0) return map_->owner(p.slot);
    for (const auto& node : map_->nodes())
        if (std::find(down_.begin(), down_.end(), node) == down_.end()) return &node;
    return map_->nodes().empty() ? nullptr : &map_->nodes().front();
}

std::vector<RedisReply> RedisClient::pipeline(const std::vector<RedisCommand>& commands) {
    std::vector<RedisReply> replies(commands.size());
    std::vector<Pending> todo;
    todo.reserve(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const auto& keys = commands[i].keys;
        Pending p;
        p.index = i;
        if (!keys.empty()) p.slot = clusterSlot(keys.front());
        const bool crossing =
            std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return clusterSlot(k) != p.slot; });
        if (crossing || commands[i].args.empty()) {
            // Refused here with one Redis as with a cluster, so a key layout that would break on
            // a cluster fails in every test.
            replies[i] = RedisReply::error(crossing ? "CROSSSLOT Keys in request don't hash to the same slot"
                                                    : "ERR empty command");
            log(RedisLogLevel::Warn,
                "refused " + (commands[i].args.empty() ? std::string("an empty command")
                                                       : commands[i].args.front() + ": " + replies[i].text));
            continue;
        }
        todo.push_back(p);
    }

    const auto started = Clock::now();
    bool waited = false;           // a node was away during this call
    std::size_t outageFailed = 0;  // commands given up on meanwhile
    while (!todo.empty()) {
        if (mode_ == Mode::Unknown ||
            (mode_ == Mode::Cluster && mapStale_ && secondsSince(mapReadAt_) > kMapReadGapSeconds))
            readMap();
        std::vector<Pending> again;
        bool pause = false;
        // Group by node, keeping the callers' order within each node.
        std::vector<std::pair<RedisNode, std::vector<Pending*>>> groups;
        for (Pending& p : todo) {
            const RedisNode* node = target(p);
            if (!node && refused_) {
                replies[p.index] = RedisReply();
                ++stats_.failed;
                continue;
            }
            if (!node) {
                again.push_back(p);
                pause = true;
                continue;
            }
            auto g = std::find_if(groups.begin(), groups.end(), [&](const auto& e) { return e.first == *node; });
            if (g == groups.end()) g = groups.insert(groups.end(), {*node, {}});
            g->second.push_back(&p);
        }
        for (auto& [node, group] : groups) sendGroup(node, group, commands, replies, again, pause);
        if (again.empty()) break;
        if (pause) {
            waited = true;
            if (secondsSince(started) >= options_.outageSeconds) {
                for (const Pending& p : again) {
                    replies[p.index] = RedisReply();
                    ++stats_.failed;
                }
                outageFailed = again.size();
                log(RedisLogLevel::Warn, std::to_string(again.size()) +
                                             " command(s) failed: no node served their slot within " +
                                             std::to_string(options_.outageSeconds) + " s");
                break;
            }
            std::this_thread::sleep_for(std::chrono::duration<double>(options_.retryPauseSeconds));
            readMap();
        }
        std::sort(again.begin(), again.end(), [](const Pending& a, const Pending& b) { return a.index < b.index; });
        todo = std::move(again);
    }
    if (waited && outageFailed == 0)
        log(RedisLogLevel::Info,
            "served again after " + std::to_string(static_cast<int>(secondsSince(started) * 1000)) + " ms");
    return replies;
}

void RedisClient::sendGroup(const RedisNode& node, std::vector<Pending*>& group,
                            const std::vector<RedisCommand>& commands, std::vector<RedisReply>& replies,
                            std::vector<Pending>& again, bool& pause) {
    std::vector<const std::vector<std::string>*> wire;
    double wait = 0;
    for (const Pending* p : group) {
        if (p->ask) wire.push_back(&kAsking);
        wire.push_back(&commands[p->index].args);
        wait = std::max(wait, commands[p->index].waitSeconds);
    }
    RedisLink& link = linkTo(node);
    std::vector<RedisReply> answers;
    const RedisLink::Outcome outcome = link.exchange(wire, answers, wait);
    if (outcome == RedisLink::Outcome::LoginRefused) {
        log(RedisLogLevel::Error, node.text() + ": " + link.lastError());
        for (const Pending* p : group) {
            replies[p->index] = RedisReply();
            ++stats_.failed;
        }
        return;
    }
    if (outcome == RedisLink::Outcome::Answered) {
        std::erase(down_, node);
    } else {
        nodeDown(node, link.lastError());
    }
    std::size_t next = 0;  // into answers
    bool lostLogged = false;
    for (Pending* p : group) {
        const RedisCommand& command = commands[p->index];
        const std::size_t needed = p->ask ? 2 : 1;
        if (next + needed <= answers.size()) {
            next += needed;  // past ASKING's OK, if sent
            if (auto final = settle(*p, std::move(answers[next - 1]), link, command, pause)) {
                replies[p->index] = std::move(*final);
            } else {
                again.push_back(*p);
            }
            continue;
        }
        // No answer: sent again when it surely did not run, or when running it twice does no harm.
        next = answers.size();
        p->ask.reset();
        if (outcome == RedisLink::Outcome::NotSent || command.repeatable) {
            ++stats_.resent;
            again.push_back(*p);
            pause = true;
        } else {
            ++stats_.lostAnswers;
            ++stats_.failed;
            replies[p->index] = RedisReply();
            if (!lostLogged)
                log(RedisLogLevel::Warn, "lost the answer to " + command.args.front() + " from " + node.text() + " (" +
                                             link.lastError() + "); not sent again, as it may have run");
            lostLogged = true;
        }
    }
}

std::optional<RedisReply> RedisClient::settle(Pending& p, RedisReply reply, RedisLink& link,
                                              const RedisCommand& command, bool& pause) {
    if (auto redirect = RedisRedirect::parse(reply, link.node())) {
        if (++p.redirects > options_.maxRedirects) {
            log(RedisLogLevel::Warn, command.args.front() + " redirected " + std::to_string(options_.maxRedirects) +
                                         " times; its answer is the last redirection: " + reply.text);
            return reply;
        }
        if (redirect->kind == RedisRedirect::Kind::Ask) {
            ++stats_.asked;
            p.ask = redirect->node;
        } else {
            ++stats_.moved;
            p.ask.reset();
            if (mode_ == Mode::Cluster && map_) {
                map_->assign(redirect->slot, redirect->node);
                mapStale_ = true;
            } else {
                mode_ = Mode::Unknown;  // one Redis that has become a cluster node: read the map
            }
        }
        return std::nullopt;
    }
    const std::optional<RedisNode> asked = std::move(p.ask);
    p.ask.reset();
    if (transient(reply)) {
        pause = true;
        return std::nullopt;
    }
    if (reply.isError("NOSCRIPT") && command.script && p.loadedOn != link.node()) {
        // Each node keeps its own scripts (a promoted replica has none): load it there, send again.
        p.loadedOn = link.node();
        link.call({"SCRIPT", "LOAD", command.script->lua()});
        p.ask = asked;
        return std::nullopt;
    }
    return reply;
}

}  // namespace server
