/*
 * Reads the four winning numbers out of a comma-separated text, throwing a RecordError when it has
 * fewer than four parts.
 */
#include "link/packets/LottoPackets.h"

std::array<int, 4> pktLotto_Result::GetWInNumber() const {
    const auto parts = wire::SplitText(szWinNumber, ',');
    if (parts.size() < 4)
        throw wire::RecordError("szWinNumber: \"" + szWinNumber + "\" holds fewer than four numbers");
    // Parts beyond the fourth are ignored: "3,9,14,27,5" gives 3, 9, 14 and 27.
    std::array<int, 4> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = wire::ParseTextInt(parts[i], "szWinNumber");
    return numbers;
}
