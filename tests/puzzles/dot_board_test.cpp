// The sliding-dot board: slides towards the hole, the count of placed dots, the win, and which
// arrangements can be solved at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <queue>
#include <set>

#include "character/character_scene.h"
#include "puzzles/PuzzleDot.h"
#include "puzzles/Puzzle_1.h"
#include "puzzles/dot_board.h"

namespace {

using dot_board::Cell;

class DotBoard : public character_test::CharacterScene {
protected:
    void SetUp() override {
        CharacterScene::SetUp();
        auto& lib = engine::animation_library();
        lib.add_controller("board_test", engine::Json::parse(R"({
              "parameters": [{"name": "Look", "type": "bool"}, {"name": "Win", "type": "trigger"},
                             {"name": "TypeTransition", "type": "int"}, {"name": "Move", "type": "trigger"}],
              "states": [{"name": "Idle", "clip": "idle"}, {"name": "Won", "clip": "idle"}],
              "transitions": [{"from": "any_state", "to": "Won", "conditions": [["Win"]]}]})"),
                           "board_test");
        lib.link();
    }

    static float lx(int x) { return x == 0 ? -0.5f : x == 1 ? 0.0f : 0.5f; }
    static float ly(int y) { return y == 0 ? 0.5f : y == 1 ? 0.0f : -0.5f; }

    // A board with a dot on every cell but `hole`; dot at cell c targets `target(c)`.
    template <class Target>
    void build(Cell hole, Target target) {
        board = scene.create_object("Board", room, false);
        board->add_component<Puzzle_1>();
        board->add_component<engine::Animator>()->controller = "board_test";
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                if (Cell{x, y} == hole) continue;
                engine::Object* d = scene.create_object("Dot_" + std::to_string(x) + std::to_string(y), board, false);
                d->set_local_position({lx(x), ly(y), -5});
                auto* dot = d->add_component<PuzzleDot>();
                const Cell t = target(Cell{x, y});
                dot->NeededPositionX = t.x;
                dot->NeededPositionY = t.y;
                d->add_component<engine::Animator>()->controller = "board_test";
                d->set_active(true);  // runs with the board
                dots[x][y] = dot;
            }
        }
        board->set_active(true);
        frame();
    }

    // Finishes the slide animation at once, as the content's EndMove does.
    static void tap(PuzzleDot* d) {
        d->on_press();
        d->EndMove();
    }

    static Cell hole() { return {Puzzle_1::MapHolePositionX, Puzzle_1::MapHolePositionY}; }

    engine::Object* board = nullptr;
    PuzzleDot* dots[3][3] = {};
};

TEST_F(DotBoard, ADotNextToTheHoleSlidesIntoItAndTheHoleTakesItsCell) {
    build({2, 0}, [](Cell c) { return c; });
    struct Case {
        Cell dot;
        Cell holeAfter;
        int direction;  // 0: stays
        engine::Vec3 localAfter;
    };
    // Each row starts from the hole the row before left.
    const Case cases[] = {
        {{0, 0}, {2, 0}, 0, {-0.5f, 0.5f, -5}},  // two cells away in the row
        {{1, 1}, {2, 0}, 0, {0, 0, -5}},         // diagonal
        {{1, 0}, {1, 0}, 2, {0.5f, 0.5f, -5}},   // right
        {{1, 1}, {1, 1}, 1, {0, 0.5f, -4}},      // up: one nearer in depth
        {{1, 2}, {1, 2}, 1, {0, 0, -4}},
        {{0, 2}, {0, 2}, 2, {0, -0.5f, -5}},
    };
    for (const Case& c : cases) {
        PuzzleDot* d = nullptr;
        for (auto& column : dots) {
            for (PuzzleDot* p : column) {
                if (p && p->MapPositionX == c.dot.x && p->MapPositionY == c.dot.y) d = p;
            }
        }
        ASSERT_NE(d, nullptr);
        tap(d);
        EXPECT_EQ(hole(), c.holeAfter) << c.dot.x << "," << c.dot.y;
        if (c.direction) {
            EXPECT_EQ(d->anim->get_integer("TypeTransition"), c.direction);
        }
        EXPECT_EQ(d->object().local_position(), c.localAfter);
    }
}

TEST_F(DotBoard, ATapDuringASlideDoesNothing) {
    build({2, 0}, [](Cell c) { return c; });
    dots[1][0]->on_press();
    EXPECT_TRUE(Puzzle_1::isMove);
    dots[2][1]->on_press();
    EXPECT_EQ(hole(), (Cell{1, 0})) << "the second dot waits for the first slide's end";
    dots[1][0]->EndMove();
    dots[2][1]->on_press();
    EXPECT_EQ(hole(), (Cell{1, 0})) << "(2, 1) is no longer next to the hole";
}

