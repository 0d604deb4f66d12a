#pragma once
// MatchSocket: the WebSocket under the game's match client, the one thing that differs between
// the desktop (BeastMatchSocket: Boost.Beast, OpenSSL for wss) and a web page (the browser's
// WebSocket). It never blocks the frame: open and send return at once, and what happened since
// the last frame comes out of poll() on the game thread.

#include <string>
#include <vector>

#include "host/online/MatchServerUrl.h"

namespace host {

class MatchSocket {
public:
    struct Event {
        enum class Kind { Opened, Text, Binary, Closed };
        Kind kind = Kind::Closed;
        std::string data;  // a frame's bytes; for Closed, why (for the log)
    };

    virtual ~MatchSocket() = default;
    // Starts connecting to the server's match path; Opened or Closed follows.
    virtual void open(const MatchServerUrl& url) = 0;
    // One frame each; dropped when the socket is not open.
    virtual void sendText(std::string text) = 0;
    virtual void sendBinary(std::string bytes) = 0;
    // Closes; a Closed event follows unless one came already.
    virtual void close() = 0;
    // What happened since the last poll, in order.
    virtual std::vector<Event> poll() = 0;
};

}  // namespace host
