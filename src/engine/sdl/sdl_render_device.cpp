/*
 * Draws a DrawList with SDL into an offscreen frame target as large as the letterboxed canvas,
 * then copies that target into the window. Sprites are batched by texture, texts come from a cache
 * of rendered strings, and masked sprites pass through a separate content target. Impl holds the
 * state these steps share: targets, camera, scales, the open batch and the caches. The order of
 * flushes and target switches decides what lands where, because a batch is drawn into whichever
 * target is set when it is flushed. Reading a frame back uses the frame target, so the window's
 * bands are not part of it.
 */
#include "engine/sdl/sdl_render_device.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/draw/text_measure.h"
#include "engine/sdl/sdl_fonts.h"

namespace engine {

namespace {

using sdl_fonts::FontFile;
using sdl_fonts::read_font;

// Rendered text unused for this many frames is dropped; typing a phrase letter by letter makes a
// new string every few frames.
constexpr std::uint64_t text_keep_frames = 30;
constexpr std::size_t text_cache_limit = 256;

// Clamps first, so out-of-range colours saturate instead of wrapping: 0.5 gives 128 and 2.0 gives
// 255.
std::uint8_t to_byte(float v) {
    return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
SDL_Color to_sdl(Color c) {
    return {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
}

// A TextureId is an index into the list of these. The entry stays when its texture is null after a
// failed reload, so the other ids keep their meaning.
struct Texture {
    SDL_Texture* texture = nullptr;
    PixelSize size;
};

// One rendered string, with its size in frame pixels. last_used holds the frame_number of the
// latest lookup, which evict_texts compares with the current one.
struct TextEntry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::uint64_t last_used = 0;
};

}  // namespace

struct SdlRenderDevice::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool software = false;
    bool gpu_mask = false;  // the renderer takes our custom blend modes
    PixelSize logical;
    std::string name;

    std::vector<Texture> textures;
    std::map<std::string, TextureId> texture_ids;
    std::vector<FontFile> fonts;  // index = FontId; 0 is the default font
    FontId measured_font = default_font;  // the content's font once it names one: it draws the labels
    std::unordered_map<std::string, TextEntry> texts;
    bool warned_no_font = false;

    // Frame, mask and masked-content targets, all sized to the letterboxed canvas in output pixels.
    SDL_Texture* frame = nullptr;
    SDL_Texture* mask = nullptr;
    SDL_Texture* content = nullptr;
    SDL_Texture* cpu_result = nullptr;  // software renderer: mask combined on the CPU
    PixelSize frame_size;
    SDL_Rect viewport{};
    // True once present has run on the current frame target. Rebuilding or losing the targets
    // clears it, which forces a redraw and makes read_frame return an empty image until then.
    bool has_frame = false;
    std::uint64_t frame_number = 0;
    bool skip_still_frames = false;
    bool invalidated = false;
    DrawList last_drawn;  // what the window shows, when still frames are skipped
    bool draw_when_read = false;
    bool has_unread = false;
    DrawList unread;  // the last list given to draw(), when frames are drawn only when read

    SDL_BlendMode multiply_alpha{};
    SDL_BlendMode premultiplied{};

    // Per-frame mapping world -> frame pixels.
    CameraView camera;
    float scale_x = 1, scale_y = 1;  // frame pixels per logical pixel

    // The current batch of sprite quads sharing one texture.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // Every vertex waiting in the batch belongs to this texture, so add_sprite must flush before
    // changing it.
    SDL_Texture* batch_texture = nullptr;

