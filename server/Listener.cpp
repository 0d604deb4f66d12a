/*
 * Accepts TCP connections one at a time, holds them to a total and a per-address limit, and starts
 * a Session for each one admitted. Every admitted session carries a slot whose release takes its
 * connection off both counts, so the limits follow live sessions without the listener tracking
 * them. Refused connections are gathered by address and logged in batches. open() starts the
 * accept loop, which rearms itself after each connection until stop() closes the acceptor.
 */
#include "server/Listener.h"

#include "server/ServerLog.h"
#include "server/ServerOptions.h"
#include "server/Session.h"

namespace matchd {

namespace {
constexpr const char* kLog = "listen";
}

// Connections at once by address; shared with every session's slot, which gives its count back.
struct Listener::Counts {
    std::map<std::string, int> byAddress;
    // Points to the listener's total_, and is null once the listener is gone.
    int* total = nullptr;
};

Listener::Listener(boost::asio::io_context& io, const ServerOptions& options, SessionHost& host)
    : io_(io), options_(options), host_(host), acceptor_(io), counts_(std::make_shared<Counts>()), flush_(io) {
    counts_->total = &total_;
}

Listener::~Listener() {
    stop();
    // Slots share ownership of counts_ and can outlive the listener; the null tells them not to
    // touch total_ any more.
    counts_->total = nullptr;
}

bool Listener::open(std::string* error) {
    boost::system::error_code ec;
    const auto address = boost::asio::ip::make_address(options_.listenHost, ec);
    if (ec) {
        if (error) *error = "--listen: " + options_.listenHost + " is not an IP address";
        return false;
    }
    const boost::asio::ip::tcp::endpoint at(address, static_cast<unsigned short>(options_.listenPort));
    acceptor_.open(at.protocol(), ec);
    // Each step runs only if the one before succeeded, so ec still holds the first failure when it
    // is reported.
    if (!ec) acceptor_.set_option(boost::asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor_.bind(at, ec);
    if (!ec) acceptor_.listen(boost::asio::socket_base::max_listen_connections, ec);
    if (ec) {
        if (error)
            *error = "cannot listen on " + options_.listenHost + ":" + std::to_string(options_.listenPort) + ": " +
                     ec.message();
        return false;
    }
    accept();
    return true;
}

int Listener::port() const {
    boost::system::error_code ec;
    const auto at = acceptor_.local_endpoint(ec);
    // Asks the socket rather than the options, so with a configured port of 0 this is the port the
    // system picked. It gives 0 while nothing is open.
    return ec ? 0 : at.port();
}

void Listener::stop() {
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    flush_.cancel();
}

void Listener::refuse(const std::string& address, const char* why) {
    Refusals& r = refusals_[address];
    // The first refusal of an address is logged at once and later ones are only counted: five
    // within the second give this line, then "4 more connections" from flushRefusals().
    if (r.count == 0) ServerLog::warn(kLog, "connection from " + address + " refused: " + why);
    ++r.count;
    if (refusals_.size() > 4096) flushRefusals();  // the log's memory stays bounded too
    if (flushArmed_) return;
    // The rest of this second's refusals are counted, then said in one line.
    flushArmed_ = true;
    flush_.expires_after(std::chrono::seconds(1));
    flush_.async_wait([this](const boost::system::error_code& ec) {
        flushArmed_ = false;
        if (!ec) flushRefusals();
    });
}

void Listener::flushRefusals() {
    for (const auto& [address, r] : refusals_)
        if (r.count > 1)
            ServerLog::warn(kLog, std::to_string(r.count - 1) + " more connections from " + address + " refused");
    refusals_.clear();
}

void Listener::accept() {
    acceptor_.async_accept(io_, [this](boost::system::error_code ec, boost::asio::ip::tcp::socket socket) {
        // Closing the acceptor ends the wait this way, and returning without another accept() ends
        // the loop.
        if (ec == boost::asio::error::operation_aborted) return;
        if (ec) {
            // Out of descriptors, most likely: a pause, then on.
            ServerLog::warn(kLog, "accept failed: " + ec.message());
            // The handler holds the timer's shared_ptr, since destroying the timer would cancel
            // the wait and accepting would not resume.
            auto pause = std::make_shared<boost::asio::steady_timer>(io_, std::chrono::milliseconds(100));
            pause->async_wait([this, pause](boost::system::error_code e) {
                if (!e) accept();
            });
            return;
        }
        boost::system::error_code peerError;
        const auto peer = socket.remote_endpoint(peerError);
        const std::string address = peerError ? std::string("?") : peer.address().to_string();
        // Looking the address up creates an entry of 0 for a new one.
        int& fromHere = counts_->byAddress[address];
        if (total_ >= options_.maxConnections) {
            refuse(address, "the server is full");
            // Drops the entry just created, so addresses turned away from a full server do not
            // pile up in the map.
            if (fromHere == 0) counts_->byAddress.erase(address);
        } else if (fromHere >= options_.maxPerAddress) {
            refuse(address, "too many connections from this address");
        } else {
            // Both counts go up before the slot exists, and the slot's deleter takes both down
            // again.
            ++fromHere;
            ++total_;
            socket.set_option(boost::asio::ip::tcp::no_delay(true), peerError);
            if (options_.sendBufferBytes > 0)
                socket.set_option(boost::asio::socket_base::send_buffer_size(options_.sendBufferBytes), peerError);
            // The slot gives the counts back when its session ends.
            std::shared_ptr<void> slot(nullptr, [counts = counts_, address](void*) {
                // A shared_ptr runs its deleter even for a null pointer, so this happens once,
                // when the last copy of the slot goes. An address whose count reaches 0 leaves the
                // map.
                auto it = counts->byAddress.find(address);
                if (it != counts->byAddress.end() && --it->second <= 0) counts->byAddress.erase(it);
                if (counts->total) --*counts->total;
            });
            std::make_shared<Session>(std::move(socket), host_, options_, nextId_++, address, std::move(slot))->run();
        }
        // Reached after refusals as well, where the socket closes as it goes out of scope.
        accept();
    });
}

}  // namespace matchd
