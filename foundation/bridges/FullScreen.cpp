/*
 * Awake decides from IS_MOBILE_WEBGL whether the object stays active, and Update then checks the
 * page state every frame.
 */
#include "foundation/bridges/FullScreen.h"

#include "foundation/Global.h"
#include "foundation/bridges/WebGLPlugin.h"
#include "platform/core/GameObject.h"

void FullScreen::Awake() {
    gameObject().SetActive(Global::instance()->IS_MOBILE_WEBGL);
}

void FullScreen::Update() {
    if (!WebGLPlugin::IsFullScreen() && !WebGLPlugin::IsNativeInputOpen) WebGLPlugin::ArmAutoFullScreen();
}
