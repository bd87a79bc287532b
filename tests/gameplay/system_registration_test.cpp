/*
 * Runs the real registerComponents and registerSystems and checks what they set up: the collision
 * grid, the transform cell size, the script hook, and which of eight system singletons each entity
 * joins for a given set of components. The fixture sets the configured cell size to 64 for each
 * test. Afterwards it restores the saved value and runs TransformSystem::Init again so that system
 * reads it.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "gameplay/gameplay_test_fixture.h"
#include "render/sound/sound_system.h"
#include "render/graphics/graphics_system.h"
#include "render/layer/layer_system.h"

namespace {

// The sound system opens an output when it is first used; use the silent one.
const bool kNullAudio = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

class EngineSystemRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // setenv's last argument of 0 keeps any value already set, so kNullAudio is true even when
        // the variable existed before.
        ASSERT_TRUE(kNullAudio);
        ecsHooks() = EcsHooks{};
        mSavedCellSize = configurationFile::getInstance().cellSize;
        configurationFile::getInstance().cellSize = 64.0f;
        registerComponents();
        registerSystems();
    }
    void TearDown() override {
        configurationFile::getInstance().cellSize = mSavedCellSize;
        // Init reads the cell size restored on the line above.
        TransformSystem::getInstance().Init();
        ECS.init();
        ecsHooks() = EcsHooks{};
    }

    // Which of the eight registered systems hold the entity.
    static std::vector<std::string> membership(Entity e) {
        const std::vector<std::pair<const char*, const System*>> all = {
            {"layer", &LayerSystem::getInstance()},         {"graphics", &GraphicsSystem::getInstance()},
            {"physics", &PhysicsSystem::getInstance()},     {"collision", &CollisionSystem::getInstance()},
            {"transform", &TransformSystem::getInstance()}, {"sound", &BaseSoundSystem::getInstance()},
            {"animation", &AnimationSystem::getInstance()}, {"scripting", &ScriptingSystem::getInstance()}};
        std::vector<std::string> names;
        // Names come out in the fixed order of the list above, not in the order the components
        // were added, and the expected vectors follow that order.
        for (const auto& [name, system] : all) {
            if (system->mEntitySet.contains(e)) names.emplace_back(name);
        }
        return names;
    }

private:
    float mSavedCellSize = 0.0f;
};

TEST_F(EngineSystemRegistrationTest, SetUpStepsRun) {
    const CollisionSystem& grid = CollisionSystem::getInstance();
    EXPECT_EQ(grid.XCount(), 10);
    EXPECT_EQ(grid.YCount(), 10);
    // The grid's size comes from registerSystems, not from the 64 set as the cell size.
    EXPECT_FLOAT_EQ(grid.CellWidth(), 200.0f);
    EXPECT_FLOAT_EQ(grid.CellHeight(), 200.0f);
    EXPECT_FLOAT_EQ(TransformSystem::getInstance().CellSize(), 64.0f);
    EXPECT_NE(ecsHooks().createScript, nullptr);
}

TEST_F(EngineSystemRegistrationTest, EntitiesJoinTheSystemsTheirComponentsCover) {
    const Entity moving = ECS.createEntity();
    ECS.addComponent(moving, Transform{});
    EXPECT_EQ(membership(moving), (std::vector<std::string>{"transform"}));
    ECS.addComponent(moving, Render{});
    EXPECT_EQ(membership(moving), (std::vector<std::string>{"graphics", "transform"}));
    ECS.addComponent(moving, Motion{});
    ECS.addComponent(moving, Collision{});
    EXPECT_EQ(membership(moving), (std::vector<std::string>{"graphics", "physics", "collision", "transform"}));
    ECS.removeComponent<Transform>(moving);
    // Dropping Transform empties the list, so graphics, physics and collision all need a Transform
    // as well.
    EXPECT_EQ(membership(moving), (std::vector<std::string>{}));

    const Entity sprite = ECS.createEntity();
    ECS.addComponent(sprite, Render{});
    ECS.addComponent(sprite, Animation{});
    // Render without a Transform keeps the sprite out of graphics, while animation takes it.
    EXPECT_EQ(membership(sprite), (std::vector<std::string>{"animation"}));

    const Entity actor = ECS.createEntity();
    ECS.addComponent(actor, Default{});
    ECS.addComponent(actor, Logic{});
    ECS.addComponent(actor, Sound{});
    EXPECT_EQ(membership(actor), (std::vector<std::string>{"layer", "sound", "scripting"}));

    const Entity decoration = ECS.createEntity();
    ECS.addComponent(decoration, Glow{});
    ECS.addComponent(decoration, Crop{});
    EXPECT_EQ(membership(decoration), (std::vector<std::string>{}));
}

}  // namespace
