/*
 * Keeps the process's one backend in a function-local static, created as a null backend on first
 * use, and the table of taken channels.
 */
#include "platform/audio/AudioBackend.h"

namespace engine {

namespace {

std::unique_ptr<AudioBackend>& Slot() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    return backend;
}

} // namespace

AudioBackend& Audio() { return *Slot(); }

// Ownership of the old backend passes to the caller; a reference got earlier from Audio() dies
// with it.
std::unique_ptr<AudioBackend> SetAudioBackend(std::unique_ptr<AudioBackend> backend) {
    auto previous = std::move(Slot());
    Slot() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    return previous;
}

// With channels 0 and 2 taken, this returns 1.
int ChannelSlots::Open() {
    for (size_t i = 0; i < m_used.size(); ++i)
        if (!m_used[i]) {
            m_used[i] = true;
            return static_cast<int>(i);
        }
    return -1;
}

bool ChannelSlots::Close(int channel) {
    if (channel < 0 || static_cast<size_t>(channel) >= m_used.size() || !m_used[static_cast<size_t>(channel)]) return false;
    m_used[static_cast<size_t>(channel)] = false;
    return true;
}

NullAudioBackend::NullAudioBackend(int channels) : m_slots(channels) {}

} // namespace engine
