#pragma once
// PageAway: the player's seat while the page is away. The mini-app's "Deactivated" and a hidden
// browser tab both take the player off the table, and "Activated" or a visible tab bring the
// player back; both page events come here, so that each way is taken once ("Deactivated" then
// "hidden" sends one "LeaveRoom", and the return re-enters once). Only the table scene is
// affected; elsewhere the request is skipped with a log line. A scene load starts seated again.
#include <string_view>

#include "foundation/MonoSingleton.h"

class PageAway : public MonoSingleton<PageAway> {
public:
    // Leaves the table (true) or takes the seat again (false) through the table's RoomInOut
    // without withdrawing stakes, unless the player is already so; `what` names the page event
    // for the log. Returns whether the table was asked.
    bool SetAway(bool away, std::string_view what);
    bool IsAway() const { return m_bAway; }

    void Awake() override;
    void OnDestroy() override;

private:
    bool m_bAway = false;
    int m_sceneListener = 0;
};
