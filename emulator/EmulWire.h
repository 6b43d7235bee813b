#pragma once
// Small pieces the emulator shares across its files: the block rows it reads from TableManager,
// and the range-checked conversions and formats of wire fields.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "emulator/EmulRules.h"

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
