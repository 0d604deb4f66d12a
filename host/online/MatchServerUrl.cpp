/*
 * Turns the address a user typed into scheme, host and port, and writes it back in a uniform form.
 * parse peels the text from the outside in: scheme, then path, then brackets and port, and the
 * first rule broken ends it with a message and no result. The text form also serves as the key
 * under which MatchClient keeps its identity for a server.
 */
#include "host/online/MatchServerUrl.h"

#include <cctype>

#include "protocol/MatchProtocol.h"

namespace host {

namespace {

// The caller may pass no error string; the verdict is then all it gets.
bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

std::optional<MatchServerUrl> MatchServerUrl::parse(const std::string& text, std::string* error) {
    MatchServerUrl url;
    std::string rest;
    // rfind with position 0 can only match at the start, so this is a prefix test.
    if (text.rfind("ws://", 0) == 0) {
        rest = text.substr(5);
    } else if (text.rfind("wss://", 0) == 0) {
        url.secure = true;
        // Stays in force unless the address names a port, which replaces it below.
        url.port = 443;
        rest = text.substr(6);
    } else {
        if (text.rfind("redis://", 0) == 0 || text.rfind("rediss://", 0) == 0)
            fail(error,
                 "the game talks to a match server (ws://HOST:PORT or wss://HOST:PORT), not to Redis: "
                 "run hoopflick-matchd with that Redis and give the game its address");
        else
            fail(error, "the match server must be written ws://HOST:PORT or wss://HOST:PORT");
        return std::nullopt;
    }
    if (rest.find('?') != std::string::npos || rest.find('#') != std::string::npos) {
        fail(error, "the match server address takes no query");
        return std::nullopt;
    }
    // The protocol's own path may be written out; no other.
    if (const auto slash = rest.find('/'); slash != std::string::npos) {
        const std::string path = rest.substr(slash);
        if (path != "/" && path != protocol::kPath && path != std::string(protocol::kPath) + "/") {
            fail(error, "the match server address takes no path but " + std::string(protocol::kPath));
            return std::nullopt;
        }
        // From here on rest holds host and port alone, which the searches for a colon and a
        // bracket depend on.
        rest.resize(slash);
    }
    if (rest.find('@') != std::string::npos) {
        fail(error, "the match server address takes no login: players get their identity from the server");
        return std::nullopt;
    }
    // An IPv6 address is written in brackets: ws://[::1]:7878.
    const bool bracketed = !rest.empty() && rest.front() == '[';
    const auto close = bracketed ? rest.find(']') : std::string::npos;
    if (bracketed && close == std::string::npos) {
        fail(error, "the match server address has an unclosed [");
        return std::nullopt;
    }
    // The search starts at the closing bracket, so the colons inside an IPv6 address are not taken
    // for the port's. For "[::1]:7878" close is 4 and colon is 5, giving host "::1" and port
    // "7878".
    const auto colon = rest.find(':', bracketed ? close : 0);
    // Without a colon the count is npos and substr takes the whole rest. An unbracketed "a:b:c"
    // gives host "a" and port "b:c", which the digit check refuses.
    url.host = bracketed ? rest.substr(1, close - 1) : rest.substr(0, colon);
    if (bracketed && close + 1 < rest.size() && rest[close + 1] != ':') {
        fail(error, "the match server address has text after its ]");
        return std::nullopt;
    }
    if (url.host.empty() || url.host.size() > 253) {
        fail(error, "the match server address has no host");
        return std::nullopt;
    }
    for (char c : url.host)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' ||
              (c == ':' && bracketed))) {
            fail(error, "the match server host has characters a host name cannot have");
            return std::nullopt;
        }
    if (colon != std::string::npos) {
        const std::string port = rest.substr(colon + 1);
        int value = 0;
        // At most five digits are let through, so value stays at or below 99999 and cannot
        // overflow before the range check.
        bool ok = !port.empty() && port.size() <= 5;
        for (char c : port) {
            ok = ok && std::isdigit(static_cast<unsigned char>(c));
            if (ok) value = value * 10 + (c - '0');
        }
        if (!ok || value < 1 || value > 65535) {
            fail(error, "the match server port must be a number from 1 to 65535");
            return std::nullopt;
        }
        url.port = value;
    }
    return url;
}

std::string MatchServerUrl::authority() const {
    // A host containing a colon can only have come from brackets in parse, so they are put back:
    // "::1" with 7878 becomes "[::1]:7878".
    return (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::string MatchServerUrl::text() const {
    return std::string(secure ? "wss://" : "ws://") + authority();
}

// Keeps the security of the match address: wss leads to https, ws to http, on the same host and
// port.
std::string MatchServerUrl::boardsPage() const {
    return std::string(secure ? "https://" : "http://") + authority() + "/boards";
}

}  // namespace host
