/*
 * Checks TransformSys on entities from GameplayTest, where kCellSize is the fixture's cell size;
 * the numbers below take it as 120, since 240 pixels normalize to 2 cells. Normalize divides
 * positions by the cell size. Update multiplies them back, resolves attachments and builds each
 * model matrix. The tests call these in set orders, because each call rescales whatever value is
 * stored.
 */
#include <vector>

#include "gameplay/gameplay_test_fixture.h"
#include "gameplay/transform/transform_sys.h"

namespace {

using TransformSystemTest = GameplayTest;

void expectAt(Entity e, float x, float y) {
    const Vector2D p = ECS.getComponent<Transform>(e).mPosition;
    EXPECT_FLOAT_EQ(p.x, x) << "entity " << e;
    EXPECT_FLOAT_EQ(p.y, y) << "entity " << e;
}

TEST_F(TransformSystemTest, NormalizeAndUpdateConvertBetweenPixelsAndCells) {
    const Entity e = placed(Vector2D(240.0f, 360.0f));
    TransformSys::Normalize();
    expectAt(e, 2.0f, 3.0f);
    TransformSys::Update();
    expectAt(e, 240.0f, 360.0f);
    // Without a Normalize in between the position is scaled again.
    TransformSys::Update();
    // With a cell of 120, that is 28800 by 43200.
    expectAt(e, 240.0f * kCellSize, 360.0f * kCellSize);
}

TEST_F(TransformSystemTest, InitTakesTheConfiguredCellSize) {
    config().cellSize = 60.0f;
    TransformSys::Init();
    EXPECT_FLOAT_EQ(TransformSystem::getInstance().CellSize(), 60.0f);
    const Entity e = placed(Vector2D(120.0f, 30.0f));
    TransformSys::Normalize();
    // 120 / 60 = 2, and 30 / 60 = 0.5.
    expectAt(e, 2.0f, 0.5f);
}

TEST_F(TransformSystemTest, AttachedEntityFollowsItsParentAtItsOffsetInCells) {
    const Entity parent = placed(Vector2D(2.0f, 3.0f));  // already in cells
    const Entity child = placed(Vector2D(50.0f, 50.0f));
    Transform& t = transformOf(child);
    t.mIsAttached = true;
    t.mParent = parent;
    t.mAttachOffset = Vector2D(0.0f, 0.8f);
    TransformSys::Update();
    expectAt(parent, 240.0f, 360.0f);
    // The parent, id 0, is updated first, so the child takes its pixel position (240, 360) and
    // adds 0.8 × 120 = 96 on y.
    expectAt(child, 240.0f, 360.0f + 0.8f * kCellSize);
    // The child's matrix is built from its placed position.
    EXPECT_FLOAT_EQ(transformOf(child).mModelMatrix(0, 2), 240.0f);
    EXPECT_FLOAT_EQ(transformOf(child).mModelMatrix(1, 2), 360.0f + 0.8f * kCellSize);
}

TEST_F(TransformSystemTest, AttachmentChainsResolveInAscendingIdOrder) {
    const Entity root = placed(Vector2D(1.0f, 1.0f));
    const Entity child = placed(Vector2D(0.0f, 0.0f));
    const Entity middle = placed(Vector2D(5.0f, 5.0f));
    transformOf(child).mIsAttached = true;
    transformOf(child).mParent = middle;
    transformOf(child).mAttachOffset = Vector2D(0.0f, 1.0f);
    transformOf(middle).mIsAttached = true;
    transformOf(middle).mParent = root;
    transformOf(middle).mAttachOffset = Vector2D(1.0f, 0.0f);
    TransformSys::Update();
    expectAt(root, 120.0f, 120.0f);
    // The child is placed before its (larger-id) parent: it sees the parent
    // still in cells.
    expectAt(child, 5.0f, 5.0f + kCellSize);
    // middle is root in pixels, (120, 120), plus (1, 0) × 120, giving (240, 120).
    expectAt(middle, 240.0f, 120.0f);
}

TEST_F(TransformSystemTest, AttachmentToAMissingParentCountsAsUnattached) {
    const Entity destroyed = placed(Vector2D());
    // destroyed's id is dead, and bare is alive with no Transform. Together with NO_ENTITY, 5000
    // and the entity itself, these are the parents treated as no parent.
    ECS.destroyEntity(destroyed);
    const Entity bare = ECS.createEntity();  // living, but no Transform
    struct Case {
        const char* name;
        Entity parent;  // NO_ENTITY + 1 stands for the entity itself
    };
    const std::vector<Case> cases = {
        {"no entity", NO_ENTITY}, {"destroyed", destroyed}, {"no transform", bare},
        {"out of range", 5000},   {"itself", NO_ENTITY + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Entity e = placed(Vector2D(2.0f, 3.0f));
        Transform& t = transformOf(e);
        t.mIsAttached = true;
        t.mParent = c.parent == NO_ENTITY + 1 ? e : c.parent;
        // An offset of (7, 7) would move the entity if the parent were used, so every case must
        // end at plain (2, 3) × 120 = (240, 360).
        t.mAttachOffset = Vector2D(7.0f, 7.0f);
        TransformSys::Update();
        expectAt(e, 240.0f, 360.0f);
        ECS.destroyEntity(e);
    }
}

TEST_F(TransformSystemTest, ModelMatrixIsTranslationTimesRotationTimesScale) {
    // Dividing by kCellSize makes Update place the entity at pixels (10, 20).
    const Entity e = placed(Vector2D(10.0f / kCellSize, 20.0f / kCellSize));
    transformOf(e).mScale = Vector2D(2.0f, 3.0f);
    transformOf(e).mRotation = 90.0f;
    TransformSys::Update();
    const Matrix3x3& m = transformOf(e).mModelMatrix;
    // A 90° turn has cos 0 and sin 1, so R × S is [0, -3; 2, 0], with the translation (10, 20) in
    // the last column, stored row by row.
    const float expected[9] = {0.0f, -3.0f, 10.0f, 2.0f, 0.0f, 20.0f, 0.0f, 0.0f, 1.0f};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(m.m[i], expected[i], 1e-4f) << "element " << i;
}

TEST_F(TransformSystemTest, EntitiesIsTheSetOfEntitiesWithATransform) {
    const Entity a = placed(Vector2D());
    const Entity other = ECS.createEntity();
    ECS.addComponent(other, Motion{});
    EXPECT_TRUE(TransformSys::Entities().contains(a));
    EXPECT_FALSE(TransformSys::Entities().contains(other));
}

}  // namespace
