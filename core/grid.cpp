#include "core/grid.h"

namespace core {

CellRect cellRect(const Grid &grid, int column, int row)
{
    return {column * grid.AnchoColumna + grid.OrigenX, row * grid.AltoFila + grid.OrigenY,
            grid.AnchoColumna - grid.SeparacionX, grid.AltoFila - grid.SeparacionY};
}

std::string rowCaption(int row)
{
    return std::to_string(row) + ":";
}

} // namespace core
