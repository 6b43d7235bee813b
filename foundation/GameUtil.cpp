/*
 * Stateless geometry, tree and text helpers. The text functions share SplitCharacters, so Shuffle
 * moves whole characters without breaking their bytes, and SelectJosa decodes just the last one
 * through CodePoint. The one outside state touched is the shared generator: each Shuffle takes a
 * draw from it, which shifts the results of later users in a seeded run.
 */
#include "foundation/GameUtil.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <optional>
#include <vector>

#include "foundation/StaticUtil.h"
#include "platform/core/GameObject.h"

namespace {

// The text cut into its UTF-8 characters; a byte that does not start a well-formed character
// stands alone.
std::vector<std::string_view> SplitCharacters(std::string_view text) {
    std::vector<std::string_view> units;
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length: 0xEA shifted right by 4 is 0xE, so three
        // bytes. A stray continuation byte matches no pattern and counts as one.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 1;
        // A sequence cut off by the end of the text falls back to a single byte, which also keeps
        // the check below within bounds.
        if (length > text.size() - i) length = 1;
        // Setting length to 1 on a bad continuation byte also ends this loop; the bytes after the
        // lead are then examined afresh as their own units.
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) length = 1;
        units.push_back(text.substr(i, length));
        i += length;
    }
    return units;
}

// Expects a unit from SplitCharacters, whose continuation bytes are already checked. The masks
// strip the marker bits and the shifts join the rest: EA B0 80 gives 0xA000 + 0xC00 + 0 = 0xAC00.
// A lone byte of 0x80 or above is no character and gives none.
std::optional<char32_t> CodePoint(std::string_view unit) {
    auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(unit[i])); };
    switch (unit.size()) {
    case 1:
        return byte(0) < 0x80 ? std::optional<char32_t>(byte(0)) : std::nullopt;
    case 2:
        return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3:
        return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    case 4:
        return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    default:
        return std::nullopt;
    }
}

} // namespace

float GameUtil::ContAngle(const glm::vec3& fwd, const glm::vec3& targetDir) {
    float denominator = std::sqrt(glm::dot(fwd, fwd) * glm::dot(targetDir, targetDir));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1 or -1, where acos would return NaN.
    float cosine = std::clamp(glm::dot(fwd, targetDir) / denominator, -1.0f, 1.0f);
    float angle = std::acos(cosine) * 57.29578f;
    // The y component of the cross product tells the turning side. From (0, 0, 1) to (-1, 0, 0) it
    // is -1, so the 90 degrees become 270.
    if (glm::dot(glm::cross(fwd, targetDir), glm::vec3(0.0f, 1.0f, 0.0f)) < 0.0f) {
        angle = 360.0f - angle;
        if (angle > 359.9999f) angle -= 360.0f;
    }
    return angle;
}

int GameUtil::AngleDir(const glm::vec3& fwd, const glm::vec3& targetDir, const glm::vec3& up) {
    float side = glm::dot(glm::cross(fwd, targetDir), up);
    return side > 0.0f ? 1 : side < 0.0f ? -1 : 0;
}

engine::GameObject* GameUtil::SearchHierarchy(engine::GameObject* node, std::string_view name) {
    if (!node) return nullptr;
    if (node->name() == name) return node;
    for (engine::GameObject* child : node->children())
        if (engine::GameObject* found = SearchHierarchy(child, name)) return found;
    return nullptr;
}

bool GameUtil::InfiniteCameraCanSeePoint(const CameraView& camera, const glm::vec3& point) {
    glm::vec4 viewPoint = camera.view * glm::vec4(point, 1.0f);
    // View space looks down -z, so points in front have a positive depth. This test is needed
    // besides the viewport one: dividing by a negative w can place a point behind the camera
    // inside the viewport.
    float depth = -viewPoint.z;
    glm::vec4 clip = camera.projection * viewPoint;
    if (clip.w == 0.0f) return false;
    // Maps the -1 to 1 range left by the perspective divide onto 0 to 1 across the viewport; y
    // below does the same.
    float x = (clip.x / clip.w + 1.0f) * 0.5f;
    float y = (clip.y / clip.w + 1.0f) * 0.5f;
    return depth >= camera.nearClipPlane && depth <= camera.farClipPlane && x >= 0.0f && x < 1.0f &&
           y >= 0.0f && y < 1.0f;
}

std::string GameUtil::Shuffle(std::string_view text) {
    // A fresh generator for each call, seeded from the shared one so a seeded run repeats.
    engine::Random random(StaticUtil::rng().engine()());
    auto units = SplitCharacters(text);
    // Fisher-Yates from the back: slot n - 1 takes a pick from the first n units and is not
    // touched again. The pick k has to stay below n, and may be the slot itself.
    for (std::size_t n = units.size(); n >= 2; --n) {
        auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
        std::swap(units[k], units[n - 1]);
    }
    std::string shuffled;
    shuffled.reserve(text.size());
    for (auto unit : units)
        shuffled += unit;
    return shuffled;
}

std::string GameUtil::SelectJosa(std::string_view name, std::string_view firstVal,
                                 std::string_view secondVal) {
    auto units = SplitCharacters(name);
    if (units.empty()) return std::string(firstVal);
    auto last = CodePoint(units.back());
    // Hangul syllables from U+AC00 to U+D7A3 come in blocks of 28, one per final consonant, with
    // the bare syllable first. U+AC00 leaves remainder 0 and selects secondVal; U+AC01 leaves 1
    // and selects firstVal.
    bool openSyllable = last && *last >= 0xAC00 && *last <= 0xD7A3 && (*last - 0xAC00) % 28 == 0;
    return std::string(openSyllable ? secondVal : firstVal);
}
