#pragma once
// ItemInfo: the item window's detail pop-up for one chosen slot. Which buttons it offers depends
// on where the item is and what kind it is (Buttons): a shop item can be bought, an NFT of the
// inventory redeemed, and any other inventory item used and, unless it only charges in, minted.
// The buttons' actions belong to the item panel, which binds them; the pop-up keeps the chosen
// slot, the purchase count (from the count buttons "Count_x{n}", kept from one pop-up to the
// next) and the in-progress mark of a mint or redeem.
#include "panels/items/ItemSlot.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/ui/Label.h"

class ItemInfo : public engine::Component {
public:
    engine::Handle<engine::ui::Label> labelName;
    engine::Handle<engine::GameObject> objNfting;
    engine::Handle<engine::GameObject> objUseBtn;
    engine::Handle<engine::GameObject> objBuyBtn;
    engine::Handle<engine::GameObject> objMintingBtn;
    engine::Handle<engine::GameObject> objRedeemBtn;
    // The count buttons' parent ("Count_x{n}" objects, each with a "Hit" button and an "On"
    // mark), and the cost line.
    engine::Handle<engine::GameObject> objCounts;
    engine::Handle<engine::ui::Label> labelCost;

    engine::Handle<ItemSlot> m_pSlot;
    int m_nCount = 1;

    // Which of the four buttons a slot's item offers.
    struct Buttons {
        bool use = false, buy = false, mint = false, redeem = false;
        bool operator==(const Buttons&) const = default;
    };
    static Buttons ButtonsFor(ItemFromType eFrom, bool bNft, ItemType eType);

    static engine::ComponentKind Kind();

    void Awake() override;

    void Open(ItemSlot& slot);
    bool IsOpen() const;
    // Hides the chosen slot's selection mark and the pop-up.
    void OnClickClose();
    // A count button: its parent's name after the first "x" (Count_x10 sets 10).
    void OnClickCount(const std::string& szParentName);
    void ShowNfting(bool bShow);
    bool IsNfting() const;

    // The number after the first letter x of a name, up to the next x or the end; none when that
    // part is not a positive whole number.
    static std::optional<int> CountOf(const std::string& szName);

private:
    void ShowCount();
};
