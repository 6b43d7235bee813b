#pragma once
// The number forms the player sees: "N0" is the invariant whole-number form with thousands
// separators ("12,570", "-1,000"), used by every table and panel label that shows chips.
#include <cstdint>
#include <string>

class NumberText {
public:
    static std::string N0(std::int64_t value);
};
