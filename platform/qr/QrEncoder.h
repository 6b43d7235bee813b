#pragma once
// QrEncoder: the component that turns a text into a QR picture for a texture widget. Encode makes
// the picture at once and raises onFinished with it; a text that no QR version holds raises
// onFinished with no picture (and a log line that names only the text's length, since the texts
// it encodes are hand-off payloads that stay out of the log).
#include <functional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/qr/QrCode.h"

namespace engine::qr {

class QrEncoder : public Component {
public:
    // Pixels per module of the pictures it makes.
    int modulePixels = 8;

    std::function<void(const SurfacePtr&)> onFinished;

    void Encode(std::string_view text);
};

} // namespace engine::qr