    ~Impl();
    bool ensure_targets();
    SDL_Texture* make_target();
    SDL_FPoint to_frame(float wx, float wy) const;
    void add_sprite(const SpriteDraw& s);
    void flush();
    void draw_masked_run(const DrawList& list, const std::vector<DrawRef>& order, std::size_t begin,
                         std::size_t end);
    void combine_on_cpu();
    TTF_Font* font_for(FontId id, int pixel_height);
    TextEntry* text_texture(const std::string& utf8, FontId font, int pixel_height, int wrap_width,
                            HAlign align);
    void draw_text(const TextDraw& t);
    void draw_debug(const DrawList& list);
    void draw_overlay(const std::vector<std::string>& lines);
    void evict_texts();
    void present();
};

// Textures are destroyed before the renderer, which would otherwise free them itself and leave
// these pointers dangling. Fonts are closed before TTF_Quit, and the window goes after the
// renderer that draws into it. The null checks matter because create can give up halfway.
SdlRenderDevice::Impl::~Impl() {
    for (auto& [key, entry] : texts) SDL_DestroyTexture(entry.texture);
    for (Texture& t : textures) SDL_DestroyTexture(t.texture);
    for (FontFile& f : fonts) sdl_fonts::close(f);
    for (SDL_Texture* t : {frame, mask, content, cpu_result})
        if (t) SDL_DestroyTexture(t);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Starts SDL, opens the window, picks a renderer and builds the first targets. Each failure
// returns null and puts the reason in *error when the caller passed one.
std::unique_ptr<SdlRenderDevice> SdlRenderDevice::create(const SdlRenderOptions& options,
                                                         std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return nullptr;
    };
    if (options.logical.width <= 0 || options.logical.height <= 0)
        return fail("logical size must be positive");
    // SDL reads the driver hint while starting video, so it has to be set before
    // SDL_InitSubSystem.
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // We merge mouse and touch ourselves; synthetic events would double every tap.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android's back button must reach the game as a key (it means pause) instead of closing it.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("cannot start SDL video: ") + SDL_GetError());
    if (TTF_Init() != 0) {
        // No Impl exists yet whose destructor could stop video, so it is stopped by hand here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
    IMG_Init(IMG_INIT_PNG);
    // From here on the Impl's destructor undoes both starts.
    auto impl = std::make_unique<Impl>();
    impl->logical = options.logical;
    impl->skip_still_frames = options.skip_still_frames;
    impl->draw_when_read = options.draw_when_read;

    Uint32 window_flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) window_flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, options.window.width), std::max(1, options.window.height), window_flags);
    if (!impl->window) return fail(std::string("cannot open a window: ") + SDL_GetError());

    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!options.software) {
        // With -1 SDL picks a driver itself. A driver asked for by name but not found also leaves
        // -1, and the test below then skips the GPU attempt, so the device falls back to software
        // instead of silently taking another GPU driver.
        int index = -1;
        if (!options.driver.empty()) {
            for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
                SDL_RendererInfo info;
                if (SDL_GetRenderDriverInfo(i, &info) == 0 && options.driver == info.name) index = i;
            }
        }
        if (options.driver.empty() || index >= 0)
            impl->renderer = SDL_CreateRenderer(
                impl->window, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
        if (!impl->renderer)
            log::warning("no GPU renderer" +
                         (options.driver.empty() ? std::string() : " '" + options.driver + "'") + " (" +
                         SDL_GetError() + "), drawing in software");
    }
    if (!impl->renderer) {
        impl->renderer =
            SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!impl->renderer) return fail(std::string("cannot create a renderer: ") + SDL_GetError());
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(impl->renderer, &info);
    impl->name = info.name;
    // SDL may hand out its software renderer even when the GPU was asked for, so the answer comes
    // from the renderer and not from the options.
    impl->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || impl->name == "software";

    // dst *= src alpha (colour and alpha): cuts masked content down to the mask's coverage.
    impl->multiply_alpha =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Content drawn into a cleared target holds premultiplied colour.
    impl->premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);

    // Font 0 is the default font: the one asked for, or the first system font found. Without one,
    // its path stays empty and text is not drawn.
    FontFile default_font_file = sdl_fonts::default_font(options.default_font_path);
    impl->fonts.push_back(std::move(default_font_file));

    std::unique_ptr<SdlRenderDevice> device(new SdlRenderDevice(std::move(impl)));
    // gpu_mask is still false during this first call, so the new targets keep their default blend
    // modes until the lines below try the custom ones.
    if (!device->impl_->ensure_targets())
        return fail(std::string("cannot create render targets: ") + SDL_GetError());
    // SDL refuses a custom blend mode the renderer cannot do. One refusal is enough to send masked
    // sprites through combine_on_cpu instead.
    device->impl_->gpu_mask =
        !device->impl_->software &&
        SDL_SetTextureBlendMode(device->impl_->mask, device->impl_->multiply_alpha) == 0 &&
        SDL_SetTextureBlendMode(device->impl_->content, device->impl_->premultiplied) == 0;
    // Layouts measure with the font that draws them, at a size large enough to be exact.
    Impl* fonts = device->impl_.get();
    // The measure keeps a raw pointer to the Impl and looks up measured_font on each call, so a
    // font loaded later is used without registering again.
    set_text_width_measure([fonts](std::string_view utf8, float line_height) {
        return sdl_fonts::text_width(fonts->fonts[std::size_t(fonts->measured_font)], utf8, line_height);
    });
    return device;
}

SdlRenderDevice::SdlRenderDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// The body runs before impl_ is destroyed, so the measure is gone before the fonts it points to.
SdlRenderDevice::~SdlRenderDevice() {
    set_text_width_measure(nullptr);
}

// Nearest scaling is enough because present copies the frame to a viewport of exactly the same
// size.
SDL_Texture* SdlRenderDevice::Impl::make_target() {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       frame_size.width, frame_size.height);
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

