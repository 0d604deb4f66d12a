/*
 * Builds a ServerOptions from defaults, a JSON settings file and the command line. Both sources
 * reduce a valued option to a name and a text and pass it to set, so the same checks serve both:
 * numbers go through the kNumbers table, while listen, redis and server-id have checks of their
 * own. parse collects the valued arguments first, then applies the file, then those arguments, and
 * a later value replaces an earlier one. The first malformed value ends the parse with nullopt.
 */
#include "server/ServerOptions.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace matchd {

namespace {

// The numeric options: name, where it goes, and its range.
struct NumberOption {
    const char* name;
    // One of real and whole points to the member to set and the other is null; whole also makes
    // setNumber refuse fractions.
    double ServerOptions::*real = nullptr;
    int ServerOptions::*whole = nullptr;
    double lo, hi;
};

// One row adds an option; its default stays in ServerOptions. The upper ends of the whole options
// all fit an int, the largest being 1 << 30, and the cast in setNumber relies on that.
const NumberOption kNumbers[] = {
    {"max-connections", nullptr, &ServerOptions::maxConnections, 1, 1000000},
    {"max-per-address", nullptr, &ServerOptions::maxPerAddress, 1, 1000000},
    {"handshake-seconds", &ServerOptions::handshakeSeconds, nullptr, 0.1, 600},
    {"idle-seconds", &ServerOptions::idleSeconds, nullptr, 0.1, 86400},
    {"ping-seconds", &ServerOptions::pingSeconds, nullptr, 0.5, 3600},
    {"messages-per-second", &ServerOptions::messagesPerSecond, nullptr, 1, 1e6},
    {"message-burst", &ServerOptions::messageBurst, nullptr, 1, 1e6},
    {"flood-refusals", nullptr, &ServerOptions::floodRefusals, 1, 1e6},
    {"max-outbound-bytes", nullptr, &ServerOptions::maxOutboundBytes, 1024, 1 << 30},
    {"send-buffer-bytes", nullptr, &ServerOptions::sendBufferBytes, 0, 1 << 30},
    {"picture-budget-bytes", nullptr, &ServerOptions::pictureBudgetBytes, 0, 1 << 30},
    {"reveal-seconds", &ServerOptions::revealSeconds, nullptr, 0, 60},
    {"opening-seconds", &ServerOptions::openingSeconds, nullptr, 0, 60},
    {"match-seconds", &ServerOptions::matchSeconds, nullptr, 0.1, 600},
    {"end-slack-seconds", &ServerOptions::endSlackSeconds, nullptr, 0, 60},
    {"resume-seconds", &ServerOptions::resumeSeconds, nullptr, 0, 600},
    {"pair-seconds", &ServerOptions::pairSeconds, nullptr, 0.1, 60},
    {"retry-seconds", &ServerOptions::retrySeconds, nullptr, 0.01, 60},
    {"ticket-seconds", &ServerOptions::ticketSeconds, nullptr, 0.5, 600},
    {"window-start", &ServerOptions::windowStart, nullptr, 0, 100},
    {"window-growth", &ServerOptions::windowGrowth, nullptr, 0, 100},
    {"basket-burst", nullptr, &ServerOptions::basketBurst, 1, 1000},
    {"baskets-per-second", &ServerOptions::basketsPerSecond, nullptr, 0.01, 1000},
    {"redis-timeout-seconds", &ServerOptions::redisTimeoutSeconds, nullptr, 0.05, 60},
    {"redis-retry-seconds", &ServerOptions::redisRetrySeconds, nullptr, 0.01, 60},
    {"redis-failover-seconds", &ServerOptions::redisFailoverSeconds, nullptr, 0, 600},
};

bool setNumber(ServerOptions& o, const NumberOption& n, const std::string& text, std::string* error) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The number must use up the text, so 5s is refused. The range test is written as a negation
    // so that NaN fails it too, and it comes before the cast to long long, which it keeps within
    // bounds. For a whole option 16 and 16.0 pass, but 16.5 does not, as it is cut to 16 and no
    // longer equal.
    if (text.empty() || end != text.c_str() + text.size() || !(v >= n.lo && v <= n.hi) ||
        (n.whole && v != static_cast<double>(static_cast<long long>(v)))) {
        std::ostringstream s;
        s << "--" << n.name << " must be a number from " << n.lo << " to " << n.hi;
        if (error) *error = s.str();
        return false;
    }
    if (n.real) o.*(n.real) = v;
    if (n.whole) o.*(n.whole) = static_cast<int>(v);
    return true;
}

bool setListen(ServerOptions& o, const std::string& text, std::string* error) {
    // The last colon parts host from port, so [::1]:7878 gives [::1] and 7878.
    const auto colon = text.rfind(':');
    const std::string host = colon == std::string::npos ? text : text.substr(0, colon);
    const std::string port = colon == std::string::npos ? "7878" : text.substr(colon + 1);
    char* end = nullptr;
    const long p = std::strtol(port.c_str(), &end, 10);
    if (host.empty() || port.empty() || *end != '\0' || p < 0 || p > 65535) {  // 0: any free port
        if (error) *error = "--listen must be HOST:PORT";
        return false;
    }
    // The brackets only set an IPv6 address apart from its port, so [::1] is kept as ::1.
    o.listenHost =
        host.size() > 2 && host.front() == '[' && host.back() == ']' ? host.substr(1, host.size() - 2) : host;
    o.listenPort = static_cast<int>(p);
    return true;
}

