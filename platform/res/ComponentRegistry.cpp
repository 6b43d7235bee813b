/*
 * Turns property text into typed values and keeps the table of component kinds by name. Parsing is
 * strict: text that does not fit its type throws std::invalid_argument with the offending text in
 * most messages, and nothing is rounded or defaulted. The value type Parse returns must match what
 * the property's setter takes out of the variant, except for links, whose path has to be exchanged
 * for an object first.
 */
#include "platform/res/ComponentRegistry.h"

#include <charconv>
#include <cmath>
#include <map>

namespace engine {

namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The whole text must be used up: "12px" stops at the p and "1.5" read as an int stops at the dot,
// so both throw. So do empty text, a leading plus sign and values out of range.
template <class N> N ParseNumber(std::string_view text) {
    N value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument(Quoted(text) + " is not a number");
    // from_chars accepts "inf" and "nan", which would otherwise pass as numbers.
    if constexpr (std::is_floating_point_v<N>)
        if (!std::isfinite(value)) throw std::invalid_argument(Quoted(text) + " is not a finite number");
    return value;
}

template <int N> glm::vec<N, float> ParseVector(std::string_view text) {
    std::vector<float> numbers = ParseNumbers(text);
    if (numbers.size() != N)
        throw std::invalid_argument(Quoted(text) + " is not " + std::to_string(N) + " numbers");
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i)
        v[i] = numbers[static_cast<size_t>(i)];
    return v;
}

using KindMap = std::map<std::string, std::shared_ptr<const ComponentKind>, std::less<>>;

// Created on first use, so a kind may be registered even while other static objects are still
// being set up. The map's std::less<> lets Find search by string_view without building a string.
KindMap& Kinds() {
    static KindMap kinds;
    return kinds;
}

} // namespace

// Only spaces and tabs separate; a line break or comma becomes part of a number and makes it
// throw. Runs of blanks count as one, and blank text gives an empty list.
std::vector<float> ParseNumbers(std::string_view text) {
    std::vector<float> numbers;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        size_t end = text.find_first_of(" \t", i);
        if (end == std::string_view::npos) end = text.size();
        numbers.push_back(ParseNumber<float>(text.substr(i, end - i)));
        i = end;
    }
    return numbers;
}

PropertyValue Property::Parse(std::string_view text) const {
    switch (type) {
    case PropertyType::Bool:
        if (text == "true") return true;
        if (text == "false") return false;
        throw std::invalid_argument(Quoted(text) + " is not true or false");
    case PropertyType::Int:
        return ParseNumber<int>(text);
    case PropertyType::Float:
        return ParseNumber<float>(text);
    case PropertyType::Text:
        return std::string(text);
    case PropertyType::Color:
        if (auto c = Color::FromHex(text)) return *c;
        throw std::invalid_argument(Quoted(text) + " is not a colour (rrggbb or rrggbbaa)");
    case PropertyType::Vec2:
        return ParseVector<2>(text);
    case PropertyType::Vec3:
        return ParseVector<3>(text);
    case PropertyType::Enum: {
        std::string names;
        // The names passed over are gathered for the error message, which therefore lists every
        // choice when none matches.
        for (const auto& [name, value] : enumValues) {
            if (name == text) return value;
            names += (names.empty() ? "" : ", ") + name;
        }
        throw std::invalid_argument(Quoted(text) + " is not one of " + names);
    }
    case PropertyType::Link:
        if (text.empty()) throw std::invalid_argument("the path is empty");
        return std::string(text);
    }
    throw std::invalid_argument("unknown property type");
}

int ComponentKind::FindProperty(std::string_view name) const {
    for (size_t i = 0; i < m_properties.size(); ++i)
        if (m_properties[i].name == name) return static_cast<int>(i);
    return -1;
}

// Replacing in place keeps the property's index and leaves each name in the table once, which
// FindProperty relies on as it returns the first match.
ComponentKind& ComponentKind::Add(Property property) {
    // A kind may redefine a property it inherited; the later definition takes the earlier's place.
    if (int i = FindProperty(property.name); i >= 0)
        m_properties[static_cast<size_t>(i)] = std::move(property);
    else
        m_properties.push_back(std::move(property));
    return *this;
}

void ComponentRegistry::Register(ComponentKind kind) {
    // Copied out first: an assignment evaluates its right side before its left, so the kind would
    // already be moved from when its name was read.
    std::string name = kind.name();
    Kinds()[name] = std::make_shared<const ComponentKind>(std::move(kind));
}

std::shared_ptr<const ComponentKind> ComponentRegistry::Find(std::string_view name) {
    auto& kinds = Kinds();
    auto it = kinds.find(name);
    return it == kinds.end() ? nullptr : it->second;
}

// The names come out sorted, as the map keeps them, not in order of registration.
std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, kind] : Kinds())
        names.push_back(name);
    return names;
}

std::string ShortTypeName(const std::string& full) {
    auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

} // namespace engine
