/*
 * Lays children out in equal cells, in the order of rectChildren_. The two Calculate methods
 * report the sizes the grid asks for, and the two SetLayout methods then place the children
 * through SetCellsAlongAxis. The horizontal step sets anchors and sizes alone; the vertical step
 * places both axes, because the number of rows and columns can depend on the final width and
 * height.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

void GridLayoutGroup::Reflect(FieldVisitor& v) {
    LayoutGroup::Reflect(v);
    v.field("cellSize", cellSize)
        .field("spacing", spacing)
        .field("startCorner", startCorner)
        .field("startAxis", startAxis)
        .field("constraint", constraint)
        .field("constraintCount", constraintCount);
    if (v.reading()) constraintCount = std::max(constraintCount, 1);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(rectChildren_.size());
    const int count = std::max(constraintCount, 1);
    int minColumns, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = count;
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up to whole columns: 7 children in 2 rows give 4. The 0.001 keeps a rounding
        // error in an exact division from adding a column.
        minColumns = preferredColumns = static_cast<int>(std::ceil(static_cast<float>(n) / count - 0.001f));
    } else {
        minColumns = 1;
        // Without a fixed count the preferred grid is about square: 10 children ask for 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float pad = static_cast<float>(padding.horizontal());
    // Each column is counted with its spacing and the last spacing is taken off: 3 columns of 100
    // with spacing 10 and padding 20 give 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          pad + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(rectChildren_.size());
    const int count = std::max(constraintCount, 1);
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(static_cast<float>(n) / count - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = count;
    } else {
        // The row count follows from the current width, so the width has to be settled before this
        // runs.
        const float width = ownSize().x;
        // The added spacing makes up for the last column having none: a width of 320 without
        // padding, cells of 100 and spacing 10 give 330 / 110 = 3 columns. The 0.001 keeps
        // rounding from losing a column that just fits.
        const int cellCountX =
            std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                    (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(n) / cellCountX));
    }
    const float space =
        static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}
void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int n = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // Sizes first (positions need both axes and are set in the vertical step).
        for (RectTransform* c : rectChildren_) {
            // Pivot and position are kept, and a child that already has these anchors and this
            // size is not written again.
            Vector2 ap = c->anchoredPosition();
            if (c->anchorMin() != Vector2{0, 1} || c->anchorMax() != Vector2{0, 1} ||
                c->sizeDelta() != cellSize)
                c->Set({0, 1}, {0, 1}, c->pivot(), ap, cellSize);
        }
        return;
    }
    const Vector2 own = ownSize();
    const float width = own.x, height = own.y;
    const int count = std::max(constraintCount, 1);
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = count;
        // Integer division rounded up: 7 children in 3 columns need 2 + 1 = 3 rows.
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = count;
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        // A step of zero or less cannot be divided by, so the count becomes INT_MAX; the clamps
        // below bring it down to the number of children.
        cellCountX =
            cellSize.x + spacing.x <= 0
                ? INT_MAX
                : std::max(1,
                           static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                       (cellSize.x + spacing.x))));
        cellCountY =
            cellSize.y + spacing.y <= 0
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor((height - padding.vertical() + spacing.y + 0.001f) /
                                                          (cellSize.y + spacing.y))));
    }
    // The remainder mirrors columns and the quotient mirrors rows: value 1 flips columns, 2 flips
    // rows and 3 flips both.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts the cells in use, not those that would fit: 2 children where 5 columns fit give
        // 2, so the start offset is computed for the occupied block.
        actualX = std::clamp(cellCountX, 1, std::max(n, 1));
        actualY =
            std::clamp(cellCountY, 1,
                       std::max(1, static_cast<int>(std::ceil(static_cast<float>(n) / cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(n, 1));
        actualX =
            std::clamp(cellCountX, 1,
                       std::max(1, static_cast<int>(std::ceil(static_cast<float>(n) / cellsPerMainAxis))));
    }
    const Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                           actualY * cellSize.y + (actualY - 1) * spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors within the occupied columns: with 3 per row, child 3 is at column 0 of row 1 and
        // moves to column 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform* c = rectChildren_[static_cast<std::size_t>(i)];
        SetChildAlongAxis(c, 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(c, 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

REGISTER_COMPONENT(GridLayoutGroup) {}

}  // namespace engine