// Fits the targets to the renderer's current output size and rebuilds them only when the canvas
// size in pixels changes. It leaves the window as render target, so callers must set their own
// target afterwards.
bool SdlRenderDevice::Impl::ensure_targets() {
    SDL_SetRenderTarget(renderer, nullptr);
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
    const Letterbox box = letterbox({out_w, out_h}, logical);
    // Rounds to whole pixels and keeps at least one, since a texture cannot have size zero: a box
    // 1279.6 wide gives 1280, and a box of 0 gives 1.
    PixelSize wanted{std::max(1, int(std::lround(box.width))), std::max(1, int(std::lround(box.height)))};
    // Updated before the early return, because the canvas can move inside the window while its
    // size stays the same.
    viewport = {int(std::lround(box.x)), int(std::lround(box.y)), wanted.width, wanted.height};
    // Only frame is tested: the targets are created and destroyed together, so a null frame means
    // a rebuild is due.
    if (frame && wanted == frame_size) return true;
    for (SDL_Texture** t : {&frame, &mask, &content, &cpu_result})
        if (*t) {
            SDL_DestroyTexture(*t);
            *t = nullptr;
        }
    frame_size = wanted;
    frame = make_target();
    mask = make_target();
    content = make_target();
    // New targets hold no picture yet, so the still-frame test must not skip the next draw.
    has_frame = false;
    if (!frame || !mask || !content) return false;
    // Blend modes belong to a texture, not to the renderer, so rebuilt targets need them set
    // again.
    if (gpu_mask) {
        SDL_SetTextureBlendMode(mask, multiply_alpha);
        SDL_SetTextureBlendMode(content, premultiplied);
    }
    return true;
}

