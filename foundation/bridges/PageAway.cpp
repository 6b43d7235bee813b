/*
 * Keeps one away flag and forwards only changes of it to the table, while a scene listener clears
 * it after each load.
 */
#include "foundation/bridges/PageAway.h"

#include <fmt/format.h>

#include "foundation/TableHooks.h"
#include "platform/core/Log.h"

void PageAway::Awake() {
    MonoSingleton<PageAway>::Awake();
    // The listener holds a handle instead of this, so a call after the component is gone does
    // nothing.
    m_sceneListener =
        world().AddSceneLoadedListener([handle = engine::Handle<PageAway>(this)](const std::string&) {
            if (PageAway* self = handle.Get()) self->m_bAway = false;
        });
}

void PageAway::OnDestroy() {
    if (m_sceneListener) world().RemoveSceneLoadedListener(m_sceneListener);
    m_sceneListener = 0;
}

bool PageAway::SetAway(bool away, std::string_view what) {
    TableHub* table = FindTableHook<TableHub>(what);
    if (!table) return false;
    if (away == m_bAway) {
        engine::Log(
            fmt::format("> {0} : the player is {1} already, skipped", what, away ? "away" : "seated"));
        return false;
    }
    // Stored before RoomInOut, so a repeated request made during that call is skipped.
    m_bAway = away;
    table->RoomInOut(away, false);
    return true;
}
