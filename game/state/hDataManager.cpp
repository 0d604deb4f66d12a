/*
 * Holds the player's state in one object kept across scenes, and moves it between memory, an XML
 * save file and a "|"-joined record. awake() sets creation values, then LoadData() lays first-use
 * values and the file's valid elements over them. SaveData() called during a frame only marks a
 * save as pending, and flushSave() writes it at the frame's end. The saveFields() table drives
 * both reading and writing, so the two stay in step. A record given to NativeLoadData() replaces
 * the fields unless its save count is older than the store's.
 */
#include "game/state/hDataManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdint>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Scene.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "game/host/hNetworkMessage.h"

namespace game {

namespace {

// Save file.
constexpr const char* kSaveFileName = "/BasketBallDataSave.xml";
constexpr const char* kDamagedSuffix = ".damaged";  // copy kept beside a damaged save file
constexpr const char* kRootElement = "DataInfo";
constexpr const char* kDataElement = "Data";
// Parsed keeping its whitespace text, so a save writes back the layout the file had.
constexpr unsigned kKeepLayout = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata;

// Timed gift: ready again this many seconds after it was collected.
constexpr std::int64_t kGiftWaitSeconds = 600;

// Double-coin event: judged at load from this review count on; a new one starts when a draw
// from kEventDrawLow..kEventDrawHigh is at most kEventDrawStart (30 %), and lasts 30 minutes.
constexpr int kEventReviewCount = 50;
constexpr int kEventDrawLow = 1, kEventDrawHigh = 10, kEventDrawStart = 3;
constexpr std::int64_t kEventLengthSeconds = 30 * 60;

// Cloud-save record: 33 integers joined by "|"; the last one is the save count it is compared by.
constexpr std::size_t kRecordPieces = 33;
constexpr std::size_t kRecordVersion = 32;

// Surrounding blanks as the integers' reader takes them.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && hf::NumberText::isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && hf::NumberText::isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Decimal integer: optional surrounding blanks, an optional sign, base-ten digits, 32-bit range.
bool parseDecimal(std::string_view text, int& out) {
    // `out` is written only on success, so the caller's value survives a refused text.
    std::optional<int> v = hf::NumberText::parseInt(text);
    if (!v) return false;
    out = *v;
    return true;
}

// Flag: "True" or "False", letter case and surrounding blanks ignored.
bool parseFlag(std::string_view text, bool& out) {
    std::string s(trimBlanks(text));
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (s == "true") {
        out = true;
        return true;
    }
    if (s == "false") {
        out = false;
        return true;
    }
    return false;
}

std::string flagText(bool b) {
    return b ? "True" : "False";
}

// Gives the document the declaration the save file carries: version 1.0, utf-8, standalone.
void setDeclaration(pugi::xml_document& doc) {
    // A declaration has to be the first node. An empty document gives a null node here, whose type
    // also differs, so that case gets a new declaration too.
    pugi::xml_node decl = doc.first_child();
    if (decl.type() != pugi::node_declaration) decl = doc.prepend_child(pugi::node_declaration);
    const std::array<std::pair<const char*, const char*>, 3> attrs{
        {{"version", "1.0"}, {"encoding", "utf-8"}, {"standalone", "yes"}}};
    for (const auto& [name, value] : attrs) {
        pugi::xml_attribute a = decl.attribute(name);
        // An attribute that is already there is updated in place, so the declaration keeps its
        // order and any further attributes.
        if (!a) a = decl.append_attribute(name);
        a.set_value(value);
    }
}

// Removes all children, not just the first text, so an element that held several nodes ends up
// with exactly the new value.
void setElementText(pugi::xml_node element, const std::string& value) {
    while (pugi::xml_node child = element.first_child()) element.remove_child(child);
    // An empty value leaves the element without children, which readSaveFile() reads back as ""
    // through child_value().
    if (!value.empty()) element.append_child(pugi::node_pcdata).set_value(value.c_str());
}

}  // namespace

// One element of the save file, in file order, and the store field it holds.
struct hDataManager::SaveField {
    enum class Form { Integer, Flag, Text };
    const char* element;
    Form form;
    // Of these three pointers to members, the one that `form` names is set and the others stay
    // null. The switches that read and write go by `form`, so a row whose form and pointer
    // disagree would use a null pointer.
    int hDataManager::*integer = nullptr;
    bool hDataManager::*flag = nullptr;
    std::string hDataManager::*text = nullptr;
};

const std::vector<hDataManager::SaveField>& hDataManager::saveFields() {
    using F = SaveField::Form;
    // The order matters just for a newly made file, since elements are looked up by name. A new
    // row makes existing files incomplete: the next load uses the row's first-use value, keeps a
    // copy with the damaged suffix and saves the file again with the element added.
    static const std::vector<SaveField> fields{
        {"Coin", F::Integer, &hDataManager::iCoin},
        {"Diamond", F::Integer, &hDataManager::iDiamond},
        {"BallNum", F::Integer, &hDataManager::iBallNumUP},
        {"RimSize", F::Integer, &hDataManager::iRimSizeUP},
        {"BonusCoin", F::Integer, &hDataManager::iBonusCoinUP},
        {"OpenStage", F::Integer, &hDataManager::iOpenStage},
        {"StageOneMaxScore", F::Integer, &hDataManager::iStageOneMaxScore},
        {"StageTwoMaxScore", F::Integer, &hDataManager::iStageTwoMaxScore},
        {"StageThreeMaxScore", F::Integer, &hDataManager::iStageThreeMaxScore},
        {"StageFourMaxScore", F::Integer, &hDataManager::iStageFourMaxScore},
        {"StageFiveMaxScore", F::Integer, &hDataManager::iStageFiveMaxScore},
        {"StageSixMaxScore", F::Integer, &hDataManager::iStageSixMaxScore},
        {"totalCleanShot", F::Integer, &hDataManager::iToTalCleanShot},
        {"multiWinCount", F::Integer, &hDataManager::iMultiPlayWinCount},
        {"multiTotalCount", F::Integer, &hDataManager::iMultiTotalCount},
        {"maxCoin", F::Integer, &hDataManager::iMaxCoin},
        {"isAgree", F::Flag, nullptr, &hDataManager::bIsAgree},
        {"uuid", F::Text, nullptr, nullptr, &hDataManager::uuid},
        {"EveryDay", F::Integer, &hDataManager::iEveryDay},
        {"RecentDay", F::Integer, &hDataManager::iRecentDay},
        {"RecentMonth", F::Integer, &hDataManager::iRecentMonth},
        {"RecentYear", F::Integer, &hDataManager::iRecentYear},
        {"GiftRecvYear", F::Integer, &hDataManager::iGiftRecv_Year},
        {"GiftRecvMonth", F::Integer, &hDataManager::iGiftRecv_Month},
        {"GiftRecvDay", F::Integer, &hDataManager::iGiftRecv_Day},
        {"GiftRecvHour", F::Integer, &hDataManager::iGiftRecv_hour},
        {"GiftRecvMin", F::Integer, &hDataManager::iGiftRecv_min},
        {"GiftRecvSec", F::Integer, &hDataManager::iGiftRecv_sec},
        {"EventEndYear", F::Integer, &hDataManager::iEventEnd_Year},
        {"EventEndMonth", F::Integer, &hDataManager::iEventEnd_Month},
        {"EventEndDay", F::Integer, &hDataManager::iEventEnd_Day},
        {"EventEndHour", F::Integer, &hDataManager::iEventEnd_hour},
        {"EventEndMin", F::Integer, &hDataManager::iEventEnd_min},
        {"EventEndSec", F::Integer, &hDataManager::iEventEnd_sec},
        {"ReviewCount", F::Integer, &hDataManager::iReviewCount},
        {"isSound", F::Flag, nullptr, &hDataManager::bIsSound},
        {"saveCount", F::Integer, &hDataManager::iSaveCount},
    };
    return fields;
}

// --- Object, creation and first frame ---

hDataManager& hDataManager::getInstance(hf::Scene& scene) {
    return scene.singleInstance<hDataManager>("hDataManager");
}

hDataManager::hDataManager() = default;
hDataManager::~hDataManager() = default;

void hDataManager::awake() {
    // Comes before LoadData(), or these values would overwrite the loaded ones.
    applyCreationValues();
    // Registered before LoadData(), because SaveData() can put off a write only once the hook
    // exists. The callback holds `this`, so onDestroy() has to remove it.
    frameEndHook_ = engine().addFrameEndHook([this] { flushSave(); });
    scene().recordInstance(this);
    gameObject().setPersistent(true);
    _fullPath = engine().paths().dataPath() + kSaveFileName;
    LoadData();
    hNetworkMessage::getInstance(scene());  // the host bridge exists from the start
}

void hDataManager::applyCreationValues() {
    const hf::LocalTime today = engine().clock().now();
    bIsFirstStart = false;
    isFirstUse = false;
    bIsSound = true;
    iSaveCount = 1;
    continueCost = 100;
    continueTime = 1.0f;
    iGiftTime_min = 0;
    iGiftTime_sec = 0;
    iMainMenuTapCount = 0;
    bIsEventTime = false;
    bIsGiftTime = false;
    // The year 3000 does not match the current year, so judgeGiftReadiness() takes a gift that was
    // never collected as ready.
    iGiftRecv_Year = 3000;
    iGiftRecv_Month = 1;
    iGiftRecv_Day = 1;
    iGiftRecv_hour = 0;
    iGiftRecv_min = 0;
    iGiftRecv_sec = 0;
    iEveryDay = 0;
    versionName = "1.0.0";
    iRecentDay = today.day;
    iRecentMonth = today.month;
    iRecentYear = today.year;
    bMultiIsFirst = true;
    bIsOppNationRecv = false;
    bIsAI = false;
    bIsAgree = false;
    bIsCross = false;
    bIsGoogleSign = false;
    iMultiTotalCount = 0;
    iEnemyScore = 0;
    btOppIcon.clear();
    btMyIcon.clear();
    bMyIconLoad = false;
    bOppIconLoad = false;
    iStageOneMaxScore = iStageTwoMaxScore = iStageThreeMaxScore = 0;
    iStageFourMaxScore = iStageFiveMaxScore = iStageSixMaxScore = 0;
    fRimSpeed = 0.4f;
    sNation.clear();
    uuid.clear();
    iSaveScore = 0;
    iLanguageCode = 9;
    iOpenStage = 1;
    fLeftTime = 0.0f;
}

// Resets values of a single game or match. None of them is in the save table, so running this
// after awake() loses nothing that was loaded.
void hDataManager::start() {
    bHighScoreNew = false;
    bMultiReStart = false;
    bIsPopup = false;
    bTimeCountStart = false;
    iStageLevel = 0;
    iGoalCount = 0;
    diaContinueCount = 0;
    iUUIDRewardDiaNum = 0;
    iDestroyBallNum = 0;
    iDestroyBallNum2 = 0;
    iPurposeScore = 0;
    iStageKind = 0;
    iOppBonusUp = 0;
    iOppMultiWinRate = 0;
    iOppBallUp = 0;
    iOppRimUp = 0;
    engine().device().keepScreenOn(true);
}

// --- Comma numbers and clamped sums ---

std::string hDataManager::MakeCommaNum(int num) {
    // The sign is split off as text rather than by negating, so even the smallest int works:
    // "-2,147,483,648".
    std::string digits = std::to_string(num);
    std::string sign;
    if (!digits.empty() && digits.front() == '-') {  // the sign stays in front: "-1,000"
        sign = "-";
        digits.erase(0, 1);
    }
    std::string built;
    int counter = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        // A comma goes in before the next digit, never after the last one, so none can end up in
        // front. For 1234567 the digits 7, 6, 5 raise the counter to 3; then 4 gets a comma first
        // and the counter restarts at 1, which gives "1,234,567".
        if (counter > 2) {
            built.push_back(',');
            counter = 1;
        } else {
            ++counter;
        }
        built.push_back(*it);
    }
    std::reverse(built.begin(), built.end());
    built.insert(0, sign);
    return built;
}