namespace {

// Reads an image and uploads it; null with *error naming the file.
SDL_Texture* upload_image(SDL_Renderer* renderer, const std::string& path, PixelSize* size,
                          std::string* error) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        *error = "cannot load texture '" + path + "': " + IMG_GetError();
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    *size = {surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) {
        *error = "cannot upload texture '" + path + "': " + SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace

// The path string is the key, so a second load returns the same id without reading the file. A
// failed load is not recorded and is tried again on the next call.
LoadResult SdlRenderDevice::load_texture(const std::string& path) {
    if (auto it = impl_->texture_ids.find(path); it != impl_->texture_ids.end()) return {it->second, {}};
    PixelSize size;
    std::string error;
    SDL_Texture* texture = upload_image(impl_->renderer, path, &size, &error);
    if (!texture) return {no_texture, error};
    const TextureId id = TextureId(impl_->textures.size());
    impl_->textures.push_back({texture, size});
    impl_->texture_ids.emplace(path, id);
    return {id, {}};
}

// An empty path asks for the default font, which exists only if font 0 has a path. A path loaded
// before returns its old id and leaves measured_font alone; a newly read font becomes the one that
// layouts measure with.
LoadResult SdlRenderDevice::load_font(const std::string& path) {
    if (path.empty()) {
        if (impl_->fonts[0].path.empty()) return {-1, "no system font found (install fonts-dejavu-core)"};
        return {default_font, {}};
    }
    for (std::size_t i = 0; i < impl_->fonts.size(); ++i)
        if (impl_->fonts[i].path == path) return {FontId(i), {}};
    FontFile file;
    if (std::string error = read_font(path, file); !error.empty()) return {-1, error};
    impl_->fonts.push_back(std::move(file));
    impl_->measured_font = FontId(impl_->fonts.size() - 1);
    return {impl_->measured_font, {}};
}

PixelSize SdlRenderDevice::texture_size(TextureId texture) const {
    if (texture < 0 || texture >= int(impl_->textures.size())) return {};
    return impl_->textures[std::size_t(texture)].size;
}

PixelSize SdlRenderDevice::logical_size() const {
    return impl_->logical;
}

// In the window's own units, which are also those of SDL's mouse events. On a high-DPI display
// they differ from the output pixels that ensure_targets works with.
PixelSize SdlRenderDevice::window_size() const {
    PixelSize size;
    SDL_GetWindowSize(impl_->window, &size.width, &size.height);
    return size;
}

std::string SdlRenderDevice::renderer_name() const {
    return impl_->name;
}
bool SdlRenderDevice::is_software() const {
    return impl_->software;
}
int SdlRenderDevice::cached_text_count() const {
    return int(impl_->texts.size());
}

// Goes from world to logical to frame pixels: a logical point 100, 50 at scale 1.5 lands on 150,
// 75.
SDL_FPoint SdlRenderDevice::Impl::to_frame(float wx, float wy) const {
    const Vec2 p = world_to_logical({wx, wy}, camera, logical);
    return {p.x * scale_x, p.y * scale_y};
}

// Draws the waiting quads into the current target. Call it before switching targets or drawing
// anything that is not batched, or the quads end up in the wrong target or on top of later things.
void SdlRenderDevice::Impl::flush() {
    if (!indices.empty())
        SDL_RenderGeometry(renderer, batch_texture, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
    vertices.clear();
    indices.clear();
}

// Adds one quad to the batch, already transformed on the CPU, so sprites with different positions,
// rotations and tints still share a draw call as long as their texture is the same.
void SdlRenderDevice::Impl::add_sprite(const SpriteDraw& s) {
    if (s.texture < 0 || s.texture >= int(textures.size()) || s.pixels_per_unit <= 0 || s.src_w <= 0 ||
        s.src_h <= 0)
        return;
    const Texture& tex = textures[std::size_t(s.texture)];
    if (!tex.texture) return;  // lost with the GPU and not uploaded again
    if (tex.texture != batch_texture) {
        flush();
        batch_texture = tex.texture;
    }
    const float inv = 1.0f / s.pixels_per_unit;
    // Corners relative to the pivot in world units, y up.
    const float left = -s.pivot_x * inv, right = (float(s.src_w) - s.pivot_x) * inv;
    // The pivot is counted in texture pixels from the top left of the source rectangle. A 64 by 32
    // sprite with pivot 32, 32 at 64 pixels per unit spans -0.5 to 0.5 across and 0 to 0.5 up, so
    // it stands on its position.
    const float top = s.pivot_y * inv, bottom = -(float(s.src_h) - s.pivot_y) * inv;
    // A negative x scale mirrors the corners around the pivot while the texture coordinates stay
    // as they are.
    const float sx = s.flip_x ? -s.scale_x : s.scale_x;
    const float radians = s.rotation_degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians), sn = std::sin(radians);
    // Sample half a texel inside the frame so linear filtering never bleeds in the atlas neighbours.
    const float w = float(tex.size.width), h = float(tex.size.height);
    // For a 16 pixel frame at x 16 in a texture 64 wide, u runs from 16.5/64 to 31.5/64.
    const float u0 = (float(s.src_x) + 0.5f) / w, u1 = (float(s.src_x + s.src_w) - 0.5f) / w;
    const float v0 = (float(s.src_y) + 0.5f) / h, v1 = (float(s.src_y + s.src_h) - 0.5f) / h;
    const SDL_Color color = to_sdl(s.color);
    const float corners[4][4] = {
        {left, top, u0, v0}, {right, top, u1, v0}, {right, bottom, u1, v1}, {left, bottom, u0, v1}};
    const int base = int(vertices.size());
    for (const auto& k : corners) {
        const float lx = k[0] * sx, ly = k[1] * s.scale_y;
        // Scale comes first, then rotation, then the move to the sprite's position. Angles turn
        // counterclockwise in the y-up world: at 90 degrees the corner 1, 0 goes to 0, 1.
        const SDL_FPoint p = to_frame(s.x + lx * c - ly * sn, s.y + lx * sn + ly * c);
        vertices.push_back({p, color, {k[2], k[3]}});
    }
    // Two triangles share the diagonal from corner 0 to corner 2. For the second sprite of a batch
    // base is 4, giving 4, 5, 6 and 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

// Reads content and mask back, multiplies them pixel by pixel and draws the result over the frame.
// It needs both targets filled and flushed, and leaves frame as the render target.
void SdlRenderDevice::Impl::combine_on_cpu() {
    // The software renderer has no custom blend modes: multiply and un-premultiply by hand.
    const int w = frame_size.width, h = frame_size.height;
    std::vector<std::uint32_t> colour(std::size_t(w) * std::size_t(h)), coverage(colour.size());
    SDL_SetRenderTarget(renderer, content);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, colour.data(), w * 4);
    SDL_SetRenderTarget(renderer, mask);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, coverage.data(), w * 4);
    for (std::size_t i = 0; i < colour.size(); ++i) {
        const std::uint32_t m = coverage[i] >> 24, px = colour[i];
        // A pixel with alpha 200 under coverage 128 gets alpha 25600 / 255 = 100. A premultiplied
        // red of 150 then becomes 150 * 128 / 100 = 192, the straight colour that the normal blend
        // mode expects.
        const std::uint32_t a = (px >> 24) * m / 255;
        // Skips fully hidden pixels, where the channels would be divided by zero.
        if (a == 0) {
            colour[i] = 0;
            continue;
        }
        auto channel = [&](int shift) {
            // The alpha was rounded down, so the quotient can come out slightly above 255 and
            // would spill into the next channel.
            return std::min<std::uint32_t>(255, ((px >> shift) & 0xff) * m / a);
        };
        colour[i] = a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
    }
    // Created on the first masked run and kept until the targets are rebuilt, because its size has
    // to match theirs.
    if (!cpu_result) {
        cpu_result = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!cpu_result) return;
        SDL_SetTextureBlendMode(cpu_result, SDL_BLENDMODE_BLEND);
    }
    SDL_UpdateTexture(cpu_result, nullptr, colour.data(), w * 4);
    SDL_SetRenderTarget(renderer, frame);
    SDL_RenderCopy(renderer, cpu_result, nullptr, nullptr);
}

