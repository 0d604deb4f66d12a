/*
 * Steps the rim each frame through one of six movement patterns. update raises _nextActionReady
 * once the score reaches the current action's share of the target, then RunPattern hands the frame
 * to one pattern, whose _actionType climbs from 0 to at most 3. A pattern takes the flag and
 * clears it where two movements meet, such as the centre or a sweep edge, so that the next
 * movement can carry on from there. _moveDirection, _randomKind and _moveCount are shared between
 * patterns, and what their values mean changes with the pattern and the action.
 */
#include "game/play/RimScript.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/GoalInCheck.h"
#include "game/state/hDataManager.h"

namespace game {

namespace {

// Readiness thresholds: fractions of the target score for the next action after 0, 1 and 2.
constexpr float kReadyFraction[] = {0.4f, 0.6f, 0.8f};

constexpr float kSweep = 2.0f;   // horizontal speed
constexpr float kEdgeX = 1.2f;   // sweep edges about C
constexpr float kSnapX = 0.01f;  // centre snap window
// One unit a second before fRimSpeed is applied, half the pace of the side sweep.
constexpr float kSwingSpeed = 2.0f * 0.5f;
constexpr float kEdgeY = 0.6f;  // vertical swing edges
constexpr float kSnapY = 0.005f;
constexpr float kFrameSpeed = 2.0f * 0.917f;  // pattern 3 frame
// Height of the frame's top run above C; the legs go from C's height up to it.
constexpr float kFrameTop = 1.0f;
constexpr float kDiagX = 2.0f, kDiagY = 1.5f;  // pattern 4 diagonals
constexpr float kEllipseX = 1.2f;              // pattern 5 half width (half height 1)
constexpr float kEllipseRate = 1.5f;           // angle = 1.5 t
constexpr float kAngleStep = 0.004f;           // t per frame, divided by fRimSpeed
// A crossing counts as left or right only when it lies further than this from the ellipse's
// middle.
constexpr float kCrossSide = 0.5f;
constexpr float kSquare = 1.2f;  // pattern 6 square half size

// Rim size by upgrade level: ring texture and the growth of local scale x and y.
struct RimSize {
    const char* texture;
    float grow;
};
constexpr RimSize kRimSizes[] = {
    {"170923/ring0", 0.0f}, {"170923/ring1", 0.022f}, {"170923/ring2", 0.044f}, {"170923/ring3", 0.11f}};

}  // namespace

void RimScript::start() {
    _score = scene().findObjectOfType<GoalInCheck>(true);
    // The delay is still waiting when _moveStart is cleared below, so clearing it does not undo
    // the sequence's result.
    startSequence(StartDelay());
    if (_rimCenter) saveCenter = _rimCenter->transform().position();
    _moveStart = false;
    _moveCount = 0;
    _actionType = 0;
    _randomKind = 0;
    _nextActionReady = false;
    _clockDirection = false;
    _moveDirection = 1;
    _saveYisPlus = 0;
    hDataManager& store = hDataManager::getInstance(scene());
    int kind = store.iStageKind;
    // Kind 0 plays pattern 6 and kinds 1 to 6 play the pattern of their number; other values reach
    // RunPattern's default and leave the rim still.
    _moveKind = kind == 0 ? eMoveKind_6 : static_cast<eMoveKind>(kind);
    ApplyRimSize(store.iRimSizeUP);
}

// Runs beside update: until it sets _moveStart, update goes on checking the score but returns
// before it moves the rim.
hf::Sequence RimScript::StartDelay() {
    co_await hf::waitSeconds(kStartDelay);
    _moveStart = true;
}

// Adds the level's growth to the ring's present scale, so a second call would add to the first.
// From a scale of 1, level 3 gives 1.11 in x and y. Levels outside 0 to 3 change nothing, while
// level 0 adds no size but still sets its texture.
void RimScript::ApplyRimSize(int level) {
    if (level < 0 || level > 3) return;
    const RimSize& size = kRimSizes[level];
    if (Ring) {
        hf::Vec3 s = Ring->transform().localScale();
        Ring->transform().setLocalScale({s.x + size.grow, s.y + size.grow, s.z});
        std::vector<hf::MeshRenderer*> meshes;
        Ring->getComponentsInChildren<hf::MeshRenderer>(meshes, true);
        for (auto* m : meshes) m->material.texture = size.texture;
    }
    if (NetObject)
        if (auto* net = NetObject->getComponent<hf::MeshRenderer>()) net->material.texture = size.texture;
}

void RimScript::update() {
    hDataManager& store = hDataManager::getInstance(scene());
    // Time-out returns before the score check too, so no action becomes ready until fLeftTime is
    // above 0 again.
    if (store.fLeftTime <= 0) return;
    int S = _score ? _score->Score : 0;
    int T = store.iPurposeScore;
    // The share is cut to a whole number: a target of 7 needs 2, 4 and 5 points for actions 0, 1
    // and 2. Only the current action's share is tested, so even a high score moves the pattern on
    // one action at a time.
    for (int action = 0; action < 3; ++action)
        if (_actionType == action && S >= static_cast<int>(static_cast<float>(T) * kReadyFraction[action]))
            _nextActionReady = true;
    if (!_moveStart) return;
    if (_rimCenter) saveCenter = _rimCenter->transform().position();
    // Move reads both values and EllipseLap reads speed_, so they are refreshed before the pattern
    // runs.
    dt_ = engine().time().deltaTime;
    speed_ = store.fRimSpeed;
    RunPattern();
}

void RimScript::RunPattern() {
    switch (_moveKind) {
        case eMoveKind_1: Pattern1(); break;
        case eMoveKind_2: Pattern2(); break;
        case eMoveKind_3: Pattern3(); break;
        case eMoveKind_4: Pattern4(); break;
        case eMoveKind_5: Pattern5(); break;
        case eMoveKind_6: Pattern6(); break;
        default: break;
    }
}

// --- Building blocks ---

hf::Vec3 RimScript::P() const {
    return transform().position();
}
void RimScript::Place(hf::Vec3 p) {
    transform().setPosition(p);
}
// Takes speeds in units a second. With fRimSpeed 0.4, Sweep's 2 becomes 0.8 units a second, so
// centre to edge (1.2) takes 1.5 seconds.
void RimScript::Move(float a, float b) {
    Place(P() + hf::Vec3{a * speed_ * dt_, b * speed_ * dt_, 0});
}
// Callers rely on both ends being possible results: Draw(0, 1) stands for a choice between two
// directions.
int RimScript::Draw(int lo, int hi) {
    return engine().random().range(lo, hi);
}

// Pattern 5's choices for a rim at the left edge: ellipses 0 and 1 start there and run 5 heads
// right from there. Other draws are thrown away, because 2, 3 and 4 belong to the right edge.
int RimScript::DrawLeftEllipseOrRun() {
    int d;
    do d = Draw(0, 5);
    while (d != 0 && d != 1 && d != 5);
    return d;
}

// Direction 0 goes right and any other value goes left. An edge sets the direction instead of
// toggling it, so a rim still past the edge on the next frame keeps heading inward.
void RimScript::Sweep() {
    Move(_moveDirection == 0 ? kSweep : -kSweep, 0);
    float px = P().x;
    if (px >= saveCenter.x + kEdgeX)
        _moveDirection = 1;
    else if (px <= saveCenter.x - kEdgeX)
        _moveDirection = 0;
}

// Tests only x but puts back the whole position, so small errors in height and depth are cleared
// on each centre pass as well. Returns true on a pass, which the patterns use as the place to
// change movement.
bool RimScript::CenterSnap(bool counting) {
    float px = P().x;
    if (px < saveCenter.x - kSnapX || px > saveCenter.x + kSnapX) return false;
    Place(saveCenter);
    if (counting) ++_moveCount;
    return true;
}

// The vertical twin of Sweep and CenterSnap in one: 0 goes up, other values go down, and a centre
// pass snaps the rim, adds to _moveCount and returns true.
bool RimScript::VerticalSwing() {
    Move(0, _moveDirection == 0 ? kSwingSpeed : -kSwingSpeed);
    float py = P().y;
    if (py >= saveCenter.y + kEdgeY)
        _moveDirection = 1;
    else if (py <= saveCenter.y - kEdgeY)
        _moveDirection = 0;
    py = P().y;
    if (py < saveCenter.y - kSnapY || py > saveCenter.y + kSnapY) return false;
    ++_moveCount;
    Place(saveCenter);
    return true;
}

// Leaves action 0, in which the rim rests, for action 1. The flag is cleared here so that action 1
// has to reach its own score share before the pattern moves on.
void RimScript::StartMove() {
    if (!_nextActionReady) return;
    _nextActionReady = false;
    _moveDirection = Draw(0, 1);
    _actionType = 1;
}

// --- Pattern 1: side to side ---

void RimScript::Pattern1() {
    if (_actionType == 0) {
        StartMove();
    } else if (_actionType == 1) {
        // Action 1 is the last one here; the flag may rise again at the next share, but this
        // pattern does not take it.
        Sweep();
        CenterSnap(false);
    }
}

// --- Pattern 2: side to side, up and down, then a mix ---

void RimScript::Pattern2() {
    switch (_actionType) {
        case 0: StartMove(); break;
        case 1:
            Sweep();
            // CenterSnap comes first in the condition because it must run on each frame, ready or
            // not. Waiting for it also means the vertical swing starts from the centre.
            if (CenterSnap(true) && _nextActionReady) {
                _nextActionReady = false;
                _moveDirection = Draw(0, 1);
                _actionType = 2;
            }
            break;
        case 2:
            if (VerticalSwing() && _nextActionReady) {
                _moveDirection = Draw(0, 1);
                _nextActionReady = false;
                // Picks what action 3 starts with: 1 for the vertical swing, 0 for the side sweep.
                _randomKind = Draw(0, 1);
                _actionType = 3;
            }
            break;
        case 3:
            if (_randomKind == 1) {
                VerticalSwing();
            } else if (_randomKind == 0) {
                Sweep();
                CenterSnap(true);
            }
            // Both kinds count centre passes, and three of them bring a new draw, which may repeat
            // the same kind. The count is not cleared on entry, so passes from actions 1 and 2 can
            // bring the first draw sooner.
            if (_moveCount >= 3) {
                _moveCount = 0;
                _moveDirection = Draw(0, 1);
                _randomKind = Draw(0, 1);
            }
            break;
        default: break;
    }
}

// --- Pattern 3: side to side, then a frame with legs ---

bool RimScript::FrameStep() {
    // Directions here are 0 right, 1 up, 2 left and 3 down, unlike Sweep's. The rim climbs one
    // leg, crosses the top and comes down the other, then goes back the same way. _clockDirection
    // true means right along the top. Example: up the right leg with it false, left at height 1,
    // down at x -1.2, and at the foot it turns true for the way back.
    int& d = _moveDirection;
    static constexpr float kDx[] = {1, 0, -1, 0};
    static constexpr float kDy[] = {0, 1, 0, -1};
    if (d >= 0 && d <= 3) Move(kDx[d] * kFrameSpeed, kDy[d] * kFrameSpeed);
    hf::Vec3 p = P();
    if (p.x >= saveCenter.x + kEdgeX) {
        if (d == 0) d = 3;
    } else if (p.x <= saveCenter.x - kEdgeX && d == 2) {
        d = 3;
    }
    if (p.y >= saveCenter.y + kFrameTop) {
        if (d == 1) d = _clockDirection ? 0 : 2;
        return false;
    }
    // Reaching a leg's foot ends one trip: the rim heads up again with the top run reversed, and
    // true tells Pattern3 that it may change movement here.
    if (p.y <= saveCenter.y && d == 3) {
        d = 1;
        _clockDirection = !_clockDirection;
        return true;
    }
    return false;
}

void RimScript::Pattern3() {
    switch (_actionType) {
        case 0: StartMove(); break;
        case 1:
            Sweep();
            if (CenterSnap(true) && _nextActionReady) {
                // FrameStep reads 1 as up, which would lift the rim from the centre, away from
                // both legs; only right (0) and left (2) are let through.
                do _moveDirection = Draw(0, 2);
                while (_moveDirection == 1);
                _nextActionReady = false;
                _actionType = 2;
            }
            break;
        case 2:
            // FrameStep must run on each frame, so it stands before the flag in the condition.
            if (FrameStep() && _nextActionReady) {
                _nextActionReady = false;
                _randomKind = Draw(0, 1);
                _actionType = 3;
            }
            break;
        case 3:
            if (_randomKind == 1) {
                if (FrameStep()) {
                    ++_moveCount;
                    if (_moveCount >= 3) {
                        _moveCount = 0;
                        _randomKind = Draw(0, 1);
                        // The rim is at a leg's foot, and _clockDirection already holds the way
                        // across, so the side run sets off that way: true gives 0, right.
                        if (_randomKind == 0) _moveDirection = _clockDirection ? 0 : 1;
                    }
                }
            } else if (_randomKind == 0) {
                // Moves like Sweep but counts the edges instead of centre passes, because a change
                // back to the frame has to happen at the foot of a leg.
                Move(_moveDirection == 0 ? kSweep : -kSweep, 0);
                float px = P().x;
                bool left = false;
                if (px >= saveCenter.x + kEdgeX) {
                    _moveDirection = 1;
                    ++_moveCount;
                } else if (px <= saveCenter.x - kEdgeX) {
                    _moveDirection = 0;
                    ++_moveCount;
                    left = true;
                }
                if (_moveCount >= 3) {
                    _moveCount = 0;
                    _randomKind = Draw(0, 1);
                    if (_randomKind == 1) {
                        // FrameStep takes 1 as up. At the left edge _clockDirection becomes true,
                        // so the rim climbs the left leg and then crosses to the right.
                        _moveDirection = 1;
                        _clockDirection = left;
                    }
                }
                CenterSnap(false);
            }
            break;
        default: break;
    }
}

// --- Pattern 4: side to side, then diagonal runs ---

void RimScript::Pattern4() {
    int& d = _moveDirection;
    switch (_actionType) {
        case 0: StartMove(); break;
        case 1:
            Sweep();
            if (CenterSnap(true) && _nextActionReady) {
                // Starts action 2 with a full count of three passes, without those made while
                // sweeping.
                _moveCount = 0;
                d = Draw(0, 3);
                _nextActionReady = false;
                _actionType = 2;
            }
            break;
        case 2: {
            // Directions 0 and 1 are the two ways along one diagonal, up-right and down-left; 2
            // and 3 are up-left and down-right. At the edge, 1.2 to the side, the rim is 0.9 above
            // or below the centre.
            static constexpr float kVx[] = {kDiagX, -kDiagX, -kDiagX, kDiagX};
            static constexpr float kVy[] = {kDiagY, -kDiagY, kDiagY, -kDiagY};
            if (d >= 0 && d <= 3) Move(kVx[d], kVy[d]);
            float px = P().x;
            // An edge swaps a direction for its opposite (0 with 1, 2 with 3), so the rim returns
            // along the same line through the centre.
            if (px >= saveCenter.x + kEdgeX) {
                if (d == 3)
                    d = 2;
                else if (d == 0)
                    d = 1;
            } else if (px <= saveCenter.x - kEdgeX) {
                if (d == 1)
                    d = 0;
                else if (d == 2)
                    d = 3;
            }
            if (CenterSnap(true)) {
                if (_moveCount >= 3) {
                    _moveCount = 0;
                    int old = d;
                    // Draws until the direction differs from the old one; it may still be the way
                    // back along the same diagonal.
                    do d = Draw(0, 3);
                    while (d == old);
                }
                // Checked only on a centre pass, where the sweep and both diagonals of action 3
                // meet.
                if (_nextActionReady) {
                    _moveCount = 0;
                    _randomKind = Draw(0, 2);
                    _nextActionReady = false;
                    _actionType = 3;
                }
            }
            break;
        }
        case 3: {
            int k = _randomKind;
            if (k == 0) {
                Sweep();
                CenterSnap(true);
            } else if (k == 1 || k == 2) {
                float sx = k == 1 ? kDiagX : -kDiagX;  // k 1: up-right diagonal, k 2: up-left
                if (d == 0)
                    Move(sx, kDiagY);
                else if (d == 1)
                    Move(-sx, -kDiagY);
                float px = P().x;
                // Direction 0 goes up on both diagonals, but to the right for k 1 and to the left
                // for k 2, so the edge tests are mirrored.
                if (k == 1) {
                    if (px >= saveCenter.x + kEdgeX) {
                        if (d == 0) d = 1;
                    } else if (px <= saveCenter.x - kEdgeX && d == 1) {
                        d = 0;
                    }
                } else {
                    if (px >= saveCenter.x + kEdgeX) {
                        if (d == 1) d = 0;
                    } else if (px <= saveCenter.x - kEdgeX && d == 0) {
                        d = 1;
                    }
                }
                CenterSnap(true);
            } else {
                break;
            }
            // The count rises only at the centre, so a new kind starts from there. Kind 0 keeps d,
            // which Sweep reads as right for 0 and left otherwise.
            if (_moveCount >= 3) {
                _moveCount = 0;
                _randomKind = Draw(0, 2);
                if (_randomKind == 1 || _randomKind == 2) d = Draw(0, 1);
            }
            break;
        }
        default: break;
    }
}

// --- Pattern 5: side to side, an ellipse, then ellipses and straight runs ---

void RimScript::Ellipse(float& b, float& a) const {
    // b is the sideways offset, which EllipseLap subtracts, and a is the height. At _testAngle 0,
    // directions 0 and 1 therefore start at the left edge, going up and down, and directions 2 and
    // 3 start at the right edge, going down and up.
    float c = std::cos(kEllipseRate * _testAngle), s = std::sin(kEllipseRate * _testAngle);
    switch (_moveDirection) {
        case 0:
            b = kEllipseX * c;
            a = s;
            break;
        case 1:
            b = kEllipseX * c;
            a = -s;
            break;
        case 2:
            b = -kEllipseX * c;
            a = -s;
            break;
        default:
            b = -kEllipseX * c;
            a = s;
            break;
    }
}

// One step along the ellipse around `center`. Returns the side where the rim crossed the
// horizontal axis (0 none); the third crossing draws the next direction: within the pattern's
// third action the ellipses mix with runs, before it they only change side.
int RimScript::EllipseLap(hf::Vec3 center, bool thirdAction) {
    // From _saveYisPlus 0, direction 0 rises from the left edge and crosses on the right, the left
    // and the right again: one and a half turns, ending where directions 2 and 3 start. Direction
    // 1 drops below the axis at once, so its start counts as a left crossing and it ends there
    // after one turn.
    int& d = _moveDirection;
    float b = 0, a = 0;
    Ellipse(b, a);
    Place({center.x - b, center.y + a, center.z});
    // The angle grows per frame, not by dt_. At fRimSpeed 0.4 the step is 0.01, which Ellipse
    // turns into 0.015 radians, so a full turn takes about 419 frames. fRimSpeed must not be 0
    // here.
    _testAngle += kAngleStep / speed_;
    int side = Crossing(a, b);
    if (side == 0) return 0;
    ++_moveCount;
    if (_moveCount < 3) {
        _saveYisPlus = a;
    } else {
        _moveCount = 0;
        // The next ellipse has to begin at angle 0, the edge the rim has just reached; with the
        // old angle it would be placed somewhere else on its path.
        _testAngle = 0;
        int old = d;
        if (thirdAction)
            d = side == 1 ? Draw(2, 4) : DrawLeftEllipseOrRun();
        else
            d = side == 1 ? Draw(2, 3) : Draw(0, 1);
        if (d == old) _saveYisPlus = a;
    }
    return side;
}

int RimScript::Crossing(float a, float b) const {
    // _saveYisPlus holds the height noted earlier, and only its sign matters. Zero counts as
    // above, so a first step down from the axis is a crossing and a first step up is not.
    float m = _saveYisPlus;
    bool crossed = (a < 0 && m >= 0) || (a > 0 && m < 0);
    if (!crossed) return 0;
    if (b < -kCrossSide) return 1;
    if (b > kCrossSide) return 2;
    return 0;
}

void RimScript::Pattern5() {
    int& d = _moveDirection;
    switch (_actionType) {
        case 0: StartMove(); break;
        case 1: {
            Move(d == 0 ? kSweep : -kSweep, 0);
            float px = P().x;
            if (px >= saveCenter.x + kEdgeX) {
                d = 1;
                // The change waits for an edge because each ellipse starts at one: directions 2
                // and 3 fit the right edge, 0 and 1 the left.
                if (_nextActionReady) {
                    _moveCount = 0;
                    d = Draw(2, 3);
                    _nextActionReady = false;
                    _actionType = 2;
                }
            } else if (px <= saveCenter.x - kEdgeX) {
                d = 0;
                if (_nextActionReady) {
                    _moveCount = 0;
                    d = Draw(0, 1);
                    _nextActionReady = false;
                    _actionType = 2;
                }
            }
            CenterSnap(false);
            break;
        }
        case 2: {
            int side = EllipseLap({0, 0, 0}, false);  // absolute: C is the world origin
            if (side == 0) break;
            // Replaces any direction EllipseLap has just drawn. Side 1 is the right edge, so the
            // choice is ellipse 2 or 3 or the run to the left (4); the angle goes back to 0 for
            // the same edge.
            if (_nextActionReady) {
                _moveCount = 0;
                d = side == 1 ? Draw(2, 4) : DrawLeftEllipseOrRun();
                _nextActionReady = false;
                _testAngle = 0;
                _actionType = 3;
            }
            break;
        }
        case 3:
            if (d >= 0 && d <= 3) {
                EllipseLap(saveCenter, true);
            } else if (d == 4 || d == 5) {
                // Runs leave _testAngle alone. It was set to 0 before the run began, so an ellipse
                // drawn at the end of the run starts at the edge the rim is on.
                Move(d == 4 ? -kSweep : kSweep, 0);
                float px = P().x;
                if (px >= saveCenter.x + kEdgeX) {
                    d = 4;
                    ++_moveCount;
                    if (_moveCount < 3) {
                        // Zero clears the height left from an earlier ellipse, so the next one
                        // judges its first crossing afresh.
                        _saveYisPlus = 0;
                    } else {
                        _moveCount = 0;
                        d = Draw(2, 4);
                        if (d == 4) _saveYisPlus = 0;
                    }
                } else if (px <= saveCenter.x - kEdgeX) {
                    d = 5;
                    ++_moveCount;
                    if (_moveCount < 3) {
                        _saveYisPlus = 0;
                    } else {
                        _moveCount = 0;
                        d = DrawLeftEllipseOrRun();
                        if (d == 5) _saveYisPlus = 0;
                    }
                }
            }
            break;
        default: break;
    }
}

// --- Pattern 6: side to side, then a square loop ---

void RimScript::Pattern6() {
    int& d = _moveDirection;
    if (_actionType == 0) {
        StartMove();
    } else if (_actionType == 1) {
        Move(d == 0 ? kSweep : -kSweep, 0);
        float px = P().x;
        bool edge = false;
        if (px >= saveCenter.x + kEdgeX) {
            d = 1;
            edge = true;
        } else if (px <= saveCenter.x - kEdgeX) {
            d = 0;
            edge = true;
        }
        // Taken only at an edge, because the square's upright sides stand at the same 1.2 from the
        // centre; the draw then picks up (0) or down (1).
        if (edge && _nextActionReady) {
            _moveCount = 0;
            d = Draw(0, 1);
            _nextActionReady = false;
            _actionType = 2;
        }
        CenterSnap(false);
    } else if (_actionType == 2) {
        // Turns compare with the world origin (C in the layout).
        switch (d) {
            // Directions in the square are 0 up, 1 down, 2 right and 3 left. Starting up from the
            // right edge, the rim turns left at y 1.2, down at x -1.2, right at y -1.2 and up
            // again at x 1.2. Starting down from there, it goes round the other way.
            case 0: {
                Move(0, kSweep);
                hf::Vec3 p = P();
                if (p.y >= saveCenter.y + kSquare && p.x >= 0) d = 3;
                if (p.y >= saveCenter.y + kSquare && p.x <= 0) d = 2;
                break;
            }
            case 1: {
                Move(0, -kSweep);
                hf::Vec3 p = P();
                if (p.y <= saveCenter.y - kSquare && p.x >= 0) d = 3;
                if (p.y <= saveCenter.y - kSquare && p.x <= 0) d = 2;
                break;
            }
            case 2: {
                Move(kSweep, 0);
                hf::Vec3 p = P();
                // A corner is told by the height: at the top right the rim turns down, at the
                // bottom right up, so it keeps its sense of rotation.
                if (p.x >= saveCenter.x + kSquare && p.y >= 0) d = 1;
                if (p.x >= saveCenter.x + kSquare && p.y <= 0) d = 0;
                break;
            }
            case 3: {
                Move(-kSweep, 0);
                hf::Vec3 p = P();
                if (p.x <= saveCenter.x - kSquare && p.y >= 0) d = 1;
                if (p.x <= saveCenter.x - kSquare && p.y < 0) d = 0;
                break;
            }
            default: break;
        }
    }
}

}  // namespace game
