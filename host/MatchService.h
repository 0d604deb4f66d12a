#pragma once
// MatchService: where the desktop host finds human opponents (online versus). When one is set,
// the desktop host hands it every outbound message the game composes and leaves the versus kinds
// (109, 503, 504, 505, 506, 508, 510) to it: the service answers them by posting entry-point calls,
// as a phone's native layer would (WaitingRoomShow, NativeMultiMsg 501/502, OppName, OppNation,
// NativeOppUpgrade, NativeAddScore, RecvMultiRematch, NativeOppExit, or NativeMatchingFail so the
// computer plays). A service that agrees the end of human matches says so (NativeMultiMsg
// 510|agree) and answers each game's 510 with both final scores (NativeMultiMsg 510|mine|theirs). Everything runs on
// the game thread; a service that talks to a network keeps that off the frame (non-blocking I/O or a thread of its own
// that only hands messages over).

#include <functional>
#include <string>

#include "game/host/HostCall.h"

namespace host {

// What the desktop host knows of its own player, to be shown on an online opponent's screens.
struct LocalPlayer {
    std::string name;     // the player's name, as PlayerName gave it to the game
    std::string country;  // country code as the game's flags name it ("us", "kr"); "none" when unknown
};

class MatchService {
public:
    using Post = std::function<void(game::HostCall)>;

    virtual ~MatchService() = default;

    // Who plays on this side; set before the first message and again whenever it changes.
    virtual void setLocalPlayer(const LocalPlayer& me) = 0;
    // One composed outbound message exactly as the game sent it ("109|53|2", "505|3|0");
    // kinds the service does not serve are ignored.
    virtual void onOutbound(const std::string& message) = 0;
    // Once per frame on the game thread, with the host's clock in seconds; answers through `post`.
    virtual void poll(double nowSeconds, const Post& post) = 0;
    // Leaves any queue or match at once (the program is closing).
    virtual void shutdown() = 0;
};

}  // namespace host
