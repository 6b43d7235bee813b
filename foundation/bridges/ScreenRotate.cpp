/*
 * Setup logs that the plugin class is absent, whatever its argument, and the remaining calls have
 * empty bodies.
 */
#include "foundation/bridges/ScreenRotate.h"

#include <fmt/format.h>

#include "platform/core/Log.h"

void ScreenRotate::Setup(bool) {
    if (m_ScreenRotateObject) return;
    engine::Log(fmt::format("> ScreenRotate : no {0} on this platform", JAVA_CLASS));
}

void ScreenRotate::Close() {}
void ScreenRotate::SetRotation(int) {}
void ScreenRotate::OffsetRotation(int) {}