// Draws order[begin, end) into the content target, cuts it to the mask and lays it over the frame.
// The entries must be sprites, and the mask target must already hold this frame's coverage. Frame
// is the render target again afterwards.
void SdlRenderDevice::Impl::draw_masked_run(const DrawList& list, const std::vector<DrawRef>& order,
                                            std::size_t begin, std::size_t end) {
    // Quads still waiting belong to the frame, so they must be drawn before the target changes.
    flush();
    SDL_SetRenderTarget(renderer, content);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    for (std::size_t i = begin; i < end; ++i) add_sprite(list.sprites[std::size_t(order[i].index)]);
    flush();
    if (gpu_mask) {
        // The mask's multiply mode scales what content already holds: alpha 0.8 under coverage 0.5
        // becomes 0.4, and colour shrinks with it, so content stays premultiplied for the copy
        // into the frame.
        SDL_RenderCopy(renderer, mask, nullptr, nullptr);
        SDL_SetRenderTarget(renderer, frame);
        SDL_RenderCopy(renderer, content, nullptr, nullptr);
    } else {
        combine_on_cpu();
    }
}

// An id outside the list falls back to the default font. The result is still null when that font
// is empty.
TTF_Font* SdlRenderDevice::Impl::font_for(FontId id, int pixel_height) {
    if (id < 0 || id >= int(fonts.size())) id = default_font;
    return sdl_fonts::font_at_height(fonts[std::size_t(id)], pixel_height);
}

