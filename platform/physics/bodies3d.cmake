# Rigid bodies in 3D on Bullet: the scene that steps them, box colliders with their trigger
# switch, and the bodies with their kinematic switch, velocities, forces and teleports.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
target_sources(tolvane_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsScene3D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoxCollider3D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RigidBody3D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Bodies3DKinds.cpp
)
target_link_libraries(tolvane_platform PUBLIC PkgConfig::BULLET)
