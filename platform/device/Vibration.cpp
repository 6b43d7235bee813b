/*
 * Counts vibration requests in one process-wide counter that Vibrate raises and ResetCount sets
 * back to zero.
 */
#include "platform/device/Vibration.h"

#include "platform/core/Log.h"

namespace {

std::uint64_t g_count = 0;

} // namespace

namespace engine {

void Vibration::Vibrate() {
    ++g_count;
    Log("> Vibrate");
}

std::uint64_t Vibration::Count() {
    return g_count;
}

void Vibration::ResetCount() {
    g_count = 0;
}

} // namespace engine
