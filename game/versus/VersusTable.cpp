/*
 * Holds the versus rules and lookups that the screens share: stakes and payouts, win rates, names,
 * flags, upgrade pictures and the rim look. The functions keep no state of their own; callers pass
 * in the levels, the engine or the store. Out-of-range input gives a neutral answer, such as an
 * empty path, -1 or the neutral flag, and callers rely on this to leave a picture or text
 * untouched. The money functions build on each other, from Stake to WinPayout to WinBonus, so a
 * changed stake carries through to all of them.
 */
#include "game/versus/VersusTable.h"

#include <cctype>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageDecode.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/host/hNetworkMessage.h"
#include "game/state/hDataManager.h"

namespace game {

namespace {

// Indexed by bonus level, in percent of the win payout.
constexpr int kBonusPercent[6] = {0, 5, 7, 10, 13, 15};
// Country codes are short letter codes ("us", "gb"); anything else names no picture.
constexpr std::size_t kMaxNationLength = 8;

// grow is added to the ring's x and y scale, not multiplied.
struct RimLook {
    const char* texture;
    float grow;
};
constexpr RimLook kRimLooks[4] = {
    {"170923/ring0", 0.0f}, {"170923/ring1", 0.022f}, {"170923/ring2", 0.044f}, {"170923/ring3", 0.11f}};

bool validKind(int kind) {
    return kind >= 1 && kind <= 6;
}

// Gives an empty string for a level outside 0 to 5 and for a null slot, so tables with fewer
// levels pad with nullptr.
std::string pictureOf(const char* const (&pictures)[6], int level) {
    return level >= 0 && level <= 5 && pictures[level] ? pictures[level] : std::string();
}

}  // namespace

int VersusTable::Stake(int stageKind) {
    return hNetworkMessage::MultiStake(stageKind);  // the bridge takes the same stakes
}

std::string VersusTable::PrizeText(int stageKind, bool eventTime) {
    if (!validKind(stageKind)) return {};
    return hDataManager::MakeCommaNum(WinPayout(stageKind, eventTime));
}

int VersusTable::WinPayout(int stageKind, bool eventTime) {
    // A win pays twice the stake, or four times during the event: a stake of 100 gives 200 or 400.
    return Stake(stageKind) * (eventTime ? 4 : 2);
}

int VersusTable::BonusPercent(int bonusLevel) {
    return bonusLevel >= 0 && bonusLevel <= 5 ? kBonusPercent[bonusLevel] : -1;
}

int VersusTable::WinBonus(int stageKind, bool eventTime, int bonusLevel) {
    const int percent = BonusPercent(bonusLevel);
    if (percent <= 0) return 0;
    // The product is formed in 64 bits so a large payout cannot overflow before the division.
    // Fractions are dropped: a payout of 250 at 5 percent gives 12.
    return static_cast<int>(static_cast<long long>(WinPayout(stageKind, eventTime)) * percent / 100);
}

int VersusTable::WinRate(int wins, int total) {
    if (total <= 0) return 0;
    const float share = static_cast<float>(wins) / static_cast<float>(total);
    const float percent = share * 100.0f;
    // Rounds down, so 2 wins in 3 matches show as 66. No matches at all give 0, which also avoids
    // dividing by zero.
    return static_cast<int>(percent);
}

// Counts UTF-8 characters rather than bytes, so a cut never splits one. With keep 6, "Jonathan"
// becomes "Jonath..." while a name of exactly six characters is returned whole; the dots come on
// top of keep.
std::string VersusTable::ShortName(const std::string& name, std::size_t keep) {
    std::size_t chars = 0, cut = name.size();
    for (std::size_t i = 0; i < name.size(); ++i) {
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;  // continuation byte
        // i is the first byte of the first character too many, so everything before it is kept.
        if (chars == keep) cut = i;
        ++chars;
    }
    if (chars <= keep) return name;
    return name.substr(0, cut) + "...";
}

std::string VersusTable::FlagPicture(hf::Engine& engine, const std::string& nation) {
    if (nation.empty()) return kNeutralFlag;
    bool letters = nation.size() <= kMaxNationLength;
    // The cast matters: isalpha is undefined for negative values, which bytes above 127 can be
    // where char is signed.
    for (char c : nation) letters = letters && std::isalpha(static_cast<unsigned char>(c));
    if (!letters) {
        hf::Log::warn("versus", "country code is not a letter code, neutral flag shown");
        return kNeutralFlag;
    }
    std::string lower = nation;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    hf::Resources& resources = engine.resources();
    // The code is tried as given and then in lower case, so "US" still finds a picture stored as
    // "us". A code with no picture in either form gets the neutral flag, without a warning.
    for (const std::string& code : {nation, lower}) {
        const std::string path = kFlagPrefix + code;
        if (resources.findImage(path)) return path;
    }
    return kNeutralFlag;
}

std::string VersusTable::BallUpPicture(int level) {
    // Ball levels end at 3, the max picture; 4 and 5 give an empty path.
    static const char* const kPictures[6] = {"UI/3_shop/shop_up_ball_lv0",
                                             "UI/3_shop/shop_up_ball_lv1",
                                             "UI/3_shop/shop_up_ball_lv2",
                                             "UI/3_shop/shop_up_ball_max",
                                             nullptr,
                                             nullptr};
    return pictureOf(kPictures, level);
}

std::string VersusTable::SizeUpPicture(int level) {
    static const char* const kPictures[6] = {"UI/3_shop/shop_up_size_lv0",
                                             "UI/3_shop/shop_up_size_lv1",
                                             "UI/3_shop/shop_up_size_lv2",
                                             "UI/3_shop/shop_up_size_max",
                                             nullptr,
                                             nullptr};
    return pictureOf(kPictures, level);
}

std::string VersusTable::BonusUpPicture(int level) {
    static const char* const kPictures[6] = {"UI/3_shop/shop_up_coin_lv0", "UI/3_shop/shop_up_coin_lv1",
                                             "UI/3_shop/shop_up_coin_lv2", "UI/3_shop/shop_up_coin_lv3",
                                             "UI/3_shop/shop_up_coin_lv4", "UI/3_shop/shop_up_coin_max"};
    return pictureOf(kPictures, level);
}

// Call once per ring: growth is added to the present scale, so at level 3 a ring of scale 1
// becomes 1.11, and a second call would make it 1.22. A level outside 0 to 3 changes nothing.
void VersusTable::ApplyRimLook(hf::GameObject& ring, int level) {
    if (level < 0 || level > 3) return;
    const RimLook& look = kRimLooks[level];
    hf::Vec3 s = ring.transform().localScale();
    ring.transform().setLocalScale({s.x + look.grow, s.y + look.grow, s.z});
    std::vector<hf::MeshRenderer*> meshes;
    ring.getComponentsInChildren<hf::MeshRenderer>(meshes, true);
    for (auto* m : meshes) m->material.texture = look.texture;
}

// Returns true only when the image was replaced. A missing, unreadable or undecodable file returns
// false before the image is touched, so its present picture stays.
bool VersusTable::ShowPictureFile(hf::Engine& engine, hf::Image& image, const std::string& dataFile) {
    const std::filesystem::path file = engine.paths().dataPath() + dataFile;
    if (!hf::Files::exists(file)) {
        hf::Log::info("versus", "no picture file " + dataFile);
        return false;
    }
    auto bytes = hf::Files::readBytes(file);
    hf::Picture picture = bytes ? hf::ImageDecode::decode(*bytes) : hf::Picture{};
    if (picture.empty()) {
        hf::Log::warn("versus", "picture file " + dataFile + " is not a picture; left empty");
        return false;
    }
    image.setPicture(std::make_shared<const hf::Picture>(std::move(picture)));
    return true;
}

std::string VersusTable::MyName(hf::Engine& engine, const hDataManager& store) {
    if (!store.sMyName.empty()) return store.sMyName;
    std::string name = engine.settings().getString(kPlayerNameKey, kDefaultPlayerName);
    // The setting can exist but be empty, in which case getString's default is not enough and the
    // default name is applied here.
    return name.empty() ? kDefaultPlayerName : name;
}

}  // namespace game
