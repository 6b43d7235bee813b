#include "foundation/FoundationKinds.h"

#include "foundation/CommonManager.h"
#include "foundation/DontDestroy.h"
#include "foundation/Patcher.h"
#include "foundation/bridges/FullScreen.h"
#include "platform/res/ComponentRegistry.h"

// Each owner adds its kinds here, one Register call per kind.
void RegisterFoundationKinds() {
    using engine::ComponentKind;
    using engine::ComponentRegistry;
    ComponentRegistry::Register(ComponentKind::Of<DontDestroy>("DontDestroy"));
    // The shell finds its overlays by name path when it is created (CommonManager::BindScene).
    ComponentRegistry::Register(ComponentKind::Of<CommonManager>("CommonManager"));
    ComponentRegistry::Register(ComponentKind::Of<FullScreen>("FullScreen"));
    // The version gate rides on the shell's template, so every start has one.
    ComponentRegistry::Register(ComponentKind::Of<Patcher>("Patcher"));
}
