#pragma once
// RawImage: a widget that shows a picture made at run time (a QR code), stretched over the widget
// rectangle and tinted by the widget colour. The renderer's texture is made from the picture on
// the first draw after it changes; with no picture nothing is drawn.
#include <memory>

#include "platform/qr/QrCode.h"
#include "platform/ui/Widget.h"

namespace engine::ui {

class RawImage : public Widget {
public:
    void SetPicture(SurfacePtr picture);
    const SurfacePtr& picture() const { return m_picture; }

    void Draw(DrawContext& ctx) override;
    bool DrawsAsCopies() override { return true; }
    void AddPictureKey(PictureKey& key) const override;

private:
    SurfacePtr m_picture;
    // Counts the pictures set, so that a new picture at a freed one's address still differs.
    unsigned m_pictureSerial = 0;
    std::shared_ptr<Texture> m_texture;
    const Renderer* m_textureOf = nullptr;
};

} // namespace engine::ui