// Undoes MakeCommaNum(). Commas are dropped wherever they stand and other characters are kept, so
// the result need not be a number.
std::string hDataManager::RemoveCommaNum(const std::string& commaNum) {
    std::string out;
    out.reserve(commaNum.size());
    for (char c : commaNum)
        if (c != ',') out.push_back(c);
    return out;
}

int hDataManager::addClamped(int value, long long delta) {
    // Compared before adding, so even a delta near the 64-bit limits cannot overflow.
    if (delta > static_cast<long long>(INT_MAX) - value) return INT_MAX;
    // The room left is worked out in 64 bits, where it cannot overflow. For example, 2,000,000,000
    // plus 500,000,000 exceeds the room of 147,483,647 and gives INT_MAX.
    if (delta < static_cast<long long>(INT_MIN) - value) return INT_MIN;
    return static_cast<int>(value + delta);
}

// --- Save file ---

void hDataManager::SaveData() {
    // Many calls in one frame cost one write, and that write holds the values as they are at the
    // frame's end. Outside a frame, or without the hook, the write happens at once.
    if (frameEndHook_ != 0 && engine().inFrame()) {
        savePending_ = true;  // written once at the end of this frame
        return;
    }
    // The direct write covers a save that was still pending, so the next frame's end does not
    // repeat it.
    savePending_ = false;
    writeSaveNow();
}

