#pragma once
// A triangle mesh for the 3D views: corner positions in its object's frame, texture coordinates
// (0 to 1 across the material's picture, (0, 0) top-left) and triangles wound counter-clockwise
// seen from outside, which is the side drawn.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Mesh3D {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<int> indices;

    // The six sides of a box, in side order +x, -x, +y, -y, +z, -z. With `unfolded`, side k takes
    // cell k of a picture cut into 3 x 2 cells (left to right, then the lower row); otherwise
    // each side shows the whole picture.
    static Mesh3D Box(const glm::vec3& size, bool unfolded);
    // A flat square on the x-z plane facing +y.
    static Mesh3D Quad(float width, float depth);
    // The outward direction of side k of a box.
    static glm::vec3 BoxSide(int k);
};

} // namespace engine
