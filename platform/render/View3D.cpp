/*
 * Projects 3D meshes onto a 2D widget and hands them to the canvas renderer as triangles. Draw
 * brings the meshes, eye and light into one frame, sorts whole meshes, then takes each face
 * through culling, projection, shading and ClipToRect into batches in member vectors that keep
 * their capacity between calls. AddPictureKey walks the same camera, stage and meshes without
 * drawing and records the values Draw depends on, so the two must change together.
 */
#include "platform/render/View3D.h"

#include <algorithm>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/World.h"
#include "platform/render/Camera3D.h"
#include "platform/render/MeshRenderer3D.h"
#include "platform/res/Resources.h"
#include "platform/ui/PictureKey.h"

namespace engine {

namespace {

// A triangle cut to the view's rectangle, one edge at a time (points in the widget's local
// units, texture coordinates carried along).
const std::vector<View3D::Corner>& ClipToRect(const View3D::Corner (&triangle)[3], const Rect& rect,
                                              std::vector<View3D::Corner>& a,
                                              std::vector<View3D::Corner>& b) {
    // Each pass reads a, writes b and swaps them, so a always holds the current polygon. The
    // result lives in the caller's buffer and lasts only until the next call. Each edge can add
    // one corner, so a triangle ends with at most seven, or none when it lies wholly outside.
    a.assign(triangle, triangle + 3);
    const float x0 = rect.x, x1 = rect.x + rect.width, y0 = rect.y, y1 = rect.y + rect.height;
    auto edge = [&](auto distance) {
        b.clear();
        for (std::size_t i = 0; i < a.size(); ++i) {
            const View3D::Corner& p = a[i];
            const View3D::Corner& q = a[(i + 1) % a.size()];
            const float dp = distance(p.position), dq = distance(q.position);
            if (dp >= 0) b.push_back(p);
            // The signs differ here, so dp - dq is never zero. With dp = 3 and dq = -1, t is 0.75
            // and the new corner lies three quarters of the way from p to q.
            if ((dp >= 0) != (dq >= 0)) {
                const float t = dp / (dp - dq);
                b.push_back({p.position + (q.position - p.position) * t, p.uv + (q.uv - p.uv) * t});
            }
        }
        std::swap(a, b);
    };
    edge([&](glm::vec2 p) { return p.x - x0; });
    edge([&](glm::vec2 p) { return x1 - p.x; });
    edge([&](glm::vec2 p) { return p.y - y0; });
    edge([&](glm::vec2 p) { return y1 - p.y; });
    return a;
}

struct Item {
    MeshRenderer3D* mesh;
    glm::mat4 model;
    float distance;
};

} // namespace

void View3D::AddPictureKey(ui::PictureKey& key) const {
    Widget::AddPictureKey(key);
    key.Add(lightDirection);
    key.Add(ambient);
    Camera3D* cam = camera.Get();
    key.Add(cam);
    // Without a camera Draw shows nothing, so the stage and meshes cannot matter.
    if (!cam) return;
    key.Add(cam->fieldOfView);
    key.Add(cam->nearClip);
    key.Add(cam->farClip);
    key.Add(cam->target);
    key.Add(cam->gameObject().LocalToWorldMatrix());
    GameObject* st = stage.Get();
    key.Add(st);
    if (st) key.Add(st->LocalToWorldMatrix());
    const std::vector<MeshRenderer3D*> meshes = st ? st->GetComponentsInChildren<MeshRenderer3D>(false)
                                                   : world().FindObjectsOfType<MeshRenderer3D>(false);
    for (const MeshRenderer3D* m : meshes) {
        // Draw skips disabled meshes too, so changes to one leave the key alone.
        if (!m->enabled()) continue;
        key.Add(m);
        key.Add(m->gameObject().LocalToWorldMatrix());
        key.Add(m->shape);
        key.Add(m->size);
        key.Add(m->color);
        key.Add(m->order);
        key.Add(m->lit);
        key.Add(m->material(0));
    }
}

void View3D::Draw(ui::DrawContext& ctx) {
    m_drawn = 0;
    Camera3D* cam = camera.Get();
    if (!cam || width <= 0 || height <= 0) return;
    GameObject* st = stage.Get();
    const float aspect = width / height;
    // Without a stage the identity matrix leaves everything in world space.
    const glm::mat4 toStage = st ? glm::inverse(st->LocalToWorldMatrix()) : glm::mat4(1.0f);
    const glm::mat4 viewProj = cam->ProjectionMatrix(aspect) * cam->ViewMatrix(st);
    const glm::vec3 eye = cam->PositionIn(st);
    const glm::vec3 light = glm::normalize(lightDirection);
    // The floor keeps every w that is divided by below positive, even with a nearClip of zero.
    const float nearW = std::max(cam->nearClip, 1e-4f);

    std::vector<MeshRenderer3D*> meshes = st ? st->GetComponentsInChildren<MeshRenderer3D>(false)
                                             : world().FindObjectsOfType<MeshRenderer3D>(false);
    std::vector<Item> items;
    items.reserve(meshes.size());
    for (MeshRenderer3D* m : meshes) {
        if (!m->enabled()) continue;
        const glm::mat4 model = toStage * m->gameObject().LocalToWorldMatrix();
        items.push_back({m, model, glm::length(glm::vec3(model[3]) - eye)});
    }
    // Later meshes cover earlier ones. With order 0 at distances 5 and 8 and order 1 at 9, the
    // drawing sequence is 8, 5, 9. Distance runs from the eye to the mesh's origin, and ties keep
    // the order in which they were gathered.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.mesh->order != b.mesh->order) return a.mesh->order < b.mesh->order;
        return a.distance > b.distance;
    });

    const Rect rect = LocalRect();
    Texture* batchTexture = nullptr;
    m_vertices.clear();
    m_indices.clear();
    auto flush = [&] {
        if (!m_indices.empty())
            ctx.renderer.DrawTriangles(batchTexture, m_vertices.data(), m_vertices.size(), m_indices.data(),
                                       m_indices.size());
        m_vertices.clear();
        m_indices.clear();
    };
    for (const Item& item : items) {
        MeshRenderer3D& renderer = *item.mesh;
        // The material's picture in the atlas; flat colour when there is none.
        Texture* texture = nullptr;
        glm::vec2 uvMin{0.0f}, uvSize{1.0f};
        if (const SpriteFrame* f = Resources::Instance().FindSprite(renderer.material(0))) {
            texture = ctx.renderer.Image(f->image);
            if (texture && texture->width() > 0 && texture->height() > 0) {
                const glm::vec2 size{float(texture->width()), float(texture->height())};
                // A frame 32 wide at x = 64 in a picture 128 wide gives a start of 0.5 and a size
                // of 0.25, so a mesh u of 1 becomes 0.75.
                uvMin = glm::vec2(float(f->x), float(f->y)) / size;
                uvSize = glm::vec2(float(f->width), float(f->height)) / size;
            }
        }
        // The flush must come before the assignment, because it draws the waiting triangles with
        // the old batchTexture.
        if (texture != batchTexture) {
            flush();
            batchTexture = texture;
        }
        const Mesh3D& mesh = renderer.mesh();
        const Color tint = renderer.color;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const int idx[3] = {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
            glm::vec3 p[3];
            for (int k = 0; k < 3; ++k)
                p[k] = glm::vec3(item.model * glm::vec4(mesh.positions[std::size_t(idx[k])], 1.0f));
            const glm::vec3 normal = glm::cross(p[1] - p[0], p[2] - p[0]);
            // Corner order decides which side is the front. A face without area has a zero normal
            // and is dropped here as well.
            if (glm::dot(normal, eye - p[0]) <= 0.0f) continue; // turned away
            glm::vec4 clip[3];
            bool behind = false;
            for (int k = 0; k < 3; ++k) {
                clip[k] = viewProj * glm::vec4(p[k], 1.0f);
                behind = behind || clip[k].w <= nearW;
            }
            // One corner too near drops the whole face; it is not cut at the near plane.
            if (behind) continue;
            const float len = glm::length(normal);
            // With ambient 0.45 and a dot product of 0.5, shade is 0.45 + 0.55 * 0.5 = 0.725; a
            // face turned from the light keeps 0.45.
            const float shade =
                renderer.lit && len > 0
                    ? ambient + (1.0f - ambient) * std::max(0.0f, glm::dot(normal / len, light))
                    : 1.0f;
            const Color c{tint.r * shade, tint.g * shade, tint.b * shade, tint.a * ctx.alpha};
            Corner poly[3];
            for (int k = 0; k < 3; ++k) {
                // Maps -1..1 onto the rectangle: with rect.x = 10 and width 200, an ndc.x of 0.5
                // lands at 160. An ndc.y of -1 lands on rect.y, with no flip.
                const glm::vec2 ndc{clip[k].x / clip[k].w, clip[k].y / clip[k].w};
                poly[k] = {{rect.x + (ndc.x * 0.5f + 0.5f) * rect.width,
                            rect.y + (ndc.y * 0.5f + 0.5f) * rect.height},
                           uvMin + mesh.uvs[std::size_t(idx[k])] * uvSize};
            }
            const std::vector<Corner>& inside = ClipToRect(poly, rect, m_clipA, m_clipB);
            if (inside.size() < 3) continue;
            const int base = static_cast<int>(m_vertices.size());
            for (const Corner& corner : inside)
                m_vertices.push_back({ctx.ToCanvas(corner.position), c, corner.uv});
            // The cut polygon is convex, so a fan from corner 0 fills it: five corners give 0 1 2,
            // 0 2 3 and 0 3 4, shifted by base to this face's place in the batch.
            for (std::size_t k = 1; k + 1 < inside.size(); ++k)
                for (int j : {0, int(k), int(k) + 1})
                    m_indices.push_back(base + j);
            // Counts faces, however many fan triangles each one became.
            ++m_drawn;
        }
    }
    // The last run has no texture change after it to send it.
    flush();
}

} // namespace engine
