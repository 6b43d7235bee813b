#pragma once
// Ranker_List: one ranker kind's list in the ranker panel (RankerPanel holds two, in kind
// order): the kind's pool, its rows (Ranker_Slot in the list form, template "RankShowSlot") in a
// scroll view, and the player's own row with its reset button, which only a cash (non-guest)
// player sees. The reset clears the player's live record of the kind through the table's
// controller; the rows shown are not reloaded.
#include <string>

#include "panels/kit/ListRows.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "wire/packets/RankerPackets.h"

class Ranker_Slot;

class Ranker_List : public engine::Component {
public:
    static constexpr const char* kResetDone = "Your records have been erased";
    static constexpr double kResetDoneSeconds = 3.0;

    std::string pfSlot = "RankShowSlot";
    engine::Handle<engine::ui::ScrollView> scrollView;
    engine::Handle<engine::ui::Grid> grid;
    engine::Handle<engine::ui::Label> labelPrize;
    engine::Handle<Ranker_Slot> mySlot;
    engine::Handle<engine::GameObject> objResetBtn;
    engine::Handle<engine::GameObject> objAutoReset;
    int m_eType = 0;

    static engine::ComponentKind Kind();

    void Awake() override;

    // Fills the list from one kind's answer; a list whose kind is neither 1 nor 2 is taken as
    // the kind of its place in the answer, `nPlaceKind`.
    void UpdateInfo(const pktRankerList& list, int nPlaceKind);
    // The answer had no list for this place: no rows, no pool, the own row blanked.
    void Clear();
    void OnClickMyRankInit();
    void UpdateResetBtn(bool bShow);

private:
    engine::Routine coResetScroll();

    ListRows<Ranker_Slot> m_rows;
};
