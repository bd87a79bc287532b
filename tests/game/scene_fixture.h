#pragma once

// The committed scenes of the kitchens, the menus and the end screens, read
// through the engine's own readers into a clean store; and the places the
// player of a kitchen can walk to.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <queue>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../render/serialization/entity_file_fixture.h"
#include "core/ecs/components/components.h"
#include "core/flags/type_flags.h"
#include "render/assets/asset_list.h"
#include "render/assets/scene_list.h"

namespace scenetest {

inline constexpr float kCell = 120.0f;
// The states with a kitchen: the two levels and the tutorial.
inline constexpr unsigned char kKitchens[] = {1, 2, 8};

class SceneTest : public entitytest::EntityFileTest {
protected:
    void SetUp() override {
        EntityFileTest::SetUp();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(OMBRELUNE_SOURCE_DIR);
        ASSERT_TRUE(SceneList::read(SceneList::kPath, scenes));
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        EntityFileTest::TearDown();
    }

    // Reads the state's asset list and entity file into a clean store.
    void loadState(unsigned char id) {
        ECS.clearAllEntities();
        MessageSys::clear();
        paths = AssetPaths{};
        const std::string errors = assettest::stderrOf([&] {
            ASSERT_TRUE(AssetList::read(scenes[id]["Assets"], paths));
            assettest::useStandInAssets(paths);
            ASSERT_GT(SerializationECS::loadEntity(scenes[id]["Entities"], true), 0);
        });
        EXPECT_EQ(errors, "");
    }

    static bool has(Entity e, unsigned long long flag) {
        return ECS.checkCompExist<Logic>(e) && checkFlag(ECS.getComponent<Logic>(e).mTypeFlag, flag);
    }

    static std::vector<Entity> withFlag(unsigned long long flag) {
        std::vector<Entity> out;
        for (const Entity e : ECS.checkLivingSet()) {
            if (has(e, flag)) out.push_back(e);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    static Entity named(const std::string& name) {
        for (const Entity e : ECS.checkLivingSet()) {
            if (ECS.checkCompExist<Default>(e) && ECS.getComponent<Default>(e).mName == name) return e;
        }
        return NO_ENTITY;
    }

    static std::set<std::string> animations(Entity e) {
        std::set<std::string> names;
        if (!ECS.checkCompExist<Animation>(e)) return names;
        for (const AnimationEntry& entry : ECS.getComponent<Animation>(e).mAnimationList) names.insert(entry.mName);
        return names;
    }

    static const AnimationEntry* entry(Entity e, const std::string& name) {
        for (const AnimationEntry& a : ECS.getComponent<Animation>(e).mAnimationList) {
            if (a.mName == name) return &a;
        }
        return nullptr;
    }

    ScenePathTable scenes;
    AssetPaths paths;
    std::filesystem::path previous;
};

// Collision boxes in cells.
struct Box {
    float x0, y0, x1, y1;
};

inline Box boxOf(Entity e) {
    const Transform& t = ECS.getComponent<Transform>(e);
    const Collision& c = ECS.getComponent<Collision>(e);
    const float cx = (t.mPosition.x + c.mCollisionCenterX) / kCell;
    const float cy = (t.mPosition.y + c.mCollisionCenterY) / kCell;
    const float hw = c.mCollisionWidth / kCell / 2, hh = c.mCollisionHeight / kCell / 2;
    return {cx - hw, cy - hh, cx + hw, cy + hh};
}

// Where the player can stand: every free place (positions in cells, on a
// grid of 0.05 cells) its collision box reaches from where it starts
// without overlapping a solid box; `escaped` when the walk leaves the area
// of the solid boxes (the room is not closed).
struct Floor {
    std::vector<Vector2D> places;
    bool escaped = false;
    bool startsFree = false;
};

inline Floor floorOf(Entity p) {
    std::vector<Box> solid;
    for (const Entity e : ECS.checkLivingSet()) {
        if (ECS.checkCompExist<Logic>(e) && checkFlag(ECS.getComponent<Logic>(e).mTypeFlag, FLAG_COLLIDABLE)) {
            solid.push_back(boxOf(e));
        }
    }
    Floor floor;
    if (solid.empty()) return floor;
    const Box body = boxOf(p);
    const Vector2D start = ECS.getComponent<Transform>(p).mPosition / kCell;
    // The player's box relative to its position.
    const Box rel{body.x0 - start.x, body.y0 - start.y, body.x1 - start.x, body.y1 - start.y};

    Box area = solid[0];
    for (const Box& b : solid) {
        area = {std::min(area.x0, b.x0), std::min(area.y0, b.y0), std::max(area.x1, b.x1), std::max(area.y1, b.y1)};
    }
    constexpr float step = 0.05f;
    const float ox = area.x0 - 2.0f, oy = area.y0 - 2.0f;
    const int nx = static_cast<int>((area.x1 - area.x0 + 4.0f) / step);
    const int ny = static_cast<int>((area.y1 - area.y0 + 4.0f) / step);
    auto free = [&](float x, float y) {
        for (const Box& b : solid) {
            if (x + rel.x1 > b.x0 && x + rel.x0 < b.x1 && y + rel.y1 > b.y0 && y + rel.y0 < b.y1) return false;
        }
        return true;
    };
    floor.startsFree = free(start.x, start.y);
    if (!floor.startsFree) return floor;
    std::vector<char> seen(static_cast<size_t>(nx) * ny, 0);
    std::queue<std::pair<int, int>> todo;
    const int sx = static_cast<int>(std::lround((start.x - ox) / step));
    const int sy = static_cast<int>(std::lround((start.y - oy) / step));
    todo.push({sx, sy});
    seen[static_cast<size_t>(sy) * nx + sx] = 1;
    while (!todo.empty()) {
        const auto [x, y] = todo.front();
        todo.pop();
        floor.places.push_back(Vector2D(ox + x * step, oy + y * step));
        const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
            const int ax = x + dx[k], ay = y + dy[k];
            if (ax < 0 || ay < 0 || ax >= nx || ay >= ny) {
                floor.escaped = true;
                continue;
            }
            char& mark = seen[static_cast<size_t>(ay) * nx + ax];
            if (mark || !free(ox + ax * step, oy + ay * step)) continue;
            mark = 1;
            todo.push({ax, ay});
        }
    }
    return floor;
}

}  // namespace scenetest
