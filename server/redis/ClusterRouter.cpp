#include "server/redis/ClusterRouter.h"

#include <algorithm>
#include <cstdio>

#include "server/redis/ClusterSlot.h"
#include "server/redis/RedisRedirect.h"

namespace server {

namespace {

// After a MOVED the slot is patched at once; the whole map is read again unless it was read this
// recently (a reshard answers MOVED for many keys in a row).
constexpr double kMapReadGapSeconds = 0.1;

// Answers that mean "not now, ask again shortly": a migration's multi-key command, a cluster that
// has not yet promoted a replica, a node still loading its data.
bool transient(const RedisReply& r) {
    return r.isError("TRYAGAIN") || r.isError("CLUSTERDOWN") || r.isError("LOADING") || r.isError("MASTERDOWN");
}

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.3g", seconds);
    return text;
}

}  // namespace

const std::vector<std::string> ClusterRouter::kMapQuery{"CLUSTER", "SLOTS"};
const std::vector<std::string> ClusterRouter::kAsking{"ASKING"};

ClusterRouter::ClusterRouter(std::vector<RedisNode> seeds, int maxRedirects, RedisLogSink log)
    : seeds_(std::move(seeds)), maxRedirects_(maxRedirects), log_(std::move(log)) {}

std::optional<ClusterRouter::Route> ClusterRouter::route(const RedisCommand& command, RedisReply& refusal) const {
    Route r;
    const auto& keys = command.keys;
    if (!keys.empty()) r.slot = clusterSlot(keys.front());
    const bool crossing =
        std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return clusterSlot(k) != r.slot; });
    if (!crossing && !command.args.empty()) return r;
    // Refused here with one Redis as with a cluster, so a key layout that would break on a
    // cluster fails in every test.
    refusal =
        RedisReply::error(crossing ? "CROSSSLOT Keys in request don't hash to the same slot" : "ERR empty command");
    log(RedisLogLevel::Warn, "refused " + (command.args.empty() ? std::string("an empty command")
                                                                : command.args.front() + ": " + refusal.text));
    return std::nullopt;
}

bool ClusterRouter::isDown(const RedisNode& node) const {
    return std::find(down_.begin(), down_.end(), node) != down_.end();
}

const RedisNode* ClusterRouter::target(const Route& route) const {
    if (route.ask) return &*route.ask;
    if (mode_ == Mode::Single) return &single_;
    if (!map_) return nullptr;
    if (route.slot >= 0) return map_->owner(route.slot);
    for (const auto& node : map_->nodes())
        if (!isDown(node)) return &node;
    return map_->nodes().empty() ? nullptr : &map_->nodes().front();
}

bool ClusterRouter::wantsMap() const {
    return mode_ == Mode::Unknown ||
           (mode_ == Mode::Cluster && mapStale_ &&
            std::chrono::duration<double>(Clock::now() - mapReadAt_).count() > kMapReadGapSeconds);
}

std::vector<RedisNode> ClusterRouter::mapSources() const {
    std::vector<RedisNode> out;
    auto add = [&](const RedisNode& n) {
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    };
    if (map_)
        for (const auto& n : map_->nodes()) add(n);
    for (const auto& n : seeds_) add(n);
    std::stable_partition(out.begin(), out.end(), [&](const RedisNode& n) { return !isDown(n); });
    return out;
}

ClusterRouter::MapAnswer ClusterRouter::takeMap(const RedisNode& node, RedisDelivery delivery, const RedisReply& answer,
                                                const std::string& why) {
    const bool answered = delivery == RedisDelivery::Answered;
    if (delivery == RedisDelivery::LoginRefused ||
        (answered && (answer.isError("NOAUTH") || answer.isError("WRONGPASS")))) {
        // Every node shares the login: no use waiting for another to take it.
        if (!refused_) log(RedisLogLevel::Error, node.text() + ": " + (answered ? answer.text : why));
        refused_ = true;
        return MapAnswer::Refused;
    }
    if (!answered) {
        nodeFailed(node, why);
        return MapAnswer::AskAnother;
    }
    refused_ = false;
    // A user whose rights leave out CLUSTER (a single Redis's least-privilege login) cannot use a
    // cluster either: it is served as one Redis.
    const bool single = answer.isError("NOPERM") || (answer.type == RedisReply::Type::Error &&
                                                     answer.text.find("cluster support disabled") != std::string::npos);
    if (single) {
        if (mode_ != Mode::Single || !(single_ == node))
            log(RedisLogLevel::Info, "one Redis at " + node.text() +
                                         (answer.isError("NOPERM") ? " (the login may not ask CLUSTER SLOTS)" : ""));
        mode_ = Mode::Single;
        single_ = node;
        map_.reset();
        nodeAnswered(node);
        return MapAnswer::Taken;
    }
    std::string error;
    auto map = ClusterSlotMap::parse(answer, node, &error);
    if (!map) {
        log(RedisLogLevel::Warn, node.text() + " gave no usable slot map (" + error + ")");
        return MapAnswer::AskAnother;
    }
    ++stats_.mapReads;
    if (mode_ != Mode::Cluster)
        log(RedisLogLevel::Info, "cluster of " + std::to_string(map->masters().size()) + " masters serving " +
                                     std::to_string(map->coveredSlots()) + " slots, map from " + node.text());
    mode_ = Mode::Cluster;
    map_ = std::move(map);
    mapReadAt_ = Clock::now();
    mapStale_ = false;
    nodeAnswered(node);
    return MapAnswer::Taken;
}

