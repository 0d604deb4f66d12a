#pragma once
// RawWebSocket: the tests' own WebSocket client of the match server, a plain Boost.Beast client
// that sends whatever a test writes (forged, oversized, too many) and reads what comes back, each
// wait bounded. It can connect from another loopback address (127.0.0.2, ...) so a hostile client
// is a different address from the honest games of the same test.

#include <boost/asio/io_context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace testing_support {

class RawWebSocket {
public:
    struct Frame {
        bool binary = false;
        std::string data;
    };
    struct Options {
        std::string from = "127.0.0.1";  // source address
        std::string path = "/match";
        int receiveBuffer = 0;  // SO_RCVBUF before connecting; 0 leaves the system's
    };

    RawWebSocket() = default;
    ~RawWebSocket();

    // Connects and finishes the WebSocket handshake within two seconds.
    bool connect(int port, std::string* error = nullptr);
    bool connect(int port, const Options& options, std::string* error = nullptr);
    // Sends one frame; false when the connection is gone.
    bool sendText(const std::string& text) { return write(text, false); }
    bool sendBinary(const std::string& bytes) { return write(bytes, true); }
    bool send(const nlohmann::json& message) { return sendText(message.dump()); }
    // The next frame within `seconds`, or nullopt (nothing came, or the connection ended).
    std::optional<Frame> read(double seconds = 2);
    // The next message of kind `t` within `seconds`, skipping the others (kept in skipped()).
    std::optional<nlohmann::json> next(const std::string& t, double seconds = 2);
    // Whether the server closed the connection within `seconds`.
    bool closedByPeer(double seconds = 2);
    bool open() const { return open_; }
    void close();
    // Cuts the connection without a close frame, as a program that was killed.
    void drop();
    const std::vector<nlohmann::json>& skipped() const { return skipped_; }

    // A whole identity as the server issued it: hello, then its welcome.
    std::optional<nlohmann::json> hello(const std::string& id = {}, const std::string& token = {});

private:
    bool write(const std::string& bytes, bool binary);
    void startRead();
    bool runUntil(double seconds, const std::function<bool()>& done);

    boost::asio::io_context io_;
    std::optional<boost::beast::websocket::stream<boost::beast::tcp_stream>> ws_;
    boost::beast::flat_buffer buffer_;
    std::deque<Frame> frames_;
    std::vector<nlohmann::json> skipped_;
    bool open_ = false;
    bool reading_ = false;
};

}  // namespace testing_support
