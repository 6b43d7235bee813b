#pragma once
// Base of everything that lives in a World: game objects and their components. Each carries an
// instance id drawn from one process-wide counter that never repeats, so a weak handle made of the
// id can never confuse a new object with a destroyed one.
#include <cstdint>

namespace engine {

class World;
using InstanceId = std::uint64_t;

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    InstanceId GetInstanceID() const { return m_id; }
    World& world() const { return *m_world; }
    // True once Destroy was asked for; the object goes away at the end of the frame.
    bool IsDestroying() const { return m_destroying; }

protected:
    Object() = default;

private:
    friend class World;
    friend class GameObject;
    InstanceId m_id = 0;
    World* m_world = nullptr;
    bool m_destroying = false;
};

} // namespace engine