// Returns the cached texture for a text or renders it now; null means there is nothing to draw.
// The pointer stays valid until evict_texts runs or the textures are lost, because the map keeps
// its entries in place when it grows.
TextEntry* SdlRenderDevice::Impl::text_texture(const std::string& utf8, FontId font_id, int pixel_height,
                                               int wrap_width, HAlign align) {
    // The key holds what changes the rendered pixels: text, font, size, wrap width and alignment.
    // Colour is left out because it is applied at draw time.
    std::string key = utf8;
    key += '\x1f' + std::to_string(font_id) + ',' + std::to_string(pixel_height) + ',' +
           std::to_string(wrap_width) + ',' + std::to_string(int(align));
    if (auto it = texts.find(key); it != texts.end()) {
        // Marks the entry as in use, which keeps evict_texts from dropping it for its age.
        it->second.last_used = frame_number;
        return &it->second;
    }
    TTF_Font* font = font_for(font_id, pixel_height);
    if (!font) {
        if (!warned_no_font) log::warning("no font to draw text with (install fonts-dejavu-core)");
        warned_no_font = true;
        return nullptr;
    }
    // The alignment sticks to the font handle, which other texts of the same size share, so it is
    // set before each rendering.
    TTF_SetFontWrappedAlign(font, align == HAlign::left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == HAlign::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    // White glyphs, tinted per draw by colour mod, so one texture serves every colour.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), {255, 255, 255, 255}, Uint32(wrap_width));
    if (!surface) return nullptr;
    TextEntry entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    entry.last_used = frame_number;
    SDL_FreeSurface(surface);
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return &texts.emplace(std::move(key), entry).first->second;
}

// Places a text in its rectangle, which is centred on t.x, t.y. The text is rendered at its final
// pixel size, so its texture is copied without scaling and anything outside the rectangle is
// clipped.
void SdlRenderDevice::Impl::draw_text(const TextDraw& t) {
    if (t.utf8.empty() || t.size <= 0 || t.width <= 0 || t.height <= 0) return;
    const float ppu = pixels_per_unit(camera, logical);
    // A size of 0.5 at 100 logical pixels per unit and scale 1.5 gives 75 pixels. The minimum of 1
    // keeps tiny texts from asking for height 0.
    const int pixel_height = std::max(1, int(std::lround(t.size * ppu * scale_y)));
    const float rect_w = t.width * ppu * scale_x, rect_h = t.height * ppu * scale_y;
    // A wrap width of 0 tells SDL_ttf to break only at newlines.
    const int wrap_width = t.wrap ? std::max(1, int(rect_w)) : 0;
    TextEntry* entry = text_texture(t.utf8, t.font, pixel_height, wrap_width, t.h_align);
    if (!entry) return;
    const SDL_FPoint centre = to_frame(t.x, t.y);
    const float left = centre.x - rect_w * 0.5f, top = centre.y - rect_h * 0.5f;
    float x = t.h_align == HAlign::left    ? left
              : t.h_align == HAlign::right ? left + rect_w - float(entry->width)
                                           : centre.x - float(entry->width) * 0.5f;
    float y = t.v_align == VAlign::top      ? top
              : t.v_align == VAlign::bottom ? top + rect_h - float(entry->height)
                                            : centre.y - float(entry->height) * 0.5f;
    const SDL_Color c = to_sdl(t.color);
    SDL_SetTextureColorMod(entry->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(entry->texture, c.a);
    // Rounds inward, so no partly covered pixel is touched: a rectangle from 10.3 to 30.3 clips to
    // 11 up to 30, 19 pixels wide.
    const SDL_Rect clip{int(std::ceil(left)), int(std::ceil(top)),
                        int(std::floor(left + rect_w)) - int(std::ceil(left)),
                        int(std::floor(top + rect_h)) - int(std::ceil(top))};
    if (clip.w <= 0 || clip.h <= 0) return;
    // Whole positions line the glyph pixels up with the frame's pixels and keep the text sharp.
    const SDL_FRect dst{std::round(x), std::round(y), float(entry->width), float(entry->height)};
    SDL_RenderSetClipRect(renderer, &clip);
    SDL_RenderCopyF(renderer, entry->texture, nullptr, &dst);
    // The clip stays on the renderer until it is removed and would cut whatever is drawn next.
    SDL_RenderSetClipRect(renderer, nullptr);
}

void SdlRenderDevice::Impl::draw_debug(const DrawList& list) {
    std::vector<SDL_FPoint> points;
    for (const DebugShape& shape : list.debug) {
        if (shape.points.size() < 2) continue;
        points.clear();
        for (const Vec2& p : shape.points) points.push_back(to_frame(p.x, p.y));
        // Repeating the first point closes the outline: a square of 4 points is drawn as 5.
        if (shape.closed) points.push_back(points.front());
        const SDL_Color c = to_sdl(shape.color);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLinesF(renderer, points.data(), int(points.size()));
    }
}

// Works in two passes, because the dark panel has to be sized from the rendered lines and yet lie
// beneath them. Positions are in frame pixels and do not follow the camera.
void SdlRenderDevice::Impl::draw_overlay(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    // Scales with the window: at scale 1.5 the lines are 27 pixels high with a padding of 6, and
    // they never get smaller than 8.
    const int pixel_height = std::max(8, int(std::lround(18 * scale_y)));
    const int pad = std::max(2, pixel_height / 4);
    std::vector<TextEntry*> entries;
    int width = 0, height = 0;
    for (const std::string& line : lines) {
        TextEntry* e =
            line.empty() ? nullptr : text_texture(line, default_font, pixel_height, 0, HAlign::left);
        // An empty or unrenderable line is kept as null and takes pixel_height in both passes, so
        // the panel and the lines stay in step.
        entries.push_back(e);
        if (e) width = std::max(width, e->width);
        height += e ? e->height : pixel_height;
    }
    const SDL_Rect back{pad, pad, width + 2 * pad, height + 2 * pad};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 160);
    SDL_RenderFillRect(renderer, &back);
    int y = 2 * pad;
    for (TextEntry* e : entries) {
        if (!e) {
            y += pixel_height;
            continue;
        }
        // draw_text may have tinted this same cached texture, and the tint stays on it, so it is
        // reset here.
        SDL_SetTextureColorMod(e->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(e->texture, 255);
        const SDL_Rect dst{2 * pad, y, e->width, e->height};
        SDL_RenderCopy(renderer, e->texture, nullptr, &dst);
        y += e->height;
    }
}

// Must run once the frame's drawing is done, since it invalidates entries that text_texture has
// handed out.
void SdlRenderDevice::Impl::evict_texts() {
    for (auto it = texts.begin(); it != texts.end();) {
        // A text last used in frame 100 survives frame 130 and is dropped in frame 131.
        if (frame_number - it->second.last_used > text_keep_frames) {
            SDL_DestroyTexture(it->second.texture);
            it = texts.erase(it);
        } else {
            ++it;
        }
    }
    // Bound memory even when many distinct strings are alive at once: drop the oldest.
    while (texts.size() > text_cache_limit) {
        // Scans the whole map for each removal. With more than 256 texts in one frame even a fresh
        // one can go; it is simply rendered again when next needed.
        auto oldest = std::min_element(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
            return a.second.last_used < b.second.last_used;
        });
        SDL_DestroyTexture(oldest->second.texture);
        texts.erase(oldest);
    }
}

// The finished frame into the window's letterbox. The bands take a darker shade of the room's
// background, so the picture seems to go on past the canvas instead of being cut out of black.
void SdlRenderDevice::Impl::present() {
    SDL_SetRenderTarget(renderer, nullptr);
    constexpr float band_shade = 0.7f;
    // A background channel of 0.5 becomes 0.35, which is byte 89.
    const SDL_Color bg = to_sdl({camera.background.r * band_shade, camera.background.g * band_shade,
                                 camera.background.b * band_shade, 1});
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, frame, nullptr, &viewport);
    SDL_RenderPresent(renderer);
    has_frame = true;
}

// With draw_when_read only the newest list is kept and nothing is drawn until read_frame asks, so
// lists replaced before that cost no rendering.
void SdlRenderDevice::draw(const DrawList& list) {
    Impl& d = *impl_;
    if (d.draw_when_read) {
        d.unread = list;
        d.has_unread = true;
        return;
    }
    draw_now(list);
}

