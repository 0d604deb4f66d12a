/*
 * Assembles the versus match screen and prepares, without building them, the courts it can be
 * played on. MultiScene::build creates the canvas and a MultiManager, stores one court-making
 * function per stage kind in the manager, then adds the scoreboard, the time-out banner and the
 * result panel. The UI helpers create nodes and pass references to them to the components that
 * update them during a match. The manager has to exist before the banner and the result panel,
 * because both keep a reference to it. A court function, when called, builds the court, adds the
 * versus parts and starts the camera rig away from its end point.
 */
#include "game/scenes/MultiScene.h"

#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/courts/CourtBuilder.h"
#include "game/play/BallScript.h"
#include "game/play/ScoreView.h"
#include "game/play/StartCameraMove.h"
#include "game/play/TimeView.h"
#include "game/scenes/PlayScreenLayout.h"
#include "game/scenes/UiLayout.h"
#include "game/state/hDataManager.h"
#include "game/versus/EnemyScoreView_m.h"
#include "game/versus/MultiManager.h"
#include "game/versus/MyIcon.h"
#include "game/versus/OppBallDrop.h"
#include "game/versus/OppIcon.h"
#include "game/versus/OppRimTexture.h"
#include "game/versus/ReTryBt_m.h"
#include "game/versus/ResultPanel_m.h"
#include "game/versus/RimMove_m.h"
#include "game/versus/ScoreBoard_m.h"
#include "game/versus/StartBlockPad_m.h"
#include "game/versus/TimeOutImg_m.h"
#include "game/versus/VersusTable.h"
#include "game/versus/myNationFlag.h"

