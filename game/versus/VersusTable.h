#pragma once
// VersusTable: the fixed figures of a versus match by stage kind (stake, prize text, win payout,
// coin-bonus share), the own win rate, the name shortening of the versus screens, the flag,
// upgrade-icon and rim-look pictures, and the player's shown name. Read by the waiting panel,
// the versus scene and the result screen.

#include <string>

namespace hf {
class Engine;
class GameObject;
class Image;
}  // namespace hf

namespace game {

class hDataManager;

class VersusTable {
public:
    static constexpr float kMatchSeconds = 45.0f;
    static constexpr float kRimSpeed = 0.5f;
    static constexpr const char* kFlagPrefix = "UI/etc/middle/";
    static constexpr const char* kNeutralFlag = "UI/etc/middle/none";
    static constexpr const char* kWinPicture = "UI/2_result/result_multi_win";
    static constexpr const char* kScorePicture = "UI/2_result/result_multi_score";
    // The settings key of the player's name shown when no host sent PlayerName.
    static constexpr const char* kPlayerNameKey = "player.name";
    static constexpr const char* kDefaultPlayerName = "Player";

    // Stake in coins of stage kind 1 to 6; 0 for any other kind.
    static int Stake(int stageKind);
    // The waiting panel's prize text ("1,000" ...), doubled during the double-coin event; empty for
    // a kind outside 1 to 6.
    static std::string PrizeText(int stageKind, bool eventTime);
    // Twice the stake, four times during the event; 0 outside 1 to 6.
    static int WinPayout(int stageKind, bool eventTime);
    // Percent of the payout the coin-bonus upgrade adds: 0, 5, 7, 10, 13, 15 for levels 0 to 5;
    // -1 for any other level (no bonus, and its text is left as it was).
    static int BonusPercent(int bonusLevel);
    // The bonus of a win: the payout's share by the bonus level (0 for a level outside 0 to 5).
    static int WinBonus(int stageKind, bool eventTime, int bonusLevel);

    // Integer percent of wins, computed in single precision and truncated (53 of 100 gives 52);
    // 0 while no match was played.
    static int WinRate(int wins, int total);

    // `name` cut to its first `keep` characters and "..." once it has more than `keep`
    // characters (UTF-8 aware: a character is never split).
    static std::string ShortName(const std::string& name, std::size_t keep);

    // The flag picture of a country code: "UI/etc/middle/<code>" when the code is letters only
    // and such a picture exists (also tried in lower case), else the neutral flag.
    static std::string FlagPicture(hf::Engine& engine, const std::string& nation);

    // Upgrade icon pictures by level; empty when a level has no picture.
    static std::string BallUpPicture(int level);
    static std::string SizeUpPicture(int level);
    static std::string BonusUpPicture(int level);

    // Rim look by rim level 0 to 3: the ring textures and the growth of the ring's local scale on
    // x and y. Any other level leaves the rim untouched.
    static void ApplyRimLook(hf::GameObject& ring, int level);

    // Decodes a picture file of the data folder ("/oppIcon.png") with the engine's decoder and
    // gives it to `image`, centred in its rectangle. False (image unchanged, logged) when the
    // file is missing or is not a picture.
    static bool ShowPictureFile(hf::Engine& engine, hf::Image& image, const std::string& dataFile);

    // The player's name as the versus screens show it: sMyName, or the settings' name when no
    // host sent one, never empty.
    static std::string MyName(hf::Engine& engine, const hDataManager& store);
};

}  // namespace game
