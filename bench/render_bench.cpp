// Frame time of DrawList drawing against the simplest loop SDL offers (one SDL_RenderCopyEx per
// sprite, no sorting, masks or text) for the same sprites, on the offscreen GPU renderer.
// Counters: ours_ms and copy_ex_ms per frame, ratio = ours / copy_ex.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>

#include "engine/core/log.h"
#include "engine/sdl/sdl_render_device.h"

namespace {

using namespace engine;

// Built on the first call and shared by all runs, so the creation cost stays out of the timings.
// Without a device nothing here can be measured, so a failure ends the process.
SdlRenderDevice& device() {
    static std::unique_ptr<SdlRenderDevice> d = [] {
        log::set_echo(false);
        SdlRenderOptions options;
        options.offscreen = true;
        options.vsync = false;
        std::string error;
        auto made = SdlRenderDevice::create(options, &error);
        if (!made) {
            std::fprintf(stderr, "render_bench: %s\n", error.c_str());
            std::exit(1);
        }
        return made;
    }();
    return *d;
}

// A 4x4 atlas of 64 px frames in different colours.
TextureId atlas() {
    // Loaded once, because the id belongs to the one shared device. The image goes through a PNG
    // file since the device is given a path; the process id in the name keeps parallel runs apart.
    static TextureId id = [] {
        RgbaImage image(256, 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                // Frames are numbered row by row: x 130, y 70 gives 1 * 4 + 2 = 6, coloured red 96
                // and green 183. The highest, 15, gives 240 and 75, so both stay within a byte.
                const int frame = (y / 64) * 4 + x / 64;
                // The left and top four pixels of each frame are fully transparent, so sprites
                // also have texels that leave the background showing.
                const bool edge = x % 64 < 4 || y % 64 < 4;
                image.set(x, y,
                          {std::uint8_t(frame * 16), std::uint8_t(255 - frame * 12), std::uint8_t(x),
                           std::uint8_t(edge ? 0 : 255)});
            }
        const auto path = std::filesystem::temp_directory_path() /
                          ("mindrooms_bench_" + std::to_string(::getpid()) + ".png");
        if (!image.save_png(path.string()).empty()) std::exit(1);
        const LoadResult r = device().load_texture(path.string());
        std::filesystem::remove(path);
        if (!r.ok()) std::exit(1);
        return r.id;
    }();
    return id;
}

DrawList scene(int count) {
    // The fixed seed repeats the same sprites for a given count. The draws share one generator, so
    // adding or moving one changes everything after it.
    std::mt19937 random(42);
    std::uniform_real_distribution<float> x(-8.5f, 8.5f), y(-4.8f, 4.8f), unit(0, 1);
    DrawList list;
    list.camera = {{0, 0}, 5, {0.1f, 0.1f, 0.15f, 1}};
    const TextureId texture = atlas();
    for (int i = 0; i < count; ++i) {
        SpriteDraw s;
        s.texture = texture;
        s.src_x = int(random() % 4) * 64;
        s.src_y = int(random() % 4) * 64;
        s.src_w = s.src_h = 64;
        s.pivot_x = s.pivot_y = 32;
        s.pixels_per_unit = 100;
        s.x = x(random);
        s.y = y(random);
        s.z = unit(random);
        s.rotation_degrees = unit(random) * 360;
        s.scale_x = s.scale_y = 0.5f + unit(random);
        s.flip_x = random() % 2;
        s.color = {1, unit(random), 1, 0.5f + 0.5f * unit(random)};
        // Four layers with eight orders each, handed out at random, so the list arrives unsorted
        // and the sorting has real work to do.
        s.layer = int(random() % 4);
        s.order = int(random() % 8);
        list.sprites.push_back(s);
    }
    return list;
}

void BM_sprites(benchmark::State& state) {
    SdlRenderDevice& d = device();
    const DrawList list = scene(int(state.range(0)));
    using clock = std::chrono::steady_clock;
    clock::duration ours{}, copy_ex{};
    d.draw(list);  // warm caches and targets
    d.wait_idle();
    for (auto _ : state) {
        auto t0 = clock::now();
        d.draw(list);
        // The wait belongs to the measured span: without it, drawing still queued could be charged
        // to the reference that follows.
        d.wait_idle();
        auto t1 = clock::now();
        // Both ways draw the same list in the same iteration, so slow changes in machine speed
        // affect them alike. The benchmark's own time covers the two together; only the counters
        // separate them.
        d.draw_reference(list);
        d.wait_idle();
        auto t2 = clock::now();
        ours += t1 - t0;
        copy_ex += t2 - t1;
    }
    const double n = double(state.iterations());
    const double ours_ms = std::chrono::duration<double, std::milli>(ours).count() / n;
    const double copy_ms = std::chrono::duration<double, std::milli>(copy_ex).count() / n;
    state.counters["ours_ms"] = ours_ms;
    state.counters["copy_ex_ms"] = copy_ms;
    state.counters["ratio"] = copy_ms > 0 ? ours_ms / copy_ms : 0;
    state.SetLabel(d.renderer_name());
}
// Real time, because the thread may use little processor time while it waits for the GPU.
BENCHMARK(BM_sprites)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
