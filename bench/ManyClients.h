#pragma once
// ManyClients: thousands of WebSocket connections to a match server from one benchmark thread,
// each a bare protocol speaker (no game behind it): what the server's side of a crowd costs, with
// the game clients' own cost left out. Every message that arrives goes to one handler with the
// connection's number.

#include <boost/asio/io_context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class ManyClients {
public:
    using OnMessage = std::function<void(std::size_t client, const nlohmann::json& message)>;

    explicit ManyClients(OnMessage onMessage);
    ~ManyClients();

    // Opens `count` connections to 127.0.0.1:port and says hello on each; true once every one has
    // its welcome within `seconds`. Called again, adds more (to another server, say).
    bool open(int port, std::size_t count, double seconds);
    void send(std::size_t client, const nlohmann::json& message);
    // Runs the network until `done` holds or `seconds` pass; returns whether it held.
    bool runUntil(const std::function<bool()>& done, double seconds);
    std::size_t size() const { return links_.size(); }
    std::size_t welcomed() const { return welcomed_; }
    // The loop the connections run on, for a crowd's own timers.
    boost::asio::io_context& io() { return io_; }
    void closeAll();

private:
    struct Link;
    void read(std::size_t i);
    void writeNext(std::size_t i);

    boost::asio::io_context io_;
    std::vector<std::unique_ptr<Link>> links_;
    OnMessage onMessage_;
    std::size_t welcomed_ = 0;
};
