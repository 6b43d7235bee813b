/*
 * Runs a particle emitter on the processor and draws it as one batch of textured quads. Each
 * Update first moves, steers and retires the particles already out, then turns elapsed cycle time
 * into new ones through a burst and a fractional debt. Draw derives colour and size from each
 * particle's age, so neither is stored per particle. Play resets the cycle state that Update
 * advances, while the particle list is separate from it, which lets particles outlive a stopped
 * emission.
 */
#include "platform/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleForceField.h"
#include "platform/res/Resources.h"
#include "platform/ui/PictureKey.h"

namespace engine::fx {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

// Particles already out stay, and they still count against maxParticles in the new cycle.
void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren)) {
        system->m_playing = true;
        system->m_time = 0;
        system->m_rateDebt = 0;
        system->m_burstDone = false;
    }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* system : Family(withChildren)) {
        system->m_playing = false;
        if (clear) system->m_particles.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Family(withChildren))
        system->m_particles.clear();
}

void ParticleSystem::OnEnable() {
    // A widget's rectangle says what it covers; particles cover only themselves.
    width = height = 0;
    // Seeding at each enable, even when playOnAwake is off, makes a reused emitter repeat the same
    // random sequence.
    m_random.Seed(static_cast<std::uint64_t>(seed));
    if (!playOnAwake) return;
    m_particles.clear();
    Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false, true);
}

void ParticleSystem::Emit(int count) {
    // Only the free room is filled: with maxParticles 200 and 190 out, a request for 50 gives 10.
    // The other 40 are dropped, since Update has already taken them off its debt.
    count = std::min(count, maxParticles - int(m_particles.size()));
    if (count <= 0) return;
    const glm::vec4 origin = ui::WorldMatrix(gameObject()) * glm::vec4(0, 0, 0, 1);
    for (int i = 0; i < count; ++i) {
        Particle p;
        const float around = float(m_random.Range(0.0, 2.0 * 3.14159265358979));
        // The square root spreads starts evenly over the disc's area; a plain random factor would
        // crowd the centre. A draw of 0.25 lands at half the radius, which encloses a quarter of
        // the area.
        const float distance = emitRadius * std::sqrt(float(m_random.Value()));
        p.position = glm::vec2(origin) + distance * glm::vec2(std::cos(around), std::sin(around));
        // The spread is the full width of the cone: angle 90 with spread 60 gives 60 to 120
        // degrees.
        const float direction = (angle + spread * float(m_random.Range(-0.5, 0.5))) * kDegToRad;
        const float speed = startSpeed + speedSpread * float(m_random.Range(-1.0, 1.0));
        p.velocity = speed * glm::vec2(std::cos(direction), std::sin(direction));
        // The floor keeps the lifetime above zero, because Draw divides by it.
        p.lifetime = std::max(0.01f, startLifetime + lifetimeSpread * float(m_random.Range(-1.0, 1.0)));
        m_particles.push_back(p);
    }
}

std::optional<Rect> ParticleSystem::DrawnCanvasBox() {
    // The particles out, each a square of its size now (at most the larger of the two).
    const float half = 0.5f * std::max(startSize, endSize) + 1.0f;
    glm::vec2 lo{0.0f}, hi{0.0f};
    for (std::size_t i = 0; i < m_particles.size(); ++i) {
        const glm::vec2 p = m_particles[i].position;
        // The first particle replaces the zeros, otherwise the box would always stretch to the
        // canvas origin.
        lo = i ? glm::min(lo, p) : p;
        hi = i ? glm::max(hi, p) : p;
    }
    if (m_particles.empty()) return Rect{};
    return Rect{lo.x - half, lo.y - half, hi.x - lo.x + 2 * half, hi.y - lo.y + 2 * half};
}

void ParticleSystem::AddPictureKey(ui::PictureKey& key) const {
    Widget::AddPictureKey(key);
    key.Add(m_particles.size());
    // The step count rises even with nothing out, so it is added only when particles exist; an
    // empty emitter's key then doesn't change with each step.
    if (!m_particles.empty()) key.Add(m_steps);
}

