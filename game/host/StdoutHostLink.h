#pragma once
// StdoutHostLink: prints each message text on its own line on standard output (the program's
// --log-host switch), so a scripted run can be compared with an expected message list.

#include "game/host/HostLink.h"

namespace game {

class StdoutHostLink : public HostLink {
public:
    void send(const std::string& text) override;
};

}  // namespace game
