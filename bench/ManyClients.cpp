/*
 * Runs a crowd of WebSocket clients on one thread through a single io_context, so connections make
 * progress only while runUntil() or closeAll() turns the loop. Each link goes from connect to
 * handshake to hello, then keeps one read pending that renews itself. Outgoing messages wait in a
 * queue per link. Callbacks carry the link's index in links_, which stays valid because links are
 * added but never removed.
 */
#include "ManyClients.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <chrono>

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

// Held by unique_ptr so its address stays put while links_ grows: pending operations refer to its
// stream and buffers.
struct ManyClients::Link {
    explicit Link(boost::asio::io_context& io) : ws(io) {}
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
    std::deque<std::string> out;
    bool writing = false;
    bool open = false;
    bool welcomed = false;
};

ManyClients::ManyClients(OnMessage onMessage) : onMessage_(std::move(onMessage)) {}

ManyClients::~ManyClients() {
    closeAll();
}

// Closing a socket cancels its pending operations, and the poll lets their handlers run while the
// links still exist. The links stay in links_, so client numbers and counts do not change.
void ManyClients::closeAll() {
    for (auto& l : links_) {
        beast::error_code ignored;
        beast::get_lowest_layer(l->ws).socket().close(ignored);
        l->open = false;
    }
    io_.restart();
    io_.poll();
}

bool ManyClients::open(int port, std::size_t count, double seconds) {
    // In waves, as a crowd arrives: the server's handshake limit holds for each connection.
    constexpr std::size_t kWave = 250;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    const tcp::endpoint at(boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
    // Each wave must be welcomed before the next starts, all under one deadline: 600 clients go as
    // 250, 250 and 100. A failed connect or handshake just returns, so its missing welcome makes
    // open() return false at the deadline.
    for (std::size_t done = 0; done < count;) {
        const std::size_t first = links_.size(), wave = std::min(kWave, count - done);
        for (std::size_t n = 0; n < wave; ++n) {
            links_.push_back(std::make_unique<Link>(io_));
            const std::size_t i = first + n;
            beast::get_lowest_layer(links_[i]->ws).async_connect(at, [this, i, port](beast::error_code ec) {
                if (ec) return;
                // As the game's own client: each small message goes out at once.
                beast::error_code ignored;
                beast::get_lowest_layer(links_[i]->ws).socket().set_option(tcp::no_delay(true), ignored);
                links_[i]->ws.async_handshake("127.0.0.1:" + std::to_string(port), "/match",
                                              [this, i](beast::error_code e) {
                                                  if (e) return;
                                                  // Set before the hello, since send() drops messages
                                                  // for a link that is not open.
                                                  links_[i]->open = true;
                                                  read(i);
                                                  send(i, {{"t", "hello"}, {"v", 1}});
                                              });
            });
        }
        done += wave;
        const double left = std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0 || !runUntil([&] { return welcomed_ >= links_.size(); }, left)) return false;
    }
    return true;
}

void ManyClients::read(std::size_t i) {
    Link& l = *links_[i];
    l.ws.async_read(l.buffer, [this, i](beast::error_code ec, std::size_t) {
        Link& l = *links_[i];
        if (ec) {
            l.open = false;
            return;
        }
        if (l.ws.got_text()) {
            // With exceptions off, malformed text gives a discarded value, which the object test
            // below filters out.
            nlohmann::json j = nlohmann::json::parse(beast::buffers_to_string(l.buffer.data()), nullptr, false);
            if (j.is_object()) {
                if (!l.welcomed && j.value("t", "") == "welcome") {
                    l.welcomed = true;
                    ++welcomed_;
                }
                onMessage_(i, j);
            }
        }
        // Reads append to the buffer, so without this the next message would be parsed with this
        // one still in front.
        l.buffer.consume(l.buffer.size());
        read(i);
    });
}

void ManyClients::send(std::size_t client, const nlohmann::json& message) {
    Link& l = *links_[client];
    if (!l.open) return;
    l.out.push_back(message.dump());
    // While a write is pending, its handler picks up the new message; a WebSocket stream allows
    // one write at a time.
    if (!l.writing) writeNext(client);
}

void ManyClients::writeNext(std::size_t i) {
    Link& l = *links_[i];
    if (l.out.empty() || !l.open) {
        l.writing = false;
        return;
    }
    l.writing = true;
    l.ws.text(true);
    l.ws.async_write(boost::asio::buffer(l.out.front()), [this, i](beast::error_code ec, std::size_t) {
        Link& l = *links_[i];
        // The write uses the front string's memory, so it is removed only on completion. Pushing
        // to the back of a deque leaves that string in place.
        l.out.pop_front();
        if (ec) {
            l.writing = false;
            l.open = false;
            return;
        }
        writeNext(i);
    });
}

bool ManyClients::runUntil(const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        // A context that ran out of work stays stopped and would return at once without this. The
        // 2 ms slices bound how long the loop runs between checks of done, and a done that never
        // holds makes this a timed wait.
        io_.restart();
        io_.run_for(std::chrono::milliseconds(2));
    }
    return true;
}
