#pragma once
// Reads back the QR code a frame shows, with ZXing (a test-only library): the last frame of an
// offscreen renderer is turned into grey levels and searched for one QR symbol. Tests that include
// this link ZXing::ZXing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Results carry UTF-8 text.
#ifndef ZX_USE_UTF8
#define ZX_USE_UTF8
#endif
#include <ZXing/ReadBarcode.h>

#include "platform/render/SdlRenderer.h"

namespace testing_support {

// The text of the QR code in the renderer's last frame, or no value when none can be read.
inline std::optional<std::string> DecodeQr(engine::SdlRenderer& renderer) {
    const std::vector<std::uint32_t> pixels = renderer.ReadPixels();
    const int width = renderer.outputWidth(), height = renderer.outputHeight();
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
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

} // namespace testing_support
