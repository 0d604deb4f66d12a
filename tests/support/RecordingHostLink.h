#pragma once
// RecordingHostLink: keeps every message text in order, for tests that inspect what the game
// composed.

#include <string>
#include <vector>

#include "game/host/HostLink.h"

namespace testing_support {

class RecordingHostLink : public game::HostLink {
public:
    void send(const std::string& text) override { sent_.push_back(text); }
    const std::vector<std::string>& sent() const { return sent_; }
    void clear() { sent_.clear(); }

private:
    std::vector<std::string> sent_;
};

}  // namespace testing_support
