/*
 * Gives a ball its number and colours and shows both on its widgets. InitSet takes the number from
 * the object's name, SetColor derives a palette index from that number and a set, and CopyBall
 * takes over another ball's values and current look. All three call Bind first, so they also work
 * before Awake.
 */
#include "table/LottoBall.h"

#include <charconv>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "table/SceneRefs.h"

namespace {

engine::Color HtmlColor(const char* text) {
    // The tables hold "#rrggbb"; the colour parser takes the hex digits alone.
    return engine::Color::FromHex(std::string_view(text).substr(1)).value_or(engine::Color::White());
}

} // namespace

void LottoBall::Awake() {
    InitSet();
}

void LottoBall::Bind() {
    using table_refs::ComponentAt;
    engine::GameObject& root = gameObject();
    if (!sprBg) sprBg = ComponentAt<engine::ui::Sprite>(root, "Bg");
    if (!sprStrips) sprStrips = ComponentAt<engine::ui::Sprite>(root, "Strips");
    if (!labelNumber) labelNumber = ComponentAt<engine::ui::Label>(root, "Number");
}

void LottoBall::InitSet() {
    Bind();
    // A drawn-ball copy has no number of its own in its name; it takes one from CopyBall.
    std::optional<int> number = NumberOfName(gameObject().name());
    if (!number) return;
    BALL_NUMBER = *number;
    if (engine::ui::Label* label = labelNumber.Get()) label->SetText(std::to_string(BALL_NUMBER));
}

void LottoBall::SetColor(int nSet) {
    Bind();
    m_nColorSet = nSet;
    // Reads the set just stored, so that assignment must come first. Ball 7 with set 4 gives 11
    // mod 5 = 1: red background, white number.
    const int index = ColorIndex();
    if (engine::ui::Sprite* bg = sprBg.Get()) bg->color = HtmlColor(COLOR_BG[index]);
    if (engine::ui::Sprite* strips = sprStrips.Get()) strips->color = HtmlColor(COLOR_STRIPE[index]);
    if (engine::ui::Label* label = labelNumber.Get())
        label->color = WhiteNumber(index) ? engine::Color::White() : engine::Color::Black();
}

// The other ball is not bound here: where one of its handles is unset, this ball's widget keeps
// its look, while number and set are still copied.
void LottoBall::CopyBall(const LottoBall& other) {
    Bind();
    BALL_NUMBER = other.BALL_NUMBER;
    m_nColorSet = other.m_nColorSet;
    if (engine::ui::Sprite* bg = sprBg.Get())
        if (engine::ui::Sprite* from = other.sprBg.Get()) bg->color = from->color;
    if (engine::ui::Sprite* strips = sprStrips.Get())
        if (engine::ui::Sprite* from = other.sprStrips.Get()) strips->color = from->color;
    if (engine::ui::Label* label = labelNumber.Get())
        if (engine::ui::Label* from = other.labelNumber.Get()) {
            label->SetText(from->text());
            label->color = from->color;
        }
}

int LottoBall::ColorIndexOf(int nNumber, int nSet) {
    // Widened so that two large ints cannot overflow.
    const long long sum = static_cast<long long>(nNumber) + nSet;
    // The remainder takes the sign of the sum: -7 gives -2, and adding 5 makes it 3. The second
    // mod brings positive sums back below 5.
    return static_cast<int>(((sum % kColorCount) + kColorCount) % kColorCount);
}

std::optional<int> LottoBall::NumberOfName(std::string_view szName) {
    const std::size_t cut = szName.find('_');
    if (cut == std::string_view::npos) return std::nullopt;
    const std::string_view rest = szName.substr(cut + 1);
    int value = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // Parsing stops at the first character that does not fit, so the whole rest must be used up:
    // "Ball_7_2" gives none.
    if (error != std::errc() || end != rest.data() + rest.size() || rest.empty()) return std::nullopt;
    return value;
}
