#pragma once
// One die of the tray (DicePanel). Throw drops it from its holder under 3D physics; at its first
// touch of the tray it is turned so the wanted face (nValue) is up and kicked once more; once it
// has settled it is frozen and, if physics still left another face on top, turned onto the
// wanted one and reported to the server ("TraceClient").
//
// The die object carries this component with a box collider, a rigid body and a mesh renderer
// (mrDice, whose material slot 0 shows materials[0] or, for a round with an event block,
// materials[1]); objBounceFx is shown where the die first touched. The drop and the settle checks
// are timed callbacks on the persistent host, since the die object is hidden until its drop; each
// settle check and the corrective turn carry the throw number they belong to and do nothing once
// the die has been thrown again.
//
// A die is checked until it is at rest, however long it falls: one dropped from high up lands
// late. Once it has touched the tray, a die that has not moved over three checks (0.3 s) has
// lain still on the felt and counts as at rest whatever its body's speeds read. A throw is
// stopped where it is, and not judged, when the tray closes before the die is at rest or when
// the table is left or re-entered during it (Abandon): no trace and no chat line for a die that
// never came to rest.
#include <array>
#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/physics/PhysicsScene3D.h"
#include "table/DieSides.h"

namespace engine {
class BoxCollider3D;
class MeshRenderer3D;
class RigidBody3D;
} // namespace engine

class DiceControl : public engine::Component, public engine::TriggerListener3D {
public:
    // The drop: a delay uniform in [0, kDropDelayMax] s, then a torque of up to kDropTorque on
    // each axis (x and y the same draw) and a downward force.
    static constexpr double kDropDelayMax = 0.2;
    static constexpr double kDropTorque = 5000.0;
    static constexpr float kDropForce = 1500.0f;
    // The first touch: the height the die is put at, its torque and upward force.
    static constexpr float kTouchHeight = 0.3f;
    static constexpr double kTouchTorque = 1000.0;
    static constexpr float kTouchForce = 250.0f;
    // Settled once both squared speeds are at or below these; checked again every kRecheck s.
    static constexpr float kMaxSqrSpeed = 0.04f;
    static constexpr float kMaxSqrAngularSpeed = 0.05f;
    static constexpr double kRecheck = 0.1;
    // Lain still: moved at most this far and turned at most this many degrees between checks,
    // at kStillChecks checks in a row.
    static constexpr float kStillDistance = 0.005f;
    static constexpr float kStillDegrees = 1.0f;
    static constexpr int kStillChecks = 3;
    // How long the bounce effect shows.
    static constexpr double kBounceFxSeconds = 0.4;
    // A product of two up directions this close to the best is a tie, which the lower face wins.
    static constexpr float kTopTieTolerance = 1e-5f;

    // Entry n-1 is the local orientation (Euler degrees) that puts face n on top.
    static constexpr const auto& ANGLE = DieSides::ANGLE;

    std::array<std::string, 2> materials{"DiceSkin_0", "DiceSkin_1"};
    engine::Handle<engine::MeshRenderer3D> mrDice;
    engine::Handle<engine::GameObject> objBounceFx;
    float SETTLE_TIME = 0.8f;
    float SNAP_DURATION = 0.0f;

    int nValue = 1;
    int nRandAngle = 0;
    int nRandHeight = 0;
    bool m_bDouble = false;
    int m_nThrowSeq = 0;

    // Local orientation of the ANGLE entry of a face (1 to 6).
    static glm::quat FaceRotation(int face);
    static bool IsFace(int value) { return value >= 1 && value <= 6; }
    // The face on top of a die at that local orientation (its parents only turn about y); of
    // faces within kTopTieTolerance of each other the lower wins.
    static int GetTopValue(const glm::quat& localRotation, int nValue);
    int GetTopValue() const;

    // Throws the die towards nValue, with the event-block material when bDouble.
    void Throw(bool bDouble);
    // Shows the die at rest on its holder's spot without physics, with nValue up when it is a face
    // (a throw the tray cannot make from what the server sent).
    void Place(bool bDouble);

    // Stops the current throw where it is, unjudged: its checks and turn do nothing any more and
    // the die is frozen as it lies (in the air, if it is still falling). A die already at rest
    // keeps its judgement.
    void Abandon();

    // Whether the die of the current throw has been frozen, and the face physics left on top (0
    // for a throw abandoned before the die came to rest).
    bool frozen() const { return m_bFrozen; }
    int frozenFace() const { return m_nFrozenFace; }

    void Awake() override;
    void OnTriggerEnter(engine::BoxCollider3D& other) override;

    // The settle check of throw `seq`.
    void SnapToValue(int seq);

private:
    engine::RigidBody3D* Body() const;
    engine::BoxCollider3D* Collider() const;
    void UseMaterial(bool bDouble);
    void Drop();
    void Freeze();
    // The die's height in its physics scene's frame (its own world height without one).
    void SetHeight(float height);
    void ScheduleCheck(int seq, double seconds);
    engine::Routine CoSmoothSnap(int seq);
    // The die's place in its physics scene's frame (its world transform without one).
    engine::Pose3D CurrentPose() const;
    // Whether the die has touched the tray and not moved over the last kStillChecks checks;
    // remembers where it lies for the next one.
    bool LainStill();

    bool m_bFrozen = false;
    std::optional<engine::Pose3D> m_LastPose;
    int m_nStillChecks = 0;
    int m_nFrozenFace = 0;
};
