/*
 * Describes the camera, mesh and view components to the component registry, so that descriptions
 * can create them by name and set their properties from text. Each kind is built as a chain of
 * property definitions and then handed over whole; running the function again replaces the three
 * kinds.
 */
#include "platform/render/View3DKinds.h"

#include "platform/render/Camera3D.h"
#include "platform/render/MeshRenderer3D.h"
#include "platform/render/View3D.h"
#include "platform/res/ComponentRegistry.h"

namespace engine {

void RegisterView3DKinds() {
    ComponentRegistry::Register(ComponentKind::Of<Camera3D>("Camera3D")
                                    .Field("fieldOfView", &Camera3D::fieldOfView)
                                    .Field("nearClip", &Camera3D::nearClip)
                                    .Field("farClip", &Camera3D::farClip)
                                    .Field("target", &Camera3D::target));
    // The material goes through SetMaterial into slot 0, the slot View3D::Draw reads. Shape names
    // map to enum values here, so a new MeshShape needs an entry before a description can name it.
    ComponentRegistry::Register(
        ComponentKind::Of<MeshRenderer3D>("MeshRenderer3D")
            .Enum(
                "shape", &MeshRenderer3D::shape,
                {{"Box", MeshShape::Box}, {"UnfoldedBox", MeshShape::UnfoldedBox}, {"Quad", MeshShape::Quad}})
            .Field("size", &MeshRenderer3D::size)
            .Set<MeshRenderer3D, std::string>(
                "material", [](MeshRenderer3D& m, const std::string& s) { m.SetMaterial(0, s); })
            .Field("color", &MeshRenderer3D::color)
            .Field("order", &MeshRenderer3D::order)
            .Field("lit", &MeshRenderer3D::lit));
    // Size and alpha go through the widget's setters, while pivot and depth are stored straight
    // into their members. The links are set from objects, so the camera link needs a Camera3D on
    // the object its path names.
    ComponentRegistry::Register(
        ComponentKind::Of<View3D>("View3D")
            .Link("camera", &View3D::camera)
            .Link("stage", &View3D::stage)
            .Field("lightDirection", &View3D::lightDirection)
            .Field("ambient", &View3D::ambient)
            .Set<ui::Widget, glm::vec2>("size",
                                        [](ui::Widget& w, const glm::vec2& s) { w.SetSize(s.x, s.y); })
            .Field("pivot", &ui::Widget::pivot)
            .Field("depth", &ui::Widget::depth)
            .Set<ui::Widget, float>("alpha", [](ui::Widget& w, const float& a) { w.SetAlpha(a); }));
}

} // namespace engine
