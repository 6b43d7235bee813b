/*
 * Fills one row of past-draw labels from a result packet. Kind links the widgets, and InitSet
 * writes the labels through a helper that skips an unset one. Dates go through UtcDate, and the
 * winning numbers through a tolerant comma parser.
 */
#include "panels/lotto/LottoHistorySlot.h"

#include <charconv>

#include <fmt/format.h>

#include "panels/kit/RowText.h"
#include "panels/kit/UtcDate.h"
#include "platform/core/World.h"
#include "platform/res/ComponentRegistry.h"

engine::ComponentKind LottoHistorySlot::Kind() {
    return engine::ComponentKind::Of<LottoHistorySlot>("LottoHistorySlot")
        .Link("labelRound", &LottoHistorySlot::labelRound)
        .Link("labelDate", &LottoHistorySlot::labelDate)
        .Link("labelWinNumber", &LottoHistorySlot::labelWinNumber)
        .Link("labelWinCnt", &LottoHistorySlot::labelWinCnt)
        .Link("labelPrize", &LottoHistorySlot::labelPrize)
        .Link("objWin", &LottoHistorySlot::objWin);
}

// Rounds lose their leading digits without padding: 12345 shows "345" and 12007 shows "7". The
// first winner count appears only when it is not zero.
void LottoHistorySlot::InitSet(const pktLotto_Result& pkt, bool bWin) {
    auto set = [](const engine::Handle<engine::ui::Label>& label, std::string text) {
        if (engine::ui::Label* l = label.Get()) l->SetText(std::move(text));
    };
    set(labelRound, std::to_string(pkt.nRound % 1000));
    const engine::Clock& clock = world().clock();
    const auto date = UtcDate::Read(pkt.szDate, clock.UtcNow());
    // A date the server wrote in a form nobody reads is shown as it came, escaped.
    set(labelDate,
        date ? UtcDate::ShortRow(*date, clock.LocalOffsetSeconds()) : RowText::PlayerText(pkt.szDate));
    set(labelPrize, RowText::N0(pkt.nTotalPrize));
    set(labelWinCnt, pkt.nWinCnt_1 != 0 ? fmt::format("{0}, {1}", pkt.nWinCnt_1, pkt.nWinCnt_2)
                                        : std::to_string(pkt.nWinCnt_2));
    std::string numbers;
    std::string_view rest = pkt.szWinNumber;
    // Turns "3, 7,12" into "03 07 12 ". Leading spaces are stripped because from_chars does not
    // skip them, and a part that is no number adds nothing.
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        std::string_view part = rest.substr(0, comma);
        int n = 0;
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        if (std::from_chars(part.data(), part.data() + part.size(), n).ec == std::errc())
            numbers += fmt::format("{:02} ", n);
        // The last part has no comma after it; npos + 1 would wrap to 0 and the loop would never
        // end.
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    set(labelWinNumber, numbers);
    if (engine::GameObject* win = objWin.Get()) win->SetActive(bWin);
}
