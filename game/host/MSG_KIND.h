#pragma once
// MSG_KIND: the kinds of outbound host messages. The number is the first part of every message
// text; kinds 501, 502 and 510 also serve as inbound sub-kinds of hNetworkMessage::NativeMultiMsg.

namespace game {

enum MSG_KIND : int {
    MSG_FACEBOOK_LINK = 101,
    MSG_YOUTUBE_LINK = 102,
    MSG_MOREGAME = 103,
    MSG_GOOGLELOGIN = 104,
    MSG_NATIONINFO = 105,
    MSG_REVIEW = 106,
    MSG_ACHIEVEMENT_VIEW = 107,
    MSG_LEADERBOARD_VIEW = 108,
    MSG_MULTIGAME = 109,
    MSG_PING = 110,
    MSG_HELP_LINK = 111,
    MSG_SHARE_LINK = 112,
    MSG_SAVEDGAME_SAVE = 113,
    MSG_SAVEDGAME_LOAD = 114,
    MSG_GTOLVANELINK = 115,
    MSG_REWARD = 116,
    MSG_GETUUID = 117,
    MSG_GETMYPATH = 118,
    MSG_GETOPPPATH = 119,
    MSG_SHOWBANDAD = 120,
    MSG_HIDEBANDAD = 121,
    MSG_SHOWMIDAD = 122,
    MSG_HIDEMIDAD = 123,
    MSG_SHOWFULLAD = 124,
    MSG_PURCHASE = 125,
    MSG_MULTIAIMODE = 126,
    MSG_MULTIAISTART = 127,
    MSG_LEADERBOARD_COINRANK = 301,
    MSG_LEADERBOARD_MULTIWIN = 302,
    MSG_LEADERBOARD_CLEANSHOTRANK = 303,
    MSG_LEADERBOARD_CHALLENGE_SCORE = 304,
    MSG_ACHIEVEMENT_RECORD = 305,
    MSG_MATCHING = 501,
    MSG_MULTISTART = 502,
    MSG_MULTICANCEL = 503,
    MSG_UPGRADE = 504,
    MSG_GOALIN = 505,
    MSG_EXIT = 506,
    MSG_GIVEUP = 507,
    MSG_RETRY = 508,
    MSG_REWARDAD_SHOW = 509,
    // A human match's clock has run out (own final score, 0); inbound, the host's agreed end.
    MSG_MULTIEND = 510,
};

}  // namespace game
