/*
 * Keeps the stage rows in a constant table and picks the matching best-score field from the store.
 * Both lookups go by kind, but an outside kind gets the first row from row() and 0 from
 * bestScore().
 */
#include "game/menu/StageTable.h"

#include "game/state/hDataManager.h"

namespace game {

namespace {

// Order matters, as row() indexes by position: kind 3 reads kRows[2], price 10000. Change a price
// and its text together.
constexpr StageTable::Row kRows[6] = {
    {0, "0", "UI/0_main/challenge_popup_st1", 5, -1},
    {5000, "5,000", "UI/0_main/challenge_popup_st2", 6, 0},          // achievement_2nd_Thema_open
    {10000, "10,000", "UI/0_main/challenge_popup_st3", 7, 1},        // achievement_3rd_Thema_open
    {50000, "50,000", "UI/0_main/challenge_popup_st4", 8, 2},        // achievement_4st_Thema_open
    {500000, "500,000", "UI/0_main/challenge_popup_st5", 9, 3},      // achievement_5st_Thema_open
    {5000000, "5,000,000", "UI/0_main/challenge_popup_st6", 10, 4},  // achievement_6st_Thema_open
};

}  // namespace

const StageTable::Row& StageTable::row(int kind) {
    // Kind 9 falls back to 1, giving index 0.
    return kRows[(isKind(kind) ? kind : kFirstKind) - kFirstKind];
}

int StageTable::bestScore(const hDataManager& s, int kind) {
    switch (kind) {
        case 1: return s.iStageOneMaxScore;
        case 2: return s.iStageTwoMaxScore;
        case 3: return s.iStageThreeMaxScore;
        case 4: return s.iStageFourMaxScore;
        case 5: return s.iStageFiveMaxScore;
        case 6: return s.iStageSixMaxScore;
        default: return 0;
    }
}

long long StageTable::totalBestScore(const hDataManager& s) {
    // Six int scores can add up past the int range.
    long long sum = 0;
    for (int k = kFirstKind; k <= kLastKind; ++k) sum += bestScore(s, k);
    return sum;
}

}  // namespace game
