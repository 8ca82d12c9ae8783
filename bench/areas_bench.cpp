// The area world's step with 1,000 trigger areas that all move every frame, spread so that each
// touches a few others: the cost of refreshing outlines, the broadphase and the exact tests. Then the
// same areas standing still but one, and a press among them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/areas/area_world.h"
#include "engine/areas/box_area.h"
#include "engine/areas/circle_area.h"
#include "engine/core/engine_classes.h"
#include "engine/core/log.h"
#include "engine/areas/pointer_router.h"
#include "engine/areas/polygon_area.h"
#include "engine/reflect/registry.h"
#include "engine/core/scene.h"

namespace {

// Both callbacks add to one long owned by the Field, so enters and leaves from all the areas end
// up in a single total.
class ContactCounter : public engine::Behaviour {
public:
    // Must point at a live counter before the object is activated, because both callbacks write
    // through it.
    long* count = nullptr;
    void on_trigger_enter(const engine::Contact&) override { ++*count; }
    void on_trigger_leave(const engine::Contact&) override { ++*count; }
};

// Holds the scene and the counter that the behaviours point into, so a Field has to stay where it
// was built while its objects live.
struct Field {
    engine::Scene scene;
    std::vector<engine::Object*> objects;
    std::vector<engine::Vec2> velocity;
    long reports = 0;

    explicit Field(int count) {
        engine::log::set_echo(false);
        engine::register_engine_classes();
        engine::register_class<ContactCounter>("ContactCounter");
        // The area world is shared by the whole process, so it is emptied here and again in the
        // destructor; areas of one run would otherwise mix with the next.
        engine::area_world().reset();
        // About one area per 2.5 square units: each overlaps a couple of neighbours at a time.
        const float side = std::sqrt(2.5f * static_cast<float>(count));
        // A fixed seed gives each run the same layout. The top 24 bits of the state are divided by
        // 2^24, so next() returns 0 or more and stays below 1.
        unsigned seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < count; ++i) {
            // Created inactive, so that the shape's size and the counter pointer are in place
            // before set_active(true) below.
            engine::Object* o = scene.create_object("A", nullptr, false);
            o->set_local_position({next() * side, next() * side});
            o->set_local_rotation(next() * 360);
            switch (i % 3) {
                case 0:
                    o->add_component<engine::BoxArea>()->set_size({0.8f, 0.5f});
                    break;
                case 1:
                    o->add_component<engine::CircleArea>()->set_radius(0.4f);
                    break;
                default:
                    o->add_component<engine::PolygonArea>()->set_points(
                        {{-0.4f, -0.3f}, {0.4f, -0.3f}, {0, 0.5f}});
                    break;
            }
            o->add_component<ContactCounter>()->count = &reports;
            o->set_active(true);
            objects.push_back(o);
            velocity.push_back({(next() - 0.5f) * 0.2f, (next() - 0.5f) * 0.2f});
        }
        this->side = side;
    }
    // The body runs before the members are destroyed, so reports still exists if clearing the
    // scene raises a last leave.
    ~Field() {
        scene.clear();
        engine::area_world().reset();
    }

    void move() {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            engine::Vec3 p = objects[i]->local_position();
            engine::Vec2& v = velocity[i];
            // The velocity flips before the step is taken, which keeps the area inside the field:
            // with side 50, x 49.95 and v.x 0.08, the sum 50.03 is too far, so v.x becomes -0.08
            // and x 49.87.
            if (p.x + v.x < 0 || p.x + v.x > side) v.x = -v.x;
            if (p.y + v.y < 0 || p.y + v.y > side) v.y = -v.y;
            objects[i]->set_local_position({p.x + v.x, p.y + v.y});
            objects[i]->set_local_rotation(objects[i]->local_rotation() + 3);
        }
    }

    float side = 0;
};

void BM_StepMovingAreas(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    // The first step meets all the areas as new, so it is taken before the timing starts.
    engine::area_world().step();
    for (auto _ : state) {
        field.move();
        engine::area_world().step();
    }
    state.counters["contacts"] = static_cast<double>(engine::area_world().contact_count());
    state.counters["reports/frame"] =
        benchmark::Counter(static_cast<double>(field.reports), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepMovingAreas)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A room: every area still but one walking through them.
void BM_StepStillAreasAndOneMoving(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    engine::area_world().step();
    engine::Object* walker = field.objects.front();
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        // With 1,000 areas side is 50, so the walker swings between x 5 and 45 along y 25, at most
        // about 0.2 units a frame.
        walker->set_local_position({field.side * (0.5f + 0.4f * std::sin(t)), field.side * 0.5f});
        engine::area_world().step();
    }
    state.counters["reports/frame"] =
        benchmark::Counter(static_cast<double>(field.reports), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepStillAreasAndOneMoving)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_HitTestAmongAreas(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    engine::Vec2 at{field.side / 2, field.side / 2};
    for (auto _ : state) benchmark::DoNotOptimize(engine::pointer_router().object_at(at));
}
// Four times the areas double the side, from 50 to 100, so the density around the tested point
// stays the same and only the total grows.
BENCHMARK(BM_HitTestAmongAreas)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
