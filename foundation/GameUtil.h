#pragma once
// A toolbox of geometry, object-tree and text helpers, and (nested) the field-by-field binary
// marshaller CMarshal (foundation/CMarshal.h). All static; nothing in the client depends on them
// yet, they are part of the foundation's interface.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

// What a camera's view of a point needs: its view and projection matrices (camera looking down
// -z in view space) and its clipping distances.
struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
};

class GameUtil {
public:
    class CMarshal;

    // Degrees in [0, 360): the unsigned angle between the vectors, turned to 360 - angle when
    // fwd x targetDir points below the horizontal plane. 0 for a (near) zero vector.
    static float ContAngle(const glm::vec3& fwd, const glm::vec3& targetDir);
    // The sign of (fwd x targetDir) . up: 1, -1 or 0.
    static int AngleDir(const glm::vec3& fwd, const glm::vec3& targetDir, const glm::vec3& up);
    // The first object of that name, depth first: the node itself, then each child subtree in
    // child order (inactive ones included); null when absent.
    static engine::GameObject* SearchHierarchy(engine::GameObject* node, std::string_view name);
    // The point lies between the near and far planes (both included) and inside the viewport
    // (0 <= x < 1, 0 <= y < 1).
    static bool InfiniteCameraCanSeePoint(const CameraView& camera, const glm::vec3& point);
    // The text's characters (code points) in random order, from a fresh generator.
    static std::string Shuffle(std::string_view text);
    // Korean particle choice: secondVal when the name ends in a Hangul syllable without a final
    // consonant, firstVal otherwise (any other last character, or an empty name).
    static std::string SelectJosa(std::string_view name, std::string_view firstVal,
                                  std::string_view secondVal);
};