void ParticleSystem::Simulate(float dt) {
    ++m_steps;
    const ParticleForceField* field = GetComponent<ParticleForceField>();
    if (field && !field->enabled()) field = nullptr;
    const glm::vec2 target = field ? glm::vec2(field->position) : glm::vec2(0.0f);
    // Strength 4 over a 0.016 s frame replaces 0.064 of the velocity. The cap at 1 stops a long
    // frame from overshooting the wanted velocity.
    const float steer = field ? std::min(1.0f, field->strength * dt) : 0.0f;
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.age += dt;
        bool ends = p.age >= p.lifetime;
        if (!ends) {
            p.velocity += gravity * dt;
            if (field) {
                const glm::vec2 to = target - p.position;
                const float distance = glm::length(to);
                // Tested before the division below, so with a killRadius of zero or more a
                // particle exactly on the target ends instead of dividing by zero.
                if (distance <= field->killRadius)
                    ends = true;
                else
                    p.velocity += (to / distance * field->speed - p.velocity) * steer;
            }
            p.position += p.velocity * dt;
        }
        if (ends) {
            // The last particle fills the gap and the index stays put, so the moved one is still
            // stepped this frame. Particle order is not kept.
            p = m_particles.back();
            m_particles.pop_back();
        } else {
            ++i;
        }
    }
}

void ParticleSystem::Update() {
    const float dt = float(world().clock().deltaTime());
    // Runs before the playing test so that particles live on after a stop, and before emission so
    // that new ones don't age in their first frame.
    Simulate(dt);
    if (!m_playing) return;
    const float before = m_time;
    m_time += dt;
    if (!m_burstDone && m_time >= burstTime) {
        m_burstDone = true;
        Emit(burstCount);
    }
    // Only time inside the cycle counts. At rate 10 a 0.016 s frame adds 0.16, so the seventh
    // frame reaches 1.12, emits one particle and carries 0.12 over.
    m_rateDebt += rateOverTime * (std::min(m_time, duration) - std::min(before, duration));
    // A whole cycle's time is summed from frame steps: a hair of rounding must not lose its last.
    const int due = int(m_rateDebt + 1e-3f);
    m_rateDebt -= float(due);
    Emit(due);
    if (m_time < duration) return;
    if (!looping) {
        m_playing = false;
        return;
    }
    // The next cycle has begun within this frame: its part of the frame counts toward its rate.
    m_time = duration > 0 ? std::fmod(m_time, duration) : 0;
    m_burstDone = false;
    // This share is emitted by the next Update, whose own count starts from the wrapped time and
    // so doesn't include it twice.
    m_rateDebt += rateOverTime * m_time;
}

const SpriteFrame* ParticleSystem::Frame() {
    // The flag also remembers a failed lookup, so a missing sprite isn't searched for again each
    // frame.
    if (!m_looked || sprite != m_frameOf) {
        m_looked = true;
        m_frameOf = sprite;
        m_frame = Resources::Instance().FindSprite(sprite);
        m_pictureOf = 0; // a new picture for the new frame
    }
    return m_frame;
}

void ParticleSystem::Draw(ui::DrawContext& ctx) {
    if (m_particles.empty()) return;
    const SpriteFrame* frame = Frame();
    if (!frame) return;
    if (m_pictureOf != ctx.renderer.serial()) {
        m_pictureOf = ctx.renderer.serial();
        m_picture = ctx.renderer.Image(frame->image);
    }
    Texture* texture = m_picture;
    if (!texture) return;
    const float tw = float(texture->width()), th = float(texture->height());
    const float u0 = float(frame->x) / tw, u1 = float(frame->x + frame->width) / tw;
    // The frame's larger y goes to the quad's lower edge, as canvas y grows upward: y 64 and
    // height 32 in a texture 256 high give v0 0.375 and v1 0.25.
    const float v0 = float(frame->y + frame->height) / th, v1 = float(frame->y) / th;
    m_vertices.clear();
    m_indices.clear();
    for (const Particle& p : m_particles) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        Color c = Mix(startColor, endColor, t) * color;
        c.a *= ctx.alpha;
        if (c.a <= 0) continue;
        const float half = 0.5f * (startSize + (endSize - startSize) * t);
        const int first = int(m_vertices.size());
        m_vertices.push_back({p.position + glm::vec2(-half, -half), c, {u0, v0}});
        m_vertices.push_back({p.position + glm::vec2(half, -half), c, {u1, v0}});
        m_vertices.push_back({p.position + glm::vec2(half, half), c, {u1, v1}});
        m_vertices.push_back({p.position + glm::vec2(-half, half), c, {u0, v1}});
        // Two triangles share the diagonal from corner 0 to corner 2; the second quad, with first
        // at 4, gets 4, 5, 6 and 4, 6, 7.
        for (int k : {0, 1, 2, 0, 2, 3})
            m_indices.push_back(first + k);
    }
    if (!m_indices.empty())
        ctx.renderer.DrawTriangles(texture, m_vertices.data(), m_vertices.size(), m_indices.data(),
                                   m_indices.size());
}

} // namespace engine::fx
