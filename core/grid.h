#pragma once

#include <string>

namespace core {

// Where the row placers put their cells: columns and rows of equal size from an origin,
// each cell leaving a gap to the next.
struct Grid
{
    int OrigenX = 0;
    int OrigenY = 0;
    int AnchoColumna = 0;
    int AltoFila = 0;
    int SeparacionX = 0;
    int SeparacionY = 0;
};

struct CellRect
{
    int left;
    int top;
    int width;
    int height;
};

CellRect cellRect(const Grid &grid, int column, int row);

// The caption of a row's label: "3:".
std::string rowCaption(int row);

} // namespace core
