/*
 * Slides a dot into the hole beside it and keeps three things in step: the dot's own cell, the
 * hole's cell and the count of dots on target, the last two shared through Puzzle_1. A press goes
 * to CheckMove, which finds the direction, and Move then updates position and cells at once,
 * before the animation plays. Move also sets the shared isMove flag, which holds off taps on the
 * board's dots until the EndMove event clears it.
 */
#include "puzzles/PuzzleDot.h"

#include <cstdlib>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "puzzles/Puzzle_1.h"
#include "puzzles/dot_board.h"

void PuzzleDot::on_start() {
    anim = object().get_component<engine::Animator>();
    // The cell comes from where the object stands, so position values set in the content are
    // overwritten here.
    const dot_board::Cell cell = dot_board::cell_of(object().local_position());
    MapPositionX = cell.x;
    MapPositionY = cell.y;
    if (isRichtigPos()) Puzzle_1::AddRichtigPos();
}

void PuzzleDot::on_press() {
    CheckMove();
}

bool PuzzleDot::isRichtigPos() const {
    return MapPositionX == NeededPositionX && MapPositionY == NeededPositionY;
}

void PuzzleDot::CheckMove() {
    if (Puzzle_1::isMove) return;
    const int x = MapPositionX, y = MapPositionY;
    const int hx = Puzzle_1::MapHolePositionX, hy = Puzzle_1::MapHolePositionY;
    // Only a dot in the hole's row or column can slide.
    if (x != hx && y != hy) return;
    // One of the two distances is 0 by now, so the other must be 1. With the hole at (2, 0), a dot
    // at (1, 0) passes and goes on to Move(2), while one at (0, 0) is two cells away and stays.
    if (std::abs(x - hx) != 1 && std::abs(y - hy) != 1) return;
    if (hx < x) Move(4);
    else if (x < hx) Move(2);
    else if (y < hy) Move(3);
    else if (hy < y) Move(1);
}

void PuzzleDot::Move(int TypeTransition) {
    Puzzle_1::isMove = true;
    CreateDotSound();
    // The old cell must be tested before the switch changes it; otherwise a dot leaving its target
    // would stay counted.
    if (isRichtigPos()) Puzzle_1::RemoveRichtigPos();
    engine::Object& self = object();
    engine::Vec3 p = self.local_position();
    switch (TypeTransition) {
        case 1:
            // Row 0 is the top one, at local y 0.5, so going up raises y and lowers the row. Dot
            // and hole trade cells: a dot at (1, 1) under a hole at (1, 0) ends at (1, 0) with the
            // hole at (1, 1). Steps of 0.5 are exact in a float, which the exact comparisons in
            // dot_board rely on.
            p.y += 0.5f;
            p.z += 1;
            MapPositionY -= 1;
            Puzzle_1::MapHolePositionY += 1;
            break;
        case 2:
            p.x += 0.5f;
            MapPositionX += 1;
            Puzzle_1::MapHolePositionX -= 1;
            break;
        case 3:
            p.y -= 0.5f;
            p.z -= 1;
            MapPositionY += 1;
            Puzzle_1::MapHolePositionY -= 1;
            break;
        case 4:
            p.x -= 0.5f;
            MapPositionX -= 1;
            Puzzle_1::MapHolePositionX += 1;
            break;
        default:
            break;
    }
    self.set_local_position(p);
    // This may set off the board's win at once, before the dot's own slide is triggered below.
    if (isRichtigPos()) Puzzle_1::AddRichtigPos();
    if (anim) {
        anim->set_integer("TypeTransition", TypeTransition);
        anim->set_trigger("Move");
    }
}

void PuzzleDot::CreateDotSound() {
    const float r = engine::random::range(0.0f, 1.0f);
    // Four equal bands: 0.25 still gives 0, and 0.6 gives 2. An empty or absent entry just makes
    // no sound.
    const std::size_t k = r <= 0.25f ? 0 : r <= 0.5f ? 1 : r <= 0.75f ? 2 : 3;
    if (k < DotSoundObjekten.size() && DotSoundObjekten[k]) engine::instantiate(DotSoundObjekten[k]);
}

void PuzzleDot::EndMove() {
    Puzzle_1::isMove = false;
}

void PuzzleDot::describe(engine::ClassBuilder<PuzzleDot>& c) {
    c.field("MapPositionX", &PuzzleDot::MapPositionX);
    c.field("MapPositionY", &PuzzleDot::MapPositionY);
    c.field("DotSoundObjekten", &PuzzleDot::DotSoundObjekten);
    c.field("NeededPositionX", &PuzzleDot::NeededPositionX);
    c.field("NeededPositionY", &PuzzleDot::NeededPositionY);
    c.event("EndMove", &PuzzleDot::EndMove);
    c.event("Move", &PuzzleDot::Move);
    c.event("CheckMove", &PuzzleDot::CheckMove);
    c.event("CreateDotSound", &PuzzleDot::CreateDotSound);
}
