#pragma once
// Listener: accepts connections on the server's address and hands each to a new Session, within
// the limits on connections at once, over all and from one address. A connection over a limit is
// closed at once with a log line (the first of each address, then a count a second, so a flood
// of connections cannot flood the log).

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace matchd {

struct ServerOptions;
class SessionHost;

class Listener {
public:
    Listener(boost::asio::io_context& io, const ServerOptions& options, SessionHost& host);
    ~Listener();

    // Binds and listens; false with `error` set when the address cannot be taken.
    bool open(std::string* error);
    // The port listened on (the one asked for, or the one given for port 0).
    int port() const;
    void stop();
    int connections() const { return total_; }

private:
    struct Counts;
    void accept();
    void refuse(const std::string& address, const char* why);
    void flushRefusals();

    boost::asio::io_context& io_;
    const ServerOptions& options_;
    SessionHost& host_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::shared_ptr<Counts> counts_;
    int total_ = 0;
    std::uint64_t nextId_ = 1;
    struct Refusals {
        int count = 0;
    };
    std::map<std::string, Refusals> refusals_;  // this second's, by address
    boost::asio::steady_timer flush_;
    bool flushArmed_ = false;
};

}  // namespace matchd
