/*
 * Decodes the text of a tile layer into tile numbers. CSV is parsed straight into numbers; base64
 * becomes bytes, is inflated if compressed, and is then joined four bytes to a number. Both ways
 * end in check_cell_count, so a caller gets exactly width x height cells or a ContentError. Each
 * stage turns its progress into a cell index, which fail_at writes as a column and row.
 */
#include "engine/content/tiled/tiled_layer_data.h"

#include <zlib.h>

#include <charconv>

#include "engine/content/content_error.h"

namespace engine {

namespace {

[[noreturn]] void fail_at(const LayerDataPlace& place, std::size_t cell, const std::string& what) {
    throw ContentError(place.where + ": " + cell_name(cell, place.width) + ": " + what);
}

// Widened before multiplying, so the product is not computed in int. The sides must not be
// negative, as a negative one would turn into a huge count.
std::size_t expected_cells(const LayerDataPlace& place) {
    return static_cast<std::size_t>(place.width) * static_cast<std::size_t>(place.height);
}

// The six bits a character stands for, or -1 outside the alphabet. '=' gives -1 too, so the caller
// has to deal with padding first.
int base64_value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool is_space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Gathers six bits a character and writes a byte whenever eight are there. "AQAAAA==" starts with
// 0 and 16, twelve bits whose top eight are the byte 1; the whole text gives 1, 0, 0, 0, which is
// tile number 1.
std::string base64_bytes(std::string_view text, const LayerDataPlace& place) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    unsigned buffer = 0;
    int bits = 0;
    std::size_t padding = 0;
    for (char ch : text) {
        if (is_space(ch)) continue;
        // A cell holds four bytes: name the cell whose bytes the fault falls in.
        std::size_t cell = out.size() / 4;
        if (ch == '=') {
            ++padding;
            continue;
        }
        int v = base64_value(static_cast<unsigned char>(ch));
        // Padding may only be followed by more padding or white space, so a letter after '=' is
        // refused like a foreign character.
        if (v < 0 || padding > 0) fail_at(place, cell, std::string("corrupt base64: unexpected '") + ch + "'");
        // Bits already written drift out at the top of the unsigned buffer; just the lowest `bits`
        // of it still count.
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xffu));
        }
    }
    // A last group of two or three characters leaves 4 or 2 bits over, which is normal. Six left
    // over means a lone character that cannot fill a byte. Text without its closing '=' is
    // accepted.
    if (padding > 2 || bits >= 6) fail_at(place, out.size() / 4, "corrupt base64: the text is cut short");
    return out;
}

// Inflates at most one byte more than the cells need, so a bomb costs nothing and extra data shows.
std::string inflate_bytes(const std::string& in, bool gzip, const LayerDataPlace& place) {
    // A 2 x 2 layer needs 16 bytes, so the limit is 17. A stream of exactly 17 bytes still ends
    // normally here and is refused by the caller, as 17 does not divide by four.
    std::size_t limit = expected_cells(place) * 4 + 1;
    std::string out(limit, '\0');
    z_stream z{};
    // Adding 16 to the window bits makes zlib expect a gzip header instead of its own.
    if (inflateInit2(&z, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) fail_at(place, 0, "zlib cannot start");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    // One call has the whole input and the whole output buffer, so anything but Z_STREAM_END means
    // damaged, shortened or oversized data. A full buffer tells the last case from the others.
    int rc = inflate(&z, Z_FINISH);
    std::size_t produced = out.size() - z.avail_out;
    std::string message = z.msg ? z.msg : "";
    inflateEnd(&z);
    const char* kind = gzip ? "gzip" : "zlib";
    if (rc != Z_STREAM_END) {
        if (produced >= limit) fail_at(place, expected_cells(place), "more data than the layer has cells");
        fail_at(place, produced / 4,
                std::string("corrupt ") + kind + " data" + (message.empty() ? "" : " (" + message + ")"));
    }
    out.resize(produced);
    return out;
}

}  // namespace

// Index 7 in rows of 5 is "cell (2, 1)". A width of zero or less counts as 1, which avoids
// dividing by zero.
std::string cell_name(std::size_t index, int width) {
    std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 1;
    return "cell (" + std::to_string(index % w) + ", " + std::to_string(index / w) + ")";
}

void check_cell_count(const std::vector<std::uint32_t>& cells, const LayerDataPlace& place) {
    std::size_t expected = expected_cells(place);
    if (cells.size() < expected)
        fail_at(place, cells.size(),
                "missing: the layer has " + std::to_string(cells.size()) + " cells, not " +
                    std::to_string(place.width) + " x " + std::to_string(place.height));
    if (cells.size() > expected)
        fail_at(place, expected,
                "more data than the layer's " + std::to_string(place.width) + " x " +
                    std::to_string(place.height) + " cells");
}

// Numbers may be parted by a comma, white space or both, and a comma after the last one is
// accepted. Two commas in a row leave an empty item, which is refused.
std::vector<std::uint32_t> decode_csv_cells(std::string_view text, const LayerDataPlace& place) {
    std::vector<std::uint32_t> cells;
    std::size_t at = 0;
    while (true) {
        while (at < text.size() && is_space(text[at])) ++at;
        if (at == text.size()) break;
        std::size_t end = at;
        while (end < text.size() && text[end] != ',' && !is_space(text[end])) ++end;
        std::string_view item = text.substr(at, end - at);
        std::uint32_t value = 0;
        auto [ptr, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
        // The number must use up the whole item: "12x", "-1" and anything above 32 bits fail here.
        if (item.empty() || ec != std::errc() || ptr != item.data() + item.size())
            fail_at(place, cells.size(), "\"" + std::string(item.substr(0, 20)) + "\" is not a tile number");
        cells.push_back(value);
        // Stop at the first cell too many: a huge text costs no memory.
        if (cells.size() > expected_cells(place)) check_cell_count(cells, place);
        at = end;
        while (at < text.size() && is_space(text[at])) ++at;
        if (at < text.size() && text[at] == ',') ++at;
    }
    check_cell_count(cells, place);
    return cells;
}

std::vector<std::uint32_t> decode_base64_cells(std::string_view text, const std::string& compression,
                                               const LayerDataPlace& place) {
    std::string bytes = base64_bytes(text, place);
    if (compression == "zlib" || compression == "gzip") {
        bytes = inflate_bytes(bytes, compression == "gzip", place);
    } else if (!compression.empty()) {
        fail_at(place, 0,
                "compression \"" + compression +
                    "\" is not read: save the layer as CSV or base64, plain or with zlib or gzip");
    }
    if (bytes.size() % 4 != 0)
        fail_at(place, bytes.size() / 4, "the data ends inside a cell (" + std::to_string(bytes.size()) +
                                             " bytes, four a cell)");
    std::vector<std::uint32_t> cells(bytes.size() / 4);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Read as unsigned, so that bytes above 127 do not spread their sign, and joined lowest
        // first whatever the machine's byte order. The bytes 01 00 00 80 give 0x80000001, tile 1
        // with the horizontal flip bit.
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i * 4);
        cells[i] = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
                   std::uint32_t(b[3]) << 24;
    }
    check_cell_count(cells, place);
    return cells;
}

}  // namespace engine
