#pragma once
// Draws a mesh of its object in the 3D views (View3D) whose stage holds the object. The mesh is
// a box of `size` or a flat quad (the scene chooses); its material is a picture of the sprite
// atlas by name, tinted by `color` and lit by the view's light. Material slot 0 may be exchanged
// at any time (SetMaterial), which is how a die changes its look.
//
// Meshes are drawn by `order` first (lower first, so a floor can lie under everything), then the
// farther object first; the faces of one object need no sorting, since every mesh here is convex
// and its back faces are culled.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Mesh3D.h"

namespace engine {

enum class MeshShape { Box, UnfoldedBox, Quad };

class MeshRenderer3D : public Component {
public:
    MeshShape shape = MeshShape::Box;
    glm::vec3 size{1.0f};
    Color color = Color::White();
    int order = 0;
    // Whether the view's light shades the faces (off: flat, as for an effect).
    bool lit = true;

    const std::vector<std::string>& materials() const { return m_materials; }
    const std::string& material(std::size_t slot = 0) const;
    void SetMaterial(std::size_t slot, std::string spriteName);

    // The mesh as the settings above give it, made again when one of them changes.
    const Mesh3D& mesh();

private:
    std::vector<std::string> m_materials{"White"};
    Mesh3D m_mesh;
    MeshShape m_meshShape = MeshShape::Box;
    glm::vec3 m_meshSize{-1.0f};
};

} // namespace engine
