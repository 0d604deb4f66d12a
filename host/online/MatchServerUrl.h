#pragma once
// MatchServerUrl: where the game's match server is, ws://HOST[:PORT] on a LAN or wss://HOST[:PORT]
// through a TLS proxy (the setting match.server, or --match-server; the protocol's path /match
// may be written after it). The game talks to a match
// server only: a redis:// address is refused with a line that says so.

#include <optional>
#include <string>

namespace host {

struct MatchServerUrl {
    bool secure = false;  // wss: TLS, the server's certificate checked
    std::string host;
    int port = 80;

    // Parses a setting; nullopt with `error` set when it is not a match server's address.
    static std::optional<MatchServerUrl> parse(const std::string& text, std::string* error = nullptr);
    // "ws://HOST:PORT" (IPv6 hosts in brackets), as log lines and the identity file name it.
    std::string text() const;
    // "HOST:PORT" as the WebSocket handshake's Host field takes it.
    std::string authority() const;
    // The leaderboards page of this server: http(s)://HOST:PORT/boards.
    std::string boardsPage() const;
};

}  // namespace host
