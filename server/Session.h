#pragma once
// Session: one connection to the match server. Its opening request is either the WebSocket
// upgrade at the protocol's path, after which every frame is read, checked and handed to the
// SessionHost, or a plain GET (the leaderboards), answered once. The session enforces the
// protocol's caps and the server's limits on its own: frame sizes (a picture frame only of the
// size just announced), messages per second, the handshake time, silence, and a reader that does
// not read. Whatever it refuses gets a log line and, while the connection stays, a refusal.

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "protocol/MatchMessage.h"

namespace matchd {

struct ServerOptions;
class Session;

// What a session hands on: the server's side of every connection.
class SessionHost {
public:
    virtual ~SessionHost() = default;
    // One checked message; `picture` holds the PNG bytes a search announced (empty otherwise).
    virtual void onMessage(Session& session, const protocol::MatchMessage& message, std::string picture) = 0;
    // The connection is over (closed by either side, or failed).
    virtual void onClosed(Session& session) = 0;
    // Whether the session is searching or in a match, so silence does not close it.
    virtual bool busy(const Session& session) const = 0;
    // A plain GET of `target` (path and query); `reply` is called once with the answer.
    using Reply = std::function<void(int status, std::string contentType, std::string body)>;
    virtual void onHttp(const std::string& target, Reply reply) = 0;
};

class Session : public std::enable_shared_from_this<Session> {
public:
    // `slot` is held for the session's life (the listener counts connections by it).
    Session(boost::asio::ip::tcp::socket socket, SessionHost& host, const ServerOptions& options, std::uint64_t id,
            std::string address, std::shared_ptr<void> slot);
    ~Session();

    // Reads the opening request.
    void run();
    // Sends one message (server to game); dropped once the session is closing.
    void send(const protocol::MatchMessage& message);
    // Sends a picture frame (after the opponent message that announced it).
    void sendPicture(std::string bytes);
    // Closes with a log line naming `why`; the host hears onClosed once.
    void close(const std::string& why);
    // Refuses a message of kind `kind`: a log line (a few a second, then a count), a refusal to
    // the sender, and the connection closed once refusals come faster than the flood limit.
    void refuse(const std::string& kind, const std::string& why);

    std::uint64_t id() const { return id_; }
    const std::string& address() const { return address_; }
    // The install id once its hello was taken; empty before.
    const std::string& player() const { return player_; }
    void setPlayer(std::string player) { player_ = std::move(player); }
    bool open() const { return !closing_; }
    // "session 12 (127.0.0.1)" for log lines.
    std::string label() const;

private:
    void readRequest();
    void onRequest();
    void answerHttp(int status, std::string contentType, std::string body);
    void readFrame();
    void onFrame(std::size_t bytes);
    void handleText(std::string text);
    bool takeToken();
    void queue(std::string data, bool binary);
    void writeNext();
    void armIdle();
    void finish();

    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    boost::beast::flat_buffer buffer_;
    std::unique_ptr<boost::beast::http::request_parser<boost::beast::http::empty_body>> parser_;
    SessionHost& host_;
    const ServerOptions& options_;
    std::uint64_t id_;
    std::string address_;
    std::shared_ptr<void> slot_;
    std::string player_;

    bool upgraded_ = false;
    bool closing_ = false;
    bool closedReported_ = false;
    // The search that announced a picture, held until its frame arrives.
    std::optional<protocol::MatchMessage> heldSearch_;
    std::size_t pictureSize_ = 0;

    // Outbound frames, one written at a time.
    struct Outgoing {
        std::string data;
        bool binary;
    };
    std::deque<Outgoing> out_;
    std::size_t outBytes_ = 0;
    bool writing_ = false;

    // Rate: a token bucket of messages, and the refusals of the current second.
    double tokens_;
    std::chrono::steady_clock::time_point tokensAt_;
    int refusalsThisSecond_ = 0;
    int refusalsLogged_ = 0;
    std::chrono::steady_clock::time_point refusalSecond_{};

    boost::asio::steady_timer idle_;
    std::chrono::steady_clock::time_point lastHeard_;
};

}  // namespace matchd
