/*
 * Turns a host setting into a base address for requests, or into nothing when it is unset or
 * malformed.
 */
#include "game/services/ServiceHosts.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace game {

bool ServiceHosts::isHost(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    // The unsigned type matters: isalnum is undefined for negative char values.
    for (unsigned char c : host)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != ':' && c != '[' && c != ']') return false;
    return host.front() != '.' && host.front() != '-' && host.front() != ':';
}

std::optional<std::string> ServiceHosts::base(const hf::Settings& settings, const char* key, int defaultPort) {
    std::string host = settings.getString(key, "");
    if (host.empty()) return std::nullopt;
    // The scheme and trailing slashes must go before isHost, which accepts no slash. "media/" with
    // default port 8080 ends as "media:8080" behind the scheme.
    if (host.rfind("http://", 0) == 0) host = host.substr(7);
    while (!host.empty() && host.back() == '/') host.pop_back();
    if (!isHost(host)) {
        hf::Log::warn("services", std::string("setting ") + key + " is not a host name; ignored");
        return std::nullopt;
    }
    // A bracketed address contains colons of its own, so a closing bracket at the end means that
    // no port follows.
    bool hasPort = host.find(':') != std::string::npos && host.back() != ']';
    if (!hasPort && defaultPort > 0) host += ":" + std::to_string(defaultPort);
    return "http://" + host;
}

}  // namespace game
