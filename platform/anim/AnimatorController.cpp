/*
 * Answers which frame a clip shows at a given time, finds states by name, and keeps the table of
 * named controllers. The table is guarded by a mutex and shares ownership of its controllers with
 * whoever looks them up.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>
#include <mutex>

namespace engine::anim {

float AnimationClip::length() const {
    if (frames.empty() || framesPerSecond <= 0) return emptyLength;
    return static_cast<float>(frames.size()) / framesPerSecond;
}

const std::string& AnimationClip::FrameAt(float seconds) const {
    static const std::string kNone;
    if (frames.empty()) return kNone;
    const float fps = framesPerSecond > 0 ? framesPerSecond : 1;
    auto index = static_cast<long>(std::floor(std::max(seconds, 0.0f) * fps));
    const auto count = static_cast<long>(frames.size());
    // Four frames at 8 per second, 0.6 s in, give index 4: a looping clip wraps to frame 0, any
    // other stays on frame 3.
    index = loop ? index % count : std::min(index, count - 1);
    return frames[static_cast<std::size_t>(index)];
}

// The pointer leads into states, so that list must not change while an Animator plays it.
const AnimationClip* AnimatorLayer::State(std::string_view stateName) const {
    for (const AnimationClip& clip : states)
        if (clip.name == stateName) return &clip;
    return nullptr;
}

namespace {
std::mutex& RegistryMutex() {
    static std::mutex m;
    return m;
}
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> r;
    return r;
}
} // namespace

// Registering a name again replaces the entry, but holders of the old controller keep it alive.
void AnimatorControllers::Register(std::string name, std::shared_ptr<const AnimatorController> controller) {
    std::lock_guard lock(RegistryMutex());
    Registry()[std::move(name)] = std::move(controller);
}

std::shared_ptr<const AnimatorController> AnimatorControllers::Find(std::string_view name) {
    std::lock_guard lock(RegistryMutex());
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

} // namespace engine::anim
