#pragma once
// NullHostLink: the default host link. Drops every message text (noted in the debug log).

#include "game/host/HostLink.h"

namespace game {

class NullHostLink : public HostLink {
public:
    void send(const std::string& text) override;
};

}  // namespace game
