#pragma once
// GridLayoutGroup: children in cells of cellSize, `spacing` apart, filled row by row
// (startAxis Horizontal) or column by column from startCorner. constraint fixes the number of
// columns or rows (constraintCount); Flexible fits as many columns as the width allows.
// The grid as a whole is placed in spare space by childAlignment.
#include "platform/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void Reflect(FieldVisitor& v) override;

  private:
    void SetCellsAlongAxis(int axis);
};

ENGINE_ENUM_NAMES(GridLayoutGroup::Corner, {"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
                  {"UpperRight", GridLayoutGroup::Corner::UpperRight},
                  {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
                  {"LowerRight", GridLayoutGroup::Corner::LowerRight});
ENGINE_ENUM_NAMES(GridLayoutGroup::Axis, {"Horizontal", GridLayoutGroup::Axis::Horizontal},
                  {"Vertical", GridLayoutGroup::Axis::Vertical});
ENGINE_ENUM_NAMES(GridLayoutGroup::Constraint, {"Flexible", GridLayoutGroup::Constraint::Flexible},
                  {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                  {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount});

}  // namespace engine
