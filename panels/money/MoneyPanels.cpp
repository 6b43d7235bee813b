// The money panels' kinds and templates (see panels/PanelKinds.h): the QR hand-off panel, built
// into the shell, and the chip charge panel of the table scene.
#include "panels/PanelKinds.h"
#include "panels/money/ChargeChipPanel.h"
#include "panels/money/QrEncodePanel.h"
#include "platform/qr/QrEncoder.h"

namespace {

engine::ComponentKind QrEncoderKind() {
    return engine::ComponentKind::Of<engine::qr::QrEncoder>("QrEncoder")
        .Field("modulePixels", &engine::qr::QrEncoder::modulePixels);
}

} // namespace

PanelGroup MoneyPanels() {
    return {{&QrEncoderKind, &QrEncodePanel::Kind, &ChargeChipPanel::Kind},
            {"Panels/QrEncodePanel", "Panels/ChargeChipPanel"},
            {"Panels/ChargeChipPanel"}};
}

std::vector<std::string> ShellPanels() {
    return {"Panels/QrEncodePanel"};
}