bool setRedis(ServerOptions& o, const std::string& text, std::string* error) {
    std::string why;
    auto url = RedisUrl::parse(text, &why);
    if (!url) {
        if (error) *error = "--redis: " + why;
        return false;
    }
    // o.redis is replaced only after the whole address has parsed.
    o.redis = *url;
    return true;
}

// One option by name (without dashes) and its text, from either source.
bool set(ServerOptions& o, const std::string& name, const std::string& value, std::string* error) {
    if (name == "listen") return setListen(o, value, error);
    if (name == "redis") return setRedis(o, value, error);
    if (name == "server-id") {
        for (char c : value)
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) {
                if (error) *error = "--server-id takes lowercase letters, digits and -";
                return false;
            }
        // The loop above lets an empty value through, so it is caught here.
        if (value.empty() || value.size() > 40) {
            if (error) *error = "--server-id takes 1 to 40 characters";
            return false;
        }
        o.serverId = value;
        return true;
    }
    for (const NumberOption& n : kNumbers)
        if (name == n.name) return setNumber(o, n, value, error);
    // A settings key, or a verbose given as text, ends up here too, so one settings file cannot
    // name another.
    if (error) *error = "unknown option --" + name + " (see --help)";
    return false;
}

bool readSettings(ServerOptions& o, const std::string& file, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        if (error) *error = "--settings: cannot read " + file;
        return false;
    }
    // The last argument turns exceptions off: bad JSON comes back as a discarded value and is
    // reported like other errors.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "--settings: " + file + " is not a JSON object";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string value;
        // A number is turned back into text, so 45 and "45" take the same path through setNumber.
        // A boolean is accepted for verbose alone.
        if (it->is_string())
            value = it->get<std::string>();
        else if (it->is_number())
            value = it->dump();
        else if (it->is_boolean() && it.key() == "verbose") {
            o.verbose = it->get<bool>();
            continue;
        } else {
            if (error) *error = "--settings: " + it.key() + " must be a text or a number";
            return false;
        }
        std::string why;
        // Keys before a bad one are already written to o; parse drops that o by returning nullopt.
        if (!set(o, it.key(), value, &why)) {
            if (error) *error = "--settings " + file + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace

// The defaults shown are typed by hand and must change with those in ServerOptions: the 1 << 20 of
// maxOutboundBytes, for example, appears as 1048576. The text is a string literal, so the caller
// frees nothing.
const char* ServerOptions::usage() {
    return "usage: hoopflick-matchd [options]\n"
           "The match server of Hoopflick: WebSocket for the games, Redis behind.\n"
           "  --listen HOST:PORT       where games connect (default 127.0.0.1:7878); also GET /boards\n"
           "  --redis URL              redis://[user:password@]HOST:PORT (default redis://127.0.0.1:6379);\n"
           "                           for a Redis Cluster, seed nodes: redis://[user:password@]HOST:PORT,HOST:PORT,...\n"
           "                           keep a password in the settings file rather than on a shared command line\n"
           "  --settings FILE          a JSON object of these options without the dashes (\"redis\": \"...\")\n"
           "  --server-id ID           this server's name among several on one Redis (default: random)\n"
           "  --verbose                debug lines too\n"
           "Limits (defaults in brackets): --max-connections [10000] --max-per-address [16]\n"
           "  --handshake-seconds [5] --idle-seconds [60] --ping-seconds [20] --messages-per-second [20]\n"
           "  --message-burst [40] --flood-refusals [100] --max-outbound-bytes [1048576] --send-buffer-bytes [65536]\n"
           "  --picture-budget-bytes [67108864]\n"
           "Matches: --reveal-seconds [1.5] --opening-seconds [8] --match-seconds [45] --end-slack-seconds [3]\n"
           "  --resume-seconds [10] --pair-seconds [3] --retry-seconds [0.5] --ticket-seconds [4]\n"
           "  --window-start [5] --window-growth [10] --basket-burst [8] --baskets-per-second [2]\n"
           "Redis: --redis-timeout-seconds [1] --redis-retry-seconds [0.5] --redis-failover-seconds [5]\n";
}

std::optional<ServerOptions> ServerOptions::parse(int argc, char** argv, std::string* error, bool* help) {
    ServerOptions o;
    // Options with a value wait here until the file has been read, since --settings may come after
    // them; applied last, they replace the file's values.
    std::vector<std::pair<std::string, std::string>> given;
    std::string settings;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            // Help leaves error as it was, so the caller tells it from a failure by this flag.
            if (help) *help = true;
            return std::nullopt;
        }
        if (a == "--verbose") {
            o.verbose = true;
            continue;
        }
        if (a.rfind("--", 0) != 0) {
            if (error) *error = "unexpected argument " + a.substr(0, 40) + " (see --help)";
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            if (error) *error = a + " needs a value";
            return std::nullopt;
        }
        // The next argument is the value whatever it looks like: in --listen --help, the text
        // --help becomes the listen host.
        const std::string value = argv[++i];
        if (a == "--settings")
            settings = value;
        else
            given.emplace_back(a.substr(2), value);
    }
    if (!settings.empty() && !readSettings(o, settings, error)) return std::nullopt;
    // Applied in the order given, so when an option is repeated the last one stands.
    for (const auto& [name, value] : given)
        if (!set(o, name, value, error)) return std::nullopt;
    return o;
}

}  // namespace matchd
