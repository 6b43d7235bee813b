#pragma once
// Reads back the QR code a frame shows, with ZXing (a test-only library): the last frame of an
// offscreen renderer is turned into grey levels and searched for one QR symbol. Tests that include
// this link ZXing::ZXing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Results carry UTF-8 text.
#ifndef ZX_USE_UTF8
#define ZX_USE_UTF8
#endif
#include <ZXing/ReadBarcode.h>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/SdlRenderer.h"

namespace testing_support {

// The text of one QR code in a picture of 0xAARRGGBB pixels, or no value when none can be read.
inline std::optional<std::string> DecodeQrPixels(const std::vector<std::uint32_t>& pixels, int width,
                                                 int height) {
    if (width <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return std::nullopt;
    std::vector<std::uint8_t> grey(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t p = pixels[i];
        grey[i] = static_cast<std::uint8_t>(
            (((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11) / 100);
    }
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    const ZXing::Result result =
        ZXing::ReadBarcode(ZXing::ImageView(grey.data(), width, height, ZXing::ImageFormat::Lum), hints);
    if (!result.isValid()) return std::nullopt;
    return result.text();
}

// The text of the QR code in the renderer's last frame, or no value when none can be read.
inline std::optional<std::string> DecodeQr(engine::SdlRenderer& renderer) {
    return DecodeQrPixels(renderer.ReadPixels(), renderer.outputWidth(), renderer.outputHeight());
}

// The text of the QR code in a picture file (a screenshot), or no value.
inline std::optional<std::string> DecodeQrFile(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return std::nullopt;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch);
        std::copy(row, row + argb->w, pixels.begin() + static_cast<std::ptrdiff_t>(y) * argb->w);
    }
    const int width = argb->w, height = argb->h;
    SDL_FreeSurface(argb);
    return DecodeQrPixels(pixels, width, height);
}

} // namespace testing_support
