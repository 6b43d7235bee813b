#pragma once
// FullScreen: keeps a mobile web page in full screen. Its object stays active only on a mobile web
// page (elsewhere, as in this program, it switches itself off when created); while active, each
// frame in which the page has left full screen and no browser prompt is open arms the page's
// automatic return to full screen at the next user gesture.
#include "platform/core/Component.h"

class FullScreen : public engine::Component {
public:
    void Awake() override;
    void Update() override;
};
