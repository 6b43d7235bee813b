/*
 * Turns text into a grid of dark and light modules with libqrencode, then paints that grid as an
 * SDL picture. Encode copies the symbol into the QrCode, so ToPicture can be called repeatedly, at
 * different scales, without the library's symbol.
 */
#include "platform/qr/QrCode.h"

#include <SDL.h>
#include <qrencode.h>
#include <string>

namespace engine::qr {

std::optional<QrCode> QrCode::Encode(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::string bytes(text);
    // Byte mode keeps the text as it is (a JSON payload mixes cases and symbols).
    QRcode* symbol = QRcode_encodeData(static_cast<int>(bytes.size()),
                                       reinterpret_cast<const unsigned char*>(bytes.data()), 0, QR_ECLEVEL_M);
    // Encoding fails, for one, when the text exceeds what a symbol can hold.
    if (!symbol) return std::nullopt;
    QrCode code;
    code.m_size = symbol->width;
    code.m_modules.resize(static_cast<std::size_t>(symbol->width) * static_cast<std::size_t>(symbol->width));
    // Only the lowest bit of a libqrencode module is its colour; the others describe its role in
    // the symbol.
    for (std::size_t i = 0; i < code.m_modules.size(); ++i)
        code.m_modules[i] = symbol->data[i] & 1;
    QRcode_free(symbol);
    return code;
}

SurfacePtr QrCode::ToPicture(int modulePixels) const {
    if (modulePixels < 1) modulePixels = 1;
    const int side = (m_size + 2 * kQuietZone) * modulePixels;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SurfacePtr picture(surface, SDL_FreeSurface);
    const Uint32 light = SDL_MapRGBA(surface->format, 255, 255, 255, 255);
    const Uint32 dark = SDL_MapRGBA(surface->format, 0, 0, 0, 255);
    // Filling everything light first covers the quiet zone and the light modules, leaving only
    // dark cells to draw.
    SDL_FillRect(surface, nullptr, light);
    for (int y = 0; y < m_size; ++y)
        for (int x = 0; x < m_size; ++x) {
            if (!Dark(x, y)) continue;
            SDL_Rect cell{(x + kQuietZone) * modulePixels, (y + kQuietZone) * modulePixels, modulePixels,
                          modulePixels};
            SDL_FillRect(surface, &cell, dark);
        }
    return picture;
}

} // namespace engine::qr