void hDataManager::flushSave() {
    // The hook calls this at each frame's end, so without a pending save it must do nothing.
    if (!savePending_) return;
    savePending_ = false;
    writeSaveNow();
}

void hDataManager::onDestroy() {
    // A save still pending would be lost with the object, so it is written before the hook goes.
    flushSave();
    if (frameEndHook_ != 0) engine().removeFrameEndHook(frameEndHook_);
    // With the id back at 0, a later SaveData() writes directly and does not wait for a hook that
    // no longer exists.
    frameEndHook_ = 0;
}

void hDataManager::writeSaveNow() {
    // Set by LoadData() when a file exists but could not be read. The record is still composed, as
    // it comes from memory and not from the file.
    if (saveBlocked_) {
        hf::Log::warn("save",
                      "not writing " + _fullPath + ": the existing file could not be read and is kept as it is");
        if (bIsGoogleSign) GooSavedGame();
        return;
    }
    // No document is held when the file was missing, too large, not well-formed or without a Data
    // element.
    if (!saveDoc_) {
        // A new file: the declaration, DataInfo, Data and the elements in table order, laid out
        // once with indentation and then kept as read, so later saves keep the layout byte for byte.
        pugi::xml_document fresh;
        pugi::xml_node data = fresh.append_child(kRootElement).append_child(kDataElement);
        // Called after the root element was added, yet the declaration still lands first, because
        // it is prepended.
        setDeclaration(fresh);
        // The elements are made empty here; the loop further down fills them, as it does for a
        // loaded file.
        for (const SaveField& f : saveFields()) data.append_child(f.element);
        std::ostringstream laidOut;
        fresh.save(laidOut, "\t", pugi::format_default, pugi::encoding_utf8);
        saveDoc_ = std::make_unique<pugi::xml_document>();
        const std::string text = laidOut.str();
        // Parsing the text again turns the indentation into text nodes of the document, and the
        // raw output below then writes them back unchanged.
        saveDoc_->load_buffer(text.data(), text.size(), kKeepLayout);
    }
    pugi::xml_document& doc = *saveDoc_;
    setDeclaration(doc);
    pugi::xml_node data = doc.child(kRootElement).child(kDataElement);
    for (const SaveField& f : saveFields()) {
        // child() returns the first element of that name. readSaveFile() does the same, so with
        // duplicates both use the first and the others stay as they were.
        pugi::xml_node element = data.child(f.element);
        if (!element) {
            hf::Log::warn("save", std::string("the save file lacked <") + f.element + ">; added it");
            element = data.append_child(f.element);
        }
        switch (f.form) {
            case SaveField::Form::Integer: setElementText(element, std::to_string(this->*f.integer)); break;
            case SaveField::Form::Flag: setElementText(element, flagText(this->*f.flag)); break;
            case SaveField::Form::Text: setElementText(element, this->*f.text); break;
        }
    }

    // Written as held: what the file brought keeps its own layout, so repeated saves stay the same
    // size. Bytes that are not UTF-8 (from an unknown element or attribute) become U+FFFD.
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    std::string text = hf::Utf8::sanitize(out.str());
    // saveWrites_ counts successful writes only.
    if (hf::Files::writeAtomic(_fullPath, text))
        ++saveWrites_;
    else
        hf::Log::warn("save", "could not write " + _fullPath + "; the file keeps its previous contents");

    // Composed even when the write failed, since the fields in memory are still current.
    if (bIsGoogleSign) GooSavedGame();
}

