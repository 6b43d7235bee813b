/*
 * Setting a picture only drops the old texture and raises a count; Draw builds the new texture
 * once it has a renderer, and the count feeds the picture key so the change gets drawn.
 */
#include "platform/ui/RawImage.h"

#include <utility>

#include "platform/ui/PictureKey.h"

namespace engine::ui {

void RawImage::SetPicture(SurfacePtr picture) {
    m_picture = std::move(picture);
    ++m_pictureSerial;
    m_texture.reset();
    m_textureOf = nullptr;
}

void RawImage::AddPictureKey(PictureKey& key) const {
    Widget::AddPictureKey(key);
    key.Add(m_pictureSerial);
}

void RawImage::Draw(DrawContext& ctx) {
    if (!m_picture) return;
    // Another renderer than last time gets its own texture; a creation that gave null is tried
    // again on the next draw.
    if (!m_texture || m_textureOf != &ctx.renderer) {
        m_texture = ctx.renderer.CreateTexture(m_picture.get());
        m_textureOf = &ctx.renderer;
    }
    if (!m_texture) return;
    Color c = color;
    // Works on a copy, so the widget's colour stays as set: alpha 0.5 under a context alpha of 0.5
    // draws at 0.25.
    c.a *= ctx.alpha;
    if (c.a <= 0 || width <= 0 || height <= 0) return;
    const Rect r = LocalRect();
    const glm::vec2 corners[4] = {ctx.ToCanvas({r.x, r.y}), ctx.ToCanvas({r.x + r.width, r.y}),
                                  ctx.ToCanvas({r.x + r.width, r.y + r.height}),
                                  ctx.ToCanvas({r.x, r.y + r.height})};
    ctx.renderer.DrawQuad(m_texture.get(), corners, c);
}

} // namespace engine::ui