// Builds the frame in a fixed order: mask coverage, background, sprites and texts in draw order,
// debug lines, overlay. It then presents the result and trims the text cache.
void SdlRenderDevice::draw_now(const DrawList& list) {
    Impl& d = *impl_;
    // Counts skipped still frames too. Texts drawn after a long pause are still kept, because
    // drawing refreshes last_used before evict_texts looks at it.
    ++d.frame_number;
    if (!d.ensure_targets()) {
        log::warning(std::string("cannot create render targets: ") + SDL_GetError());
        return;
    }
    if (d.skip_still_frames) {
        // ensure_targets and lost graphics clear has_frame, so a resized window is drawn anew.
        if (d.has_frame && !d.invalidated && list == d.last_drawn) return;
        d.invalidated = false;
        d.last_drawn = list;
    }
    d.camera = list.camera;
    // A frame of 1920 by 1080 for a logical 1280 by 720 gives 1.5 on both axes. Rounding the
    // target can make the two differ slightly, so they are kept apart.
    d.scale_x = float(d.frame_size.width) / float(d.logical.width);
    d.scale_y = float(d.frame_size.height) / float(d.logical.height);
    d.batch_texture = nullptr;

    const std::vector<DrawRef> order = draw_order(list);
    bool any_masked = false, any_mask = false;
    for (const SpriteDraw& s : list.sprites) {
        any_masked |= s.mask == MaskMode::visible_inside_mask;
        any_mask |= s.mask == MaskMode::is_mask;
    }
    // Mask coverage first: masks apply across layers, so all of them go into one target.
    if (any_masked && any_mask) {
        // The clear to transparent matters because only alpha counts as coverage: where no mask
        // sprite is drawn, masked content disappears.
        SDL_SetRenderTarget(d.renderer, d.mask);
        SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 0);
        SDL_RenderClear(d.renderer);
        for (const DrawRef& ref : order)
            if (ref.kind == DrawRef::Kind::sprite &&
                list.sprites[std::size_t(ref.index)].mask == MaskMode::is_mask)
                d.add_sprite(list.sprites[std::size_t(ref.index)]);
        d.flush();
    }

    SDL_SetRenderTarget(d.renderer, d.frame);
    const SDL_Color bg = to_sdl(list.camera.background);
    SDL_SetRenderDrawColor(d.renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(d.renderer);
    for (std::size_t i = 0; i < order.size();) {
        const DrawRef& ref = order[i];
        if (ref.kind == DrawRef::Kind::text) {
            // Sprites ordered before this text must reach the frame first, or the later flush
            // would paint them over it.
            d.flush();
            d.draw_text(list.texts[std::size_t(ref.index)]);
            d.batch_texture = nullptr;
            ++i;
            continue;
        }
        const SpriteDraw& s = list.sprites[std::size_t(ref.index)];
        if (s.mask == MaskMode::visible_inside_mask) {
            // A run of consecutive masked sprites goes through the content target together.
            std::size_t end = i;
            // The run stops at the first text or differently masked sprite, which keeps the draw
            // order: masked, masked, text, masked makes two runs with the text in between.
            while (end < order.size() && order[end].kind == DrawRef::Kind::sprite &&
                   list.sprites[std::size_t(order[end].index)].mask == MaskMode::visible_inside_mask)
                ++end;
            // Without any mask in the list there is nothing to be visible inside, so the run is
            // skipped and not drawn.
            if (any_mask) {
                d.draw_masked_run(list, order, i, end);
                d.batch_texture = nullptr;
            }
            i = end;
            continue;
        }
        // Mask sprites fall through here undrawn, since they only served as coverage.
        if (s.mask == MaskMode::none) d.add_sprite(s);
        ++i;
    }
    // Draws the last batch before the debug lines, which go to the renderer directly.
    d.flush();
    d.draw_debug(list);
    d.draw_overlay(list.overlay_lines);

    d.present();
    d.evict_texts();
}

