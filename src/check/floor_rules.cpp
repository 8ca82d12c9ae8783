// Floors: every room's tiles lie on the grid's lattice, one to a cell, and the path search as the game
// runs it finds a way from every tile to every other of its floor, while ladders lead from floor to
// floor. The search marks no cell visited, so a loop in the floor can leave pairs without a way even
// where the tiles touch.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "check/rule_registry.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/reflect/registry.h"
#include "world/Climber.h"
#include "world/Map.h"
#include "world/path_search.h"

namespace check {

namespace {

struct Tile {
    const engine::Object* object = nullptr;
    engine::Vec2 position;  // local, as the grid reads it
    engine::Vec2 cell;
};

struct Room {
    const engine::Object* root = nullptr;  // tagged "Space" or "CogiSpace"; else the tree's root
    std::string file;
    std::vector<Tile> tiles;
    std::vector<const Climber*> ladders;  // each joins the floors of its two tiles
};

bool is_room(const engine::Object& o) {
    return o.tag() == "Space" || o.tag() == "CogiSpace";
}

// The grid counts only tiles active while their room is: every object between tile and room active.
bool active_within(const engine::Object& o, const engine::Object* room) {
    for (const engine::Object* at = &o; at && at != room; at = at->parent()) {
        if (!at->active_self()) return false;
    }
    return true;
}

const engine::Object* room_of(const engine::Object& tile) {
    const engine::Object* at = tile.parent();
    const engine::Object* top = &tile;
    for (; at; top = at, at = at->parent()) {
        if (is_room(*at)) return at;
    }
    return top;
}

// Rooms with tiles, and rooms with a map but no tile at all (a grid of nothing: no tap can walk).
std::vector<Room> collect_rooms(const CheckInput& in) {
    std::map<const engine::Object*, Room> rooms;
    std::vector<const engine::Object*> order;
    std::vector<std::pair<const engine::Object*, const Climber*>> pending_ladders;
    auto room_entry = [&](const engine::Object* room, const std::string& file) -> Room& {
        auto [it, added] = rooms.try_emplace(room, Room{room, file, {}, {}});
        if (added) order.push_back(room);
        return it->second;
    };
    in.for_each_object([&](const engine::Object& o, const std::string& file) {
        const bool has_map = std::any_of(o.components().begin(), o.components().end(),
                                         [](const auto& b) { return b->class_info().name == "Map"; });
        const Climber* ladder = o.get_component<Climber>();
        if (!has_map && o.tag() != "Platform" && !ladder) return;
        const engine::Object* room = room_of(o);
        if (!active_within(o, room)) return;
        if (ladder && !has_map && o.tag() != "Platform") {
            // A ladder alone does not make a room a floor.
            if (auto it = rooms.find(room); it != rooms.end()) it->second.ladders.push_back(ladder);
            else pending_ladders.emplace_back(room, ladder);
            return;
        }
        Room& entry = room_entry(room, file);
        if (ladder) entry.ladders.push_back(ladder);
        if (o.tag() == "Platform") entry.tiles.push_back({&o, o.local_position().xy(), {}});
    });
    for (auto [room, ladder] : pending_ladders) {
        if (auto it = rooms.find(room); it != rooms.end()) it->second.ladders.push_back(ladder);
    }
    std::vector<Room> out;
    // A room file placed in a day file loads twice over, once in each tree: check it once.
    std::set<std::pair<std::string, std::vector<std::pair<float, float>>>> seen;
    for (const engine::Object* r : order) {
        Room& room = rooms.at(r);
        std::vector<std::pair<float, float>> positions;
        for (const Tile& t : room.tiles) positions.emplace_back(t.position.x, t.position.y);
        std::sort(positions.begin(), positions.end());
        if (seen.insert({room.root->path(), positions}).second) out.push_back(std::move(room));
    }
    return out;
}

bool whole(float v) {
    return std::fabs(v - std::nearbyint(v)) < 1e-3f;
}

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

std::string cell_text(engine::Vec2 c) {
    return "(" + number(c.x) + ", " + number(c.y) + ")";
}

std::string tile_text(const Tile& t) {
    return "\"" + t.object->name() + "\" " + cell_text(t.cell);
}

// Builds the game's grid from the room's tiles alone: copies of them in a scene of their own, so that
// the grid code finds exactly these tiles and nothing of the room runs.
void build_grid(const Room& room) {
    engine::Scene& loaded = engine::scene();
    engine::Scene tiles_only;
    engine::set_scene(&tiles_only);
    for (const Tile& t : room.tiles) {
        engine::Object* copy = tiles_only.create_object(t.object->name());
        copy->set_tag("Platform");
        copy->set_local_position({t.position.x, t.position.y, 0});
    }
    Map::UpdateMap();
    engine::set_scene(&loaded);
}

// The grid covers the diamond around all tiles: its side grows with the floor's width plus height.
constexpr float max_floor_span = 512;

bool floor_too_wide(const Room& room, const std::string& where, Findings& out) {
    float min_x = room.tiles[0].position.x, max_x = min_x, min_y = room.tiles[0].position.y, max_y = min_y;
    for (const Tile& t : room.tiles) {
        if (!std::isfinite(t.position.x) || !std::isfinite(t.position.y)) {
            out.push_back({room.file, where, "tile \"" + t.object->name() + "\" has no finite position"});
            return true;
        }
        min_x = std::min(min_x, t.position.x), max_x = std::max(max_x, t.position.x);
        min_y = std::min(min_y, t.position.y), max_y = std::max(max_y, t.position.y);
    }
    const float span = (max_x - min_x) + (max_y - min_y);
    if (span <= max_floor_span) return false;
    out.push_back({room.file, where,
                   "the tiles spread over " + number(span) +
                       " units (width plus height), more than a grid can hold (" + number(max_floor_span) +
                       "); the floor was not checked"});
    return true;
}

// The floor of each tile: tiles on neighbouring cells share one, numbered by the first tile of each.
std::vector<int> floor_numbers(const std::vector<Tile>& tiles) {
    std::vector<int> floor(tiles.size(), -1);
    for (std::size_t start = 0; start < tiles.size(); ++start) {
        if (floor[start] >= 0) continue;
        std::vector<std::size_t> todo{start};
        floor[start] = static_cast<int>(start);
        while (!todo.empty()) {
            const std::size_t at = todo.back();
            todo.pop_back();
            for (std::size_t other = 0; other < tiles.size(); ++other) {
                if (floor[other] >= 0) continue;
                const engine::Vec2 d = tiles[other].cell - tiles[at].cell;
                if (std::fabs(d.x) + std::fabs(d.y) == 1) {
                    floor[other] = static_cast<int>(start);
                    todo.push_back(other);
                }
            }
        }
    }
    return floor;
}

void check_room(Room& room, Findings& out) {
    const std::string where = "room \"" + room.root->path() + "\"";
    if (room.tiles.empty()) {
        out.push_back({room.file, where,
                       "the room has a Map but no active tile tagged \"Platform\": nothing to walk on"});
        return;
    }
    if (floor_too_wide(room, where, out)) return;
    engine::registry().reset_class_fields();
    build_grid(room);
    const int rows = static_cast<int>(Map::arrMap->size());
    const int cols = rows ? static_cast<int>((*Map::arrMap)[0].size()) : 0;

    std::vector<Tile> on_grid;
    std::map<std::pair<long long, long long>, const Tile*> by_cell;
    for (Tile& t : room.tiles) {
        t.cell = Map::IndexInMap(t.position);
        const std::string at = "tile \"" + t.object->name() + "\" at " + cell_text(t.position);
        if (!whole(t.cell.x) || !whole(t.cell.y)) {
            out.push_back({room.file, where,
                           at + " lies between the floor's cells (column " + number(t.cell.x) + ", row " +
                               number(t.cell.y) + "): tiles sit half a unit apart on both diagonals"});
            continue;
        }
        t.cell = {std::nearbyint(t.cell.x), std::nearbyint(t.cell.y)};
        if (t.cell.x < 0 || t.cell.y < 0 || t.cell.x >= cols || t.cell.y >= rows) {
            out.push_back({room.file, where, at + " falls outside the grid: the grid leaves it out"});
            continue;
        }
        auto key = std::make_pair(static_cast<long long>(t.cell.x), static_cast<long long>(t.cell.y));
        auto [it, added] = by_cell.try_emplace(key, &t);
        if (!added) {
            out.push_back({room.file, where,
                           "tiles \"" + it->second->object->name() + "\" and \"" + t.object->name() +
                               "\" lie on the same cell " + cell_text(t.cell)});
            continue;
        }
        on_grid.push_back(t);
    }

    // Floors are the groups of tiles that touch on the grid; ladders join floors. Within a floor the
    // path search must find every way; between floors a chain of ladders must lead.
    const std::vector<int> floor = floor_numbers(on_grid);
    std::vector<int> joined(on_grid.size());
    for (std::size_t i = 0; i < joined.size(); ++i) joined[i] = floor[i];
    auto root = [&](int f) {
        while (joined[static_cast<std::size_t>(f)] != f) f = joined[static_cast<std::size_t>(f)];
        return f;
    };
    for (const Climber* ladder : room.ladders) {
        int ends[2] = {-1, -1};
        const engine::Object* tiles[2] = {ladder->DownPlatform.get(), ladder->UpPlatform.get()};
        for (int e = 0; e < 2; ++e) {
            for (std::size_t i = 0; i < on_grid.size(); ++i) {
                if (on_grid[i].object == tiles[e]) ends[e] = floor[i];
            }
        }
        if (ends[0] >= 0 && ends[1] >= 0) joined[static_cast<std::size_t>(root(ends[0]))] = root(ends[1]);
    }

    for (std::size_t a = 0; a < on_grid.size(); ++a) {
        const Tile& from = on_grid[a];
        std::vector<const Tile*> missed;
        for (std::size_t b = 0; b < on_grid.size(); ++b) {
            const Tile& to = on_grid[b];
            if (a == b) continue;
            if (floor[a] != floor[b]) {
                if (root(floor[a]) != root(floor[b])) missed.push_back(&to);
                continue;
            }
            if (path_search::find_way(*Map::arrMap, from.cell, to.cell).empty()) missed.push_back(&to);
        }
        if (missed.empty()) continue;
        std::string list;
        for (const Tile* t : missed) list += (list.empty() ? "" : ", ") + tile_text(*t);
        out.push_back({room.file, where,
                       "the path search finds no way from tile " + tile_text(from) + " to " +
                           std::to_string(missed.size()) + (missed.size() == 1 ? " tile: " : " tiles: ") +
                           list});
    }
}

[[maybe_unused]] const bool registered = add_rule("floors", [](const CheckInput& in, Findings& out) {
    for (Room& room : collect_rooms(in)) check_room(room, out);
    engine::registry().reset_class_fields();
});

}  // namespace

}  // namespace check
