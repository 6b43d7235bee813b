/*
 * Reads pixels back from an in-memory renderer so that tests can check single colours or count
 * what was drawn.
 */
#include "tests/support/OffscreenRenderer.h"

#include <cmath>
#include <stdexcept>

namespace testing_support {

OffscreenRenderer::OffscreenRenderer(int width, int height)
    : m_renderer(engine::SdlRenderer::CreateOffscreen(width, height)) {
    if (!m_renderer) throw std::runtime_error("offscreen renderer unavailable");
}

engine::Color OffscreenRenderer::Sample(float canvasX, float canvasY) {
    glm::vec2 p = m_renderer->CanvasToPixel({canvasX, canvasY});
    // A point with no readable pixel comes back as Color::Clear().
    return m_renderer->ReadPixel(int(p.x), int(p.y)).value_or(engine::Color::Clear());
}

int OffscreenRenderer::CountPixelsNot(engine::Color bg) {
    int n = 0;
    for (std::uint32_t p : m_renderer->ReadPixels()) {
        engine::Color c = engine::Color::Bytes(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF));
        // Differences add up over the channels: 0.02 in all three (0.06) counts, 0.03 in one does
        // not.
        if (std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b) > 0.05f) ++n;
    }
    return n;
}

} // namespace testing_support
