/*
 * Runs the game's side of an online match as a small state machine driven once per frame. Game
 * text enters through onOutbound, becomes protocol messages and leaves through send, which waits
 * in outbox_ until the server has welcomed the connection. Socket events, timeouts and retries are
 * handled in poll, and what they mean for the game is queued by say and handed over at the end of
 * that poll. Two states move side by side: link_ for the connection and phase_ for the match, so a
 * match can outlive a dropped connection. When no match can be had, the computer plays instead.
 */
#include "host/online/MatchClient.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/host/MSG_KIND.h"
#include "host/online/OpponentPicture.h"
#include "protocol/PlayerText.h"

namespace host {

using protocol::Direction;
using protocol::Kind;
using protocol::MatchMessage;

namespace {

constexpr const char* kLog = "online";
constexpr const char* kBridge = "hNetworkMessage";
constexpr const char* kMyPictureFile = "myIconTxt.png";
// Indexed by the number of attempts already made since the drop; the last pause repeats once the
// list runs out.
constexpr double kRetryPauses[] = {0.2, 0.5, 1.0, 2.0};  // between reconnect attempts in a match

// Succeeds only when the whole text is one number: from_chars stops at the first foreign
// character, so "12x" fails on the end check, and a value too large for long long fails on the
// error code.
bool parseInt(std::string_view text, long long& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "kind|a|b" as the bridge composes numeric messages; false for any other text.
bool parseMessage(const std::string& message, int& kind, long long& a, long long& b) {
    // Splits at the first two bars only, so "12|3|4" gives 12, 3 and 4, while "12|3|4|5" fails
    // because "4|5" is not a number. The outputs may be partly written when it returns false, so a
    // caller must not use them then.
    const auto bar1 = message.find('|');
    if (bar1 == std::string::npos) return false;
    const auto bar2 = message.find('|', bar1 + 1);
    if (bar2 == std::string::npos) return false;
    long long k = 0;
    // The upper bound keeps the value within int for the cast below.
    if (!parseInt(std::string_view(message).substr(0, bar1), k) || k < 0 || k > 100000) return false;
    kind = static_cast<int>(k);
    a = b = 0;
    return parseInt(std::string_view(message).substr(bar1 + 1, bar2 - bar1 - 1), a) &&
           parseInt(std::string_view(message).substr(bar2 + 1), b);
}

// Clamps before narrowing: 4294967297 with a range of 0 to 3 becomes 3, where casting first would
// commonly leave 1.
int clampInt(long long v, int lo, int hi) {
    return static_cast<int>(std::clamp<long long>(v, lo, hi));
}

}  // namespace

// identity_ is built from options_, not from the parameter, which has already been moved from;
// this relies on options_ being declared first. An empty data folder must give an empty path, or
// the file name alone would point into the working directory.
MatchClient::MatchClient(MatchClientOptions options)
    : options_(std::move(options)),
      identity_(options_.dataDir.empty() ? std::filesystem::path() : options_.dataDir / MatchIdentity::kFileName) {
    hf::Log::info(kLog, "online versus through the match server at " + options_.server.text());
}

MatchClient::~MatchClient() {
    shutdown();
}

// Only queues the call. The game receives it at the end of the next or current poll, in the order
// said, and not from inside its own onOutbound.
void MatchClient::say(const std::string& object, const std::string& method, std::optional<std::string> text) {
    calls_.push_back(game::HostCall{object, method, std::move(text)});
}

// Tells poll whether an idle connection may be given back; a queued message or a search not yet
// settled keeps it open.
bool MatchClient::busy() const {
    return phase_ != Phase::Idle || !outbox_.empty() || search_.has_value();
}

// --- what the game says ------------------------------------------------------------------------

void MatchClient::onOutbound(const std::string& message) {
    if (shut_) return;
    int kind = 0;
    long long a = 0, b = 0;
    if (!parseMessage(message, kind, a, b)) return;
    switch (kind) {
        case game::MSG_MULTIGAME: {
            // A new search ends whatever came before it.
            if (phase_ == Phase::Searching) send(MatchMessage::make(Kind::Cancel));
            if (phase_ == Phase::Paired || phase_ == Phase::Playing) send(MatchMessage::make(Kind::Exit));
            phase_ = Phase::Idle;
            match_ = Match{};
            // Without a stageKind callback the court is 0, which takes the failure path below.
            const int court = options_.stageKind ? options_.stageKind() : 0;
            if (court < 1 || court > protocol::kCourts) {
                hf::Log::warn(kLog, "no court known for the versus search; the computer plays");
                say(kBridge, "NativeMatchingFail", "");
                return;
            }
            Search s;
            s.court = court;
            s.rate = clampInt(a, 0, 100);
            s.ball = clampInt(b, 0, 3);
            s.askedAt = now_;
            search_ = s;
            // The search itself is not sent yet: it waits for MSG_UPGRADE, or for poll to lose
            // patience. Connecting already now puts that wait to use.
            phase_ = Phase::Searching;
            say("StageSelectManager", "WaitingRoomShow", "");
            connect();
            return;
        }
        case game::MSG_UPGRADE:
            // Only the first upgrade message counts, since sendSearch marks the search as sent;
            // rim and bonus cannot change after that.
            if (search_ && !search_->sent) {
                search_->rim = clampInt(a, 0, 3);
                search_->bonus = clampInt(b, 0, 5);
                search_->upgradesKnown = true;
                sendSearch();
            }
            return;
        case game::MSG_MULTICANCEL:
            if (phase_ == Phase::Searching || phase_ == Phase::Paired) {
                send(MatchMessage::make(Kind::Cancel));
                phase_ = Phase::Idle;
                search_.reset();
                match_ = Match{};
            }
            return;
        case game::MSG_GOALIN:
            // A basket is reported only while this side's clock runs, and only for 2 or 3 points.
            if (phase_ == Phase::Playing && !match_.ended && (a == 2 || a == 3)) {
                MatchMessage m = MatchMessage::make(Kind::Goal);
                // Baskets are numbered from 1 within each game, so the third basket goes out with
                // n = 3; a Start for a new game sets the count back.
                m.n = ++match_.baskets;
                m.pts = static_cast<int>(a);
                m.round = match_.round;
                send(m);
            }
            return;
        case game::MSG_MULTIEND:
            if (phase_ == Phase::Playing && !match_.ended) {
                // Set without waiting for the server: from here on goals are no longer sent and a
                // rematch may be asked for.
                match_.ended = true;
                MatchMessage m = MatchMessage::make(Kind::End);
                m.score = clampInt(a, 0, protocol::kMaxScore);
                m.round = match_.round;
                send(m);
            }
            return;
        case game::MSG_RETRY:
            // Asking for a rematch changes nothing here. The round moves on only when the server's
            // Start arrives.
            if (phase_ == Phase::Playing && match_.ended) {
                MatchMessage m = MatchMessage::make(Kind::Retry);
                m.round = match_.round;
                send(m);
            }
            return;
        case game::MSG_EXIT:
            if (phase_ == Phase::Paired || phase_ == Phase::Playing) send(MatchMessage::make(Kind::Exit));
            if (phase_ == Phase::Searching) send(MatchMessage::make(Kind::Cancel));
            phase_ = Phase::Idle;
            search_.reset();
            match_ = Match{};
            return;
        case game::MSG_LEADERBOARD_COINRANK:
        case game::MSG_LEADERBOARD_MULTIWIN:
        case game::MSG_LEADERBOARD_CLEANSHOTRANK:
        case game::MSG_LEADERBOARD_CHALLENGE_SCORE: {
            // Scores need no match: send opens a connection if there is none, and the idle timeout
            // closes it later.
            if (a < 0) return;
            MatchMessage m = MatchMessage::make(Kind::Score);
            // The result is dereferenced at once, so boardOf must know each kind listed in the
            // cases above.
            m.board = protocol::boardOf(kind)->number;
            m.value = clampInt(a, 0, protocol::kMaxBoardValue);
            m.name = protocol::PlayerText::cleanName(me_.name);
            if (m.name.empty()) m.name = "Player";
            send(m);
            return;
        }
        default: return;
    }
}

void MatchClient::sendSearch() {
    // Reached from MSG_UPGRADE and from the timeout in poll, whichever comes first; the sent flag
    // lets just one of them through.
    if (!search_ || search_->sent) return;
    search_->sent = true;
    MatchMessage m = MatchMessage::make(Kind::Search);
    m.court = search_->court;
    m.rate = search_->rate;
    m.ball = search_->ball;
    m.rim = search_->rim;
    m.bonus = search_->bonus;
    m.name = protocol::PlayerText::cleanName(me_.name);
    if (m.name.empty()) m.name = "Player";
    m.country = protocol::PlayerText::cleanCountry(me_.country);
    std::string picture;
    if (!options_.dataDir.empty() && hf::Files::exists(options_.dataDir / kMyPictureFile)) {
        if (auto bytes = hf::Files::readBytes(options_.dataDir / kMyPictureFile, protocol::kMaxPictureBytes)) {
            picture.assign(bytes->begin(), bytes->end());
            if (!protocol::PlayerText::plausiblePng(picture)) {
                hf::Log::info(kLog, "the player's picture is not sent: not a PNG of at most 1024 pixels a side");
                picture.clear();
            }
        }
    }
    // The byte count announces the binary frame that follows: a picture of 5000 bytes gives pic =
    // 5000, and 0 means that no frame comes.
    m.pic = static_cast<int>(picture.size());
    send(m);
    // The picture must come after its Search text. On a ready link that text has just gone out;
    // otherwise both wait, and sendNow pairs them again when the outbox is emptied.
    if (!picture.empty()) {
        if (link_ == Link::Ready)
            socket_->sendBinary(std::move(picture));
        else
            pictureOut_.push_back(std::move(picture));
    }
}

void MatchClient::ping() {
    // The time is taken from the last poll, so the result moves in steps of a frame. On a closed
    // link the ping waits in the outbox, and the time to connect is then counted too.
    MatchMessage m = MatchMessage::make(Kind::Ping);
    m.seq = ++pingSeq_;
    pingSentAt_ = now_;
    roundTrip_ = -1;
    send(m);
}

// --- the connection ----------------------------------------------------------------------------

void MatchClient::connect() {
    // Does nothing unless the link is closed, so callers can ask for a connection without checking
    // whether one is already on its way.
    if (link_ != Link::Closed || shut_) return;
    socket_ = options_.makeSocket();
    link_ = Link::Opening;
    linkSince_ = now_;
    lastActive_ = now_;
    socket_->open(options_.server);
}

void MatchClient::send(const MatchMessage& m) {
    lastActive_ = now_;
    // After a reconnect the link is Ready before the server has taken the resume. Messages sent in
    // that gap are held back, so that they cannot overtake it.
    if (link_ == Link::Ready && !match_.resuming) {
        sendNow(m);
        return;
    }
    outbox_.push_back(m);
    // This also cuts a retry pause short: a message sent while the link is closed starts the next
    // attempt at once.
    connect();
}

void MatchClient::sendNow(const MatchMessage& m) {
    // Bypasses the outbox, so it needs a live socket_. The Resume message and the farewell in
    // shutdown use it directly because send could hold them back.
    socket_->sendText(m.encode(Direction::ToServer));
    // A search's picture follows its announcement at once.
    if (m.kind == Kind::Search && m.pic > 0 && !pictureOut_.empty()) {
        socket_->sendBinary(std::move(pictureOut_.front()));
        pictureOut_.erase(pictureOut_.begin());
    }
}

// The hello is written straight to the socket, since send would queue it behind a welcome that
// only the hello can bring.
void MatchClient::onOpened() {
    link_ = Link::Hello;
    MatchMessage hello = MatchMessage::make(Kind::Hello);
    hello.v = protocol::kVersion;
    if (auto mine = identity_.of(options_.server.text())) {
        hello.id = mine->id;
        hello.token = mine->token;
    }
    socket_->sendText(hello.encode(Direction::ToServer));
}

void MatchClient::onClosed(const std::string& why) {
    const bool wasReady = link_ == Link::Ready;
    link_ = Link::Closed;
    // The old socket goes first; connect below makes a new one in its place.
    socket_.reset();
    if (shut_) return;
    if (reconnectFresh_) {
        // The server refused the kept identity and closed: a fresh hello, with what waits.
        reconnectFresh_ = false;
        connect();
        return;
    }
    // Three endings are possible: a fresh hello after a refused identity (above), a resume for a
    // match in hand (here), or giving up and letting the computer play (below).
    if (!match_.id.empty() && (phase_ == Phase::Paired || phase_ == Phase::Playing)) {
        // A match in hand: the connection is made again and the match resumed within the window.
        if (match_.droppedAt < 0) {
            hf::Log::warn(kLog, "lost the match server in match " + match_.id + " (" + why + "); reconnecting");
            match_.droppedAt = now_;
            match_.attempts = 0;
        }
        match_.resuming = true;
        // Successive failures wait 0.2, 0.5, 1 and 2 seconds, then 2 seconds each time. The
        // attempt is made by poll once nextAttempt has come.
        const double pause = kRetryPauses[std::min<std::size_t>(match_.attempts, std::size(kRetryPauses) - 1)];
        match_.nextAttempt = now_ + pause;
        ++match_.attempts;
        return;
    }
    if (wasReady || phase_ == Phase::Searching || !outbox_.empty())
        hf::Log::info(kLog, "the match server connection ended: " + why);
    if (phase_ == Phase::Searching) {
        hf::Log::info(kLog, "no match server to search with; the computer plays");
        say(kBridge, "NativeMatchingFail", "");
        phase_ = Phase::Idle;
        search_.reset();
    }
    // What waited for this connection is dropped, a leaderboard score included; only the match and
    // fresh-hello paths above keep the outbox.
    outbox_.clear();
    pictureOut_.clear();
}

// Callers pass whether play had begun, read from phase_ before it is reset here. That picks the
// call: a running game hears that its opponent left, a pairing not yet started hears that matching
// failed. The log line needs match_.id, so it comes before the clearing.
void MatchClient::endMatch(bool started, const char* why) {
    hf::Log::info(kLog,
                  "match " + match_.id + ": " + why + (started ? "; the computer takes over" : "; the computer plays"));
    say(kBridge, started ? "NativeOppExit" : "NativeMatchingFail", "");
    phase_ = Phase::Idle;
    match_ = Match{};
    opponent_.reset();
}

void MatchClient::poll(double nowSeconds, const Post& post) {
    // Times are counted from the first poll: what the game said before it happened "now".
    if (!clockStarted_) {
        clockStarted_ = true;
        clockBase_ = nowSeconds;
    }
    now_ = nowSeconds - clockBase_;
    if (!shut_) {
        if (socket_)
            for (MatchSocket::Event& e : socket_->poll()) {
                // Handling a Closed event can leave socket_ empty; the rest of the batch is then
                // skipped.
                if (!socket_) break;
                switch (e.kind) {
                    case MatchSocket::Event::Kind::Opened: onOpened(); break;
                    case MatchSocket::Event::Kind::Text: {
                        const protocol::DecodedMessage d = MatchMessage::decode(e.data, Direction::ToClient);
                        if (!d.ok) {
                            hf::Log::warn(kLog,
                                          "a message from the match server does not read (" + d.why + "); dropped");
                            break;
                        }
                        onServerMessage(d.message);
                        break;
                    }
                    case MatchSocket::Event::Kind::Binary: onServerPicture(std::move(e.data)); break;
                    case MatchSocket::Event::Kind::Closed: onClosed(e.data); break;
                }
            }
        // With a wait of 1 second, a search asked for at 10.0 goes out from 11.0 on, with rim and
        // bonus still 0 if no upgrade message came.
        if (search_ && !search_->sent && now_ - search_->askedAt >= options_.upgradeWaitSeconds) sendSearch();
        // The time runs from the player's request, not from the moment the search was sent, so
        // connecting and waiting for the upgrades count against it.
        if (phase_ == Phase::Searching && search_ && now_ - search_->askedAt > options_.searchSeconds) {
            hf::Log::info(kLog, "no opponent found in time; the computer plays");
            send(MatchMessage::make(Kind::Cancel));
            phase_ = Phase::Idle;
            search_.reset();
            say(kBridge, "NativeMatchingFail", "");
        }
        // The window and the next attempt are examined only while the link is closed; an attempt
        // under way is left to open or fail.
        if (match_.resuming && link_ == Link::Closed) {
            if (now_ - match_.droppedAt > options_.resumeSeconds) {
                endMatch(phase_ == Phase::Playing, "the match server did not come back in time");
            } else if (now_ >= match_.nextAttempt) {
                connect();
            }
        }
        // With connectSeconds at 3, a socket still opening after more than 4 seconds is closed.
        // link_ itself changes only when an event from the socket is handled.
        if (link_ == Link::Opening && now_ - linkSince_ > options_.connectSeconds + 1) socket_->close();
        // Nothing to do: the connection is given back.
        if (link_ == Link::Ready && !busy() && now_ - lastActive_ > options_.idleSeconds) {
            socket_->close();
            link_ = Link::Closed;
            socket_.reset();
        }
    }
    std::vector<game::HostCall> calls;
    // Swapping first means that a call said while post runs lands in the emptied calls_ and goes
    // out with the next poll, without disturbing this loop.
    calls.swap(calls_);
    for (auto& c : calls) post(std::move(c));
}

void MatchClient::shutdown() {
    // The destructor calls this as well, so a second call must do nothing.
    if (shut_) return;
    if (socket_ && link_ == Link::Ready) {
        // The farewell goes straight to the socket while it is still there; the outbox will not be
        // emptied again. Without a ready link nothing is said.
        if (phase_ == Phase::Searching) sendNow(MatchMessage::make(Kind::Cancel));
        if (phase_ == Phase::Paired || phase_ == Phase::Playing) sendNow(MatchMessage::make(Kind::Exit));
    }
    shut_ = true;
    if (socket_) socket_->close();
    socket_.reset();
    link_ = Link::Closed;
}

// --- what the server says ----------------------------------------------------------------------

void MatchClient::onServerPicture(std::string bytes) {
    if (!opponent_ || opponent_->pic <= 0) {
        hf::Log::warn(kLog, "a picture from the match server that nothing announced; dropped");
        return;
    }
    // A frame larger than announced counts as no picture, but the opponent is still shown: with
    // pic = 5000, a frame of 6000 bytes is emptied. A smaller one goes on to the check in store.
    if (bytes.size() > static_cast<std::size_t>(opponent_->pic)) bytes.clear();
    revealOpponent(bytes);
}

void MatchClient::revealOpponent(const std::string& picture) {
    // Callers make sure opponent_ is set. It is copied and cleared first, so each opponent is
    // revealed once and a later message does not show it again.
    const MatchMessage o = *opponent_;
    opponent_.reset();
    // The picture is checked and written where the game reads it; anything else removes the old one.
    if (!options_.dataDir.empty()) OpponentPicture::store(options_.dataDir, picture);
    say(kBridge, "OppName", o.name);
    // The order is ball, rim, bonus, rate: 2, 1, 3 and 40 become "2|1|3|40".
    say(kBridge, "NativeOppUpgrade",
        std::to_string(o.ball) + "|" + std::to_string(o.rim) + "|" + std::to_string(o.bonus) + "|" +
            std::to_string(o.rate));
    // The flag is inverted on the way: first = 1 with country "FR" gives "0|FR", any other value
    // of first gives "1|FR".
    say(kBridge, "OppNation", std::string(o.first == 1 ? "0" : "1") + "|" + o.country);
}

void MatchClient::onServerMessage(const MatchMessage& m) {
    lastActive_ = now_;
    if (!m.at.empty()) match_.lastMark = m.at;
    // An opponent waiting for its picture frame is shown without one when anything else comes.
    if (opponent_ && m.kind != Kind::Opponent) revealOpponent({});
    switch (m.kind) {
        case Kind::Welcome: {
            // Only a welcome that carries a token is stored; without one the identity already kept
            // stays as it is.
            if (!m.token.empty()) identity_.remember(options_.server.text(), {m.id, m.token});
            link_ = Link::Ready;
            // A welcome makes one identity retry available again for a later refusal.
            identityRetried_ = false;
            if (match_.resuming) {
                MatchMessage r = MatchMessage::make(Kind::Resume);
                r.match = match_.id;
                r.at = match_.lastMark;
                sendNow(r);
                return;  // what waits goes out once the server has taken the resume
            }
            std::vector<MatchMessage> waiting;
            waiting.swap(outbox_);
            for (const MatchMessage& w : waiting) sendNow(w);
            return;
        }
        case Kind::Resumed: {
            hf::Log::info(kLog, "match " + match_.id + " resumed");
            match_.resuming = false;
            // Ends the outage: the next drop starts a new window and counts its attempts from 0.
            match_.droppedAt = -1;
            std::vector<MatchMessage> waiting;
            waiting.swap(outbox_);
            for (const MatchMessage& w : waiting) sendNow(w);
            return;
        }
        case Kind::Refused:
            hf::Log::warn(kLog, "the match server refused " + m.of + ": " + m.why);
            // The reconnect is not made here. The flag waits for the server to close, then
            // onClosed connects and onOpened finds no identity to send, while the outbox is kept.
            // A second refusal before any welcome falls to the next branch, which prevents an
            // endless loop.
            if (m.of == "hello" && m.why == "identity" && !identityRetried_) {
                // The server does not know this identity any more: the next hello asks for a new one.
                identityRetried_ = true;
                reconnectFresh_ = true;
                identity_.forget(options_.server.text());
            } else if (m.of == "hello") {
                if (phase_ == Phase::Searching) {
                    say(kBridge, "NativeMatchingFail", "");
                    phase_ = Phase::Idle;
                    search_.reset();
                }
                outbox_.clear();
            } else if (m.of == "resume") {
                endMatch(phase_ == Phase::Playing, "the match server no longer holds it");
            }
            return;
        case Kind::Waiting:
            if (phase_ == Phase::Searching) say(kBridge, "NativeMultiMsg", std::to_string(game::MSG_MATCHING) + "|");
            return;
        case Kind::NoMatch:
            if (phase_ == Phase::Searching || phase_ == Phase::Paired) {
                hf::Log::info(kLog, "the match server cannot match now (" + m.why + "); the computer plays");
                say(kBridge, "NativeMatchingFail", "");
                phase_ = Phase::Idle;
                search_.reset();
                match_ = Match{};
            }
            return;
        case Kind::Opponent:
            // An opponent that arrives after the search was cancelled or timed out is ignored.
            if (phase_ != Phase::Searching) return;
            phase_ = Phase::Paired;
            search_.reset();
            match_ = Match{};
            match_.id = m.match;
            hf::Log::info(kLog, "paired in match " + m.match);
            opponent_ = m;
            // With no picture announced there is no frame to wait for; otherwise the reveal comes
            // from onServerPicture or from the next text message.
            if (m.pic == 0) revealOpponent({});
            return;
        case Kind::Start:
            // From Paired this opens the first game and tells the game so; from Playing it is a
            // further round, and only the counters below change.
            if (phase_ == Phase::Paired) {
                hf::Log::info(kLog, "match " + match_.id + " starts");
                // The game's result waits for the final scores the server sends.
                say(kBridge, "NativeMultiMsg", std::to_string(game::MSG_MULTIEND) + "|agree");
                say(kBridge, "NativeMultiMsg", std::to_string(game::MSG_MULTISTART) + "|yes");
            } else if (phase_ != Phase::Playing) {
                return;
            }
            phase_ = Phase::Playing;
            // A Start repeated for the round in progress keeps the basket count, so numbering goes
            // on. After a game with 7 baskets, a Start for round 2 makes the next basket n = 1
            // again.
            if (m.round != match_.round || match_.ended) {
                match_.baskets = 0;
                match_.ended = false;
            }
            match_.round = m.round;
            return;
        case Kind::Goal:
            if (phase_ == Phase::Playing) say("EnemyScoreView_m", "NativeAddScore", std::to_string(m.pts));
            return;
        case Kind::Final:
            // A result for another round is ignored, so a late one cannot end the game now
            // running.
            if (phase_ != Phase::Playing || m.round != match_.round) return;
            hf::Log::info(kLog, "match " + match_.id + ": game " + std::to_string(m.round) + " ends " +
                                    std::to_string(m.mine) + " to " + std::to_string(m.theirs));
            // Also ends the game when this side's own end was not reported yet; no more baskets
            // are sent after it.
            match_.ended = true;
            say(kBridge, "NativeMultiMsg",
                std::to_string(game::MSG_MULTIEND) + "|" + std::to_string(m.mine) + "|" + std::to_string(m.theirs));
            return;
        case Kind::Retry:
            if (phase_ == Phase::Playing) say(kBridge, "RecvMultiRematch", "");
            return;
        case Kind::Left:
            if (phase_ == Phase::Paired || phase_ == Phase::Playing)
                endMatch(phase_ == Phase::Playing,
                         m.why == "store" ? "the match server lost its store" : "the opponent left");
            return;
        case Kind::Pong:
            // Only the pong of the newest ping counts; one for an earlier sequence number is
            // ignored.
            if (m.seq == pingSeq_ && pingSentAt_ >= 0) roundTrip_ = now_ - pingSentAt_;
            return;
        default: return;
    }
}

}  // namespace host
