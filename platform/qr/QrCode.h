#pragma once
// QrCode: a QR symbol made from a text by libqrencode (byte mode, error correction level M, the
// smallest version that holds the text), kept as its grid of modules. ToPicture draws it as an
// opaque picture, dark modules on white with the standard quiet zone around them, for a texture
// widget (engine::ui::RawImage) to show.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace engine {

// An SDL surface owned by a shared pointer (freed with SDL_FreeSurface).
using SurfacePtr = std::shared_ptr<SDL_Surface>;

namespace qr {

class QrCode {
public:
    // The light margin around the symbol, in modules, that readers need.
    static constexpr int kQuietZone = 4;

    // The symbol of a text; no value when the text is empty or too long for any QR version.
    static std::optional<QrCode> Encode(std::string_view text);

    // Modules per side (21 for version 1, 4 more per version).
    int size() const { return m_size; }
    bool Dark(int x, int y) const { return m_modules[static_cast<std::size_t>(y * m_size + x)] != 0; }

    // The symbol drawn with `modulePixels` pixels per module and the quiet zone, 32-bit RGBA.
    SurfacePtr ToPicture(int modulePixels) const;

private:
    int m_size = 0;
    std::vector<std::uint8_t> m_modules; // row by row, top row first; 1 is dark
};

} // namespace qr
} // namespace engine