TEST_F(DotBoard, TheCountFollowsEverySlideAndTheWinComesWithTheEighthDot) {
    // Solved but for the dot at (2, 1), which belongs where the hole is.
    build({2, 0}, [](Cell c) { return c == Cell{2, 1} ? Cell{2, 0} : c; });
    EXPECT_EQ(Puzzle_1::AnzahlRichtigDotPos, 7);
    EXPECT_NE(board->get_component<engine::Animator>()->current_state(), "Won");
    PuzzleDot* last = dots[2][1];
    PuzzleDot* placed = dots[1][0];
    tap(last);
    EXPECT_EQ(Puzzle_1::AnzahlRichtigDotPos, 8);
    frame();
    EXPECT_EQ(board->get_component<engine::Animator>()->current_state(), "Won");
    // Off its target and back: down and up again.
    tap(last);
    EXPECT_EQ(Puzzle_1::AnzahlRichtigDotPos, 7);
    tap(placed);
    EXPECT_EQ(Puzzle_1::AnzahlRichtigDotPos, 6);
    tap(placed);
    EXPECT_EQ(Puzzle_1::AnzahlRichtigDotPos, 7);
}

TEST_F(DotBoard, ABoardBuiltAgainStartsFromItsOwnDotsNotFromTheLastBoard) {
    build({0, 0}, [](Cell c) { return c; });
    EXPECT_EQ(hole(), (Cell{0, 0}));
    EXPECT_EQ(Puzzle_1::AnzahlRichtigDotPos, 8);
    Puzzle_1::isMove = true;  // the old board went away mid-slide
    scene.destroy(board);
    frame();
    build({2, 0}, [](Cell c) { return Cell{2 - c.x, c.y}; });
    EXPECT_EQ(hole(), (Cell{2, 0}));
    EXPECT_EQ(Puzzle_1::AnzahlRichtigDotPos, 3) << "only the middle column stands on its targets";
    EXPECT_FALSE(Puzzle_1::isMove);
}

// Every arrangement reachable from `goal` by slides, by search.
std::set<std::array<int, 9>> reachable(std::array<int, 9> goal) {
    std::set<std::array<int, 9>> seen{goal};
    std::queue<std::array<int, 9>> todo;
    todo.push(goal);
    while (!todo.empty()) {
        auto s = todo.front();
        todo.pop();
        const int h = static_cast<int>(std::find(s.begin(), s.end(), -1) - s.begin());
        const int hx = h % 3, hy = h / 3;
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& st : steps) {
            const int x = hx + st[0], y = hy + st[1];
            if (x < 0 || x > 2 || y < 0 || y > 2) continue;
            auto n = s;
            std::swap(n[h], n[y * 3 + x]);
            if (seen.insert(n).second) todo.push(n);
        }
    }
    return seen;
}

TEST(DotBoardSolvable, AgreesWithASearchOverEveryArrangement) {
    // Dot d targets cell d (the goal's hole in the last cell), and a second goal with the hole top right.
    for (int goalHole : {8, 2}) {
        std::array<int, 9> goal{};
        std::vector<Cell> targets;
        for (int i = 0, d = 0; i < 9; ++i) {
            if (i == goalHole) {
                goal[i] = -1;
                continue;
            }
            goal[i] = d++;
            targets.push_back({i % 3, i / 3});
        }
        const auto good = reachable(goal);
        EXPECT_EQ(good.size(), 181440u) << "half of all arrangements";
        std::array<int, 9> s = goal;
        std::sort(s.begin(), s.end());
        int checked = 0;
        do {
            // Every 37th arrangement keeps the test fast and still covers both parities widely.
            if (++checked % 37 != 0) continue;
            std::vector<dot_board::Dot> dots;
            for (int i = 0; i < 9; ++i) {
                if (s[i] >= 0) dots.push_back({{i % 3, i / 3}, targets[static_cast<std::size_t>(s[i])]});
            }
            ASSERT_EQ(dot_board::solvable(dots), good.count(s) == 1);
        } while (std::next_permutation(s.begin(), s.end()));
    }
}

TEST(DotBoardSolvable, RefusesBoardsThatAreNotEightDotsOnDifferentCells) {
    std::vector<dot_board::Dot> dots;
    for (int i = 0; i < 8; ++i) dots.push_back({{i % 3, i / 3}, {i % 3, i / 3}});
    EXPECT_TRUE(dot_board::solvable(dots));
    auto twoOnOne = dots;
    twoOnOne[1].at = twoOnOne[0].at;
    EXPECT_FALSE(dot_board::solvable(twoOnOne));
    auto sameTarget = dots;
    sameTarget[1].target = sameTarget[0].target;
    EXPECT_FALSE(dot_board::solvable(sameTarget));
    auto offBoard = dots;
    offBoard[0].at = {3, 0};
    EXPECT_FALSE(dot_board::solvable(offBoard));
    dots.pop_back();
    EXPECT_FALSE(dot_board::solvable(dots));
    // Two dots swapped on a solved board can never be put right.
    auto swapped = twoOnOne;
    swapped[1].at = {1, 0};
    swapped[0].at = {0, 0};
    std::swap(swapped[0].target, swapped[1].target);
    EXPECT_FALSE(dot_board::solvable(swapped));
}

}  // namespace
