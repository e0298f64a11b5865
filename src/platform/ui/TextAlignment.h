/*
 * The value packs row and column as row * 3 + column, and the two helpers take them apart again by
 * remainder and division. The numbers must therefore stay as they are. The name table maps
 * strings, with more than one spelling for a value, onto the same nine cells.
 */
#pragma once
// Text alignment as a 3 x 3 anchor, row-major from the top-left: the value DrawItem::alignment
// carries (0 upper-left ... 4 middle-centre ... 8 lower-right).
#include "platform/ui/NamedEnum.h"

namespace engine {

enum class TextAlignment {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8,
};

inline int AlignmentColumn(TextAlignment a) {
    return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
// BottomLeft is 6: 6 / 3 gives row 2, and 6 % 3 gives column 0.
inline int AlignmentRow(TextAlignment a) {
    return static_cast<int>(a) / 3;
}  // 0 top, 1 middle, 2 bottom

// Aliases land on the value of the plain name: UpperCenter is Top (1), MiddleLeft is Left (3) and
// Midline is Center (4).
ENGINE_ENUM_NAMES(TextAlignment, {"TopLeft", TextAlignment::TopLeft}, {"Top", TextAlignment::Top},
                  {"TopRight", TextAlignment::TopRight}, {"Left", TextAlignment::Left},
                  {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right},
                  {"BottomLeft", TextAlignment::BottomLeft}, {"Bottom", TextAlignment::Bottom},
                  {"BottomRight", TextAlignment::BottomRight}, {"UpperLeft", TextAlignment::TopLeft},
                  {"UpperCenter", TextAlignment::Top}, {"UpperRight", TextAlignment::TopRight},
                  {"MiddleLeft", TextAlignment::Left}, {"MiddleCenter", TextAlignment::Center},
                  {"MiddleRight", TextAlignment::Right}, {"LowerLeft", TextAlignment::BottomLeft},
                  {"LowerCenter", TextAlignment::Bottom}, {"LowerRight", TextAlignment::BottomRight},
                  {"MidlineLeft", TextAlignment::Left}, {"Midline", TextAlignment::Center},
                  {"MidlineRight", TextAlignment::Right}, {"Centre", TextAlignment::Center});

}  // namespace engine
