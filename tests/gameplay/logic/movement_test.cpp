// Walking: the direction from the movement bits, the footstep and walking
// animation, and stopping at a solid object on each axis.
#include "logic_test_fixture.h"

#include "gameplay/physics/physics_system.h"

namespace {

class Movement : public LogicTest {
protected:
    Entity walker(Vector2D at = {2.0f, 2.0f}, float mass = 1.0f) {
        const Entity p = make(OBJECT_PLAYER | FLAG_COLLIDABLE, at);
        withMotion(p, mass);
        withBox(p, 1.0f, 1.0f);
        return p;
    }
    static void walk(Entity p, unsigned bits) {
        InputMessage m(MSG_PLAYER_WALK);
        m.mInput = bits;
        m.mReceiver = p;
        deliver(m);
    }
    static Vector2D magnitude(Entity p) { return ECS.getComponent<Motion>(p).mMagnitude; }

    // One level frame: the walk, the collision query for the player, the
    // physics step and the resolve pass.
    static void step(Entity p, unsigned bits) {
        walk(p, bits);
        dropQueued();
        CollisionSystem::getInstance().Update();
        CollisionMessage query(MSG_COLLISION_QUERY);
        query.mSender = p;
        const auto range = CollisionSystem::getInstance().EntityIGrid(p);
        query.mMin = Vector2D(range.first.x - 1, range.first.y - 1);
        query.mMax = Vector2D(range.second.x + 1, range.second.y + 1);
        post(query);
        MessageSys::Resolve(typeid(CollisionMessage));
        PhysicsSystem::getInstance().Update();
        MessageSys::Resolve(typeid(CollisionMessage));
        dropQueued();
    }
};

TEST_F(Movement, DirectionSoundAndAnimation) {
    struct Case {
        int bits;
        float x, y;
        const char* animation;  // nullptr: none posted
    };
    const float d = 0.70710677f;
    const Case cases[] = {
        {MOVE_UP, 0, 1, "walkUp"},
        {MOVE_DOWN, 0, -1, "walkDown"},
        {MOVE_LEFT, -1, 0, "walkLeft"},
        {MOVE_RIGHT, 1, 0, "walkRight"},
        {MOVE_UP | MOVE_DOWN, 0, 0, nullptr},
        {MOVE_UP | MOVE_RIGHT, d, d, "walkRight"},
        {MOVE_DOWN | MOVE_RIGHT, d, -d, "walkRight"},  // x is tested first
        {MOVE_DOWN | MOVE_LEFT | MOVE_RIGHT, 0, -1, "walkDown"},
        {0, 0, 0, nullptr},
    };
    const Entity p = walker({2, 2}, 2.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        walk(p, static_cast<unsigned>(c.bits));
        EXPECT_FLOAT_EQ(magnitude(p).x, c.x / 2.0f);
        EXPECT_FLOAT_EQ(magnitude(p).y, c.y / 2.0f);
        std::vector<Posted> expected;
        if (c.animation) expected = {sound(p, "PressWalk"), animation(p, c.animation)};
        EXPECT_EQ(queued(), expected);
        dropQueued();
    }
    flags(p) |= OCCUPIED;
    walk(p, MOVE_LEFT);
    EXPECT_TRUE(isQueued(animation(p, "walkLeftHolding")));
}

TEST_F(Movement, GuardsAndBrokenMass) {
    const Entity p = walker();
    Minigame_Chopping = true;
    walk(p, MOVE_UP);
    EXPECT_EQ(magnitude(p).y, 0.0f);
    Minigame_Chopping = false;
    GraphicsSys::FadeToBlack(0.25f);
    walk(p, MOVE_UP);
    EXPECT_EQ(magnitude(p).y, 0.0f);
    GraphicsSystem::getInstance().Effects() = ScreenEffects{};
    ECS.getComponent<Default>(p).isActive = false;
    walk(p, MOVE_UP);
    EXPECT_EQ(magnitude(p).y, 0.0f);
    EXPECT_TRUE(queued().empty());

    // A mass of zero or below is taken as 1 instead of giving infinities.
    ECS.getComponent<Default>(p).isActive = true;
    for (const float mass : {0.0f, -3.0f}) {
        ECS.getComponent<Motion>(p).mMass = mass;
        walk(p, MOVE_RIGHT | MOVE_DOWN);
        EXPECT_FLOAT_EQ(magnitude(p).x, 0.70710677f);
        EXPECT_FLOAT_EQ(magnitude(p).y, -0.70710677f);
    }
}

TEST_F(Movement, StopsAtAWallOnEachAxisAndSlidesAlongIt) {
    // A wall column at x 4 (covering 3.5 to 4.5) and a wall row at y 5.
    const Entity p = walker({2.0f, 2.0f}, 0.5f);  // 2 cells a second
    const Entity column = make(FLAG_COLLIDABLE, {4.0f, 2.0f}, {{"Collided", "HandleCollideGlow"}});
    withBox(column, 1.0f, 3.0f);
    withGlow(column);
    const Entity row = make(FLAG_COLLIDABLE, {2.0f, 5.0f});
    withBox(row, 5.0f, 1.0f);
    g_dt = 1.0 / 60.0;

    // Right: stops at the column's face (player's right edge at 3.5).
    for (int i = 0; i < 60; ++i) step(p, MOVE_RIGHT);
    EXPECT_LE(transformOf(p).mPosition.x, 3.0f + 1e-4f);
    EXPECT_GT(transformOf(p).mPosition.x, 2.5f);
    EXPECT_TRUE(ECS.getComponent<Glow>(column).mIsOn);  // its "Collided" event ran

    // Up: stops below the row (player's top at 4.5).
    for (int i = 0; i < 90; ++i) step(p, MOVE_UP);
    EXPECT_LE(transformOf(p).mPosition.y, 4.0f + 1e-4f);
    EXPECT_GT(transformOf(p).mPosition.y, 3.5f);

    // Sliding: pressing up and left against the row moves left only.
    const Vector2D before = transformOf(p).mPosition;
    for (int i = 0; i < 30; ++i) step(p, MOVE_UP | MOVE_LEFT);
    EXPECT_NEAR(transformOf(p).mPosition.x, before.x - 30 * 2.0f * 0.70710677f / 60.0f, 0.05f);
    EXPECT_LE(transformOf(p).mPosition.y, 4.0f + 1e-4f);
}

TEST_F(Movement, QueryOnlyActsOnObstaclesInItsRange) {
    // Moving up and to the right toward a box above and to the right.
    const Entity p = walker({2.0f, 2.0f});
    Motion& motion = ECS.getComponent<Motion>(p);
    motion.mVelocity = motion.mMagnitude = Vector2D(10.0f, 8.0f);
    const Entity wall = make(FLAG_COLLIDABLE, {3.5f, 3.5f}, {{"Collided", "HandleCollideGlow"}});
    withBox(wall);
    withGlow(wall);
    CollisionSystem::getInstance().Update();

    CollisionMessage query(MSG_COLLISION_QUERY);
    query.mSender = p;
    // A range that misses the wall's cells, one with its rows reversed, and
    // wild ranges: no search finds it, although the swept test would.
    for (const auto& [lo, hi] : std::vector<std::pair<Vector2D, Vector2D>>{
             {{0, 0}, {2, 2}}, {{0, 5}, {9, 0}}, {{-1e30f, 7}, {1e30f, 9}}, {{NAN, 0}, {9, 9}}}) {
        query.mMin = lo;
        query.mMax = hi;
        deliver(query);
    }
    EXPECT_EQ(motion.mMagnitude.y, 8.0f);
    EXPECT_FALSE(ECS.getComponent<Glow>(wall).mIsOn);
    EXPECT_TRUE(queued().empty());

    // The real range: blocked on the vertical axis only, "Collided" runs, no
    // resolve is posted.
    query.mMin = Vector2D(0, 0);
    query.mMax = Vector2D(9, 9);
    deliver(query);
    EXPECT_EQ(motion.mMagnitude.y, 0.0f);
    EXPECT_EQ(motion.mMagnitude.x, 10.0f);
    EXPECT_TRUE(ECS.getComponent<Glow>(wall).mIsOn);
    EXPECT_TRUE(queued().empty());

    // Nothing in the way: the obstacle asks for a resolve after the step.
    motion.mVelocity = motion.mMagnitude = Vector2D(-10.0f, -8.0f);
    deliver(query);
    EXPECT_EQ(queued(), std::vector<Posted>{to(MSG_COLLISION_RESOLVE, p, wall)});
    dropQueued();

    // A query from no entity does nothing.
    query.mSender = NO_ENTITY;
    deliver(query);
    EXPECT_TRUE(queued().empty());
}

TEST_F(Movement, ResolveStepsBackOrRunsNotCollided) {
    const Entity p = walker({2.0f, 2.0f});
    const Entity wall = make(FLAG_COLLIDABLE, {2.9f, 2.0f},
                             {{"Collided", "HandleCollideGlow"}, {"notCollided", "HandleCollideGlowOff"}});
    withBox(wall);
    withGlow(wall);
    Motion& m = ECS.getComponent<Motion>(p);
    m.mVelocity = m.mMagnitude = Vector2D(2.0f, 0.0f);
    g_dt = 0.1;
    CollisionMessage resolve(MSG_COLLISION_RESOLVE);
    resolve.mSender = p;
    resolve.mReceiver = wall;
    // Overlap on the right: one step back (0.2) clears it.
    deliver(resolve);
    EXPECT_FLOAT_EQ(transformOf(p).mPosition.x, 1.8f);
    EXPECT_TRUE(ECS.getComponent<Glow>(wall).mIsOn);

    // Deep overlap: stepping back still overlaps, the position stays.
    transformOf(p).mPosition.x = 2.5f;
    deliver(resolve);
    EXPECT_FLOAT_EQ(transformOf(p).mPosition.x, 2.5f);

    // No overlap: "notCollided", nothing moves.
    transformOf(p).mPosition.x = 0.5f;
    deliver(resolve);
    EXPECT_FLOAT_EQ(transformOf(p).mPosition.x, 0.5f);
    EXPECT_FALSE(ECS.getComponent<Glow>(wall).mIsOn);
}

}  // namespace
