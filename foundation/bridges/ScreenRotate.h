#pragma once
// ScreenRotate: the bridge into an Android screen-rotation plugin (the Java class
// "zor.zendry.ScreenRotate.ScreenRotate"). This program has no Java side, so Setup never obtains
// the plugin object and the other calls, which act only while it is held, do nothing. Nothing in
// the client calls them.
#include <string_view>

class ScreenRotate {
public:
    static constexpr int ROTATION_PORTRAIT = 0;
    static constexpr int ROTATION_LANDSCAPE = 1;
    static constexpr int ROTATION_PORTRAIT_INVERT = 2;
    static constexpr int ROTATION_LANDSCAPE_INVERT = 3;
    static constexpr std::string_view JAVA_CLASS = "zor.zendry.ScreenRotate.ScreenRotate";

    static void Setup(bool bLog);
    static void Close();
    static void SetRotation(int rotation);
    static void OffsetRotation(int offset);
    // Whether the plugin object is held (never here).
    static bool IsHeld() { return m_ScreenRotateObject; }

private:
    static inline bool m_ScreenRotateObject = false;
};
