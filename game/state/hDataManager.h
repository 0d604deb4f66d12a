#pragma once
// hDataManager: the one player-state store. Every component reads and writes its public fields
// directly. It lives on a scene object kept across scene changes, owns the save file
// ("/BasketBallDataSave.xml" in the data folder) and the cloud-save record, and judges the gift
// and double-coin clocks when it loads. Found or created by getInstance().

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace hf {
class Scene;
}
namespace pugi {
class xml_document;
}

namespace game {

class hDataManager : public hf::Component {
public:
    // Finds the store in the scene, or creates the object "hDataManager" carrying it.
    static hDataManager& getInstance(hf::Scene& scene);
    hDataManager();
    ~hDataManager() override;

    static std::string MakeCommaNum(int num);
    static std::string RemoveCommaNum(const std::string& commaNum);

    // Inside a frame the write is made once, at the frame's end, however often a frame asks for it;
    // outside a frame (start-up, tests) at once.
    void SaveData();
    void LoadData();
    // Host entry point: applies a cloud-save record (33 integers joined by "|").
    void NativeLoadData(const std::string& data);
    void SaveGiftRecvTime();

    // The record GooSavedGame composed last (composed only; nothing carries it).
    const std::string& lastCloudRecord() const { return lastCloudRecord_; }
    const std::string& savePath() const { return _fullPath; }
    // The save counter held in memory (the version the cloud-save record is compared with).
    int saveCount() const { return iSaveCount; }

    // Adds to a currency or counter without passing the 32-bit range. Every sum over a saved
    // field (from the file or the cloud record) goes through it.
    static int addClamped(int value, long long delta);
    // Writes a save a frame asked for, if any (the frame-end hook; also run when the store goes).
    void flushSave();
    // Save-file writes this run, and whether an unreadable file keeps the store from writing.
    int saveWrites() const { return saveWrites_; }
    bool saveBlocked() const { return saveBlocked_; }

    // The save file is refused past this size (kept aside as damaged) and read at most up to the
    // read cap; a text element holds at most kMaxSavedText bytes.
    static constexpr std::size_t kSaveSizeCap = 1u << 20;
    static constexpr std::size_t kSaveReadCap = 64u << 20;
    static constexpr std::size_t kMaxSavedText = 256;

    // --- Currencies, upgrades and unlocks (saved) ---
    int iCoin = 0;
    int iDiamond = 0;
    int iBallNumUP = 0;
    int iRimSizeUP = 0;
    int iBonusCoinUP = 0;
    int iOpenStage = 1;
    int iMaxCoin = 0;

    // --- Records (saved) ---
    int iStageOneMaxScore = 0;
    int iStageTwoMaxScore = 0;
    int iStageThreeMaxScore = 0;
    int iStageFourMaxScore = 0;
    int iStageFiveMaxScore = 0;
    int iStageSixMaxScore = 0;
    int iToTalCleanShot = 0;
    int iMultiPlayWinCount = 0;
    int iMultiTotalCount = 0;

    // --- Calendar stamps and clocks ---
    int iEveryDay = 0;
    int iRecentYear = 0, iRecentMonth = 0, iRecentDay = 0;
    int iGiftRecv_Year = 3000, iGiftRecv_Month = 1, iGiftRecv_Day = 1;
    int iGiftRecv_hour = 0, iGiftRecv_min = 0, iGiftRecv_sec = 0;
    bool bIsGiftTime = false;
    int iGiftTime_min = 0, iGiftTime_sec = 0;
    int iEventEnd_Year = 0, iEventEnd_Month = 0, iEventEnd_Day = 0;
    int iEventEnd_hour = 0, iEventEnd_min = 0, iEventEnd_sec = 0;
    bool bIsEventTime = false;

    // --- Preferences, identity and host-supplied facts ---
    bool bIsSound = true;
    bool bIsAgree = false;
    std::string uuid;
    int iReviewCount = 0;
    int iLanguageCode = 9;
    std::string sNation;
    std::string versionName = "1.0.0";
    bool bIsGoogleSign = false;
    std::vector<std::string> sInappList;
    std::string sInappNote;  // the host's word on its store ("sandbox: no money is taken"); not saved
    int iUUIDRewardDiaNum = 0;
    bool bIsCross = false;

    // --- Current challenge game ---
    int iStageKind = 0;
    int iStageLevel = 0;
    float fLeftTime = 0;
    int iPurposeScore = 0;
    float fRimSpeed = 0.4f;
    int iGoalCount = 0;
    int iSaveScore = 0;
    bool bHighScoreNew = false;
    bool bTimeCountStart = false;
    bool bIsPopup = false;
    int diaContinueCount = 0;
    int continueCost = 100;
    float continueTime = 1.0f;
    int iDestroyBallNum = 0, iDestroyBallNum2 = 0, iDestroyBallNum3 = 0;

    // --- Versus match and opponent ---
    bool bIsAI = false;
    int iEnemyScore = 0;
    std::string sOppName, sOppNation, sMyName;
    std::vector<std::uint8_t> btOppIcon, btMyIcon;
    bool bOppIconLoad = false, bMyIconLoad = false;
    bool bMultiIsFirst = true, bIsOppNationRecv = false;
    int iOppBallUp = 0, iOppRimUp = 0, iOppBonusUp = 0, iOppMultiWinRate = 0;
    bool bSendReMatch = false, bRecvReMatch = false;
    bool bMultiReStart = false;

    // --- Counters and flags of the running launch ---
    int iMainMenuTapCount = 0;
    bool bIsFirstStart = false;
    bool isFirstUse = false;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    struct SaveField;  // one element of the save file and the field it holds
    static const std::vector<SaveField>& saveFields();

    void GooSavedGame();
    void DoubleEventTimeCompare();

    void applyCreationValues();
    void applyFirstUseValues();
    // Reads the elements of an existing save file; returns false when the file was damaged (the
    // store then holds every valid element and first-use values for the rest).
    bool readSaveFile(std::string_view text);
    void judgeGiftReadiness();
    void writeSaveNow();
    void keepDamagedCopy();

    std::string _fullPath;
    bool isLoad = false;
    int iSaveCount = 1;
    std::string lastCloudRecord_;
    // The save file as last read or written; updated in memory by each save, never re-read.
    std::unique_ptr<pugi::xml_document> saveDoc_;
    bool savePending_ = false;
    bool saveBlocked_ = false;
    int saveWrites_ = 0;
    int frameEndHook_ = 0;

    friend class hDataManagerTestAccess;
};

}  // namespace game
