/*
 * Describes three 3D physics components to the registry, tying each text key to a member or a
 * setter so that descriptions can fill them in by name. The keys are the data format: renaming one
 * breaks the descriptions that use it, while renaming a C++ member does not.
 */
#include "platform/physics/Bodies3DKinds.h"

#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/PhysicsScene3D.h"
#include "platform/physics/RigidBody3D.h"
#include "platform/res/ComponentRegistry.h"

namespace engine {

void RegisterBodies3DKinds() {
    ComponentRegistry::Register(ComponentKind::Of<PhysicsScene3D>("PhysicsScene3D")
                                    .Field("gravity", &PhysicsScene3D::gravity)
                                    .Field("autoStep", &PhysicsScene3D::autoStep));
    // isTrigger goes through SetTrigger because the flag behind it is private, whereas the plain
    // public members are bound directly.
    ComponentRegistry::Register(
        ComponentKind::Of<BoxCollider3D>("BoxCollider3D")
            .Field("size", &BoxCollider3D::size)
            .Set<BoxCollider3D, bool>("isTrigger", [](BoxCollider3D& c, const bool& v) { c.SetTrigger(v); })
            .Field("friction", &BoxCollider3D::friction)
            .Field("restitution", &BoxCollider3D::restitution));
    // isKinematic is applied by calling SetKinematic, so a described value takes the same path as
    // one set from code.
    ComponentRegistry::Register(
        ComponentKind::Of<RigidBody3D>("RigidBody3D")
            .Field("mass", &RigidBody3D::mass)
            .Set<RigidBody3D, bool>("isKinematic", [](RigidBody3D& b, const bool& v) { b.SetKinematic(v); })
            .Field("linearDamping", &RigidBody3D::linearDamping)
            .Field("angularDamping", &RigidBody3D::angularDamping)
            .Field("maxAngularVelocity", &RigidBody3D::maxAngularVelocity));
}

} // namespace engine
