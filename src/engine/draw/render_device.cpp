/*
 * Holds the device for headless runs and the ordering of a draw list. The device checks the files
 * it is asked to load, hands out ids that are remembered by path, and keeps a copy of the last
 * list drawn with a frame count. draw_order() is independent of it: it gives sprites and texts
 * common keys, sorts them together and returns references into the list.
 */
#include "engine/draw/render_device.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <tuple>

#include "engine/content/png_image.h"
#include "engine/draw/sorting_layers.h"

namespace engine {

LoadResult NullRenderDevice::load_texture(const std::string& path) {
    if (auto it = texture_ids_.find(path); it != texture_ids_.end()) return {it->second, {}};
    // Decoded whole, so a headless check refuses the images a window would.
    PixelSize size;
    if (std::string error = decode_png(path, &size.width, &size.height); !error.empty())
        return {no_texture, error};
    // The id is the index of the size in texture_sizes_, so the two must grow together. A failed
    // load returned earlier and is not remembered, so the same path is tried again next time.
    const TextureId id = TextureId(texture_sizes_.size());
    texture_sizes_.push_back(size);
    texture_ids_.emplace(path, id);
    return {id, {}};
}

LoadResult NullRenderDevice::load_font(const std::string& path) {
    if (path.empty()) return {default_font, {}};
    if (auto it = font_ids_.find(path); it != font_ids_.end()) return {it->second, {}};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {-1, "cannot open font '" + path + "'"};
    // Headless runs must refuse the fonts a window would: TrueType, OpenType and collections.
    std::array<char, 4> tag{};
    in.read(tag.data(), tag.size());
    // A file shorter than four bytes gives a shorter string, which matches none of the tags. The
    // first tag below needs its explicit length because it begins with a zero byte.
    const std::string head(tag.data(), std::size_t(in.gcount()));
    if (head != std::string("\0\1\0\0", 4) && head != "true" && head != "OTTO" && head != "ttcf")
        return {-1, "font '" + path + "' is not a TrueType or OpenType file"};
    // Counting starts at 1, as 0 is default_font.
    const FontId id = FontId(font_ids_.size()) + 1;
    font_ids_.emplace(path, id);
    return {id, {}};
}

PixelSize NullRenderDevice::texture_size(TextureId texture) const {
    if (texture < 0 || texture >= int(texture_sizes_.size())) return {};
    return texture_sizes_[std::size_t(texture)];
}

void NullRenderDevice::draw(const DrawList& list) {
    last_ = list;
    ++frames_;
}

bool NullRenderDevice::screenshot(const std::string&) {
    return false;
}

std::vector<DrawRef> draw_order(const DrawList& list) {
    struct Keyed {
        int layer, order;
        float depth;
        DrawRef ref;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(list.sprites.size() + list.texts.size());
    for (std::size_t i = 0; i < list.sprites.size(); ++i) {
        const SpriteDraw& s = list.sprites[i];
        const float depth = sort_depth(sort_axis(s.layer), {s.x, s.y, s.z});
        keyed.push_back({s.layer, s.order, depth, {DrawRef::Kind::sprite, int(i)}});
    }
    for (std::size_t i = 0; i < list.texts.size(); ++i) {
        const TextDraw& t = list.texts[i];
        const float depth = sort_depth(sort_axis(t.layer), {t.x, t.y, 0});
        keyed.push_back({t.layer, t.order, depth, {DrawRef::Kind::text, int(i)}});
    }
    // Stable, so equal keys keep the order in which they were pushed. Within one layer and order,
    // depths 5 and 2 compare as -5 and -2, and the one at 5 is drawn first.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // Farther (greater depth) first, so negate depth for an ascending comparison.
        return std::tuple(a.layer, a.order, -a.depth) < std::tuple(b.layer, b.order, -b.depth);
    });
    std::vector<DrawRef> out;
    out.reserve(keyed.size());
    for (const Keyed& k : keyed) out.push_back(k.ref);
    return out;
}

}  // namespace engine
