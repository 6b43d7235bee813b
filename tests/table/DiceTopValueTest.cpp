// The face on top of a die as a pure function of its local orientation, and the side of the die
// that carries each face.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "table/DiceControl.h"

namespace {

glm::quat About(float degrees, glm::vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

const glm::vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

TEST(DiceTopValue, EveryAngleEntryReadsAsItsFaceWhateverTheYawAndA30DegreeTilt) {
    for (int face = 1; face <= 6; ++face)
        for (float yaw : {0.0f, 37.0f, 90.0f, 200.0f, 359.0f})
            for (glm::vec3 tiltAxis : {kX, kZ, glm::normalize(kX + kZ)}) {
                const glm::quat q = About(yaw, kY) * About(30.0f, tiltAxis) * DiceControl::FaceRotation(face);
                // The wanted face given is another one, so a right answer is not the default.
                EXPECT_EQ(DiceControl::GetTopValue(q, face % 6 + 1), face)
                    << "face " << face << " yaw " << yaw;
            }
}

TEST(DiceTopValue, ATieBetweenTwoFacesGivesTheLowerOne) {
    // Face 6 up turned 45 degrees about x: 6 and 5 are equally high.
    EXPECT_EQ(DiceControl::GetTopValue(About(45.0f, kX), 6), 5);
    // Face 4 up turned back 45 degrees about x: 4 and 2.
    const glm::quat q = About(-45.0f, kX) * DiceControl::FaceRotation(4);
    EXPECT_EQ(DiceControl::GetTopValue(q, 4), 2);
}

TEST(DiceTopValue, EachFaceSitsOnTheSideTheSkinPaintsItOnAndOppositeSidesSumToSeven) {
    for (int side = 0; side < 6; ++side) {
        const int face = DieSides::FaceOnSide(side);
        ASSERT_TRUE(DiceControl::IsFace(face));
        const auto& axis = DieSides::kSides[std::size_t(side)];
        const glm::vec3 up = DiceControl::FaceRotation(face) * glm::vec3(axis[0], axis[1], axis[2]);
        EXPECT_NEAR(up.y, 1.0f, 1e-5f) << "face " << face;
        EXPECT_EQ(face + DieSides::FaceOnSide(side ^ 1), 7);
    }
}

} // namespace
