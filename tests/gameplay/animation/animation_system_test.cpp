/*
 * Tests how the animation system steps a sprite-sheet column over time and how ChangeAnimation
 * chooses an entry. Each entity gets Default, Render and an Animation whose entry list and current
 * name are set before it is attached. run() then calls AnimationSys::Update with a fixed 1/60 s
 * step and records mFrameX after each call. The tests pin when the column advances and wraps from
 * the end column back to the start, that the timer is kept while the entity is inactive, that an
 * entity with no matching entry is skipped, and that UpdateEntity steps entities the system does
 * not hold.
 */
#include <string>
#include <vector>

#include "gameplay/animation/animation_sys.h"
#include "gameplay/gameplay_test_fixture.h"

namespace {

// Fills only the fields the tests read. mStartX and mEndX are the first and last column, both of
// which are shown, as the 35-step test proves. mY is the row and mFramesPerSecond the rate.
AnimationEntry entry(const std::string& name, float startX, float endX, float y, float fps) {
    AnimationEntry e;
    e.mName = name;
    e.mStartX = startX;
    e.mEndX = endX;
    e.mY = y;
    e.mFramesPerSecond = fps;
    return e;
}

class AnimationSystemTest : public GameplayTest {
protected:
    // An active animated entity playing `current` of `list`.
    static Entity animated(std::vector<AnimationEntry> list, const std::string& current) {
        const Entity e = ECS.createEntity();
        ECS.addComponent(e, Default{});
        ECS.addComponent(e, Render{});
        Animation a;
        a.mAnimationList = std::move(list);
        // ChangeAnimation runs before the component is copied into the store, so the entity starts
        // at the entry's first column and row. If no entry has that name, currentEntry() stays
        // null.
        a.ChangeAnimation(current);
        ECS.addComponent(e, a);
        return e;
    }
    static Animation& animationOf(Entity e) { return ECS.getComponent<Animation>(e); }

