#pragma once
// StageTable: the challenge courts by stage kind 1 to 6 as the main menu shows and opens them:
// unlock price and its text, popup picture, the popup's channel state, the unlock achievement and
// the store field with the kind's best score.

#include <string>

namespace game {

class hDataManager;

class StageTable {
public:
    static constexpr int kFirstKind = 1;
    static constexpr int kLastKind = 6;

    struct Row {
        int unlockPrice;           // coins; 0 for kind 1, which is always open
        const char* priceText;     // shown in the unlock view
        const char* popupPicture;  // the stage popup's picture
        int channelState;          // reported when its popup opens
        int achievement;           // ACHIEVE_KIND reported on unlock; -1 for kind 1
    };

    static bool isKind(int kind) { return kind >= kFirstKind && kind <= kLastKind; }
    // The row of a kind 1 to 6 (callers check isKind first).
    static const Row& row(int kind);
    // The kind's best score field in the store; 0 for a kind outside 1 to 6.
    static int bestScore(const hDataManager& store, int kind);
    // The sum of the six best scores.
    static long long totalBestScore(const hDataManager& store);
    // A number as plain decimal digits (no grouping).
    static std::string plain(long long value) { return std::to_string(value); }
};

}  // namespace game
