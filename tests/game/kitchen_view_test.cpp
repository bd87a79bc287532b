// What the player needs to see in a kitchen stays in view. The camera keeps
// the chef in the middle of a 1920 x 1080 window at zoom 0.7, and the HUD
// (layer group 3) is drawn over it without the camera. Wherever the chef
// stands next to something it uses, that thing is whole on screen and under
// no HUD element; and nothing stands so far out into the walkway that the
// chef's own sprite hides it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scene_fixture.h"

namespace {

using namespace scenetest;

constexpr float kZoom = 0.7f;
constexpr float kWidth = 1920.0f;
constexpr float kHeight = 1080.0f;
// The cook button's reach: squared distance 0.5 cells.
constexpr float kReach = 0.5f;
constexpr unsigned char kTutorial = 8;
// Half the width of the middle of a thing (its icon) that must stay clear
// of the chef's sprite.
constexpr float kMiddle = 10.0f;

// Rectangles in pixels, y up.
struct Rect {
    float x0, y0, x1, y1;
    bool overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool inside(const Rect& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
};

Rect quadOf(const Vector2D& centre, const Vector2D& scale) {
    const float hw = scale.x * kCell / 2.0f, hh = scale.y * kCell / 2.0f;
    return {centre.x - hw, centre.y - hh, centre.x + hw, centre.y + hh};
}

std::string nameOf(Entity e) { return ECS.getComponent<Default>(e).mName; }

class KitchenViewTest : public SceneTest {
protected:
    // The things the chef walks up to and uses, and the judge tables where
    // the served dishes show.
    std::vector<Entity> used() const {
        std::vector<Entity> out;
        for (const auto flag : {CRATE, COOKING_STATION, OBJECT_TABLE, PLATING_TABLE, TRASH_BIN, OBJECT_JUDGETABLE}) {
            for (const Entity e : withFlag(flag)) out.push_back(e);
        }
        return out;
    }

    // The HUD: the group-3 entities up while the chef walks about (the task
    // card and its count, the qel meter, the buttons, the thought bubble,
    // the glitch level, the narrator and the dialogue box) and the red cross
    // of a refused action. Left out: the screen-wide overlays (glitch noise,
    // qel tint, dimmers), the minigame and pause panels (inactive until
    // opened; the chef stands still under them), and the qel grader, a sign
    // flashed for a moment over the chef after a dish is served or binned.
    std::vector<std::pair<std::string, Rect>> hud(unsigned char state) const {
        std::vector<std::pair<std::string, Rect>> out;
        for (const Entity e : ECS.checkLivingSet()) {
            if (!ECS.checkCompExist<Default>(e) || !ECS.checkCompExist<Transform>(e)) continue;
            const Default& d = ECS.getComponent<Default>(e);
            const Transform& t = ECS.getComponent<Transform>(e);
            if (d.mLayerGroup != 3 || has(e, QELMETER_GRADER)) continue;
            if (!d.isActive && !has(e, UI_XMARK)) continue;
            if (t.mScale.x >= 16.0f && t.mScale.y >= 9.0f) continue;
            out.push_back({d.mName, quadOf(t.mPosition, t.mScale)});
        }
        // The tutorial writes its skip hint across the top of the window.
        if (state == kTutorial) out.push_back({"skip hint", {805.0f, 1012.0f, 1255.0f, 1055.0f}});
        return out;
    }

    // Where `at` is drawn when the camera follows a chef standing at
    // `chef` (both in world pixels).
    static Rect onScreen(const Rect& at, const Vector2D& chef) {
        return {kZoom * (at.x0 - chef.x) + kWidth / 2, kZoom * (at.y0 - chef.y) + kHeight / 2,
                kZoom * (at.x1 - chef.x) + kWidth / 2, kZoom * (at.y1 - chef.y) + kHeight / 2};
    }

