#pragma once
// hNetworkMessage: the host bridge, one for the whole run on a persistent scene object. Composes
// every outbound host message (handed to its HostLink), carries most inbound entry points and owns
// the entry-point registry and the table of screen methods those entry points act on.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/host/ComponentMethods.h"
#include "game/host/EntryPoints.h"
#include "game/host/HostLink.h"

namespace hf {
class Scene;
}

namespace game {

class hDataManager;

class hNetworkMessage : public hf::Component {
public:
    // Screen methods the bridge calls by class and method name; each screen class adds its own to
    // screenMethods(). MultiWaitingPanel.activeChange gets the text "true" or "false".
    static constexpr const char* kWaitingPanel = "MultiWaitingPanel";
    static constexpr const char* kActiveChange = "activeChange";
    static constexpr const char* kMatchingOpp = "matchingOpp";
    static constexpr const char* kStartMultiPlay = "StartMultiPlay";
    static constexpr const char* kButtonImgChange = "buttomImgChange";
    static constexpr const char* kButtonImageSet = "ButtonImageSet";
    static constexpr const char* kStageSelectManager = "StageSelectManager";
    static constexpr const char* kShowRewardPanel = "ShowRewardPanel";  // shows rewardPanel
    static constexpr const char* kMultiManager = "MultiManager";
    static constexpr const char* kGetBettingMoney = "GetBettingMoney";
    static constexpr const char* kSetOppExit = "SetOppExit";  // sets _isOppExit
    // The host's agreed end of a human match, "mine|opponent's" final scores.
    static constexpr const char* kMultiEndAgreed = "MultiEndAgreed";
    // NativeMultiMsg 510 payload by which a host says it agrees the end of every human match.
    static constexpr const char* kAgreesEnd = "agree";
    static constexpr const char* kResultPanel = "ResultPanel_m";
    static constexpr const char* kSetRetryFindBt = "SetRetryFindBt";
    static constexpr const char* kEnemyScoreView = "EnemyScoreView_m";
    static constexpr const char* kStartAI = "StartAI";
    static constexpr const char* kReTryBt = "ReTryBt_m";
    static constexpr const char* kSetRecvRematch = "SetRecvRematch";  // sets RecvRematch
    // The main menu's answer to a match that cannot be paid for: the search ends, the
    // go-to-shop popup opens.
    static constexpr const char* kMultiNotPaid = "MultiNotPaid";
    // The main menu's panels for the host's board and name entry.
    static constexpr const char* kBoardViewShow = "BoardViewShow";
    static constexpr const char* kNameEntryShow = "NameEntryShow";

    explicit hNetworkMessage(std::shared_ptr<HostLink> link = nullptr);

    // The recorded bridge; else one found in the scene; else a new object "hNetworkMessage".
    static hNetworkMessage& getInstance(hf::Scene& scene);
    // As getInstance, but a bridge created here sends its creation message through `link`
    // already; an existing bridge just takes the link. For the program's --log-host.
    static hNetworkMessage& Install(hf::Scene& scene, std::shared_ptr<HostLink> link);
    // Does nothing; calling it through getInstance makes sure the bridge exists.
    void CreateObject() {}

    void setHostLink(std::shared_ptr<HostLink> link);
    HostLink& hostLink() const { return *link_; }

    EntryPoints& entryPoints() { return entryPoints_; }
    ComponentMethods& screenMethods() { return screens_; }

    // Outbound messages: "kind|num1|num2" and "kind|text|99" (an absent text adds nothing).
    void JniMessage(int msgKind, int num1);
    void JniMessage(int msgKind, int num1, int num2);
    void JniMessageStr(int msgKind, const std::optional<std::string>& str1);
    static std::string ComposeNumeric(int msgKind, int num1, int num2);
    static std::string ComposeText(int msgKind, const std::optional<std::string>& str1);

    // --- Inbound entry points ---
    void NativeMultiMsg(const std::string& data);
    void NativeOppUpgrade(const std::string& data);
    void OppName(const std::string& data);
    void OppNation(const std::string& data);
    void OppIcon(const std::string& data);
    void MyIcon(const std::string& data);
    void PlayerName(const std::string& data);
    void NativeMatchingFail(const std::string& data);
    void NativeOppExit(const std::string& data);
    void RecvMultiRematch(const std::string& data);
    void GoogleSignResult(const std::string& data);
    void NativeRewardResult(const std::string& data);
    void RecvInappList(const std::optional<std::string>& data);
    void RecvInappPurchase(const std::string& data);
    void RewardAdOnRewarded();
    void NativeNationAndLanguage(const std::string& data);
    void GetNationFromIOS(const std::string& data);
    void GetLanguageFromIOS(const std::string& data);
    void RewardAdLoaded() { rewardAdLoaded_ = true; }
    void GetUUID() {}
    void RewardCheck() {}
    void RecvUUIDfromIOS(const std::string&) {}
    void SendFilePath(const std::string&) {}
    void SavedGameSave_IOS(const std::string&) {}
    // The host's visible answers to the player's requests: a notice line on the screen shown
    // now; a board ("TITLE|line|...") on the main menu; the name entry of the sign-in button
    // (text: the current name); and its word on the store, shown in the shop.
    void NativeNotice(const std::string& data);
    void NativeBoardView(const std::string& data);
    void NativeNameEntry(const std::string& data);
    void RecvInappNote(const std::string& data);

    // Names for the computer opponent, indexes 0 to 59.
    const std::array<std::string, 60> AIName;
    bool rewardAdLoaded() const { return rewardAdLoaded_; }

    // Stake of a versus match by stage kind (0 for a kind outside 1 to 6).
    static int MultiStake(int stageKind);

    // The stake of the coming match (iStageKind), taken from iCoin at most once per match: false
    // (and nothing taken) while the last stake is still held by an unsettled match or when iCoin
    // cannot pay it. Settling releases it.
    bool TakeMultiStake();
    // Ends the held stake when its match is settled; false when none was held.
    bool ReleaseMultiStake();
    bool multiStakeHeld() const { return multiStakeHeld_; }
    // Whether the host has said (NativeMultiMsg 510|agree) that it agrees the end of human
    // matches: their result then waits for its word on the final scores.
    bool hostAgreesMultiEnd() const { return hostAgreesMultiEnd_; }

protected:
    void awake() override;

private:
    void registerEntryPoints();
    hDataManager& store();
    // Calls a screen method on the live screen; false (logged at debug level) when absent.
    bool callScreen(const char* className, const char* method, const std::optional<std::string>& text = {});
    void drawOppUpgrades(hDataManager& store);

    std::shared_ptr<HostLink> link_;
    EntryPoints entryPoints_;
    ComponentMethods screens_;
    bool rewardAdLoaded_ = false;
    bool multiStakeHeld_ = false;
    bool hostAgreesMultiEnd_ = false;
};

}  // namespace game
