/*
 * Picks the generator again on each call, since the current world can change between calls; the
 * fallback is seeded once.
 */
#include "foundation/StaticUtil.h"

#include <chrono>
#include <random>

#include "platform/core/World.h"

engine::Random& StaticUtil::rng() {
    if (engine::World* world = engine::World::Current()) return world->random();
    static engine::Random fallback(
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return fallback;
}
