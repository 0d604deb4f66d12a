#pragma once
// HostLink: where the bridge hands each composed outbound message text. Nothing in the game waits
// for delivery or a reply; a link may drop, record or print the text.

#include <string>

namespace game {

class HostLink {
public:
    virtual ~HostLink() = default;
    // Called once per composed message, on the game thread.
    virtual void send(const std::string& text) = 0;
};

}  // namespace game
