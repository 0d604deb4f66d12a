/*
 * Plays online versus games over a Redis server, as a small state machine driven by poll(). A
 * search in queue_ becomes a match in match_ once the server pairs the ticket, and the code clears
 * one before it sets the other. Messages from the game arrive through onOutbound and become
 * entries in the match's log; the opponent's entries are read back, checked and turned into calls
 * that wait in outbox_ until poll posts them. Time is now_, set at the start of each poll, and
 * generation_ tells answers to an abandoned search or match from current ones.
 */
#include "host/online/RedisMatchService.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/host/MSG_KIND.h"
#include "host/online/Leaderboard.h"
#include "host/online/OpponentPicture.h"
#include "host/online/OpponentProfile.h"

namespace host {

namespace {

constexpr const char* kLog = "online";
constexpr const char* kBridge = "hNetworkMessage";
constexpr const char* kPlayerIdFile = "onlinePlayerId.txt";
constexpr const char* kMyPictureFile = "myIconTxt.png";

// Match log entry kinds ("k"); anything else is ignored.
constexpr const char* kHello = "hello";
constexpr const char* kStart = "start";
constexpr const char* kGoal = "goal";  // pts, round, seq (the basket's number in its game, from 1)
constexpr const char* kRetry = "retry";
constexpr const char* kExit = "exit";
constexpr const char* kBeat = "beat";
// The clock of this side's game ran out: round, score (final), goals (baskets sent), seen (the
// number of the opponent's last basket counted here).
constexpr const char* kEnd = "end";

// Succeeds only when the whole text is one number: "12x" stops at the x and fails, as do a leading
// blank, a plus sign and a value too large for long long.
bool parseInt(std::string_view text, long long& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "kind|a|b" as the bridge composes numeric messages; false for any other text.
bool parseMessage(const std::string& message, int& kind, long long& a, long long& b) {
    // For "7|50|2" the bars are at 1 and 4, giving kind 7, a 50 and b 2. Another bar would land in
    // the last part, and parseInt refuses it there.
    const auto bar1 = message.find('|');
    if (bar1 == std::string::npos) return false;
    const auto bar2 = message.find('|', bar1 + 1);
    if (bar2 == std::string::npos) return false;
    long long k = 0;
    // The bound keeps the cast to int below exact; a and b may be negative, so callers clamp or
    // test them.
    if (!parseInt(std::string_view(message).substr(0, bar1), k) || k < 0 || k > 100000) return false;
    kind = static_cast<int>(k);
    a = b = 0;
    return parseInt(std::string_view(message).substr(bar1 + 1, bar2 - bar1 - 1), a) &&
           parseInt(std::string_view(message).substr(bar2 + 1), b);
}

}  // namespace

// Everything known about one pairing. It outlives a rematch: newGame clears the tallies and ends
// of a single game, while tokens, role, channel and timers carry on.
struct RedisMatchService::Match {
    std::string id;
    std::string token;     // this side's signature
    std::string oppToken;  // the only other signature accepted
    int role = 0;          // 0 opens the match with the start message
    int kind = 0;
    double searchedFrom = 0;  // when the search that found this match began
    std::unique_ptr<MatchChannel> channel;
    double pairedAt = 0;
    // Moved forward only by entries signed with oppToken, so neither this side's own entries nor a
    // stranger's can hide a silent opponent.
    double lastHeard = 0;
    double nextRead = 0;
    double nextBeat = 0;
    bool helloSent = false;
    // Empty until a hello has been accepted. The start waits for it, and opponentGone uses it to
    // decide whether the search may quietly go on.
    std::optional<double> oppHelloAt;
    // startSent means role 0 has appended the start entry; started is set on either side only when
    // that entry is read from the log.
    bool startSent = false;
    bool started = false;
    int round = 1;
    bool myRetry = false;
    bool oppRetry = false;
    bool strangerLogged = false;
    bool strangerEndLogged = false;

