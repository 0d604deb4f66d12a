#pragma once
// RimScript: moves the challenge rim (ring, net, backboard and trigger volumes) in the stage
// kind's pattern. The rim stands still for 3 seconds, then advances through the pattern's actions
// as the goal counter's score passes 40, 60 and 80 percent of the target; it freezes at time-out.
// Speeds scale with the store's fRimSpeed; the ring's size follows the rim upgrade.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class GoalInCheck;

enum eMoveKind { eMoveKind_None = 0, eMoveKind_1, eMoveKind_2, eMoveKind_3, eMoveKind_4, eMoveKind_5, eMoveKind_6 };

class RimScript : public hf::Component {
public:
    static constexpr float kStartDelay = 3.0f;  // seconds of game time before the rim may move

    hf::Ref<hf::GameObject> _rimCenter;  // centre marker of the layout (stays put)
    hf::Ref<hf::GameObject> Ring;        // the ring object scaled and textured by the rim upgrade
    hf::Ref<hf::GameObject> NetObject;   // takes the ring's texture

    eMoveKind moveKind() const { return _moveKind; }
    int actionType() const { return _actionType; }
    int moveDirection() const { return _moveDirection; }
    int randomKind() const { return _randomKind; }
    int moveCount() const { return _moveCount; }
    bool moveStart() const { return _moveStart; }
    bool nextActionReady() const { return _nextActionReady; }
    bool clockDirection() const { return _clockDirection; }
    float testAngle() const { return _testAngle; }
    float saveYisPlus() const { return _saveYisPlus; }
    hf::Vec3 center() const { return saveCenter; }

protected:
    void start() override;
    void update() override;

private:
    hf::Sequence StartDelay();
    void ApplyRimSize(int level);
    void RunPattern();
    void Pattern1();
    void Pattern2();
    void Pattern3();
    void Pattern4();
    void Pattern5();
    void Pattern6();

    // Shared building blocks (positions are world positions).
    hf::Vec3 P() const;
    void Place(hf::Vec3 p);
    void Move(float a, float b);
    void Sweep();
    bool CenterSnap(bool counting);
    bool VerticalSwing();
    void StartMove();
    bool FrameStep();
    int Draw(int lo, int hi);
    int DrawLeftEllipseOrRun();
    void Ellipse(float& b, float& a) const;
    int Crossing(float a, float b) const;  // 0 none, 1 right side, 2 left side
    int EllipseLap(hf::Vec3 center, bool thirdAction);

    hf::Ref<GoalInCheck> _score;
    eMoveKind _moveKind = eMoveKind_6;
    bool _moveStart = false;
    int _moveCount = 0;
    int _actionType = 0;
    hf::Vec3 saveCenter;
    int _moveDirection = 1;
    int _randomKind = 0;
    bool _clockDirection = false;
    bool _nextActionReady = false;
    float _saveYisPlus = 0;
    float _testAngle = 0;
    float dt_ = 0;
    float speed_ = 0.4f;
};

}  // namespace game
