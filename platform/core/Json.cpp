/*
 * Builds the texts of the JSON reader: what a parse failure says, and how a value is named by type
 * and size.
 */
#include "platform/core/Json.h"

#include <fmt/format.h>

namespace engine {
namespace {

std::string Message(JsonError::Kind kind, std::size_t byte, std::size_t maxDepth) {
    if (kind == JsonError::Kind::TooDeep) return fmt::format("nested deeper than {} levels", maxDepth);
    return fmt::format("not valid JSON (byte {})", byte);
}

} // namespace

JsonError::JsonError(Kind kind, std::size_t byte, std::size_t maxDepth)
    : std::runtime_error(Message(kind, byte, maxDepth)), m_kind(kind), m_byte(byte) {}

std::string DescribeJsonSize(std::string_view typeName, std::size_t size) {
    // Any type name but object or array counts in bytes; size 1 drops the s, as in "array of 1
    // element".
    const char* unit = typeName == "object" ? "member" : typeName == "array" ? "element" : "byte";
    return fmt::format("{} of {} {}{}", typeName, size, unit, size == 1 ? "" : "s");
}

} // namespace engine