    // The end of the current game: each side's final score, how many baskets it sent and how many
    // of the other side's it had seen when its clock ran out.
    struct GameEnd {
        int score = 0;
        int goals = 0;
        int seen = 0;
    };
    int myGoals = 0, myPoints = 0;    // this side's baskets sent in this game
    int oppGoals = 0, oppPoints = 0;  // the opponent's baskets counted (oppGoals: the last number)
    std::optional<GameEnd> myEnd, oppEnd;
    // Has meaning only while myEnd is set, which is why newGame need not clear it.
    double myEndAt = 0;
    bool oppEndHeard = false;  // an end of the opponent's came this game, accepted or not
    // Once set, further baskets of this game are ignored and no second result is posted.
    bool endAgreed = false;

    void newGame() {
        myGoals = myPoints = oppGoals = oppPoints = 0;
        myEnd.reset();
        oppEnd.reset();
        oppEndHeard = endAgreed = false;
    }
};

// The matchmaker is built on *connection_, so connection_ has to stay declared before it in the
// class: members are initialised in declaration order, whatever the order of this list.
RedisMatchService::RedisMatchService(RedisMatchOptions options)
    : options_(std::move(options)),
      connection_(std::make_unique<RedisConnection>(options_.server, options_.connection)),
      matchmaker_(*connection_, options_.queue) {
    leaderboard_ =
        std::make_unique<Leaderboard>(*connection_, options_.playerId.empty() ? loadPlayerId() : options_.playerId);
    hf::Log::info(kLog, "online versus through " + options_.server.redacted());
}

// Does nothing more when shutdown() was called before, since that returns at once the second time.
RedisMatchService::~RedisMatchService() {
    shutdown();
}

// Without a data folder the id lasts only as long as this service. With one, the stored id is
// reused if it still has the form of a token; otherwise a new one replaces it.
std::string RedisMatchService::loadPlayerId() const {
    if (options_.dataDir.empty()) return Matchmaker::newToken();
    const auto file = options_.dataDir / kPlayerIdFile;
    if (auto text = hf::Files::readText(file)) {
        // The file is written with a newline after the id, which must come off before the token
        // check.
        std::string id = *text;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
        if (Matchmaker::isToken(id)) return id;
        hf::Log::warn(kLog, "the online player id file is damaged; a new id is made");
    }
    std::string id = Matchmaker::newToken();
    hf::Files::writeAtomic(file, id + "\n");
    return id;
}

void RedisMatchService::setLocalPlayer(const LocalPlayer& me) {
    me_ = me;
}

RedisMatchService::Phase RedisMatchService::phase() const {
    if (queue_) return Phase::Queued;
    if (match_) return match_->started ? Phase::Playing : Phase::Paired;
    return Phase::Idle;
}

std::string RedisMatchService::matchId() const {
    return match_ ? match_->id : std::string();
}
int RedisMatchService::round() const {
    return match_ ? match_->round : 0;
}

// Nothing reaches the game from here. Calls made between polls or inside answer callbacks keep
// their order and go out together at the end of poll.
void RedisMatchService::say(const std::string& object, const std::string& method, std::optional<std::string> text) {
    outbox_.push_back(game::HostCall{object, method, std::move(text)});
}

void RedisMatchService::onOutbound(const std::string& message) {
    if (shut_) return;
    int kind = 0;
    long long a = 0, b = 0;
    if (!parseMessage(message, kind, a, b)) return;
    switch (kind) {
        case game::MSG_MULTIGAME: {
            // Clamping happens in long long, before the cast, so a huge number cannot wrap into
            // the allowed range.
            winRate_ = static_cast<int>(std::clamp<long long>(a, 0, 100));
            ball_ = static_cast<int>(std::clamp<long long>(b, 0, 3));
            // rim_ and bonus_ may still hold the values of an earlier match; clearing this makes
            // the hello wait for a fresh upgrade message, up to upgradeWaitSeconds.
            upgradesKnown_ = false;
            if (match_) leaveMatch();
            if (queue_) cancelQueue(false);
            // An unset stageKind gives 0, which the range test below turns into a failed search.
            const int stage = options_.stageKind ? options_.stageKind() : 0;
            if (stage < 1 || stage > 6) {
                hf::Log::warn(kLog, "no court known for the versus search; the computer plays");
                say(kBridge, "NativeMatchingFail", "");
                return;
            }
            say("StageSelectManager", "WaitingRoomShow", "");
            join(stage);
            return;
        }
        case game::MSG_UPGRADE:
            rim_ = static_cast<int>(std::clamp<long long>(a, 0, 3));
            bonus_ = static_cast<int>(std::clamp<long long>(b, 0, 5));
            upgradesKnown_ = true;
            return;
        case game::MSG_MULTICANCEL:
            if (queue_) cancelQueue(false);
            // A cancel only reaches a match that is still waiting to start; a running one is left
            // through MSG_EXIT.
            if (match_ && !match_->started) leaveMatch();
            return;
        case game::MSG_GOALIN:
            if (match_ && match_->started && (a == 2 || a == 3)) {
                Match& m = *match_;
                // The end entry already carries the final basket count, and the other side refuses
                // a basket numbered above it, so nothing may be sent after it.
                if (m.myEnd) {
                    hf::Log::warn(kLog, "a basket after this side's end; not sent");
                    return;
                }
                m.myPoints += static_cast<int>(a);
                // The number is raised as it is written: after baskets of 2 and 3 points the
                // entries carry seq 1 and 2, with myPoints at 5.
                m.channel->append(kGoal, {{"pts", std::to_string(a)},
                                          {"round", std::to_string(m.round)},
                                          {"seq", std::to_string(++m.myGoals)}});
            }
            return;
        case game::MSG_MULTIEND:
            if (match_ && match_->started) endOwnGame(a);
            return;
        case game::MSG_RETRY:
            // One retry per game; checkRematch clears the flag. The entry is appended before
            // checkRematch runs because that may raise the round, and the retry must name the game
            // just finished.
            if (match_ && match_->started && !match_->myRetry) {
                match_->myRetry = true;
                match_->channel->append(kRetry, {{"round", std::to_string(match_->round)}});
                checkRematch();
            }
            return;
        case game::MSG_EXIT:
            if (match_) leaveMatch();
            if (queue_) cancelQueue(false);
            return;
        case game::MSG_LEADERBOARD_COINRANK:
        case game::MSG_LEADERBOARD_MULTIWIN:
        case game::MSG_LEADERBOARD_CLEANSHOTRANK:
        case game::MSG_LEADERBOARD_CHALLENGE_SCORE:
            leaderboard_->record(kind, a, OpponentProfile::cleanName(me_.name));
            return;
        default: return;
    }
}

void RedisMatchService::poll(double nowSeconds, const Post& post) {
    // Set before dispatch, because the answer callbacks stamp their timers with now_.
    now_ = nowSeconds;
    if (!shut_) {
        connection_->dispatch();
        if (queue_) {
            // Starts the clock of a fresh search. A search resumed by opponentGone already has its
            // old start time and keeps it.
            if (queue_->joinedAt < 0) queue_->joinedAt = now_;
            // Tested ahead of the renewal, so a search that has run out of time is cancelled
            // rather than renewed once more.
            if (now_ - queue_->joinedAt > options_.matchSeconds) {
                hf::Log::info(kLog, "no opponent found in time; the computer plays");
                cancelQueue(true);
            } else if (!queue_->inFlight && now_ >= queue_->nextRenew) {
                renewQueue();
            }
        }
        // Not an else of the queue test: an answer handled by dispatch can have turned the queue
        // into a match within this same poll.
        if (match_) tickMatch();
    }
    // The calls move to a local list first. If post leads back into say(), the new call lands in
    // the emptied outbox_ for the next poll instead of changing the list being walked. This also
    // runs after shutdown, so calls queued until then are still delivered.
    std::vector<game::HostCall> calls;
    calls.swap(outbox_);
    for (auto& call : calls) post(std::move(call));
}

void RedisMatchService::shutdown() {
    // The steps below depend on their order: the cancel and exit are queued, the first drain gives
    // them time, dispatch runs the cancel's answer, and the second drain gives time to an exit
    // which that answer may add.
    if (shut_) return;
    if (queue_) cancelQueue(false);
    if (match_) leaveMatch();
    // A cancel may answer that the server had just paired the ticket: that leave goes out too.
    connection_->drain(0.5);
    connection_->dispatch();
    connection_->drain(0.3);
    shut_ = true;
}

// --- the queue ---------------------------------------------------------------------------------

void RedisMatchService::join(int kind) {
    // Answers still under way for an earlier ticket carry the old number and are dropped.
    ++generation_;
    // The wait starts at the next poll: messages arrive between polls, with no clock of their own.
    queue_ = Queue{kind, Matchmaker::newToken(), -1, 0, false, false};
}

void RedisMatchService::renewQueue() {
    Queue& q = *queue_;
    // Blocks another renewal until this one is answered, so at most one is in progress for a
    // ticket.
    q.inFlight = true;
    // Remembered for the answer: only a joining request announces the search to the game, and only
    // its failure ends the search.
    const bool join = !q.joined;
    matchmaker_.renew(q.kind, q.token, winRate_, now_ - q.joinedAt, join,
                      [this, gen = generation_, join](const Matchmaker::Result& r) {
                          // The ticket may have been cancelled or replaced while the request was
                          // away. Nothing of queue_ may be touched before this test.
                          if (gen != generation_ || !queue_) return;
                          Queue& q = *queue_;
                          q.inFlight = false;
                          // Counted from the answer, not the request, so a slow server is asked
                          // less often.
                          q.nextRenew = now_ + options_.renewSeconds;
                          using K = Matchmaker::Result::Kind;
                          switch (r.kind) {
                              case K::Failed:
                                  // A failed renewal of a ticket that had joined falls through to
                                  // the return and is tried again after renewSeconds.
                                  if (join) {
                                      hf::Log::warn(kLog,
                                                    "the match server did not take the ticket; the computer plays");
                                      queue_.reset();
                                      ++generation_;
                                      say(kBridge, "NativeMatchingFail", "");
                                  }
                                  return;
                              case K::Gone:
                                  // With joined false the next request is a joining one, so a
                                  // failure then does end the search. joinedAt stays, and the time
                                  // limit with it.
                                  q.joined = false;  // it expired (a stall): join again, same token
                                  q.nextRenew = now_;
                                  return;
                              case K::Waiting:
                                  if (join) say(kBridge, "NativeMultiMsg", std::to_string(game::MSG_MATCHING) + "|");
                                  q.joined = true;
                                  return;
                              case K::Paired: {
                                  if (join) say(kBridge, "NativeMultiMsg", std::to_string(game::MSG_MATCHING) + "|");
                                  // q refers into queue_, which the next line destroys; the kind,
                                  // token and start time are needed after that.
                                  const Queue was = q;
                                  queue_.reset();
                                  startMatch(r.pairing, was.kind, was.token);
                                  // Set after startMatch, which creates the Match. It lets a
                                  // search resumed from this match keep its original time limit.
                                  match_->searchedFrom = was.joinedAt;
                                  return;
                              }
                              case K::Cancelled: return;
                          }
                      });
}

void RedisMatchService::cancelQueue(bool matchingFailed) {
    // queue_ must be set when this is called. The copy outlives the reset and supplies the kind
    // and token for the request.
    const Queue q = *queue_;
    queue_.reset();
    ++generation_;
    // The server may have paired the ticket a moment ago: that opponent is told at once.
    matchmaker_.cancel(q.kind, q.token, [this, token = q.token](const Matchmaker::Result& r) {
        // There is no generation test here on purpose: the queue is gone by the time this answer
        // comes, and the exit needs only the captured token and the connection.
        if (r.kind != Matchmaker::Result::Kind::Paired) return;
        MatchChannel(*connection_, r.pairing.matchId, token).append(kExit, {}, MatchChannel::kAfterSeconds);
    });
    if (matchingFailed) say(kBridge, "NativeMatchingFail", "");
}

// --- the match ---------------------------------------------------------------------------------

void RedisMatchService::startMatch(const Matchmaker::Pairing& pairing, int kind, const std::string& token) {
    ++generation_;
    match_ = std::make_unique<Match>();
    Match& m = *match_;
    m.id = pairing.matchId;
    m.token = token;
    m.oppToken = pairing.opponentToken;
    m.role = pairing.role;
    m.kind = kind;
    m.channel = std::make_unique<MatchChannel>(*connection_, m.id, token);
    // Silence is counted from the pairing until the opponent's first entry, and the first read is
    // due at once.
    m.pairedAt = m.lastHeard = m.nextRead = now_;
    m.nextBeat = now_ + options_.beatSeconds;
    hf::Log::info(kLog, "paired in match " + m.id + " on court " + std::to_string(kind));
}

void RedisMatchService::tickMatch() {
    Match& m = *match_;
    // The hello goes out as soon as the rim and bonus are known, or after upgradeWaitSeconds with
    // the values at hand, so a missing upgrade message cannot hold up the match.
    if (!m.helloSent && (upgradesKnown_ || now_ - m.pairedAt >= options_.upgradeWaitSeconds)) sendHello();
    if (!match_) return;
    // Role 0 opens the match once the opponent has been shown for revealSeconds. Its own hello
    // must already be in the log, because the other side ignores a start that it reads before a
    // hello.
    if (m.role == 0 && !m.startSent && m.helloSent && m.oppHelloAt && now_ - *m.oppHelloAt >= options_.revealSeconds) {
        m.startSent = true;
        m.channel->append(kStart);
    }
    if (!m.started && now_ - m.pairedAt > options_.startSeconds) {
        opponentGone("the match did not start in time");
        return;
    }
    // With the default times and an own end at 100, an opponent last heard at 99 is settled at
    // 102. One that keeps sending beats but no end is settled at 108.
    if (m.myEnd && !m.endAgreed) {
        const double quiet = now_ - std::max(m.myEndAt, m.lastHeard);
        if (quiet >= options_.endSilenceSeconds || now_ - m.myEndAt >= options_.endWaitSeconds) {
            hf::Log::info(kLog, "match " + m.id + ": the opponent's end did not come; settled on the baskets received");
            agreeEnd(m.oppPoints);
        }
    }
    // The beat feeds the other side's silence check, so it runs from the pairing on, whether or
    // not a game is being played.
    if (now_ >= m.nextBeat) {
        m.nextBeat = now_ + options_.beatSeconds;
        m.channel->append(kBeat);
    }
    // One read at a time. This stays the last step, as the give-up above returns with the match
    // already gone.
    if (!m.channel->reading() && now_ >= m.nextRead) readMatch();
}

void RedisMatchService::sendHello() {
    Match& m = *match_;
    m.helloSent = true;
    OpponentProfile mine;
    mine.name = OpponentProfile::cleanName(me_.name);
    mine.country = OpponentProfile::cleanCountry(me_.country);
    mine.ball = ball_;
    mine.rim = rim_;
    mine.bonus = bonus_;
    mine.winRate = winRate_;
    if (!options_.dataDir.empty()) {
        const auto file = options_.dataDir / kMyPictureFile;
        if (hf::Files::exists(file))
            if (auto bytes = hf::Files::readBytes(file)) {
                std::string picture(bytes->begin(), bytes->end());
                // A picture that is too large or does not look like a PNG is left out, and the
                // hello goes without it.
                if (picture.size() <= OpponentProfile::kMaxPictureBytes && OpponentPicture::plausiblePng(picture))
                    mine.picture = std::move(picture);
                else
                    hf::Log::info(kLog, "the player's picture is not sent: not a small PNG");
            }
    }
    std::vector<std::pair<std::string, std::string>> fields;
    for (auto& [name, value] : mine.toFields()) fields.emplace_back(name, value);
    m.channel->append(kHello, fields);
}

void RedisMatchService::readMatch() {
    // The time of asking travels with the read, so that onEntries can judge silence without
    // counting the wait for the answer.
    const double issuedAt = now_;
    match_->channel->read(
        [this, gen = generation_, issuedAt](bool ok, const std::vector<MatchChannel::Entry>& entries) {
            if (gen != generation_ || !match_) return;
            onEntries(ok, issuedAt, entries);
        });
}

void RedisMatchService::onEntries(bool ok, double issuedAt, const std::vector<MatchChannel::Entry>& entries) {
    // Handlers called in the loop can end the match and even begin a new search. The number taken
    // here shows that, and m must not be used once it has changed.
    const unsigned gen = generation_;
    bool heard = false;
    for (const auto& e : entries) {
        if (gen != generation_ || !match_) return;  // a message ended the match
        Match& m = *match_;
        const std::string& from = e.field("from");
        const std::string& kind = e.field("k");
        // This side's entries come back in the same log. Only its start matters: role 0 begins
        // when it reads that entry, not when it sends it, so both sides start from the same place
        // in the log.
        if (from == m.token) {
            if (kind == kStart && m.role == 0) handleStart();
            continue;
        }
        if (from != m.oppToken) {
            if (kind == kEnd && !m.strangerEndLogged) {
                // Each warning is given once per match, with ends kept apart from other kinds, so
                // a noisy stranger cannot fill the log file.
                hf::Log::warn(kLog, "match " + m.id + ": an end from a third party; refused");
                m.strangerEndLogged = true;
            } else if (kind != kEnd && !m.strangerLogged) {
                hf::Log::warn(kLog, "match " + m.id + " has messages from a third party; ignored");
                m.strangerLogged = true;
            }
            continue;
        }
        heard = true;
        m.lastHeard = now_;
        if (kind == kHello) {
            handleHello(e.fields);
        } else if (kind == kStart) {
            // A start is obeyed only in the direction the roles allow, from role 0 to role 1.
            if (m.role == 1) handleStart();
        } else if (kind == kGoal) {
            handleGoal(e);
        } else if (kind == kEnd) {
            handleEnd(e);
        } else if (kind == kRetry) {
            const auto round = OpponentProfile::boundedNumber(e.field("round"), 1, 1000000);
            // A retry left over from another game, or a second one for this game, changes nothing.
            if (!m.started || m.oppRetry || !round || *round != m.round) continue;
            m.oppRetry = true;
            say(kBridge, "RecvMultiRematch", "");
            checkRematch();
        } else if (kind == kExit) {
            opponentGone("the opponent left");
        } else if (kind != kBeat) {
            hf::Log::debug(kLog, "an unknown match message kind; ignored");
        }
    }
    if (gen != generation_ || !match_) return;
    Match& m = *match_;
    m.nextRead = now_ + options_.readSeconds;
    (void)ok;  // an unanswered read counts as silence like an empty one
    // Judged by when the read was sent: last heard at 9, sent at 10 and answered empty at 20
    // counts as 1 second of silence, not 11. A slow connection is not held against the opponent.
    if (!heard && issuedAt - m.lastHeard > options_.silenceSeconds) opponentGone("the opponent went silent");
}

// Only the first accepted hello counts. A refused one leaves oppHelloAt empty, so opponentGone can
// go on searching if time is left.
void RedisMatchService::handleHello(const std::map<std::string, std::string>& fields) {
    Match& m = *match_;
    if (m.oppHelloAt) return;
    auto profile = OpponentProfile::fromFields(fields);
    if (!profile) {
        opponentGone("the opponent's identity was refused");
        return;
    }
    if (!options_.dataDir.empty()) OpponentPicture::store(options_.dataDir, profile->picture);
    m.oppHelloAt = now_;
    say(kBridge, "OppName", profile->name);
    // Four numbers joined by bars: ball 2, rim 1, bonus 3 and win rate 55 give "2|1|3|55".
    say(kBridge, "NativeOppUpgrade",
        std::to_string(profile->ball) + "|" + std::to_string(profile->rim) + "|" + std::to_string(profile->bonus) +
            "|" + std::to_string(profile->winRate));
    say(kBridge, "OppNation", std::string(m.role == 0 ? "0" : "1") + "|" + profile->country);
}

void RedisMatchService::handleStart() {
    Match& m = *match_;
    // Needs the opponent's hello first, and ignores a repeated start.
    if (m.started || !m.oppHelloAt) return;
    m.started = true;
    hf::Log::info(kLog, "match " + m.id + " starts");
    // The game's result then waits for the end this service agrees with the opponent's side.
    say(kBridge, "NativeMultiMsg", std::to_string(game::MSG_MULTIEND) + "|agree");
    say(kBridge, "NativeMultiMsg", std::to_string(game::MSG_MULTISTART) + "|yes");
}

// --- the end of a game -------------------------------------------------------------------------

void RedisMatchService::handleGoal(const MatchChannel::Entry& e) {
    Match& m = *match_;
    const auto pts = OpponentProfile::boundedNumber(e.field("pts"), 2, 3);
    const auto round = OpponentProfile::boundedNumber(e.field("round"), 1, 1000000);
    // Baskets are numbered from 1 in each game; a peer that does not number them sends them in order.
    const auto seq = e.field("seq").empty() ? std::optional<int>(m.oppGoals + 1)
                                            : OpponentProfile::boundedNumber(e.field("seq"), 1, kMaxGoals);
    // The extra test against kMaxGoals covers a basket without a number: after 1000 counted, the
    // fallback gives 1001, which boundedNumber never checked.
    if (!m.started || !pts || !round || !seq || *seq > kMaxGoals || *round != m.round) {
        hf::Log::debug(kLog, "a basket message out of place or out of range; ignored");
        return;
    }
    // A basket number that is not above the last one counted is a repeat and must not score twice.
    if (m.endAgreed || *seq <= m.oppGoals) {
        hf::Log::debug(kLog, "a basket message after the agreed end or counted already; ignored");
        return;
    }
    // Baskets the opponent scored before its end still count when they come after it; later ones not.
    if (m.oppEnd && *seq > m.oppEnd->goals) {
        hf::Log::warn(kLog, "match " + m.id + ": a basket after the opponent's end; refused");
        return;
    }
    // Holds the number of the last basket, not a tally; handleEnd and tryAgreeEnd compare it with
    // the count in the opponent's end.
    m.oppGoals = *seq;
    m.oppPoints += *pts;
    say("EnemyScoreView_m", "NativeAddScore", std::to_string(*pts));
    // This may be the basket that an end already received was waiting for.
    tryAgreeEnd();
}

void RedisMatchService::handleEnd(const MatchChannel::Entry& e) {
    Match& m = *match_;
    // Refusing only logs. The match runs on, and if no valid end is stored, tickMatch settles the
    // game on the baskets received.
    const auto refuse = [&](const std::string& why) {
        hf::Log::warn(kLog, "match " + m.id + ": the opponent's end " + why + "; refused");
    };
    if (!m.started) return refuse("came before the start");
    const auto round = OpponentProfile::boundedNumber(e.field("round"), 1, 1000000);
    if (!round || *round != m.round) return refuse("is not of this game");
    if (m.oppEndHeard) return refuse("came a second time");
    // Set before the numbers are checked, so even a malformed end uses up the one the opponent has
    // for this game.
    m.oppEndHeard = true;
    const auto goals = OpponentProfile::boundedNumber(e.field("goals"), 0, kMaxGoals);
    const auto score = OpponentProfile::boundedNumber(e.field("score"), 0, 3 * kMaxGoals);
    const auto seen = OpponentProfile::boundedNumber(e.field("seen"), 0, kMaxGoals);
    if (!goals || !score || !seen) return refuse("has a bad number");
    // Each basket is worth 2 or 3 points, so 4 baskets allow a score from 8 to 12.
    if (*score < 2 * *goals || *score > 3 * *goals) return refuse("has a score its baskets cannot make");
    if (*goals < m.oppGoals) return refuse("counts fewer baskets than it sent");
    if (*seen > m.myGoals) return refuse("has seen baskets this side never sent");
    m.oppEnd = Match::GameEnd{*score, *goals, *seen};
    // Not an error: baskets can cross with the opponent's end in the log, and each side's own end
    // states its full count.
    if (*seen < m.myGoals)
        hf::Log::info(kLog, "match " + m.id + ": " + std::to_string(m.myGoals - *seen) +
                                " of this side's baskets reached the opponent after its clock ran out; they count");
    tryAgreeEnd();
}

void RedisMatchService::endOwnGame(long long score) {
    Match& m = *match_;
    if (m.myEnd) return;
    // The end carries the baskets sent, which is what the opponent has counted or will count.
    if (score != m.myPoints)
        hf::Log::warn(kLog, "the game's final score " + std::to_string(score) + " is not the baskets sent (" +
                                std::to_string(m.myPoints) + "); the baskets count");
    // Freezes this side's totals. The score given by the game is only compared; the sum of the
    // baskets sent is what the opponent can verify.
    m.myEnd = Match::GameEnd{m.myPoints, m.myGoals, m.oppGoals};
    m.myEndAt = now_;
    m.channel->append(kEnd, {{"round", std::to_string(m.round)},
                             {"score", std::to_string(m.myPoints)},
                             {"goals", std::to_string(m.myGoals)},
                             {"seen", std::to_string(m.oppGoals)}});
    tryAgreeEnd();
}

// Called after each event that can complete the picture: an own end, an opponent's end or a late
// basket. It does nothing until both ends and all announced baskets are in.
void RedisMatchService::tryAgreeEnd() {
    Match& m = *match_;
    if (m.endAgreed || !m.myEnd || !m.oppEnd) return;
    if (m.oppGoals < m.oppEnd->goals) return;  // baskets scored before its end are still on the way
    if (m.oppPoints != m.oppEnd->score) {
        hf::Log::warn(kLog, "match " + m.id + ": the opponent's end does not add up to its baskets; refused");
        // oppEndHeard stays set, so no replacement is accepted; tickMatch settles the game later
        // on the points counted here.
        m.oppEnd.reset();
        return;
    }
    agreeEnd(m.oppEnd->score);
}

// Needs myEnd, which it reads without a test; each caller makes sure of it. The result puts this
// side first, so 12 to 9 is sent as "|12|9" after the message kind.
void RedisMatchService::agreeEnd(int theirs) {
    Match& m = *match_;
    m.endAgreed = true;
    hf::Log::info(kLog, "match " + m.id + ": game " + std::to_string(m.round) + " ends " +
                            std::to_string(m.myEnd->score) + " to " + std::to_string(theirs));
    say(kBridge, "NativeMultiMsg",
        std::to_string(game::MSG_MULTIEND) + "|" + std::to_string(m.myEnd->score) + "|" + std::to_string(theirs));
}

void RedisMatchService::checkRematch() {
    Match& m = *match_;
    if (!m.myRetry || !m.oppRetry) return;
    // Both sides reach the new round safely: a peer's retry precedes its new baskets in the log,
    // so the reader has moved on before it meets them.
    ++m.round;
    m.myRetry = m.oppRetry = false;
    m.newGame();
    hf::Log::info(kLog, "match " + m.id + ": rematch, game " + std::to_string(m.round));
}

void RedisMatchService::leaveMatch() {
    // The exit has to be appended while the channel still exists. After this method any reference
    // into the old match is dangling, so callers must not use one.
    match_->channel->append(kExit, {}, MatchChannel::kAfterSeconds);
    match_.reset();
    ++generation_;
}

void RedisMatchService::opponentGone(const std::string& why) {
    // Kept in a local because leaveMatch destroys the match before the last line needs it.
    const bool started = match_->started;
    // Lost before the game showed anyone (the other side cancelled as the server paired it): the
    // search goes on, within the time it had left.
    if (!started && !match_->oppHelloAt && now_ - match_->searchedFrom < options_.matchSeconds) {
        hf::Log::info(kLog, "match " + match_->id + ": " + why + " before the start; searching on");
        const int kind = match_->kind;
        const double from = match_->searchedFrom;
        leaveMatch();
        join(kind);
        // Replaces the unset time from join with the old one. A search begun at 100 and a pairing
        // lost at 115 leave the default 30 seconds ending at 130, not 145.
        queue_->joinedAt = from;
        return;
    }
    hf::Log::info(
        kLog, "match " + match_->id + ": " + why + (started ? "; the computer takes over" : "; the computer plays"));
    // A game waiting for its end settles on what this side has, as for any opponent that left.
    if (match_->myEnd && !match_->endAgreed) agreeEnd(match_->oppPoints);
    leaveMatch();
    say(kBridge, started ? "NativeOppExit" : "NativeMatchingFail", "");
}

}  // namespace host
