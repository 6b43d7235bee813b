/*
 * Drops the sign, puts a comma wherever a multiple of three digits remains, then restores the
 * sign: -12570 gives "-12,570".
 */
#include "foundation/NumberText.h"

std::string NumberText::N0(std::int64_t value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(value);
    if (negative) digits.erase(0, 1);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return negative ? "-" + out : out;
}
