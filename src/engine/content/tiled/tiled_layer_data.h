#pragma once
// A tile layer's cells as Tiled writes them: CSV, or base64 of little-endian 32-bit numbers, plain or
// compressed with zlib or gzip. Faults name the layer and the first cell they reach.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LayerDataPlace {
    std::string where;  // "<map>: layer \"Floor\""
    int width = 0;      // cells a row, to name a cell by its index
    int height = 0;
};

std::vector<std::uint32_t> decode_csv_cells(std::string_view text, const LayerDataPlace& place);
// `compression` is "", "zlib" or "gzip"; others are refused.
std::vector<std::uint32_t> decode_base64_cells(std::string_view text, const std::string& compression,
                                               const LayerDataPlace& place);
// Throws unless `cells` holds exactly width x height numbers.
void check_cell_count(const std::vector<std::uint32_t>& cells, const LayerDataPlace& place);
// "cell (x, y)" of the cell at `index`, in Tiled's own columns and rows.
std::string cell_name(std::size_t index, int width);

}  // namespace engine
