/*
 * Turns a draw's comma-joined winning numbers into four integers, checking the count before
 * parsing any.
 */
#include "wire/packets/LottoPackets.h"

std::array<int, 4> pktLotto_Result::GetWInNumber() const {
    std::array<std::string_view, 4> parts;
    // "3,7,9" gives three parts, so it throws here rather than leaving a zero.
    if (wire::SplitTextInto(szWinNumber, ',', parts) < parts.size())
        throw wire::RecordError("szWinNumber: \"" + szWinNumber + "\" holds fewer than four numbers");
    std::array<int, 4> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = wire::ParseTextInt(parts[i], "szWinNumber");
    return numbers;
}