namespace game {

namespace {

using hf::GameObject;
using hf::Vec2;
using hf::Vec3;

constexpr const char* kPanel = "UI/kit/panel";
constexpr const char* kPanelDark = "UI/kit/panel_dark";
constexpr const char* kDim = "UI/kit/dim";
constexpr const char* kGreen = "UI/kit/button_green";
constexpr const char* kBlue = "UI/kit/button_blue";
constexpr const char* kRed = "UI/kit/button_red";
// Texts on the light result panel.
constexpr hf::Color kInk{0.13f, 0.18f, 0.42f, 1}, kRateInk{0.85f, 0.45f, 0.05f, 1};
constexpr const char* kScoreboardSound = "Audio/cheer";
constexpr const char* kClickSound = "Audio/1";
constexpr const char* kBoardPicture = "UI/7_multi/scoreboard_multi_bg";
// Both centre pictures of the scoreboard start with this same sprite.
constexpr const char* kVersusPicture = "UI/7_multi/scoreboard_info_multi";
constexpr int kLabelFontSize = 38;  // the result buttons' labels

// The opening flight lasts two seconds: the rig starts this far ahead and above its end
// (0, 0.1, 0) and sidesteps right then back; the camera starts pitched down by the flight's turn.
constexpr float kFlightSeconds = 2.0f;
// Height at which the rig arrives. It is added to the whole descent when the start position is
// worked out, so changing it shifts both ends of the flight equally.
constexpr float kRigEndY = 0.1f;

// A versus ball is held a unit further from the hoop than a challenge ball, so the same flick
// needs a little more power to carry to the rim.
constexpr float kVersusShootBasePower = 26.5f;

// The opponent's hoop: beside the court, further back, for show only (no colliders).
constexpr Vec3 kOppHoop{4.1f, 0.9f, 3.3f};
// The scale sits on the root object, so ring, net, board, pole and ball shrink together and can
// keep the full-size CourtBuilder measures. The pole's height of 5.0, for example, comes out as
// 3.5.
constexpr float kOppHoopScale = 0.7f;

// --- 3D ---

hf::MeshRenderer& mesh(GameObject& o, hf::MeshShape shape) {
    // Only the shape is chosen here; the caller has to fill in the dimensions that shape uses,
    // such as radius and radius2 for a torus or size for a box.
    auto& m = o.addComponent<hf::MeshRenderer>();
    m.mesh.shape = shape;
    return m;
}

// The opponent's hoop: ring, net and backboard; OppRimTexture gives the ring its look.
void buildOpponentHoop(hf::Scene& scene, int stageKind) {
    // Everything below is parented under this object, directly or through the ring, so positions
    // are relative to the hoop and moving kOppHoop moves the whole set.
    GameObject& hoop = scene.createObject("OppGoal");
    hoop.transform().setPosition(kOppHoop);
    hoop.transform().setLocalScale({kOppHoopScale, kOppHoopScale, kOppHoopScale});
    GameObject& ring = scene.createObject("OppRim", &hoop);
    ring.transform().setLocalEulerAngles({-90, 0, 0});
    // The mesh turns 90 degrees back against its parent's -90, so the torus and the net under it
    // keep the hoop's own orientation while the OppRim object carrying OppRimTexture stays tilted.
    GameObject& ringMesh = scene.createObject("OppRingMesh", &ring);
    ringMesh.transform().setLocalEulerAngles({90, 0, 0});
    auto& torus = mesh(ringMesh, hf::MeshShape::Torus);
    torus.mesh.radius = CourtBuilder::kRingRadius;
    torus.mesh.radius2 = CourtBuilder::kRingTube;
    torus.material.texture = "170923/ring0";
    torus.material.color = {0.2f, 0.55f, 1.0f, 1};  // the opponent's rim in blue
    GameObject& net = scene.createObject("OppNet", &ringMesh);
    auto& cone = mesh(net, hf::MeshShape::Cone);
    cone.mesh.radius = CourtBuilder::kNetTop;
    cone.mesh.radius2 = CourtBuilder::kNetBottom;
    cone.mesh.height = CourtBuilder::kNetHeight;
    cone.material.texture = "170923/ring0";
    cone.material.doubleSided = true;
    GameObject& board = scene.createObject("OppBackBoard", &hoop);
    board.transform().setLocalPosition({0, CourtBuilder::kBoardCentreY, CourtBuilder::kBoardZ});
    auto& boardMesh = mesh(board, hf::MeshShape::Box);
    boardMesh.mesh.size = CourtBuilder::kBoardSize;
    // Board pictures are picked for kinds 1 to 6, and any other kind falls back to 5: kind 3 gives
    // "Courts/board3", kind 7 gives "Courts/board5". The ball texture below follows the same rule,
    // so the two need to change together.
    boardMesh.material.texture = "Courts/board" + std::to_string(stageKind >= 1 && stageKind <= 6 ? stageKind : 5);
    GameObject& pole = scene.createObject("OppPole", &hoop);
    pole.transform().setLocalPosition({0, -2.5f, CourtBuilder::kBoardZ + 0.5f});
    auto& poleMesh = mesh(pole, hf::MeshShape::Cylinder);
    poleMesh.mesh.radius = 0.15f;
    poleMesh.mesh.height = 5.0f;
    ring.addComponent<OppRimTexture>();
    // The ball that drops through this hoop on each of the opponent's baskets.
    GameObject& ball = scene.createObject("OppBall", &hoop);
    auto& ballMesh = mesh(ball, hf::MeshShape::Sphere);
    ballMesh.mesh.radius = CourtBuilder::kBallRadius;
    ballMesh.material.texture = "170923/ball" + std::to_string(stageKind >= 1 && stageKind <= 6 ? stageKind : 5);
    hoop.addComponent<OppBallDrop>().ball = &ball;
}

// The court of a stage kind in its versus form: the same court and goal counter as stage play,
// the sliding rim, the start pad, the opponent's hoop and the camera flight.
MultiManager::CourtTemplate courtTemplate(int stageKind) {
    // The kind is captured by value because the function is called after courtTemplate has
    // returned. Nothing is created in the scene until then.
    return [stageKind](hf::Scene& scene) {
        Court court = CourtBuilder::build(scene, stageKind, false);
        // Replaces the shoot power that CourtBuilder left on each ball; a ball without a
        // BallScript is skipped.
        for (GameObject* ball : court.balls)
            if (auto* script = ball->getComponent<BallScript>()) script->ShootBasePower = kVersusShootBasePower;
        // The sliding rim works on the court's existing objects, so it is given the rim centre and
        // the ring that CourtBuilder returned.
        auto& rim = court.goal->addComponent<RimMove_m>();
        rim._rimCenter = court.rimCenter;
        rim.Ring = court.ring;
        // The pad sits on the court's gate. The board it controls is looked up by the child name
        // "GatePanel", so that name has to stay the same as in CourtBuilder.
        auto& pad = court.gate->addComponent<StartBlockPad_m>();
        // The pad's board blocks the balls until the clock starts; then it goes.
        pad.OppStage = court.gate->findChild("GatePanel");
        buildOpponentHoop(scene, stageKind);

        GameObject& rig = scene.createObject("CameraRig");
        // Worked backwards from the arrival point: speed times duration is added to the end
        // position. If kDownSpeed were 1.5, the rig would start at y = 0.1 + 1.5 * 2 = 3.1 and
        // come down to 0.1. Changing a speed or kFlightSeconds therefore moves the start, not the
        // end.
        const Vec3 start{0, kRigEndY + StartCameraMove::kDownSpeed * kFlightSeconds,
                         StartCameraMove::kBackSpeed * kFlightSeconds};
        rig.transform().setPosition(start);
        // The camera's angles are read before it gets its new parent and written back afterwards
        // with only the pitch changed. The pitch is offset by the full turn of the flight, so
        // turning at kPitchSpeed for kFlightSeconds brings it back to the court's own angle.
        hf::Vec3 angles = court.camera->transform().localEulerAngles();
        court.camera->setParent(&rig, false);
        court.camera->transform().setLocalEulerAngles(
            {angles.x - StartCameraMove::kPitchSpeed * kFlightSeconds, angles.y, angles.z});
        auto& flight = rig.addComponent<StartCameraMove>();
        flight._camera = court.camera;
        // The callback runs later, so it holds a Ref and checks it: if the pad is gone by the time
        // the rig arrives, nothing happens. Otherwise the pad is released whatever the sound
        // setting is; only the start sound depends on bIsSound and on StartSound being set.
        hf::Ref<StartBlockPad_m> padRef(&pad);
        flight.onArrive = [padRef] {
            StartBlockPad_m* p = padRef.get();
            if (!p) return;
            p->bIsMove = true;
            if (hDataManager::getInstance(p->scene()).bIsSound && p->StartSound) p->StartSound->play();
        };
    };
}

// --- UI ---

// The play screens' builders, with the match screens' centred pictures on top.
class Layout : public PlayScreenLayout {
public:
    explicit Layout(hf::Scene& scene) : PlayScreenLayout(scene, kLabelFontSize) {}
    // Positions are offsets from the parent's centre. Raycasts are turned off so that a decorative
    // picture can't take a press meant for a button.
    hf::Image& picture(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& sprite) {
        auto& img = image(node(parent, name, {0.5f, 0.5f}, pos, size), sprite);
        img.raycastTarget = false;
        return img;
    }
};

// Fills the ScoreBoard_m references while creating the nodes. The columns are 220 wide at -235, 0
// and 235, which leaves a gap of 15 between neighbours and 5 at each edge of the 700-wide board; a
// wider column would overlap.
void buildScoreBoard(Layout& ui, GameObject& canvas) {
    GameObject& board = ui.node(canvas, "ScoreBoard", {0.5f, 1}, {0, -140}, {700, 250});
    board.addComponent<hf::Image>().setSprite(kBoardPicture);
    board.addComponent<hf::AudioSource>().clip = hf::AudioClip(kScoreboardSound);
    auto& sb = board.addComponent<ScoreBoard_m>();

    // The player's side on the left, the opponent's on the right, the clock and centre picture
    // between them.
    GameObject& me = ui.node(board, "MySide", {0.5f, 0.5f}, {-235, 0}, {220, 230});
    auto& myIcon = ui.picture(me, "MyIcon", {-62, 58}, {72, 72}, "UI/etc/GoogleIcon/multi_matching_profile1");
    myIcon.gameObject().addComponent<MyIcon>();
    ui.picture(me, "MyNationFlag", {40, 58}, {72, 48}, VersusTable::kNeutralFlag)
        .gameObject()
        .addComponent<myNationFlag>();
    sb.myName = &ui.text(me, "MyName", {0, 2}, {220, 36}, 26, "");
    sb.myWinRate = &ui.text(me, "MyWinRate", {0, -28}, {220, 30}, 22, "", {1, 0.9f, 0.5f, 1});
    hf::Text& myScore = ui.text(me, "MyScore", {0, -76}, {200, 64}, 56, "000");
    // The score components sit on the text objects themselves, and the scoreboard keeps a
    // reference to the player's ScoreView.
    sb.scoreView = &myScore.gameObject().addComponent<ScoreView>();

    GameObject& opp = ui.node(board, "OppSide", {0.5f, 0.5f}, {235, 0}, {220, 230});
    sb.oppNation = &ui.picture(opp, "OppNation", {-58, 58}, {72, 48}, VersusTable::kNeutralFlag);
    // The three upgrade icons start with the pictures for value 0, so they show something valid
    // before the opponent's data is applied.
    sb.oppBallUpIcon = &ui.picture(opp, "OppBallUpIcon", {0, 58}, {38, 38}, VersusTable::BallUpPicture(0));
    sb.oppSizeUpIcon = &ui.picture(opp, "OppSizeUpIcon", {40, 58}, {38, 38}, VersusTable::SizeUpPicture(0));
    sb.oppBonusUpIcon = &ui.picture(opp, "OppBonusUpIcon", {80, 58}, {38, 38}, VersusTable::BonusUpPicture(0));
    sb.oppNameText = &ui.text(opp, "OppName", {0, 2}, {220, 36}, 26, "");
    sb.oppWinRate = &ui.text(opp, "OppWinRate", {0, -28}, {220, 30}, 22, "", {1, 0.9f, 0.5f, 1});
    // The goal counter knows a versus match by this object's name.
    hf::Text& oppScore = ui.text(opp, "EnemyScoreView_m", {0, -76}, {200, 64}, 56, "000");
    // This view is given its text explicitly. The object's name matters as much as the component,
    // so renaming it would break how the goal counter recognises the match.
    oppScore.gameObject().addComponent<EnemyScoreView_m>().text = &oppScore;

    GameObject& centre = ui.node(board, "Center", {0.5f, 0.5f}, {0, 10}, {220, 230});
    sb._CenterBasicImg = &ui.picture(centre, "CenterBasicImg", {0, 50}, {200, 60}, kVersusPicture);
    // Lies exactly over CenterBasicImg with the same size, so it starts inactive and the basic
    // picture is the one seen first.
    hf::Image& point = ui.picture(centre, "CenterPointImg", {0, 50}, {200, 60}, kVersusPicture);
    point.gameObject().setActive(false);
    sb._CenterPointImg = &point;
    ui.text(centre, "TimeLabel", {0, -8}, {200, 34}, 24, "TIME");
    ui.text(centre, "TimeText", {0, -62}, {200, 76}, 62).gameObject().addComponent<TimeView>();
}

// One player's column on the result screen.
struct ResultSide {
    // Plain pointers to objects created in the scene. They serve only to carry the column from
    // resultSide to buildResult, which copies them into the result component.
    GameObject* side;
    hf::Image* flag;
    hf::Text *name, *score, *winRate;
    hf::Image* outcome;
};
// Both columns share this layout and differ only in name and x. Offsets are relative to the
// column, whose centre is 150 above the box's: the score at -70 lies at 80 in the box.
ResultSide resultSide(Layout& ui, GameObject& box, const std::string& name, float x) {
    GameObject& side = ui.node(box, name, {0.5f, 0.5f}, {x, 150}, {290, 480});
    ResultSide r{};
    r.side = &side;
    r.outcome = &ui.picture(side, "ScoreWin", {0, 150}, {240, 100}, VersusTable::kScorePicture);
    r.flag = &ui.picture(side, "Flag", {0, 60}, {96, 64}, VersusTable::kNeutralFlag);
    r.name = &ui.text(side, "Name", {0, 0}, {290, 44}, 32, "", kInk);
    r.score = &ui.text(side, "Score", {0, -70}, {260, 90}, 80, "", kInk);
    r.winRate = &ui.text(side, "WinRate", {0, -140}, {260, 40}, 28, "", kRateInk);
    return r;
}

void buildResult(Layout& ui, GameObject& canvas, MultiManager& manager) {
    // The three button handlers are bound through this Ref rather than to the bare manager
    // reference.
    const hf::Ref<MultiManager> m(&manager);
    GameObject& panel = ui.fill(canvas, "ResultPanel_m");
    panel.addComponent<hf::Image>().setSprite(kDim);
    GameObject& box = ui.node(panel, "Box", {0.5f, 0.5f}, {0, 0}, {680, 1000});
    box.addComponent<hf::Image>().setSprite(kPanel);
    ui.text(box, "Title", {0, 430}, {600, 80}, 56, "RESULT", {0.15f, 0.2f, 0.45f, 1});
    ui.text(box, "Versus", {0, 170}, {100, 80}, 54, "VS", {0.9f, 0.35f, 0.1f, 1});
    ResultSide mine = resultSide(ui, box, "MySide", -170);
    ResultSide theirs = resultSide(ui, box, "OppSide", 170);
    // The player's flag gets its own component, while the opponent's flag is passed to
    // ResultPanel_m as a reference below.
    mine.flag->gameObject().addComponent<myNationFlag>();
    // The opponent's picture holder stays hidden on the result screen.
    ui.picture(*theirs.side, "OppIcon", {0, 60}, {64, 64}, "").gameObject().addComponent<OppIcon>();
    auto& result = panel.addComponent<ResultPanel_m>();
    result.myName = mine.name;
    result.myScore = mine.score;
    result.myWinRate = mine.winRate;
    result.myScoreWin = mine.outcome;
    result.oppNationFlag = theirs.flag;
    result.oppName = theirs.name;
    result.oppScore = theirs.score;
    result.oppWinRate = theirs.winRate;
    result.oppScoreWin = theirs.outcome;
    // Parented to the box, not to the opponent's column, so its position uses box coordinates. At
    // y = -50 it comes just below the win rate, which lies at 150 - 140 = 10, and above the coin
    // strip at -150.
    GameObject& icons = ui.node(box, "OppUpIcons", {0.5f, 0.5f}, {170, -50}, {200, 60});
    result.oppBallUpIcon = &ui.picture(icons, "OppBallUpIcon", {-60, 0}, {54, 54}, VersusTable::BallUpPicture(0));
    result.oppSizeUpIcon = &ui.picture(icons, "OppSizeUpIcon", {0, 0}, {54, 54}, VersusTable::SizeUpPicture(0));
    result.oppBonusUpIcon = &ui.picture(icons, "OppBonusUpIcon", {60, 0}, {54, 54}, VersusTable::BonusUpPicture(0));

    GameObject& coins = ui.node(box, "Coins", {0.5f, 0.5f}, {0, -150}, {600, 90});
    coins.addComponent<hf::Image>().setSprite(kPanelDark);
    ui.picture(coins, "CoinIcon", {-200, 0}, {60, 60}, "UI/kit/icon_coin");
    result.GetCoinText = &ui.text(coins, "GetCoinText", {-20, 0}, {260, 70}, 48, "0");
    result.getBonusText = &ui.text(coins, "getBonusText", {190, 0}, {200, 60}, 38, "+0", {0.5f, 1, 0.5f, 1});

    ui.button(box, "ExitBt", {-160, -380}, {280, 110}, kRed, "EXIT", UiLayout::onClick(m, &MultiManager::ResultExitBt));
    GameObject& retry = ui.button(box, "RetryBt", {160, -380}, {280, 110}, kGreen, "REMATCH",
                                  UiLayout::onClick(m, &MultiManager::ResultRetryBt));
    retry.addComponent<ReTryBt_m>();
    // NEW MATCH has the same position and size as REMATCH, so they cover each other whenever both
    // are active. The result component receives both objects and neither is hidden here.
    GameObject& find = ui.button(box, "FindBt", {160, -380}, {280, 110}, kBlue, "NEW MATCH",
                                 UiLayout::onClick(m, &MultiManager::ResultFindBt));
    result.RetryBt = &retry;
    result.FindBt = &find;
    panel.setActive(false);
    // This field shares its name with the component type but holds the panel's object, which
    // starts hidden and has to be activated to show the results.
    manager.ResultPanel_m = &panel;
}

}  // namespace

void MultiScene::build(hf::Scene& scene) {
    Layout ui(scene);
    GameObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<hf::Canvas>();

    GameObject& managerObject = scene.createObject("MultiManager");
    auto& manager = managerObject.addComponent<MultiManager>();
    // Kinds count from 1 and the stages array from 0, so kind 1 goes to stages[0]. The array needs
    // room for at least kCourtKinds entries.
    for (int kind = 1; kind <= MultiManager::kCourtKinds; ++kind)
        manager.stages[static_cast<std::size_t>(kind - 1)] = courtTemplate(kind);
    GameObject& click = scene.createObject("buttonSound");
    click.addComponent<hf::AudioSource>().clip = hf::AudioClip(kClickSound);
    // The manager gets the object, not its AudioSource, so the source has to be fetched from it to
    // play the click.
    manager.buttonSound = &click;

    buildScoreBoard(ui, canvas);
    ui.basketFeedback(canvas);

    GameObject& timeOut = ui.fill(canvas, "TimeOutPanel");
    hf::Image& banner = ui.picture(timeOut, "TimeOutImg", {0, 120}, {620, 240}, TimeOutImg_m::kPicture1);
    auto& flashes = banner.gameObject().addComponent<TimeOutImg_m>();
    flashes.multiManager = &manager;
    // The whole panel is hidden rather than the banner, so activating _TimeOutPanel alone brings
    // the picture and its TimeOutImg_m back together.
    timeOut.setActive(false);
    manager._TimeOutPanel = &timeOut;
    manager._TimeOutImg = &flashes;

    buildResult(ui, canvas, manager);
    ui.noticeBanner(canvas, 320);
}

}  // namespace game
