/*
 * Encodes a text, draws its symbol and reports the outcome in one call; the picture starts null,
 * so a failed encoding needs no separate callback.
 */
#include "platform/qr/QrEncoder.h"

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace engine::qr {

void QrEncoder::Encode(std::string_view text) {
    SurfacePtr picture;
    if (const std::optional<QrCode> code = QrCode::Encode(text))
        picture = code->ToPicture(modulePixels);
    else
        LogWarning(fmt::format("# QrEncoder : a text of {0} bytes makes no QR code", text.size()));
    if (onFinished) onFinished(picture);
}

} // namespace engine::qr
