#pragma once
// The real SDL renderer drawing into memory, for screenshot and pixel checks in tests; no display
// is needed. Sample() reads a pixel at a canvas point of the last frame.
#include <memory>

#include "platform/render/SdlRenderer.h"

namespace testing_support {

class OffscreenRenderer {
public:
    explicit OffscreenRenderer(int width = 270, int height = 480);
    engine::SdlRenderer& renderer() { return *m_renderer; }
    engine::SdlRenderer* operator->() { return m_renderer.get(); }
    // Colour at a canvas point (origin at the centre, y up) of the last frame.
    engine::Color Sample(float canvasX, float canvasY);
    // Pixels of the last frame whose colour differs from the given one by more than a little.
    int CountPixelsNot(engine::Color background);

private:
    std::unique_ptr<engine::SdlRenderer> m_renderer;
};

} // namespace testing_support