// Draws the sprites one by one with SDL's own rotated copy instead of the batched quads. It takes
// them in list order and leaves out masks, texts, debug shapes and the overlay.
void SdlRenderDevice::draw_reference(const DrawList& list) {
    Impl& d = *impl_;
    if (!d.ensure_targets()) return;
    d.camera = list.camera;
    d.scale_x = float(d.frame_size.width) / float(d.logical.width);
    d.scale_y = float(d.frame_size.height) / float(d.logical.height);
    SDL_SetRenderTarget(d.renderer, d.frame);
    const SDL_Color bg = to_sdl(list.camera.background);
    SDL_SetRenderDrawColor(d.renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(d.renderer);
    const float ppu = pixels_per_unit(list.camera, d.logical);
    for (const SpriteDraw& s : list.sprites) {
        if (s.texture < 0 || s.texture >= int(d.textures.size()) || s.pixels_per_unit <= 0) continue;
        SDL_Texture* tex = d.textures[std::size_t(s.texture)].texture;
        if (!tex) continue;
        // Logical pixels per texture pixel: 100 per unit on screen and 50 per unit in the sprite
        // give 2.
        const float k = ppu / s.pixels_per_unit;
        const SDL_Rect src{s.src_x, s.src_y, s.src_w, s.src_h};
        const SDL_FPoint pivot = d.to_frame(s.x, s.y);
        // SDL wants the turning point relative to the top left of dst, so the pivot is scaled just
        // like the rectangle's sides.
        const SDL_FPoint centre{s.pivot_x * k * d.scale_x * std::fabs(s.scale_x),
                                s.pivot_y * k * d.scale_y * std::fabs(s.scale_y)};
        const SDL_FRect dst{pivot.x - centre.x, pivot.y - centre.y,
                            float(s.src_w) * k * d.scale_x * std::fabs(s.scale_x),
                            float(s.src_h) * k * d.scale_y * std::fabs(s.scale_y)};
        const SDL_Color c = to_sdl(s.color);
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        // SDL turns clockwise for positive angles and the world counterclockwise, hence the minus.
        SDL_RenderCopyExF(d.renderer, tex, &src, &dst, -s.rotation_degrees, &centre,
                          s.flip_x ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    // Colour and alpha mods stay on a texture until changed, so they go back to neutral once the
    // sprites are drawn.
    for (Texture& t : d.textures) {
        if (!t.texture) continue;
        SDL_SetTextureColorMod(t.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(t.texture, 255);
    }
    d.present();
}

// Makes the next draw_now run in full even if its list equals the last one; that draw clears the
// flag again. It matters only when still frames are skipped.
void SdlRenderDevice::invalidate_frame() {
    impl_->invalidated = true;
}

// SDL reports 0 when the rate is unknown, so callers get 60 then and can divide by the result.
int SdlRenderDevice::refresh_rate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(impl_->window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

void SdlRenderDevice::wait_idle() {
    // Reading a pixel back is the portable way to make SDL wait for the renderer.
    Impl& d = *impl_;
    if (!d.frame) return;
    std::uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_SetRenderTarget(d.renderer, d.frame);
    SDL_RenderReadPixels(d.renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    SDL_SetRenderTarget(d.renderer, nullptr);
}

// Draws a waiting list first, then copies the frame target at its pixel size, which follows the
// window and not the logical size. The result is empty when nothing has been presented on the
// current targets or the read fails.
RgbaImage SdlRenderDevice::read_frame() {
    Impl& d = *impl_;
    if (d.has_unread) {
        d.has_unread = false;
        draw_now(d.unread);
    }
    if (!d.has_frame || !d.frame) return {};
    RgbaImage image(d.frame_size.width, d.frame_size.height);
    SDL_SetRenderTarget(d.renderer, d.frame);
    const int rc =
        SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.data(), image.width() * 4);
    SDL_SetRenderTarget(d.renderer, nullptr);
    if (rc != 0) {
        log::warning(std::string("cannot read the frame: ") + SDL_GetError());
        return {};
    }
    return image;
}

// False means there was no frame to read or the PNG could not be written; the reason for a failed
// write goes to the log.
bool SdlRenderDevice::screenshot(const std::string& png_path) {
    const RgbaImage image = read_frame();
    if (image.empty()) return false;
    if (std::string error = image.save_png(png_path); !error.empty()) {
        log::warning(error);
        return false;
    }
    return true;
}

// Drops the targets in both cases, and ensure_targets builds them again on the next draw. With
// textures_lost it also uploads each image again from its path. The result is false if one of them
// failed.
bool SdlRenderDevice::recover_lost_graphics(bool textures_lost) {
    Impl& d = *impl_;
    for (SDL_Texture** t : {&d.frame, &d.mask, &d.content, &d.cpu_result})
        if (*t) {
            SDL_DestroyTexture(*t);
            *t = nullptr;
        }
    d.has_frame = false;
    if (!textures_lost) return true;
    for (auto& [key, entry] : d.texts) SDL_DestroyTexture(entry.texture);
    // Texts need no reload here: text_texture renders them again when they are next drawn.
    d.texts.clear();
    bool all = true;
    for (const auto& [path, id] : d.texture_ids) {
        // The new texture goes into the old slot, so ids already held by the game keep working.
        Texture& t = d.textures[std::size_t(id)];
        if (t.texture) SDL_DestroyTexture(t.texture);
        PixelSize size;
        std::string error;
        t.texture = upload_image(d.renderer, path, &size, &error);
        // The null stays in the slot, and both add_sprite and draw_reference skip sprites that use
        // it.
        if (!t.texture) {
            log::warning("Drawing: " + error + "; its sprites stay invisible");
            all = false;
        }
    }
    return all;
}

}  // namespace engine