    // The places (world pixels) from which the chef uses `e`: within reach;
    // for what no place reaches (the judge tables, which the chef never
    // touches), the nearest places.
    static std::vector<Vector2D> besides(Entity e, const Floor& floor) {
        const Vector2D at = ECS.getComponent<Transform>(e).mPosition / kCell;
        float nearest = 1e9f;
        for (const Vector2D& p : floor.places) nearest = std::min(nearest, (p - at).x * (p - at).x + (p - at).y * (p - at).y);
        const float limit = nearest <= kReach ? kReach : nearest + 0.05f;
        std::vector<Vector2D> out;
        for (const Vector2D& p : floor.places) {
            const Vector2D d = p - at;
            if (d.x * d.x + d.y * d.y <= limit) out.push_back(p * kCell);
        }
        return out;
    }
};

TEST_F(KitchenViewTest, WhatTheChefUsesIsWholeOnScreenAndUnderNoHud) {
    const Rect window{0.0f, 0.0f, kWidth, kHeight};
    for (const unsigned char id : kKitchens) {
        SCOPED_TRACE("state " + std::to_string(id));
        loadState(id);
        const Floor floor = floorOf(withFlag(OBJECT_PLAYER).at(0));
        ASSERT_FALSE(floor.places.empty());
        const auto panels = hud(id);
        ASSERT_GE(panels.size(), 8u);
        for (const Entity e : used()) {
            const Transform& t = ECS.getComponent<Transform>(e);
            const Rect world = quadOf(t.mPosition, t.mScale);
            const std::vector<Vector2D> places = besides(e, floor);
            ASSERT_FALSE(places.empty()) << nameOf(e);
            int offScreen = 0, covered = 0;
            std::string coveredBy;
            for (const Vector2D& chef : places) {
                const Rect seen = onScreen(world, chef);
                if (!seen.inside(window)) ++offScreen;
                for (const auto& [name, rect] : panels) {
                    if (!seen.overlaps(rect)) continue;
                    ++covered;
                    coveredBy = name;
                }
            }
            EXPECT_EQ(offScreen, 0) << nameOf(e) << " leaves the screen";
            EXPECT_EQ(covered, 0) << nameOf(e) << " lies under " << coveredBy;
        }
    }
}

// The chef stops where its collision box (its feet) meets a counter, so its
// sprite reaches half a sprite's width past the counter's edge. Something
// that stands out from a counter into the walkway beside the chef is drawn
// behind the chef (it is not lower on screen) and loses its middle to the
// chef's sprite. At the place nearest each thing, that middle must stay in
// view unless the chef stands in front of it, below it, where the view
// always hides what lies on the counter behind the chef (the thought bubble
// names the crate there).
TEST_F(KitchenViewTest, NothingStandsOutWhereTheChefHidesIt) {
    for (const unsigned char id : kKitchens) {
        SCOPED_TRACE("state " + std::to_string(id));
        loadState(id);
        const Entity player = withFlag(OBJECT_PLAYER).at(0);
        const Vector2D sprite = ECS.getComponent<Transform>(player).mScale * (kCell / 2.0f);
        const Floor floor = floorOf(player);
        for (const Entity e : used()) {
            const Vector2D at = ECS.getComponent<Transform>(e).mPosition;
            Vector2D chef;
            float best = 1e18f;
            for (const Vector2D& p : floor.places) {
                const Vector2D d = p * kCell - at;
                const float d2 = d.x * d.x + d.y * d.y;
                if (d2 < best) {
                    best = d2;
                    chef = p * kCell;
                }
            }
            // (Places lie on a grid of 0.05 cells: a pixel either way is the
            // same place.)
            const float dx = std::fabs(at.x - chef.x), dy = at.y - chef.y;
            if (dy < -1.0f) continue;  // drawn in front of the chef
            if (dy > dx) continue;     // the chef stands in front of it
            const bool middleHidden = dx < sprite.x + kMiddle && std::fabs(dy) < sprite.y;
            EXPECT_FALSE(middleHidden) << nameOf(e) << " at " << at.x << ", " << at.y
                                       << " is hidden by the chef standing at " << chef.x << ", " << chef.y;
        }
    }
}

}  // namespace
