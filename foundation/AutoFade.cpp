/*
 * Covers the screen, runs a callback behind the cover and clears it again, using one coroutine
 * that works through a queue. SetFade checks and queues a request and starts Run only if none is
 * active. Run animates by changing m_t and m_color, which the overlay callback from ShowCover
 * reads at each draw. Between queued fades the overlay stays registered; Run removes it at the
 * end, or Stop does if the host goes first.
 */
#include "foundation/AutoFade.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UISystem.h"

engine::Handle<AutoFade> AutoFade::m_Instance;

void AutoFade::Awake() {
    m_Instance = this;
    world().DontDestroyOnLoad(gameObject().root());
}

void FadeCover::SetFade(engine::Component& host, float fadeOutTime, float fadeInTime, engine::Color color,
                        Action action) {
    // Run divides by these times: zero would break the division, and an infinite time would never
    // move the cover.
    const auto valid = [](float seconds) { return std::isfinite(seconds) && seconds > 0; };
    if (!valid(fadeOutTime) || !valid(fadeInTime)) {
        engine::LogWarning(fmt::format("# Fade refused: fade times must be above 0 (out {}, in {})", fadeOutTime,
                                       fadeInTime));
        return;
    }
    if (!host.isActiveAndEnabled()) {
        engine::LogWarning("# Fade refused: " + host.gameObject().name() + " is not active");
        return;
    }
    m_queue.push_back({fadeOutTime, fadeInTime, color, std::move(action)});
    if (m_Fading) return;
    // Set before the routine starts, so that a SetFade made while it runs queues up instead of
    // starting a second Run.
    m_Fading = true;
    host.StartCoroutine(Run(host));
}

void FadeCover::Stop(engine::Component& host) {
    if (!m_Fading) return;
    if (!m_queue.empty())
        engine::LogWarning(fmt::format("# Fade stopped with its object; {} waiting fade(s) dropped", m_queue.size()));
    m_queue.clear();
    m_Fading = false;
    ShowCover(host, false);
}

void FadeCover::ShowCover(engine::Component& host, bool on) {
    m_t = 0;
    if (on && !m_overlay) {
        m_overlay = engine::ui::UISystem::Of(host.world()).AddOverlay([this](engine::Renderer& renderer) {
            // The requested alpha plays no part: the cover's opacity is the fade's.
            engine::Color c{m_color.r, m_color.g, m_color.b, m_t};
            renderer.FillRect({-engine::kCanvasWidth / 2, -engine::kCanvasHeight / 2, engine::kCanvasWidth,
                               engine::kCanvasHeight},
                              c);
        });
    } else if (!on && m_overlay) {
        if (auto* ui = engine::ui::UISystem::Find(host.world())) ui->RemoveOverlay(m_overlay);
        m_overlay = 0;
    }
}

engine::Routine FadeCover::Run(engine::Component& host) {
    const engine::Clock& clock = host.world().clock();
    ShowCover(host, true);
    while (!m_queue.empty()) {
        // Taken out of the queue before its action runs, since the action may call SetFade and add
        // to the queue.
        Request request = std::move(m_queue.front());
        m_queue.pop_front();
        m_color = request.color;
        m_t = 0;
        do {
            co_await engine::EndOfFrame{};
            // With a fade-out of 0.5 s and frames of 0.1 s, each frame adds 0.2. The clamp makes
            // the last step land on exactly 1, which ends the loop.
            m_t = std::clamp(m_t + float(clock.deltaTime()) / request.fadeOut, 0.0f, 1.0f);
        } while (m_t < 1);
        if (request.action) {
            // A failing action must not leave the screen covered.
            try {
                request.action();
            } catch (const std::exception& e) {
                engine::LogError(std::string("### Fade action failed : ") + e.what());
            }
        }
        do {
            co_await engine::EndOfFrame{};
            m_t = std::clamp(m_t - float(clock.deltaTime()) / request.fadeIn, 0.0f, 1.0f);
        } while (m_t > 0);
    }
    ShowCover(host, false);
    m_Fading = false;
}
