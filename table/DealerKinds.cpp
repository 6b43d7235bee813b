/*
 * Makes the dealer components known to the component registry, so that scene and template
 * descriptions can create them and fill their values by name. The animation kinds and the dealer's
 * animator are registered first, then the components with their fields. The quoted names are the
 * keys descriptions use, so renaming one breaks the descriptions that contain it, while a C++
 * member can be renamed freely.
 */
#include "table/DealerKinds.h"

#include "platform/anim/AnimKinds.h"
#include "platform/res/ComponentRegistry.h"
#include "table/Dealer.h"
#include "table/DealerAnimator.h"
#include "table/DealerControl.h"
#include "table/DealerTrigger.h"
#include "table/GunEffectTracker.h"

void RegisterDealerKinds() {
    using engine::ComponentKind;
    using engine::ComponentRegistry;
    using Element = DealerTrigger::Element;
    engine::anim::RegisterAnimKinds();
    DealerAnimator::Register();
    ComponentRegistry::Register(
        ComponentKind::Of<DealerControl>("DealerControl").Field("nLookAround", &DealerControl::nLookAround));
    ComponentRegistry::Register(ComponentKind::Of<Dealer>("Dealer").Field("szSkin", &Dealer::szSkin));
    // The key "name" fills m_szName, under which DealerControl::Init later files the trigger in
    // its map.
    ComponentRegistry::Register(
        ComponentKind::Of<DealerTrigger>("DealerTrigger").Field("name", &DealerTrigger::m_szName));
    // The values live inside the nested `element`, not directly on the component, so each key
    // needs a setter that goes one level down. The member pointer is captured by value because the
    // setter is used after this function has returned.
    auto element = [](auto member) {
        return [member](DealerTriggerElement& c, const auto& v) { c.element.*member = v; };
    };
    // The type given to Set should match the member: aniNum is a float but aniNumSub an int, and
    // the assignment in the setter would convert a wrong type silently. m_nRateOrder has no key
    // because InitRates computes it.
    ComponentRegistry::Register(
        ComponentKind::Of<DealerTriggerElement>("DealerTriggerElement")
            .Set<DealerTriggerElement, std::string>("trigger", element(&Element::m_szTriggerName))
            .Set<DealerTriggerElement, std::string>("aniName", element(&Element::m_szAniName))
            .Set<DealerTriggerElement, float>("aniNum", element(&Element::m_fAniNum))
            .Set<DealerTriggerElement, int>("rate", element(&Element::m_nRate))
            .Set<DealerTriggerElement, bool>("existSub", element(&Element::m_bExistSub))
            .Set<DealerTriggerElement, std::string>("aniNameSub", element(&Element::m_szAniNameSub))
            .Set<DealerTriggerElement, int>("aniNumSub", element(&Element::m_nAniNumSub))
            .Set<DealerTriggerElement, int>("rateSub", element(&Element::m_nRateSub)));
    ComponentRegistry::Register(ComponentKind::Of<GunEffectTracker>("GunEffectTracker")
                                    .Link("renderCamera", &GunEffectTracker::renderCamera)
                                    .Link("displayPlane", &GunEffectTracker::displayPlane)
                                    .Link("targetBone", &GunEffectTracker::targetBone)
                                    .Link("trackerObject", &GunEffectTracker::trackerObject)
                                    .Field("offset", &GunEffectTracker::offset)
                                    .Field("muzzleFlashPrefab", &GunEffectTracker::muzzleFlashPrefab)
                                    .Field("showDebugLog", &GunEffectTracker::showDebugLog));
}
