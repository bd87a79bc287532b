/*
 * Checks PhysicsSys on entities from the GameplayTest fixture. Each test sets g_dt, builds movers
 * at (1, 2) whose velocity starts at (9, 9) and whose Motion magnitude it chooses, runs Update,
 * and then compares velocity, position and rotation.
 */
#include "gameplay/gameplay_test_fixture.h"
#include "gameplay/physics/physics_sys.h"

namespace {

class PhysicsSystemTest : public GameplayTest {
protected:
    // The starting velocity (9, 9) matches no magnitude used here, so a test can tell whether
    // Update replaced it.
    Entity mover(Vector2D magnitude) {
        const Entity e = placed(Vector2D(1.0f, 2.0f));
        Motion m;
        m.mVelocity = Vector2D(9.0f, 9.0f);
        m.mMagnitude = magnitude;
        ECS.addComponent(e, m);
        return e;
    }
};

TEST_F(PhysicsSystemTest, ActiveEntityTakesItsRequestAsVelocityAndMoves) {
    g_dt = 0.5;
    const Entity e = mover(Vector2D(4.0f, -2.0f));
    PhysicsSys::Update();
    EXPECT_EQ(ECS.getComponent<Motion>(e).mVelocity, Vector2D(4.0f, -2.0f));
    // The velocity takes the magnitude, then (1, 2) + (4, -2) × 0.5 gives (3, 1).
    EXPECT_EQ(transformOf(e).mPosition, Vector2D(3.0f, 1.0f));
}

TEST_F(PhysicsSystemTest, RotationGrowsByRateTimesFactorTimesDt) {
    g_dt = 0.5;
    // Factor 1 gives 90 × 1 × 0.5 = 45 per Update; factor 0 shows that mAddRotation can switch
    // rotation off.
    for (const float factor : {1.0f, 0.0f}) {
        const Entity e = mover(Vector2D());
        transformOf(e).mRotationRate = 90.0f;
        transformOf(e).mAddRotation = factor;
        PhysicsSys::Update();
        EXPECT_FLOAT_EQ(transformOf(e).mRotation, 45.0f * factor);
        PhysicsSys::Update();
        EXPECT_FLOAT_EQ(transformOf(e).mRotation, 90.0f * factor);
        ECS.destroyEntity(e);
    }
}

TEST_F(PhysicsSystemTest, InactiveEntitiesKeepVelocityAndPosition) {
    g_dt = 0.5;
    const Entity hidden = mover(Vector2D(4.0f, 4.0f));
    // There are three ways out of physics: Default inactive, Default in kInactiveGroup, or no
    // Default at all. Each must keep velocity (9, 9) and position (1, 2).
    ECS.getComponent<Default>(hidden).isActive = false;
    const Entity inInactiveGroup = mover(Vector2D(4.0f, 4.0f));
    ECS.getComponent<Default>(inInactiveGroup).mLayerGroup = kInactiveGroup;
    const Entity noDefault = mover(Vector2D(4.0f, 4.0f));
    ECS.removeComponent<Default>(noDefault);
    PhysicsSys::Update();
    for (const Entity e : {hidden, inInactiveGroup, noDefault}) {
        EXPECT_EQ(ECS.getComponent<Motion>(e).mVelocity, Vector2D(9.0f, 9.0f)) << "entity " << e;
        EXPECT_EQ(transformOf(e).mPosition, Vector2D(1.0f, 2.0f)) << "entity " << e;
    }
}

TEST_F(PhysicsSystemTest, EntitiesNeedATransformAndAMotion) {
    const Entity moving = mover(Vector2D());
    const Entity still = placed(Vector2D());
    PhysicsSys::Init();
    EXPECT_TRUE(PhysicsSys::Entities().contains(moving));
    EXPECT_FALSE(PhysicsSys::Entities().contains(still));
}

}  // namespace