ClusterRouter::Next ClusterRouter::answered(Route& route, const RedisReply& reply, const RedisNode& node,
                                            const RedisCommand& command) {
    if (auto redirect = RedisRedirect::parse(reply, node)) {
        if (++route.redirects > maxRedirects_) {
            log(RedisLogLevel::Warn, command.args.front() + " redirected " + std::to_string(maxRedirects_) +
                                         " times; its answer is the last redirection: " + reply.text);
            return Next::Done;
        }
        if (redirect->kind == RedisRedirect::Kind::Ask) {
            ++stats_.asked;
            route.ask = redirect->node;
        } else {
            ++stats_.moved;
            route.ask.reset();
            if (mode_ == Mode::Cluster && map_) {
                map_->assign(redirect->slot, redirect->node);
                mapStale_ = true;
            } else {
                mode_ = Mode::Unknown;  // one Redis that has become a cluster node: read the map
            }
        }
        return Next::Send;
    }
    if (reply.isError("NOSCRIPT") && command.script && route.loadedOn != node) {
        // Each node keeps its own scripts (a promoted replica has none): load it there, send again
        // (to the same node, after ASKING again if it was asked).
        route.loadedOn = node;
        return Next::LoadScript;
    }
    route.ask.reset();
    return transient(reply) ? Next::SendAfterPause : Next::Done;
}

ClusterRouter::Next ClusterRouter::unanswered(Route& route, RedisDelivery delivery, const RedisNode& node,
                                              const RedisCommand& command, const std::string& why) {
    route.ask.reset();
    if (delivery == RedisDelivery::LoginRefused) {
        log(RedisLogLevel::Error, node.text() + ": " + why);
        ++stats_.failed;
        return Next::Done;
    }
    if (delivery == RedisDelivery::NotSent || command.repeatable) {
        ++stats_.resent;
        return Next::SendAfterPause;
    }
    ++stats_.lostAnswers;
    ++stats_.failed;
    log(RedisLogLevel::Warn, "lost the answer to " + command.args.front() + " from " + node.text() + " (" + why +
                                 "); not sent again, as it may have run");
    return Next::Done;
}

ClusterRouter::Next ClusterRouter::unrouted(Route&) {
    if (!refused_) return Next::SendAfterPause;
    ++stats_.failed;
    return Next::Done;
}

void ClusterRouter::gaveUp(std::size_t count, double seconds) {
    stats_.failed += static_cast<long long>(count);
    log(RedisLogLevel::Warn,
        std::to_string(count) + " command(s) failed: no node served their slot within " + secondsText(seconds) + " s");
}

void ClusterRouter::nodeAnswered(const RedisNode& node) {
    std::erase(down_, node);
}

void ClusterRouter::nodeFailed(const RedisNode& node, const std::string& why) {
    if (isDown(node)) return;
    log(RedisLogLevel::Warn, node.text() + " failed (" + why + ")" +
                                 (mode_ == Mode::Cluster ? "; asking the others who serves its slots" : ""));
    down_.push_back(node);
}

bool ClusterRouter::known(const RedisNode& node) const {
    if (std::find(seeds_.begin(), seeds_.end(), node) != seeds_.end()) return true;
    if (mode_ == Mode::Single) return node == single_;
    if (!map_) return true;
    const auto& nodes = map_->nodes();
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

}  // namespace server
