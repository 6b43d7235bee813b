#pragma once
// A full-screen colour fade that hides a change of what the screen shows: the screen fades to a
// colour, the caller's action runs in the frame the cover is full, and the screen fades back. The
// cover is one rectangle over the whole canvas, drawn above every widget.
//
// Two components run the same fade (FadeCover): AutoFadeManager, the manager the table uses, and
// AutoFade, which keeps its object across scene loads and its own instance reference. A fade
// asked for while one runs waits its turn, so its action is not lost; fade times must be numbers
// above 0. The fading flag is cleared however the fade ends: done, or its component disabled or
// destroyed (a fade still darkening then never runs its action, and waiting fades are dropped).
#include <deque>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Color.h"

class FadeCover {
public:
    using Action = std::function<void()>;

    bool m_Fading = false;

    // Starts the fade on the host's frame loop, or queues it behind the running one.
    void SetFade(engine::Component& host, float fadeOutTime, float fadeInTime, engine::Color color, Action action);
    // The host is going away or was disabled: its routine is already stopped.
    void Stop(engine::Component& host);
    // The opacity of the cover now (0 when no fade runs).
    float cover() const { return m_t; }
    std::size_t waiting() const { return m_queue.size(); }

private:
    struct Request {
        float fadeOut, fadeIn;
        engine::Color color;
        Action action;
    };
    engine::Routine Run(engine::Component& host);
    void ShowCover(engine::Component& host, bool on);

    std::deque<Request> m_queue;
    engine::Color m_color;
    float m_t = 0;
    int m_overlay = 0;
};

class AutoFade : public engine::Component {
public:
    // The component made last, while it lives.
    static engine::Handle<AutoFade> m_Instance;

    void SetFade(float fadeOutTime, float fadeInTime, engine::Color color, FadeCover::Action action) {
        m_fade.SetFade(*this, fadeOutTime, fadeInTime, color, std::move(action));
    }
    bool m_Fading() const { return m_fade.m_Fading; }
    float cover() const { return m_fade.cover(); }

    void Awake() override;
    void OnDisable() override { m_fade.Stop(*this); }

private:
    FadeCover m_fade;
};
