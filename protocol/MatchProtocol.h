#pragma once
// MatchProtocol: what the game's client and the match server (hoopflick-matchd) say to each other,
// in one place for both sides: the message kinds, their fields and every cap. Encoding and the
// checks of each field are MatchMessage's.
//
// Transport: one WebSocket (RFC 6455) per game, ws:// on a LAN or wss:// through a TLS proxy, at
// the path kPath. Every message is one text frame holding one JSON object of at most
// kMaxFrameBytes, its kind in the field "t". The one exception is a player's picture: a binary
// frame of PNG bytes that follows the text message announcing its size ("pic" of search, or of
// opponent), at most kMaxPictureBytes. Anything else (a bigger frame, an unannounced binary frame,
// an unknown kind, a field out of range) is refused: the server logs it, answers "refused" and
// never passes it on; a client logs it and drops it.
//
// Game to server (Direction::ToServer):
//   hello   v, [id, token]    first message; without id the server issues an identity
//   search  court rate ball rim bonus name country pic
//                             one ticket per connection; pic > 0 announces the picture frame
//   cancel                    leaves the queue (also before the start of a paired match)
//   resume  match [at]        after a reconnect: the match where it stood, events after `at`
//   goal    n pts round       a basket of this side: its number in this game (from 1), 2 or 3
//                             points, and the game (round) it was scored in
//   end     score round       this side's clock ran out
//   retry   round             asks for (or accepts) a rematch once that game has its final
//   exit                      leaves the match
//   score   board value name  a leaderboard figure (kBoards); the server keeps each one's best
//   ping    seq               answered by pong with the same seq
//
// Server to game (Direction::ToClient):
//   welcome id [token]        the identity; the token only when issued now, to this game alone
//   refused of why            a message of kind `of` was refused, for the reason `why`
//   waiting                   the ticket is queued
//   nomatch why               no match can be made now: the computer plays
//   opponent match name country ball rim bonus rate first pic
//                             paired; first is 1 for the side that queued first; pic > 0: the
//                             opponent's picture frame follows
//   start   round at          the game starts (round 1) or a rematch's does (round 2, 3, ...)
//   goal    n pts at          the opponent's basket, as the server accepted it
//   final   mine theirs round at
//                             the game's end: both scores, the sums of the accepted baskets
//   retry   at                the opponent asks for (or accepts) a rematch
//   left    why [at]          the match is over for this side: the opponent left or went silent,
//                             or the server lost its store; the computer finishes
//   resumed match             the resume was taken; missed events follow
//   pong    seq
//
// `at` is the server's mark of a match event: a game sends back the last one it handled when it
// resumes, so nothing is shown twice or missed.

#include <cstddef>
#include <optional>
#include <string_view>

namespace protocol {

constexpr int kVersion = 1;
constexpr const char* kPath = "/match";  // the WebSocket's path; /boards is the leaderboards page

constexpr std::size_t kMaxFrameBytes = 4096;          // one text frame
constexpr std::size_t kMaxPictureBytes = 256 * 1024;  // one picture frame
constexpr int kMaxPictureSide = 1024;                 // pixels, read from the PNG header
constexpr std::size_t kMaxNameBytes = 64;             // a longer name is refused
constexpr std::size_t kMaxNameChars = 24;             // a cleaned name is cut to this many
constexpr std::size_t kMaxWhyBytes = 48;              // a refusal's or a leave's reason word
constexpr int kCourts = 6;                            // stage kinds 1 to 6
constexpr int kMaxBaskets = 1000;                     // basket numbers in one game
constexpr int kMaxRounds = 1000;                      // games (rematches) in one match
constexpr int kMaxScore = 3 * kMaxBaskets;
constexpr int kMaxBoardValue = 2147483647;  // the game's figures are 32-bit
constexpr double kResumeSeconds = 10;       // a dropped game may resume within this

enum class Direction { ToServer, ToClient };

enum class Kind {
    Hello,
    Search,
    Cancel,
    Resume,
    Goal,
    End,
    Retry,
    Exit,
    Score,
    Ping,
    Welcome,
    Refused,
    Waiting,
    NoMatch,
    Opponent,
    Start,
    Final,
    Left,
    Resumed,
    Pong,
};

// The kind's name as "t" carries it ("hello", "nomatch").
const char* kindName(Kind kind);
// The kind named `name` that may travel in `direction`; nullopt for any other text.
std::optional<Kind> kindNamed(std::string_view name, Direction direction);

// The four leaderboards: the number a score message and GET /boards/N name, the host message kind
// that reports it (301 to 304), the key part and the title of the page.
struct Board {
    int number;
    int messageKind;
    const char* key;
    const char* title;
};
constexpr Board kBoards[] = {
    {1, 301, "coins", "Coins"},
    {2, 302, "multiwins", "Versus wins"},
    {3, 303, "cleanshots", "Clean shots"},
    {4, 304, "challenge", "Challenge score"},
};
// The board of number 1 to 4 or of message kind 301 to 304; null for anything else.
const Board* boardOf(int numberOrKind);

}  // namespace protocol
