# 2D rigid bodies on Box2D: the world on the fixed step, bodies, colliders, triggers and the area
# effector (the lotto machine's balls).
find_package(box2d REQUIRED)
target_link_libraries(tolvane_platform PUBLIC box2d::box2d)
target_sources(tolvane_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AreaEffector2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Body2DPlace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoxCollider2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CircleCollider2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Collider2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EdgeCollider2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Physics2DKinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsWorld2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rigidbody2D.cpp
)
