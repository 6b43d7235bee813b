#pragma once
// The screen fade the table uses (see FadeCover in AutoFade.h): a manager singleton found in the
// current scene, or made for it on first use.
#include "foundation/AutoFade.h"
#include "foundation/MonoSingleton.h"

class AutoFadeManager : public MonoSingleton<AutoFadeManager> {
public:
    void SetFade(float fadeOutTime, float fadeInTime, engine::Color color, FadeCover::Action action) {
        m_fade.SetFade(*this, fadeOutTime, fadeInTime, color, std::move(action));
    }
    bool m_Fading() const { return m_fade.m_Fading; }
    float cover() const { return m_fade.cover(); }
    std::size_t waiting() const { return m_fade.waiting(); }

    void OnDisable() override { m_fade.Stop(*this); }

private:
    FadeCover m_fade;
};
