#pragma once
// A 2D particle emitter, drawn as a widget. Particles leave the object's place at a rate and in
// bursts, live for their lifetime, move with their speed and the gravity, are steered by the
// force fields on the same object, and change colour and size over their life. They live in
// canvas coordinates: moving the emitter does not drag along the particles already out.
//
// Play, Stop and Clear act on the emitters below the object too (an effect is often several):
// Play starts the emission cycle over; Stop ends the emission and lets the particles out live on
// (or clears them); Clear removes the particles out. An emitter that plays on awake plays each
// time its object becomes active and starts clean, so a pooled effect replays when reused.
// Randomness comes from the emitter's own seeded source, never from the game's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Random.h"
#include "platform/ui/Widget.h"

namespace engine {
struct SpriteFrame;
}

namespace engine::fx {

struct Particle {
    glm::vec2 position{0.0f}, velocity{0.0f};
    float age = 0, lifetime = 1;
};

class ParticleSystem : public ui::Widget {
public:
    // The emission cycle, in seconds; a looping emitter starts it over when it ends.
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    // Particles per second over the cycle, and one burst of `burstCount` at `burstTime`.
    float rateOverTime = 0;
    int burstCount = 0;
    float burstTime = 0;
    int maxParticles = 200;
    // Lifetime and speed: the value plus or minus a random part of the spread.
    float startLifetime = 1.0f, lifetimeSpread = 0;
    float startSpeed = 100.0f, speedSpread = 0;
    // Direction of travel in degrees (0 right, 90 up) and the width of the cone around it.
    float angle = 90.0f, spread = 360.0f;
    // Particles start anywhere within this distance of the emitter.
    float emitRadius = 0;
    // Canvas units per second squared (negative y falls).
    glm::vec2 gravity{0.0f};
    // Over life, from birth to end: the colour (times the widget's colour) and the size.
    Color startColor = Color::White(), endColor = Color::White();
    float startSize = 16.0f, endSize = 16.0f;
    std::string sprite = "White";
    int seed = 1;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    bool isPlaying() const { return m_playing; }
    // Playing, or with particles still out.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    const std::vector<Particle>& particles() const { return m_particles; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(ui::DrawContext& ctx) override;
    // Live particles change the picture at every step, and fly free of the widget's rectangle.
    void AddPictureKey(ui::PictureKey& key) const override;
    float DrawMargin() const override { return 1e6f; }
    std::optional<Rect> DrawnCanvasBox() override;

private:
    void Emit(int count);
    void Simulate(float dt);
    // The emitters of the object and of those below it, this one included.
    std::vector<ParticleSystem*> Family(bool withChildren);

    std::vector<Particle> m_particles;
    Random m_random;
    float m_time = 0, m_rateDebt = 0;
    bool m_playing = false, m_burstDone = false;
    unsigned m_steps = 0;
    // The picture drawn, looked up again only when the sprite's name or the renderer changes, so
    // a frame's draw hashes no names.
    const SpriteFrame* Frame();
    std::string m_frameOf;
    const SpriteFrame* m_frame = nullptr;
    bool m_looked = false;
    std::uint64_t m_pictureOf = 0;
    Texture* m_picture = nullptr;
    // Reused from frame to frame: drawing allocates nothing once warm.
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
};

} // namespace engine::fx
