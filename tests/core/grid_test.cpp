#include "core/grid.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using Rect = std::tuple<int, int, int, int>;

// left, top, width, height
Rect cell(const core::Grid &grid, int column, int row)
{
    const core::CellRect r = core::cellRect(grid, column, row);
    return {r.left, r.top, r.width, r.height};
}

TEST(CellRect, ThePlacersOfTheMainWindow)
{
    const core::Grid labels{5, 5, 50, 25, 2, 5};
    const core::Grid primesP{55, 5, 350, 25, 15, 5};
    const core::Grid primesQ{400, 5, 350, 25, 15, 5};
    for (const int row : {0, 1, 2, 9, 99}) {
        SCOPED_TRACE(row);
        const int top = 25 * row + 5;
        EXPECT_EQ(cell(labels, 0, row), Rect(5, top, 48, 20));
        EXPECT_EQ(cell(primesP, 0, row), Rect(55, top, 335, 20));
        EXPECT_EQ(cell(primesQ, 0, row), Rect(400, top, 335, 20));
    }
}

TEST(CellRect, ColumnsAdvanceByTheirWidth)
{
    const core::Grid grid{10, 20, 30, 40, 3, 4};
    EXPECT_EQ(cell(grid, 2, 3), Rect(70, 140, 27, 36));
    EXPECT_EQ(cell(core::Grid{}, 4, 7), Rect(0, 0, 0, 0));
}

TEST(RowCaption, NumberAndColon)
{
    EXPECT_EQ(core::rowCaption(0), "0:");
    EXPECT_EQ(core::rowCaption(7), "7:");
    EXPECT_EQ(core::rowCaption(120), "120:");
}

} // namespace
