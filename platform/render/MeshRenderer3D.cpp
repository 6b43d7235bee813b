/*
 * Stores the material names by slot and rebuilds the mesh lazily, when size or shape differs from
 * the values it was last built with.
 */
#include "platform/render/MeshRenderer3D.h"

namespace engine {

const std::string& MeshRenderer3D::material(std::size_t slot) const {
    // Static, so that the returned reference outlives the call.
    static const std::string kNone;
    return slot < m_materials.size() ? m_materials[slot] : kNone;
}

void MeshRenderer3D::SetMaterial(std::size_t slot, std::string spriteName) {
    // Slots skipped by the growth hold empty names.
    if (slot >= m_materials.size()) m_materials.resize(slot + 1);
    m_materials[slot] = std::move(spriteName);
}

const Mesh3D& MeshRenderer3D::mesh() {
    if (m_meshSize != size || m_meshShape != shape) {
        m_mesh = shape == MeshShape::Quad ? Mesh3D::Quad(size.x, size.z)
                                          : Mesh3D::Box(size, shape == MeshShape::UnfoldedBox);
        m_meshSize = size;
        m_meshShape = shape;
    }
    return m_mesh;
}

} // namespace engine