void hDataManager::keepDamagedCopy() {
    const std::string copy = _fullPath + kDamagedSuffix;
    if (hf::Files::copy(_fullPath, copy))
        hf::Log::warn("save", "kept the damaged save file as " + copy);
    else
        hf::Log::warn("save", "could not keep a copy of the damaged save file as " + copy);
}

void hDataManager::LoadData() {
    // awake() loads first, and IntroManager asks again on the same object. A second load would
    // replace anything changed since the first.
    if (isLoad) return;
    isLoad = true;
    hf::Files::removeStaleTemporaries(_fullPath);

    hf::Files::ReadResult file = hf::Files::read(_fullPath, kSaveReadCap);
    if (file.status == hf::Files::ReadStatus::Missing) {
        // This path returns before the gift and event checks, so both flags keep the false that
        // applyFirstUseValues() gives them.
        isFirstUse = true;
        applyFirstUseValues();
        SaveData();  // creates the file with saveCount 1
        iSaveCount = addClamped(iSaveCount, 1);
        return;
    }
    if (file.status == hf::Files::ReadStatus::NotRegular || file.status == hf::Files::ReadStatus::Unreadable) {
        // Whatever the file holds may still be the player's progress: play on without it and
        // never write over it.
        hf::Log::error("save", "cannot read the save file " + _fullPath + " (" + file.reason +
                                   "); playing on from first-use values and leaving the file untouched");
        // From here on writeSaveNow() refuses to touch the file, so progress made in this run is
        // not stored in it.
        saveBlocked_ = true;
        applyFirstUseValues();
        iSaveCount = addClamped(iSaveCount, 1);
        judgeGiftReadiness();
        bIsEventTime = false;
        return;
    }

    bool complete = false;
    if (file.status == hf::Files::ReadStatus::TooLarge) {
        hf::Log::warn("save", "the save file " + _fullPath + " is too large to read (" + file.reason +
                                  "); using first-use values");
        applyFirstUseValues();
    } else {
        // readSaveFile() applies the first-use values itself, which is why the other branch has to
        // do it on its own.
        complete = readSaveFile(file.bytes);
        if (file.bytes.size() > kSaveSizeCap) {
            // Its valid elements are taken; the file is written anew with only its own elements.
            hf::Log::warn("save", "the save file " + _fullPath + " holds " + std::to_string(file.bytes.size()) +
                                      " bytes, more than " + std::to_string(kSaveSizeCap) + "; treated as damaged");
            complete = false;
            // Without a held document, writeSaveNow() builds a new one and leaves the oversized
            // content behind.
            saveDoc_.reset();
        }
    }
    file.bytes.clear();
    // clear() alone keeps the buffer's capacity; this asks for the memory back before the file is
    // saved again.
    file.bytes.shrink_to_fit();
    // The count goes up once per load, not per save: a file with 7 gives 8 in memory, and each
    // save of this run writes 8. A record with 7 is then refused and one with 8 is accepted. At
    // INT_MAX it stays there.
    iSaveCount = addClamped(iSaveCount, 1);
    judgeGiftReadiness();
    if (!complete) {
        // The copy must come before the save, which replaces the damaged file under the same path.
        keepDamagedCopy();
        SaveData();  // a complete file again: the valid elements and first-use values for the rest
    }
    // The event decision comes after every element is read, so a save it makes writes the loaded
    // values (and the raised save counter), never creation values.
    if (iReviewCount >= kEventReviewCount)
        DoubleEventTimeCompare();
    else
        bIsEventTime = false;
}

