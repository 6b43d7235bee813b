#pragma once
// Keeps its object alive across scene loads.
#include "platform/core/Component.h"
#include "platform/core/World.h"

class DontDestroy : public engine::Component {
public:
    void Awake() override { world().DontDestroyOnLoad(&gameObject()); }
};
