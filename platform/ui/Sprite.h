#pragma once
// A picture from the atlas by sprite name ("Chip_100"), tinted by the widget colour. Simple
// pictures stretch to the widget size; sliced ones keep their border corners; filled ones show a
// part of the picture by the fill amount: horizontal and vertical from one side, radial 90 from
// the bottom-left corner, radial 180 from the bottom middle, radial 360 from the centre starting
// at the top, all clockwise unless inverted.
#include <cstdint>
#include <string>

#include "platform/ui/Widget.h"

namespace engine {
struct SpriteFrame;
}

namespace engine::ui {

enum class SpriteType { Simple, Sliced, Filled };
enum class FillDirection { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Sprite : public Widget {
public:
    const std::string& spriteName() const { return m_spriteName; }
    void SetSpriteName(std::string name);
    SpriteType type = SpriteType::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    float fillAmount = 1.0f;
    bool invert = false;

    // The atlas picture, null when the name is unknown (logged once per name).
    const SpriteFrame* frame();
    // Sets the widget size to the picture's size.
    void MakePixelPerfect();

    void Draw(DrawContext& ctx) override;
    void AddPictureKey(PictureKey& key) const override;
    bool FillsItsRect() override;
    std::optional<Rect> OpaqueLocalRect() override;
    bool ClipsExactly() override;
    bool DrawsAsCopies() override { return type != SpriteType::Filled; }

private:
    void DrawSliced(DrawContext& ctx, const SpriteFrame& f, Texture& t, const Color& c);
    // The local x and y where the nine pieces of a sliced draw meet, outer edges included.
    void SliceLines(const SpriteFrame& f, float xs[4], float ys[4]) const;
    void DrawFilled(DrawContext& ctx, const SpriteFrame& f, Texture* t, const Color& c);
    // The atlas picture of the frame, looked up once per renderer.
    Texture* Picture(Renderer& renderer, const SpriteFrame& f);
    std::string m_spriteName;
    const SpriteFrame* m_frame = nullptr;
    bool m_looked = false;
    Texture* m_picture = nullptr;
    std::uint64_t m_pictureOf = 0; // the serial of the renderer m_picture belongs to
};

} // namespace engine::ui