// Covers every field in saveFields(), which readSaveFile() relies on: an element that is missing
// or unreadable keeps the value set here. A new table row needs its first-use value here as well.
void hDataManager::applyFirstUseValues() {
    const hf::LocalTime now = engine().clock().now();
    iMultiTotalCount = 0;
    iStageOneMaxScore = iStageTwoMaxScore = iStageThreeMaxScore = 0;
    iStageFourMaxScore = iStageFiveMaxScore = iStageSixMaxScore = 0;
    iToTalCleanShot = 0;
    iMultiPlayWinCount = 0;
    iCoin = 1000;
    iDiamond = 100;
    bIsAgree = false;
    iMaxCoin = 300;
    iRimSizeUP = 0;
    iBallNumUP = 0;
    iBonusCoinUP = 0;
    iOpenStage = 1;
    iEveryDay = 1;
    // Day 0 is no calendar day, so it matches no real date, although the month and year are the
    // current ones.
    iRecentDay = 0;
    uuid.clear();
    iRecentMonth = now.month;
    iRecentYear = now.year;
    // The gift receive time keeps the store's starting values.
    iGiftRecv_Year = 3000;
    iGiftRecv_Month = 1;
    iGiftRecv_Day = 1;
    iGiftRecv_hour = 0;
    iGiftRecv_min = 0;
    iGiftRecv_sec = 0;
    // A valid date in the past, so DoubleEventTimeCompare() goes on to the draw without logging a
    // bad date.
    iEventEnd_Year = 2000;
    iEventEnd_Month = 1;
    iEventEnd_Day = 1;
    iEventEnd_hour = 1;
    iEventEnd_min = 1;
    iEventEnd_sec = 1;
    bIsGiftTime = false;
    bIsEventTime = false;
    iReviewCount = 0;
    bIsSound = true;
    iSaveCount = 1;
}

