#pragma once
// The navigation grid of the current room and the path search over it. All grid state is
// class-level: there is one grid for the whole game. The behaviour on a room's map object only
// registers itself as the active map, hands over the move-marker template and triggers the first
// build of the room.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"
#include "world/path_search.h"

class Map : public engine::Behaviour {
public:
    using Grid = path_search::Grid;

    // Content: the move marker's template.
    engine::ObjectRef moveMetkaObj;

    static engine::Ref<Map> activeMap;
    static engine::ObjectRef Focus;
    static std::optional<Grid> arrMap;
    static float xScale;
    static float yScale;
    static engine::Vec2 posUpDot;
    static engine::Vec2 posDownDot;
    static std::vector<engine::Vec2> PlatformsPos;
    static std::vector<engine::Vec2> EmptyPos;
    static engine::ObjectRef MoveMetkaObj;
    static bool isNullPos;

    static void describe(engine::ClassBuilder<Map>& c);

    void on_enabled() override;
    void on_start() override;

    void Init();

    // Grid.
    static void UpdateMap();
    static void AddDotForUpdateMap(engine::Vec2 position, bool isEmptyDot);
    static void AddDotForUpdateMap(engine::ObjectRef object, bool promIsEmptyDot);
    static engine::Vec2 IndexInMap(engine::Vec2 position);
    static float GetV(bool up, engine::Vec3 position);
    static void AddElement(engine::Vec3 position);
    static void DeleteElement(engine::Vec3 position);
    static void ClearMap();
    static void PrintMap(int indexPrint);
    static void PrintMap();
    static void PrintMapDots(int indexPrint);

    // Path search: the class-level grid and cells handed to path_search.
    static std::string GetNewWay();
    static char16_t GetStartDim(engine::Vec2 chPos, const std::vector<char16_t>& badDim, char16_t ld);
    static char16_t GetNextDim(char16_t dim, const std::vector<char16_t>& badDim);
    static std::vector<char16_t>& GetFirstBadDim(char16_t ld, engine::Vec2 chPos,
                                                 std::vector<char16_t>& oldBadDim);
    static engine::Vec2 GetNextCheckPos(engine::Vec2 newV, char16_t d);
    static engine::Vec2 GetLessCheckPos(engine::Vec2 newV, char16_t d);
    static bool isDeadlock(engine::Vec2 chPos, bool isStartPos);
    static void WayStep();
    static void ClearWay();

    // Click-to-move.
    static void MoveTo(engine::ObjectRef NewFocusObj);
    static void CreateMetka(engine::ObjectRef InstPos);
};
