#pragma once
// The 3D view kinds for scene and template descriptions: "Camera3D" (fieldOfView, nearClip,
// farClip, target), "MeshRenderer3D" (shape: Box, UnfoldedBox or Quad; size, material, color,
// order, lit) and the widget "View3D" (camera, stage, lightDirection, ambient, and the widget
// properties). Registered by whoever places them, before the first description that does is read.
namespace engine {

void RegisterView3DKinds();

} // namespace engine