bool hDataManager::readSaveFile(std::string_view text) {
    // Every field starts from its first-use value; each valid element then replaces it, so a
    // damaged file still leaves the store whole.
    applyFirstUseValues();

    // Kept local until the parse succeeds and Data is found. On either failure saveDoc_ stays as
    // it was, so the next save does not build on a broken document.
    auto doc = std::make_unique<pugi::xml_document>();
    pugi::xml_parse_result parsed = doc->load_buffer(text.data(), text.size(), kKeepLayout);
    if (!parsed) {
        hf::Log::warn("save", "the save file is not well-formed XML (" + std::string(parsed.description()) +
                                  " at byte " + std::to_string(parsed.offset) + "); using first-use values");
        return false;
    }
    // In pugixml, child() on a null node gives a null node, so the check below also catches a
    // missing DataInfo.
    pugi::xml_node data = doc->child(kRootElement).child(kDataElement);
    if (!data) {
        hf::Log::warn("save", "the save file has no DataInfo/Data element; using first-use values");
        return false;
    }

    bool complete = true;
    for (const SaveField& f : saveFields()) {
        pugi::xml_node element = data.child(f.element);
        if (!element) {
            hf::Log::warn("save", std::string("the save file lacks <") + f.element + ">; using its first-use value");
            complete = false;
            continue;
        }
        // Gives "" and not null for an element without text, so it can go straight to the parsers.
        const char* value = element.child_value();
        bool ok = true;
        switch (f.form) {
            case SaveField::Form::Integer: {
                // Parsed into a temporary, so a refused value leaves the field at its first-use
                // value.
                int v = 0;
                ok = parseDecimal(value, v);
                if (ok) this->*f.integer = v;
                break;
            }
            case SaveField::Form::Flag: {
                bool v = false;
                ok = parseFlag(value, v);
                if (ok) this->*f.flag = v;
                break;
            }
            case SaveField::Form::Text: {
                // A faulty text is repaired and still used, unlike a faulty number or flag. It
                // counts as incomplete all the same, so the file gets written again with the
                // repaired text.
                std::string v = hf::Utf8::sanitize(value);
                if (v != value) {
                    hf::Log::warn("save", std::string("<") + f.element + "> held bytes that are not UTF-8; replaced");
                    complete = false;
                }
                // Checked after the repair, because a replacement character takes three bytes in
                // UTF-8 and can make the text longer than it was in the file.
                if (v.size() > kMaxSavedText) {
                    hf::Log::warn("save", std::string("<") + f.element + "> is longer than " +
                                              std::to_string(kMaxSavedText) + " bytes; shortened");
                    v = hf::Utf8::truncate(v, kMaxSavedText);
                    complete = false;
                }
                this->*f.text = std::move(v);
                break;
            }
        }
        if (!ok) {
            hf::Log::warn("save", std::string("<") + f.element + "> holds '" +
                                      hf::Utf8::truncate(hf::Utf8::sanitize(value), 80) + "', not " +
                                      (f.form == SaveField::Form::Flag ? "True or False" : "a 32-bit integer") +
                                      "; using its first-use value");
            complete = false;
        }
    }
    // Kept even when some elements were bad, so the next save preserves the file's layout and any
    // elements the table does not know.
    saveDoc_ = std::move(doc);
    return complete;
}

