/*
 * Fills the component registry with the kinds that scene and template descriptions refer to by
 * name. Each Register call adds one kind: its name, then Link entries for references and Field
 * entries for plain values, where a description may set them. Some classes supply their kind
 * through a static Kind(), others are spelled out here, and whole groups come from further
 * register functions. RegisterTableScene runs this after the foundation's kinds and before it
 * reads the templates and the scene, so the names must be in place by then.
 */
#include "table/TableKinds.h"

#include "emulator/ServerManager.h"
#include "platform/physics/Physics2DKinds.h"
#include "platform/physics/Bodies3DKinds.h"
#include "platform/render/View3DKinds.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"
#include "table/Block.h"
#include "table/ChatWindow.h"
#include "table/EmoticonBoard.h"
#include "table/EmoticonSlot.h"
#include "table/RoomDot.h"
#include "table/RoomPanel.h"
#include "table/RoomSlot.h"
#include "table/ChipMove.h"
#include "table/Chip_PositionSeeker.h"
#include "table/DealerKinds.h"
#include "platform/render/MeshRenderer3D.h"
#include "platform/render/View3D.h"
#include "table/DiceControl.h"
#include "table/DiceLog.h"
#include "table/DicePanel.h"
#include "table/DigitalPrize.h"
#include "table/EffectManager.h"
#include "table/EmulPanel.h"
#include "table/LobbyManager.h"
#include "table/ShowKinds.h"

// Each owner adds its kinds here, one Register call per kind.
void RegisterTableKinds() {
    using engine::ComponentKind;
    using engine::ComponentRegistry;
    // No members are listed, so this kind gives a description nothing to fill in. The controller
    // finds such references itself, as UseChatItem does with the path of the shouter label.
    ComponentRegistry::Register(ComponentKind::Of<LobbyManager>("LobbyManager"));
    // A class registered through Kind() lists its members in its own code, so a new member for
    // descriptions is added there and not here.
    ComponentRegistry::Register(Block::Kind());
    ComponentRegistry::Register(ChatWindow::Kind());
    ComponentRegistry::Register(EmoticonBoard::Kind());
    ComponentRegistry::Register(EmoticonSlot::Kind());
    // No include above is named after this type; it arrives through one of the other headers, so
    // dropping an include that looks unused can break this call.
    ComponentRegistry::Register(ComponentKind::Of<LabelWithShadow>("LabelWithShadow")
                                    .Link("labelText", &LabelWithShadow::labelText)
                                    .Link("labelShadow", &LabelWithShadow::labelShadow));
    ComponentRegistry::Register(RoomPanel::Kind());
    ComponentRegistry::Register(RoomSlot::Kind());
    ComponentRegistry::Register(RoomDot::Kind());
    ComponentRegistry::Register(ComponentKind::Of<EmulPanel>("EmulPanel"));
    // The compiler checks the member pointer but not the quoted name. When a member is renamed,
    // the string must stay as the descriptions write it, or they must change with it.
    ComponentRegistry::Register(ComponentKind::Of<ServerManager>("ServerManager")
                                    .Field("DURATION_SEC_BETTING", &ServerManager::DURATION_SEC_BETTING)
                                    .Field("CYCLE_MIN_LOTTO", &ServerManager::CYCLE_MIN_LOTTO)
                                    .Field("CYCLE_MIN_RANKER", &ServerManager::CYCLE_MIN_RANKER));
    ComponentRegistry::Register(ComponentKind::Of<EffectManager>("EffectManager")
                                    .Link("transCloneRoot", &EffectManager::transCloneRoot)
                                    .Field("prefabChip", &EffectManager::prefabChip)
                                    .Link("transCloneOverlay", &EffectManager::transCloneOverlay)
                                    .Field("pfGetInChip", &EffectManager::pfGetInChip));
    ComponentRegistry::Register(ComponentKind::Of<ChipMove>("ChipMove")
                                    .Link("twPos", &ChipMove::twPos)
                                    .Link("objPiles", &ChipMove::objPiles));
    ComponentRegistry::Register(ComponentKind::Of<DigitalPrize>("DigitalPrize")
                                    .Link("objComma", &DigitalPrize::objComma)
                                    .Link("objDigits", &DigitalPrize::objDigits)
                                    .Link("sprEdge", &DigitalPrize::sprEdge)
                                    .Link("objBig", &DigitalPrize::objBig));
    ComponentRegistry::Register(ComponentKind::Of<Chip_PositionSeeker>("Chip_PositionSeeker")
                                    .Field("targetName", &Chip_PositionSeeker::targetName));
    ComponentRegistry::Register(ComponentKind::Of<DiceLog>("DiceLog"));
    // The platform's own groups are added from here too, so a caller of RegisterTableKinds gets
    // them without a separate call.
    engine::RegisterBodies3DKinds();
    engine::RegisterView3DKinds();
    ComponentRegistry::Register(ComponentKind::Of<DicePanel>("DicePanel")
                                    .Link("objTray", &DicePanel::objTray)
                                    .Link("transRotate", &DicePanel::transRotate)
                                    .Link("view", &DicePanel::view));
    ComponentRegistry::Register(ComponentKind::Of<DiceControl>("DiceControl")
                                    .Link("mrDice", &DiceControl::mrDice)
                                    .Link("objBounceFx", &DiceControl::objBounceFx)
                                    .Field("SETTLE_TIME", &DiceControl::SETTLE_TIME)
                                    .Field("SNAP_DURATION", &DiceControl::SNAP_DURATION));
    engine::physics2d::RegisterPhysics2DKinds();
    // The dealer's and the show's components have their own register functions; a new kind of
    // theirs belongs in those.
    RegisterDealerKinds();
    RegisterShowKinds();
}
