#pragma once
// SessionTap: sees, as they happen, the things from outside a run that decide what the game does:
// each frame's real time step, what is fed into Input, window focus, the named calls that come in,
// the web answers and the network messages the program's own clients handle. A session recorder
// implements it; the Engine calls it (Engine::setSessionTap). Calls are synchronous, on the game
// thread; a tap never changes what it sees.

#include <cstdint>
#include <string_view>

namespace hf {

struct InputFeed;
struct NamedCall;
struct HttpResult;

class SessionTap {
public:
    virtual ~SessionTap() = default;
    // Right at the start of Engine::frame, before step 1.
    virtual void frameBegins() = 0;
    // Right at the end of Engine::frame, after step 7, with the frame's real seconds.
    virtual void frameEnds(float realSeconds) = 0;
    // Before the feed takes effect in Input.
    virtual void input(const InputFeed& feed) = 0;
    virtual void focus(bool focused) = 0;
    // When a named call runs (step 1 of the frame that handles it).
    virtual void namedCall(const NamedCall& call) = 0;
    // When a web request's completion runs (step 1), before it runs.
    virtual void httpDone(std::uint64_t ticket, const HttpResult& result) = 0;
    // A message a network client of the program handles (`source` names the client), secrets out.
    virtual void inbound(std::string_view source, std::string_view text) = 0;
    // The engine is going while still tapped: the tap must not reach it again.
    virtual void engineGone() = 0;
};

}  // namespace hf
