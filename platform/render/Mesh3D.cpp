/*
 * Generates boxes and flat quads as corner lists with two triangles per face. Each face has four
 * corners of its own, since neighbouring faces need different texture coordinates at the same
 * point.
 */
#include "platform/render/Mesh3D.h"

#include <glm/geometric.hpp>

namespace engine {

// k must lie in 0 to 5.
glm::vec3 Mesh3D::BoxSide(int k) {
    static const glm::vec3 kSides[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    return kSides[k];
}

Mesh3D Mesh3D::Box(const glm::vec3& size, bool unfolded) {
    Mesh3D mesh;
    const glm::vec3 half = size * 0.5f;
    // A small inset keeps a side's cell from picking up its neighbour's edge texels.
    constexpr float kInset = 0.004f;
    for (int k = 0; k < 6; ++k) {
        const glm::vec3 n = BoxSide(k);
        // Two in-plane axes making (u, v, n) right-handed, with v upwards on the side walls.
        const glm::vec3 up = n.y != 0 ? glm::vec3(0, 0, -n.y) : glm::vec3(0, 1, 0);
        // For +z, up is (0, 1, 0) and right comes out as (1, 0, 0), so the corner order below runs
        // counter-clockwise seen from outside.
        const glm::vec3 right = glm::cross(up, n);
        const int base = static_cast<int>(mesh.positions.size());
        const glm::vec2 corner[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        glm::vec2 cellMin{0, 0}, cellSize{1, 1};
        if (unfolded) {
            cellSize = {1.0f / 3.0f, 0.5f};
            // Side 4 (+z) takes column 1 of the lower row, from (1/3, 0.5).
            cellMin = {float(k % 3) * cellSize.x, float(k / 3) * cellSize.y};
        }
        for (const glm::vec2& c : corner) {
            mesh.positions.push_back((n + right * c.x + up * c.y) * half);
            // v runs down the picture, so the upper corners get 0.
            const glm::vec2 t{(c.x + 1) * 0.5f, (1 - c.y) * 0.5f};
            mesh.uvs.push_back(cellMin + glm::vec2(kInset) + t * (cellSize - glm::vec2(2 * kInset)));
        }
        for (int i : {0, 1, 2, 0, 2, 3})
            mesh.indices.push_back(base + i);
    }
    return mesh;
}

Mesh3D Mesh3D::Quad(float width, float depth) {
    Mesh3D mesh;
    const float w = width * 0.5f, d = depth * 0.5f;
    // Same corner order as a box side, seen from above with -z as the upper edge.
    mesh.positions = {{-w, 0, d}, {w, 0, d}, {w, 0, -d}, {-w, 0, -d}};
    mesh.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

} // namespace engine
