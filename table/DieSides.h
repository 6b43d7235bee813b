#pragma once
// Where each face of a die is: the orientation that puts face n on top (ANGLE, Euler angles in
// degrees, turned about z, then x, then y) and, from it, the side of the die's box that carries
// each face. The die's logic (DiceControl) and the art generator that paints the die's sides both
// read this one table, so the pips painted on a side are the face the logic expects there.
// Opposite sides sum to 7.
//
// Header only and free of the engine, so that the build-time art tool can include it.
#include <array>

struct DieSides {
    struct Euler {
        int x, y, z;
    };
    // Entry n-1 puts face n on top.
    static constexpr std::array<Euler, 6> ANGLE{
        {{180, 0, 0}, {270, 0, 0}, {0, 0, 270}, {0, 0, 90}, {90, 0, 0}, {0, 0, 0}}};

    using Axis = std::array<int, 3>;
    // The box sides in the order the die's mesh uses: +x, -x, +y, -y, +z, -z.
    static constexpr std::array<Axis, 6> kSides{
        {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};

    // The local direction of face n (1 to 6): up turned back by the face's ANGLE entry.
    static constexpr Axis FaceDirection(int face) {
        const Euler e = ANGLE[static_cast<std::size_t>(face - 1)];
        Axis v{0, 1, 0};
        // The inverse of y * x * z is z^-1 * x^-1 * y^-1: undo y first.
        v = Turn(v, 1, -e.y);
        v = Turn(v, 0, -e.x);
        v = Turn(v, 2, -e.z);
        return v;
    }
    // The face on box side k (0 to 5, in kSides order); 0 if none (never, for this table).
    static constexpr int FaceOnSide(int side) {
        for (int face = 1; face <= 6; ++face)
            if (FaceDirection(face) == kSides[static_cast<std::size_t>(side)]) return face;
        return 0;
    }

private:
    // Quarter-turn rotations about one axis (0 x, 1 y, 2 z), right-handed.
    static constexpr int Cos(int degrees) {
        const int q = ((degrees % 360) + 360) % 360 / 90;
        return q == 0 ? 1 : q == 2 ? -1 : 0;
    }
    static constexpr int Sin(int degrees) {
        const int q = ((degrees % 360) + 360) % 360 / 90;
        return q == 1 ? 1 : q == 3 ? -1 : 0;
    }
    static constexpr Axis Turn(const Axis& v, int axis, int degrees) {
        const int c = Cos(degrees), s = Sin(degrees);
        if (axis == 0) return {v[0], c * v[1] - s * v[2], s * v[1] + c * v[2]};
        if (axis == 1) return {c * v[0] + s * v[2], v[1], -s * v[0] + c * v[2]};
        return {c * v[0] - s * v[1], s * v[0] + c * v[1], v[2]};
    }
};

static_assert(DieSides::FaceOnSide(0) + DieSides::FaceOnSide(1) == 7);
static_assert(DieSides::FaceOnSide(2) + DieSides::FaceOnSide(3) == 7);
static_assert(DieSides::FaceOnSide(4) + DieSides::FaceOnSide(5) == 7);