    // The column after each of `steps` frames of 1/60 s.
    static std::vector<float> run(Entity e, int steps) {
        // g_dt is a global, and other tests here set other step lengths, so each run resets it.
        g_dt = 1.0 / 60.0;
        std::vector<float> columns;
        for (int i = 0; i < steps; ++i) {
            AnimationSys::Update();
            columns.push_back(animationOf(e).mFrameX);
        }
        return columns;
    }
};

TEST_F(AnimationSystemTest, TenFramesPerSecondAdvanceOnTheSeventhFrameOfSixtyAndWrap) {
    const Entity e = animated({entry("idle", 0.0f, 3.0f, 2.0f, 10.0f)}, "idle");
    const std::vector<float> columns = run(e, 35);
    // At 10 frames per second the column moves once 0.1 s has passed. With 1/60 s steps that first
    // happens on step 7 (7/60 ≈ 0.117). Columns 0 to 3 make four frames, so step 28 gives 28 / 7 =
    // 4, and 4 % 4 = 0 wraps back to the start.
    for (int i = 0; i < 35; ++i) {
        // Steps 7, 14, 21, 28, 35 (1-based) move the column on.
        EXPECT_FLOAT_EQ(columns[static_cast<std::size_t>(i)], static_cast<float>(((i + 1) / 7) % 4)) << "step " << i + 1;
    }
    // The row stays at the entry's mY while the column cycles.
    EXPECT_FLOAT_EQ(animationOf(e).mFrameY, 2.0f);
}

TEST_F(AnimationSystemTest, ZeroFramesPerSecondNeverAdvances) {
    const Entity e = animated({entry("still", 1.0f, 3.0f, 0.0f, 0.0f)}, "still");
    // With a rate of zero the column stays at mStartX (1) through two seconds of steps.
    EXPECT_EQ(run(e, 120).back(), 1.0f);
}

TEST_F(AnimationSystemTest, ColumnPastTheEndKeepsGrowing) {
    const Entity e = animated({entry("odd", 5.0f, 2.0f, 0.0f, 60.0f)}, "odd");
    g_dt = 0.02;  // above the 1/60 s threshold: one column per step
    // When the start column lies past the end column, the column is only incremented (5 to 6, 7,
    // 8) and never returns to the start.
    for (const float expected : {6.0f, 7.0f, 8.0f}) {
        AnimationSys::Update();
        EXPECT_FLOAT_EQ(animationOf(e).mFrameX, expected);
    }
}

TEST_F(AnimationSystemTest, InactiveEntityStandsStillAndResumesWhereItStood) {
    const Entity e = animated({entry("idle", 0.0f, 3.0f, 0.0f, 10.0f)}, "idle");
    run(e, 5);
    // After five active steps the timer holds 5/60 s, two steps short of the advance on step 7.
    const float timer = animationOf(e).mFrameTimer;
    ECS.getComponent<Default>(e).isActive = false;
    run(e, 30);
    EXPECT_FLOAT_EQ(animationOf(e).mFrameX, 0.0f);
    EXPECT_FLOAT_EQ(animationOf(e).mFrameTimer, timer);
    ECS.getComponent<Default>(e).isActive = true;
    // On resuming, the sixth active step keeps column 0 and the seventh moves to 1, so the 30
    // paused steps added nothing to the timer.
    EXPECT_EQ(run(e, 2), (std::vector<float>{0.0f, 1.0f}));
}

TEST_F(AnimationSystemTest, AnimationWithoutCurrentEntryIsSkipped) {
    const Entity missingDefault = animated({entry("walk", 0.0f, 3.0f, 0.0f, 10.0f)}, "default");
    const Entity empty = animated({}, "default");
    // A name that matches no entry leaves currentEntry() null. The update then leaves the timer
    // and column at zero, whether the list holds other entries or none.
    ASSERT_EQ(animationOf(missingDefault).currentEntry(), nullptr);
    run(missingDefault, 20);
    AnimationSys::UpdateEntity(empty);
    EXPECT_FLOAT_EQ(animationOf(missingDefault).mFrameTimer, 0.0f);
    EXPECT_FLOAT_EQ(animationOf(missingDefault).mFrameX, 0.0f);
    EXPECT_FLOAT_EQ(animationOf(empty).mFrameTimer, 0.0f);
}

TEST_F(AnimationSystemTest, UpdateEntityStepsAnEntityOutsideTheSystem) {
    const Entity e = animated({entry("idle", 0.0f, 3.0f, 0.0f, 10.0f)}, "idle");
    // Without Render the entity drops out of AnimationSys::Entities, so Update skips it while
    // UpdateEntity still steps it. With g_dt at 0.2, one call passes the 0.1 s one frame lasts at
    // 10 fps.
    ECS.removeComponent<Render>(e);
    ASSERT_FALSE(AnimationSys::Entities().contains(e));
    g_dt = 0.2;
    AnimationSys::Update();
    EXPECT_FLOAT_EQ(animationOf(e).mFrameX, 0.0f);
    AnimationSys::UpdateEntity(e);
    EXPECT_FLOAT_EQ(animationOf(e).mFrameX, 1.0f);
    AnimationSys::UpdateEntity(placed(Vector2D()));  // no Animation: nothing to do
}

TEST(ChangeAnimationTest, SwitchingRules) {
    Animation a;
    a.mAnimationList = {entry("idle", 0.0f, 3.0f, 0.0f, 10.0f), entry("walk", 4.0f, 7.0f, 1.0f, 10.0f),
                        entry("walk", 8.0f, 9.0f, 2.0f, 10.0f)};
    // Duplicate names: the last entry wins.
    a.ChangeAnimation("walk");
    EXPECT_EQ(a.mCurrentEntry, 2u);
    EXPECT_FLOAT_EQ(a.mFrameX, 8.0f);
    EXPECT_FLOAT_EQ(a.mFrameY, 2.0f);

    // The current name changes nothing.
    a.mFrameX = 9.0f;
    a.mFrameTimer = 0.05f;
    // Asking for the current name keeps the column and timer mid-animation, so calling
    // ChangeAnimation on every frame does not restart the entry.
    a.ChangeAnimation("walk");
    EXPECT_FLOAT_EQ(a.mFrameX, 9.0f);
    EXPECT_FLOAT_EQ(a.mFrameTimer, 0.05f);

    // An unknown name restarts the current entry.
    a.ChangeAnimation("Walk");
    // The lookup is case-sensitive: "Walk" matches nothing, entry 2 stays current, and its column
    // and timer restart at 8 and 0.
    EXPECT_EQ(a.mCurrentEntry, 2u);
    EXPECT_FLOAT_EQ(a.mFrameX, 8.0f);
    EXPECT_FLOAT_EQ(a.mFrameTimer, 0.0f);

    // Another entry starts at its first column and row.
    a.mFrameTimer = 0.05f;
    a.ChangeAnimation("idle");
    EXPECT_EQ(a.mCurrentEntry, 0u);
    EXPECT_FLOAT_EQ(a.mFrameX, 0.0f);
    EXPECT_FLOAT_EQ(a.mFrameY, 0.0f);
    EXPECT_FLOAT_EQ(a.mFrameTimer, 0.0f);

    // With no entry at all nothing changes.
    Animation none;
    none.mFrameX = 3.0f;
    none.ChangeAnimation("idle");
    EXPECT_EQ(none.currentEntry(), nullptr);
    EXPECT_FLOAT_EQ(none.mFrameX, 3.0f);
}

}  // namespace