void hDataManager::judgeGiftReadiness() {
    const hf::LocalTime now = engine().clock().now();
    auto secondsOfMonth = [](std::int64_t day, std::int64_t hour, std::int64_t minute, std::int64_t second) {
        // The fields can hold any 32-bit number from the file. In 64 bits even the largest day
        // times 86400 fits.
        return day * 86400 + hour * 3600 + minute * 60 + second;
    };
    // Counting from the start of the month carries the wait over midnight. A gift taken on day 5
    // at 23:55:00 gives 518100; on day 6 at 00:02:00 the clock gives 518520, below 518700, so it
    // still waits. At 00:05:00 it is ready.
    const std::int64_t received = secondsOfMonth(iGiftRecv_Day, iGiftRecv_hour, iGiftRecv_min, iGiftRecv_sec);
    const std::int64_t current = secondsOfMonth(now.day, now.hour, now.minute, now.second);
    const bool waiting = iGiftRecv_Year == now.year && iGiftRecv_Month == now.month &&
                         static_cast<std::int64_t>(iGiftRecv_Day) > static_cast<std::int64_t>(now.day) - 2 &&
                         current < received + kGiftWaitSeconds;
    bIsGiftTime = !waiting;
}

// --- Cloud-save record and clocks ---

void hDataManager::GooSavedGame() {
    // In record position order (0 to 32).
    const std::array<int, kRecordPieces> pieces{iDiamond,           iCoin,
                                                iBonusCoinUP,       iBallNumUP,
                                                iOpenStage,         iStageOneMaxScore,
                                                iStageTwoMaxScore,  iStageThreeMaxScore,
                                                iStageFourMaxScore, iStageFiveMaxScore,
                                                iStageSixMaxScore,  iToTalCleanShot,
                                                iMultiPlayWinCount, iMultiTotalCount,
                                                iMaxCoin,           iEveryDay,
                                                iRecentDay,         iRecentMonth,
                                                iRecentYear,        iGiftRecv_Year,
                                                iGiftRecv_Month,    iGiftRecv_Day,
                                                iGiftRecv_hour,     iGiftRecv_min,
                                                iGiftRecv_sec,      iEventEnd_Year,
                                                iEventEnd_Month,    iEventEnd_Day,
                                                iEventEnd_hour,     iEventEnd_min,
                                                iEventEnd_sec,      iRimSizeUP,
                                                iSaveCount};
    // NativeLoadData() reads these values back by position, so moving one means changing its index
    // there too. With first-use values the record starts "100|1000|0|0|1".
    std::string record;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) record.push_back('|');
        record += std::to_string(pieces[i]);
    }
    lastCloudRecord_ = std::move(record);  // composed only: nothing carries it to the host
}

