#pragma once
// The phone's vibration. The desktop has no motor: a call is counted (tests read the count) and
// leaves a short log line, which is all a player at a desktop would notice of it.
#include <cstdint>

namespace engine {

class Vibration {
public:
    // One short buzz of the device.
    static void Vibrate();
    // Buzzes asked for since the start of the process (or the last ResetCount).
    static std::uint64_t Count();
    static void ResetCount();
};

} // namespace engine
