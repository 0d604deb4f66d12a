/*
 * Answers three lookups by scanning two constant tables, kKinds here and kBoards from the header.
 * Kind names are matched in both directions from the same rows, so what is written and what is
 * read cannot drift apart. The pointers returned are to static storage, so callers never free
 * them.
 */
#include "protocol/MatchProtocol.h"

namespace protocol {

namespace {

struct KindRow {
    Kind kind;
    const char* name;
    bool toServer;
    bool toClient;
};

// A new Kind needs a row here: without one kindName gives "?" and kindNamed never finds it.
constexpr KindRow kKinds[] = {
    {Kind::Hello, "hello", true, false},       {Kind::Search, "search", true, false},
    {Kind::Cancel, "cancel", true, false},     {Kind::Resume, "resume", true, false},
    {Kind::Goal, "goal", true, true},          {Kind::End, "end", true, false},
    {Kind::Retry, "retry", true, true},        {Kind::Exit, "exit", true, false},
    {Kind::Score, "score", true, false},       {Kind::Ping, "ping", true, false},
    {Kind::Welcome, "welcome", false, true},   {Kind::Refused, "refused", false, true},
    {Kind::Waiting, "waiting", false, true},   {Kind::NoMatch, "nomatch", false, true},
    {Kind::Opponent, "opponent", false, true}, {Kind::Start, "start", false, true},
    {Kind::Final, "final", false, true},       {Kind::Left, "left", false, true},
    {Kind::Resumed, "resumed", false, true},   {Kind::Pong, "pong", false, true},
};

}  // namespace

const char* kindName(Kind kind) {
    for (const KindRow& row : kKinds)
        if (row.kind == kind) return row.name;
    return "?";
}

// "welcome" read as ToServer gives nullopt, just like an unknown word.
std::optional<Kind> kindNamed(std::string_view name, Direction direction) {
    for (const KindRow& row : kKinds)
        if (name == row.name && (direction == Direction::ToServer ? row.toServer : row.toClient)) return row.kind;
    return std::nullopt;
}

// The two number ranges do not overlap, so 2 and 302 both lead to "multiwins".
const Board* boardOf(int numberOrKind) {
    for (const Board& b : kBoards)
        if (b.number == numberOrKind || b.messageKind == numberOrKind) return &b;
    return nullptr;
}

}  // namespace protocol
