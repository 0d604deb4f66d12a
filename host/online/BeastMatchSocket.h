#pragma once
// BeastMatchSocket: the desktop's MatchSocket, Boost.Beast on a network thread of its own, so no
// frame waits for the network. For wss the server's certificate is verified against the system's
// store of authorities, or against the CA file given (the settings key match.caFile), and must name
// the host dialled. Frames from the server are capped at a picture's size.

#include <memory>
#include <string>
#include <vector>

#include "host/online/MatchSocket.h"

namespace host {

class BeastMatchSocket final : public MatchSocket {
public:
    // `caFile`: PEM authorities to trust for wss instead of the system's; empty for the system's.
    explicit BeastMatchSocket(std::string caFile = {}, double connectSeconds = 3);
    ~BeastMatchSocket() override;

    void open(const MatchServerUrl& url) override;
    void sendText(std::string text) override;
    void sendBinary(std::string bytes) override;
    void close() override;
    std::vector<Event> poll() override;

private:
    class Network;
    std::unique_ptr<Network> net_;
};

}  // namespace host
