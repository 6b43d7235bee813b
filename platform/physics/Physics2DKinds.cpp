/*
 * Describes five component types to ComponentRegistry by name, so that text-driven scene data can
 * set their fields. RegisterPhysics2DKinds builds one ComponentKind per type, as a chain of
 * property names bound to member pointers or setter lambdas, and hands it over. The collider kinds
 * start from ColliderKind, which supplies the shared properties, and then append their own.
 * Setters stand in where a value has to be converted, checked or passed through a method instead
 * of stored directly.
 */
#include "platform/physics/Physics2DKinds.h"

#include "platform/physics/AreaEffector2D.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/res/ComponentRegistry.h"

namespace engine::physics2d {

namespace {

// The properties every collider kind has.
template <class T> ComponentKind ColliderKind(const char* name) {
    ComponentKind kind = ComponentKind::Of<T>(name);
    // Naming Collider2D as the owner binds these properties through the base class, so one list
    // serves the circle, box and edge kinds. The chain's result is dropped and kind itself is
    // returned, so the calls have to change it in place. The layer goes through SetLayer because
    // it is given by name.
    kind.template Field<Collider2D, bool>("isTrigger", &Collider2D::isTrigger)
        .template Field<Collider2D, float>("density", &Collider2D::density)
        .template Field<Collider2D, float>("friction", &Collider2D::friction)
        .template Field<Collider2D, float>("bounciness", &Collider2D::bounciness)
        .template Field<Collider2D, glm::vec2>("offset", &Collider2D::offset)
        .template Set<Collider2D, std::string>("layer",
                                               [](Collider2D& c, const std::string& v) { c.SetLayer(v); });
    return kind;
}

} // namespace

void RegisterPhysics2DKinds() {
    ComponentRegistry::Register(ComponentKind::Of<Rigidbody2D>("Rigidbody2D")
                                    .Enum("bodyType", &Rigidbody2D::bodyType,
                                          {{"Dynamic", Rigidbody2D::BodyType::Dynamic},
                                           {"Kinematic", Rigidbody2D::BodyType::Kinematic},
                                           {"Static", Rigidbody2D::BodyType::Static}})
                                    .Field("gravityScale", &Rigidbody2D::gravityScale)
                                    .Field("linearDrag", &Rigidbody2D::linearDrag)
                                    .Field("angularDrag", &Rigidbody2D::angularDrag)
                                    .Field("fixedRotation", &Rigidbody2D::fixedRotation)
                                    .Field("bullet", &Rigidbody2D::bullet));
    ComponentRegistry::Register(
        ColliderKind<CircleCollider2D>("CircleCollider2D").Field("radius", &CircleCollider2D::radius));
    ComponentRegistry::Register(ColliderKind<BoxCollider2D>("BoxCollider2D")
                                    .Field("size", &BoxCollider2D::size)
                                    .Field("angle", &BoxCollider2D::angle));
    ComponentRegistry::Register(
        ColliderKind<EdgeCollider2D>("EdgeCollider2D")
            .Set<EdgeCollider2D, std::string>("points",
                                              [](EdgeCollider2D& c, const std::string& text) {
                                                  // The text is parsed and checked before c.points is
                                                  // touched, so a rejected value leaves the previous
                                                  // points as they were.
                                                  const std::vector<float> numbers = ParseNumbers(text);
                                                  // The numbers are read as x, y pairs, so an odd
                                                  // count would leave an x without its y.
                                                  if (numbers.size() % 2 != 0)
                                                      throw std::invalid_argument("points come in pairs");
                                                  c.points.clear();
                                                  // With 0, 0, 10, 5 the loop runs at i = 0 and i = 2
                                                  // and adds (0, 0) and (10, 5). No numbers at all
                                                  // pass the check above and leave the list empty.
                                                  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
                                                      c.points.emplace_back(numbers[i], numbers[i + 1]);
                                              })
            .Field("arcRadius", &EdgeCollider2D::arcRadius)
            .Field("arcFrom", &EdgeCollider2D::arcFrom)
            .Field("arcTo", &EdgeCollider2D::arcTo)
            .Field("arcSegments", &EdgeCollider2D::arcSegments)
            .Field("loop", &EdgeCollider2D::loop));
    ComponentRegistry::Register(ComponentKind::Of<AreaEffector2D>("AreaEffector2D")
                                    .Field("forceAngle", &AreaEffector2D::forceAngle)
                                    .Field("forceMagnitude", &AreaEffector2D::forceMagnitude)
                                    .Field("forceVariation", &AreaEffector2D::forceVariation)
                                    .Field("drag", &AreaEffector2D::drag)
                                    .Field("angularDrag", &AreaEffector2D::angularDrag)
                                    .Field("colliderMask", &AreaEffector2D::colliderMask)
                                    .Set<AreaEffector2D, int>("seed", [](AreaEffector2D& e, const int& v) {
                                        // The property is read as a signed int, and the cast wraps
                                        // a negative one modulo 2^32: -1 becomes 4294967295.
                                        e.SetSeed(static_cast<std::uint32_t>(v));
                                    }));
}

} // namespace engine::physics2d
