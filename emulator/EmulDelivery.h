#pragma once
// The emulator's ties to its neighbours, kept in one place: the token login of its connect switch
// and the block table it reads; and the range-checked conversions into wire fields.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "emulator/EmulRules.h"

class EmulDelivery {
public:
    // The link's token login; the callback runs on its answer, whatever it says.
    static void LoginToken(std::function<void()> done);
};

class EmulBlockSource {
public:
    // The block table's rows in file order, from TableManager (loading it if needed).
    static std::vector<EmulBlockRow> Load();
};

class EmulWire {
public:
    // Saturates into a 32-bit wire field.
    static int Int(std::int64_t value);
    // Thousands separators ("12,570").
    static std::string N0(std::int64_t value);
    // A UTC time in a strftime-like pattern of %m %d %H %M %S.
    static std::string UtcText(std::chrono::system_clock::time_point time, std::string_view pattern);
};