void hDataManager::NativeLoadData(const std::string& data) {
    std::vector<std::string_view> pieces;
    std::string_view rest(data);
    for (;;) {
        std::size_t bar = rest.find('|');
        // Without a further bar, substr() takes all that is left, so the last piece is stored
        // before the loop ends. Two bars in a row give an empty piece.
        pieces.push_back(rest.substr(0, bar));
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    // An empty string still gives one piece and is refused here. Pieces beyond the 33rd are
    // allowed and ignored.
    if (pieces.size() < kRecordPieces) {
        hf::Log::debug("cloud", "record with " + std::to_string(pieces.size()) + " pieces ignored");
        return;
    }
    // The record is applied whole or not at all.
    std::array<int, kRecordPieces> v{};
    for (std::size_t i = 0; i < kRecordPieces; ++i) {
        // All 33 pieces must be integers, including those of the event end time that are not
        // applied. Nothing is assigned to the store until this loop has passed.
        if (!parseDecimal(pieces[i], v[i])) {
            hf::Log::warn("cloud", "record ignored: piece " + std::to_string(i) + " '" + std::string(pieces[i]) +
                                       "' is not a 32-bit integer");
            return;
        }
    }
    // An equal count is accepted: with 8 in the store, a record with 7 is ignored and one with 8
    // replaces the fields.
    if (v[kRecordVersion] < iSaveCount) {
        hf::Log::debug("cloud", "record ignored: its save count " + std::to_string(v[kRecordVersion]) +
                                    " is older than " + std::to_string(iSaveCount));
        return;
    }
    // Pieces 25 to 30 (the event end time) are not applied: the local end time stays.
    iDiamond = v[0];
    iCoin = v[1];
    iBonusCoinUP = v[2];
    iBallNumUP = v[3];
    iOpenStage = v[4];
    iStageOneMaxScore = v[5];
    iStageTwoMaxScore = v[6];
    iStageThreeMaxScore = v[7];
    iStageFourMaxScore = v[8];
    iStageFiveMaxScore = v[9];
    iStageSixMaxScore = v[10];
    iToTalCleanShot = v[11];
    iMultiPlayWinCount = v[12];
    iMultiTotalCount = v[13];
    iMaxCoin = v[14];
    iEveryDay = v[15];
    iRecentDay = v[16];
    iRecentMonth = v[17];
    iRecentYear = v[18];
    iGiftRecv_Year = v[19];
    iGiftRecv_Month = v[20];
    iGiftRecv_Day = v[21];
    iGiftRecv_hour = v[22];
    iGiftRecv_min = v[23];
    iGiftRecv_sec = v[24];
    iRimSizeUP = v[31];
    // The store takes over the record's count as it is; the next load of the saved file raises it
    // by one.
    iSaveCount = v[kRecordVersion];
    SaveData();
}

// Changes the fields in memory only. The caller has to call SaveData() to keep them, and
// bIsGiftTime is left as it was.
void hDataManager::SaveGiftRecvTime() {
    const hf::LocalTime now = engine().clock().now();
    iGiftRecv_Year = now.year;
    iGiftRecv_Month = now.month;
    iGiftRecv_Day = now.day;
    iGiftRecv_hour = now.hour;
    iGiftRecv_min = now.minute;
    iGiftRecv_sec = now.second;
}

void hDataManager::DoubleEventTimeCompare() {
    const hf::LocalTime now = engine().clock().now();
    const hf::LocalTime end{iEventEnd_Year, iEventEnd_Month, iEventEnd_Day,
                            iEventEnd_hour, iEventEnd_min,   iEventEnd_sec};
    // The end time comes from the file, where each part may be any integer, such as month 13, so
    // it is checked before it is compared.
    if (!end.valid()) {
        hf::Log::warn("save",
                      "the double-coin event end time " + end.toString() + " is not a valid date; read as past");
    } else if (now <= end) {
        // An event still running keeps its end time, so there is nothing to save. The exact end
        // second still counts as running.
        bIsEventTime = true;
        return;
    }
    // Reached when no event is running; a draw of 1, 2 or 3 starts one.
    if (engine().random().range(kEventDrawLow, kEventDrawHigh) <= kEventDrawStart) {
        const hf::LocalTime newEnd = now.plusSeconds(kEventLengthSeconds);
        // All six parts are stored because half an hour can cross midnight: 23:45 ends at 00:15 on
        // the next day.
        iEventEnd_Year = newEnd.year;
        iEventEnd_Month = newEnd.month;
        iEventEnd_Day = newEnd.day;
        iEventEnd_hour = newEnd.hour;
        iEventEnd_min = newEnd.minute;
        iEventEnd_sec = newEnd.second;
        bIsEventTime = true;
        // Saved so that a restart within the half hour finds the event still running.
        SaveData();
    } else {
        // The old end time stays and nothing is saved, so the next check draws again.
        bIsEventTime = false;
    }
}

}  // namespace game
