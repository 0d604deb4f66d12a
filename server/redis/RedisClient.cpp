/*
 * Runs a batch of commands in rounds: each is routed, grouped with the others for its node and
 * sent, and router_ judges whether its answer is final. Commands to be sent again form the next
 * round, after a pause and a fresh map if a verdict asked for one. Single commands and scripts are
 * batches of one. The slot map lives in router_ and the connections in links_; readMap() keeps the
 * two in step.
 */
#include "server/redis/RedisClient.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "server/redis/ClusterSlot.h"
#include "server/redis/RedisScript.h"

namespace server {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

}  // namespace

// One command of a pipeline on its way.
struct RedisClient::Pending {
    std::size_t index = 0;  // into the caller's commands and replies
    ClusterRouter::Route route;
};

// options_ is declared before router_ and so is built first; router_ must read the member, as the
// parameter has been moved from.
RedisClient::RedisClient(std::vector<RedisNode> seeds, RedisClientOptions options)
    : options_(std::move(options)), router_(std::move(seeds), options_.maxRedirects, options_.log) {}

RedisClient::~RedisClient() = default;

RedisCommand RedisClient::scriptCommand(const RedisScript& script, std::vector<std::string> keys,
                                        std::vector<std::string> args) {
    RedisCommand c;
    c.args.reserve(3 + keys.size() + args.size());
    c.args = {"EVALSHA", script.sha(), std::to_string(keys.size())};
    // The keys are copied because c.keys, which routes the command, takes them over below. Keys
    // {k} and args {7} give EVALSHA, the sha, 1, k, 7.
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

// Makes one attempt without the pauses of pipeline(), and returns a copy because target() points
// to a node it does not hand over.
std::optional<RedisNode> RedisClient::nodeFor(std::string_view key) {
    if (router_.wantsMap()) readMap();
    ClusterRouter::Route route;
    route.slot = clusterSlot(key);
    const RedisNode* node = router_.target(route);
    return node ? std::optional<RedisNode>(*node) : std::nullopt;
}

// A new link does not connect until its first exchange. Links are held by pointer, so the
// reference survives growth of links_, but not a readMap() that drops the node.
RedisLink& RedisClient::linkTo(const RedisNode& node) {
    for (auto& link : links_)
        if (link->node() == node) return *link;
    links_.push_back(std::make_unique<RedisLink>(node, options_.login, options_.timeouts));
    return *links_.back();
}

void RedisClient::readMap() {
    for (const RedisNode& node : router_.mapSources()) {
        RedisLink& link = linkTo(node);
        std::vector<RedisReply> answers;
        const RedisDelivery delivery = link.exchange({&ClusterRouter::kMapQuery}, answers);
        // Stands in for the answer when the exchange brought none; takeMap() learns the reason
        // from delivery and the link's error.
        const RedisReply none;
        if (router_.takeMap(node, delivery, answers.empty() ? none : answers.front(), link.lastError()) !=
            ClusterRouter::MapAnswer::AskAnother)
            break;
    }
    // Connections to nodes that left the cluster go.
    std::erase_if(links_, [&](const std::unique_ptr<RedisLink>& l) { return !router_.known(l->node()); });
}

std::vector<RedisReply> RedisClient::pipeline(const std::vector<RedisCommand>& commands) {
    std::vector<RedisReply> replies(commands.size());
    std::vector<Pending> todo;
    todo.reserve(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (auto route = router_.route(commands[i], replies[i])) todo.push_back(Pending{i, *route});

    const auto started = Clock::now();
    bool waited = false;  // a node was away, or busy, during this call
    while (!todo.empty()) {
        if (router_.wantsMap()) readMap();
        std::vector<Pending> again;
        bool pause = false;
        // Group by node, keeping the caller's order within each node.
        std::vector<std::pair<RedisNode, std::vector<Pending*>>> groups;
        for (Pending& p : todo) {
            const RedisNode* node = router_.target(p.route);
            if (!node) {
                if (router_.unrouted(p.route) == ClusterRouter::Next::Done) {
                    replies[p.index] = RedisReply();
                } else {
                    again.push_back(p);
                    pause = true;
                }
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
            // The limit runs from the start of the call and is checked only after a round that
            // asks for a pause. On giving up, all of again fails, even commands that were merely
            // redirected, while answers already stored are kept. With 5 s and pauses of 0.05 s
            // that is at most about 100 pauses, fewer as exchanges take time.
            if (secondsSince(started) >= options_.outageSeconds) {
                for (const Pending& p : again) replies[p.index] = RedisReply();
                router_.gaveUp(again.size(), options_.outageSeconds);
                return replies;
            }
            std::this_thread::sleep_for(std::chrono::duration<double>(options_.retryPauseSeconds));
            readMap();
        }
        // Commands were added node by node: 0 and 3 from one node, then 1 from another. Sorting
        // gives 0, 1, 3, so the next grouping keeps the caller's order.
        std::sort(again.begin(), again.end(), [](const Pending& a, const Pending& b) { return a.index < b.index; });
        todo = std::move(again);
    }
    if (waited)
        router_.log(RedisLogLevel::Info,
                    "served again after " + std::to_string(static_cast<int>(secondsSince(started) * 1000)) + " ms");
    return replies;
}

void RedisClient::sendGroup(const RedisNode& node, std::vector<Pending*>& group,
                            const std::vector<RedisCommand>& commands, std::vector<RedisReply>& replies,
                            std::vector<Pending>& again, bool& pause) {
    // Pointers to the caller's arguments, not copies. A command under ASK takes two entries, so
    // positions here and in group can differ.
    std::vector<const std::vector<std::string>*> wire;
    double wait = 0;
    for (const Pending* p : group) {
        if (p->route.ask) wire.push_back(&ClusterRouter::kAsking);
        wire.push_back(&commands[p->index].args);
        // The group shares one read timeout, so it must allow for the longest wait in it.
        wait = std::max(wait, commands[p->index].waitSeconds);
    }
    RedisLink& link = linkTo(node);
    std::vector<RedisReply> answers;
    const RedisDelivery delivery = link.exchange(wire, answers, wait);
    // A refused login is not recorded as a failure of the node, which was there to answer.
    if (delivery == RedisDelivery::Answered) {
        router_.nodeAnswered(node);
    } else if (delivery != RedisDelivery::LoginRefused) {
        router_.nodeFailed(node, link.lastError());
    }
    std::size_t next = 0;  // into answers
    for (Pending* p : group) {
        const RedisCommand& command = commands[p->index];
        const std::size_t needed = p->route.ask ? 2 : 1;  // ASKING's OK first, if sent
        ClusterRouter::Next verdict;
        // Answers are matched by position. Take a plain command, one under ASK and another plain
        // one, with two answers before the loss: the first gets answer 0, the second needs two and
        // finds one.
        if (next + needed <= answers.size()) {
            next += needed;
            verdict = router_.answered(p->route, answers[next - 1], node, command);
            if (verdict == ClusterRouter::Next::LoadScript) {
                // The group's answers have all been read, so this is an exchange of its own. Its
                // result is not looked at; the command goes again either way.
                link.call({"SCRIPT", "LOAD", command.script->lua()});
                verdict = ClusterRouter::Next::Send;
            }
            if (verdict == ClusterRouter::Next::Done) replies[p->index] = std::move(answers[next - 1]);
        } else {
            // Skips the leftover answer, here the OK to ASKING; otherwise the next plain command
            // would take it as its own.
            next = answers.size();
            verdict = router_.unanswered(p->route, delivery, node, command, link.lastError());
            if (verdict == ClusterRouter::Next::Done) replies[p->index] = RedisReply();
        }
        if (verdict == ClusterRouter::Next::Done) continue;
        // One command that needs the pause delays the whole next round.
        pause = pause || verdict == ClusterRouter::Next::SendAfterPause;
        again.push_back(*p);
    }
}

}  // namespace server
