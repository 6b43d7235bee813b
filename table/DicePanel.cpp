/*
 * Turns a round's three faces and its dice-rand text into a throw of the tray's dice, or into dice
 * laid at rest when either input is unusable. Awake resolves the handles the other methods work
 * through; a handle that stays empty is skipped, so a missing die or tray does not stop the rest.
 * StartDice prepares yaw, heights and faces, then hands over to each DiceControl, which runs its
 * own drop and settling. Close and AbandonThrow end that work early.
 */
#include "table/DicePanel.h"

#include <charconv>
#include <string_view>

#include <fmt/format.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera3D.h"
#include "platform/render/View3D.h"
#include "table/DiceControl.h"

namespace {

// Accepts only a whole int: std::from_chars takes neither leading spaces nor a plus sign, so both
// are stripped first. " +12 " gives 12, while "12a", an empty part or a number too large for int
// gives nullopt.
std::optional<int> ReadInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

// Fills only handles that are still empty, so references set beforehand are kept. The order
// matters: the turning node is looked up under the tray, and the dice under the turning node.
void DicePanel::Awake() {
    engine::GameObject& go = gameObject();
    if (!objTray) objTray = go.Find("Tray");
    engine::GameObject* tray = objTray.Get();
    if (!transRotate && tray) transRotate = tray->Find("Rotate");
    for (std::size_t i = 0; i < m_Dices.size(); ++i)
        if (!m_Dices[i] && transRotate)
            if (engine::GameObject* die = transRotate->Find(fmt::format("Holder_{0}/Dice", i)))
                m_Dices[i] = die->GetComponent<DiceControl>();
    if (!view)
        if (engine::GameObject* o = go.Find("Render/View")) view = o->GetComponent<engine::View3D>();
    if (engine::View3D* v = view.Get(); v && tray) {
        if (!v->stage) v->stage = tray;
        if (!v->camera) v->camera = tray->GetComponentInChildren<engine::Camera3D>(true);
    }
}

// "90,3,4,5" gives yaw 90 and heights 3, 4, 5. "90,3,4" fails at its third part, which has no
// comma after it.
std::optional<DicePanel::DiceRand> DicePanel::ParseDiceRand(const std::string& szDiceRand) {
    DiceRand out;
    std::string_view rest = szDiceRand;
    for (int part = 0; part < 4; ++part) {
        const std::size_t comma = rest.find(',');
        if (comma == std::string_view::npos && part < 3) return std::nullopt;
        const auto value = ReadInt(rest.substr(0, comma));
        if (!value) return std::nullopt;
        if (part == 0)
            out.nAngle = *value;
        else
            out.nHeights[static_cast<std::size_t>(part - 1)] = *value;
        // The npos case needs its own branch, because npos + 1 wraps to 0 and would hand back the
        // same text again.
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    return out;
}

void DicePanel::StartDice(const std::array<int, 3>& values, const std::string& szDiceRand, bool bDouble) {
    // Recorded before any check, so a throw shown at rest is counted too.
    m_Last = {values, szDiceRand, bDouble};
    ++m_nThrows;
    const std::optional<DiceRand> rand = ParseDiceRand(szDiceRand);
    bool bFaces = true;
    for (int v : values)
        bFaces = bFaces && DiceControl::IsFace(v);
    if (!rand)
        engine::LogWarning(
            fmt::format("# DicePanel : dice rand not readable \"{0}\", dice shown at rest", szDiceRand));
    if (!bFaces)
        engine::LogWarning(fmt::format("# DicePanel : faces {0}, {1}, {2} not all 1 to 6, dice shown at rest",
                                       values[0], values[1], values[2]));
    // Applied even when the faces are bad; with unreadable text the tray keeps its previous yaw
    // and heights.
    if (rand) {
        if (engine::GameObject* turn = transRotate.Get())
            turn->transform.localRotation =
                glm::angleAxis(glm::radians(float(rand->nAngle)), glm::vec3(0.0f, 1.0f, 0.0f));
        for (std::size_t i = 0; i < m_Dices.size(); ++i)
            if (DiceControl* die = m_Dices[i].Get()) {
                if (engine::GameObject* holder = die->gameObject().parent())
                    holder->transform.localPosition.y = float(rand->nHeights[i]);
                die->nRandAngle = rand->nAngle;
                die->nRandHeight = rand->nHeights[i];
            }
    }
    if (engine::GameObject* tray = objTray.Get()) tray->SetActive(true);
    for (std::size_t i = 0; i < m_Dices.size(); ++i)
        if (DiceControl* die = m_Dices[i].Get()) die->nValue = values[i];
    for (auto& handle : m_Dices)
        if (DiceControl* die = handle.Get()) {
            if (rand && bFaces)
                die->Throw(bDouble);
            else
                die->Place(bDouble);
        }
}

void DicePanel::Close() {
    ++m_nCloses;
    if (engine::GameObject* tray = objTray.Get()) tray->SetActive(false);
    // Hiding the tray is not enough: the dice's timed checks run on a persistent host and would go
    // on.
    AbandonThrow();
}

void DicePanel::AbandonThrow() {
    for (auto& handle : m_Dices)
        if (DiceControl* die = handle.Get()) die->Abandon();
}

// Leaves yaw, heights and the throw count as they are. At 4.1 s a round, the full run takes about
// 68 minutes.
engine::Routine DicePanel::coTest() {
    if (engine::GameObject* tray = objTray.Get()) tray->SetActive(true);
    constexpr std::array<int, 3> kFaces{4, 5, 6};
    for (int index = 0; index < 1000; ++index) {
        co_await engine::Seconds{0.1};
        for (std::size_t i = 0; i < m_Dices.size(); ++i)
            if (DiceControl* die = m_Dices[i].Get()) die->nValue = kFaces[i];
        for (auto& handle : m_Dices)
            if (DiceControl* die = handle.Get()) die->Throw(false);
        co_await engine::Seconds{4.0};
        bool bWrong = false;
        for (auto& handle : m_Dices)
            if (DiceControl* die = handle.Get()) bWrong = bWrong || die->GetTopValue() != die->nValue;
        if (bWrong) engine::Log(fmt::format(">> False : {0}", index));
    }
}
