/*
 * Keeps a toggle's value, its check mark and a shared list of the toggles that are on in step,
 * with clicks and calls to Set both going through Apply. Group lookups walk that list, filtering
 * by world and group.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine::ui {

void Toggle::Awake() {
    if (auto* w = gameObject().GetComponent<Widget>()) w->raycastTarget = true;
    // Apply may have run before this, so the mark takes the current value rather than assuming
    // off.
    if (Widget* mark = checkmark.Get()) mark->gameObject().SetActive(m_value);
}

std::vector<Toggle*>& Toggle::On() {
    static std::vector<Toggle*> on;
    return on;
}

Toggle::~Toggle() {
    // The list holds raw pointers; a toggle destroyed while on would otherwise leave a dangling
    // one.
    if (m_value) std::erase(On(), this);
}

Toggle* Toggle::GetActiveToggle(World& world, int group) {
    if (group <= 0) return nullptr;
    for (Toggle* t : On())
        if (&t->world() == &world && t->group == group && !t->IsDestroying() &&
            !t->gameObject().IsDestroying())
            return t;
    return nullptr;
}

void Toggle::Set(bool value, bool notify) { Apply(value, notify, false); }

bool Toggle::OnPointerClick(const PointerEvent&) {
    if (!isEnabled) return false;
    if (group > 0 && m_value && !optionCanBeNone) return true; // a group always keeps one on
    Apply(!m_value, true, true);
    return true;
}

void Toggle::Apply(bool value, bool notify, bool byUser) {
    if (value == m_value) return;
    if (value && group > 0) {
        // The others of the group switch off first, so listeners see at most one on.
        const std::vector<Toggle*> on = On(); // switching one off changes the list
        for (Toggle* other : on)
            if (other != this && &other->world() == &world() && other->group == group &&
                !other->IsDestroying() && !other->gameObject().IsDestroying())
                other->Apply(false, notify, byUser);
    }
    // Value, list and mark are updated before onChange, so a listener calling GetActiveToggle sees
    // the new state.
    m_value = value;
    if (value)
        On().push_back(this);
    else
        std::erase(On(), this);
    if (Widget* mark = checkmark.Get()) mark->gameObject().SetActive(value);
    if (notify) onChange.Invoke(*this, byUser);
}

} // namespace engine::ui
