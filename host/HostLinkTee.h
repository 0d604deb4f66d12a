#pragma once
// HostLinkTee: hands each outbound message to several links in turn (the built-in host or the
// socket, and the --log-host printer).

#include <memory>
#include <vector>

#include "game/host/HostLink.h"

namespace host {

class HostLinkTee : public game::HostLink {
public:
    void add(std::shared_ptr<game::HostLink> link) {
        if (link) links_.push_back(std::move(link));
    }
    void send(const std::string& text) override {
        for (auto& link : links_) link->send(text);
    }

private:
    std::vector<std::shared_ptr<game::HostLink>> links_;
};

}  // namespace host
