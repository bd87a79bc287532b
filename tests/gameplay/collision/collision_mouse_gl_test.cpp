// The mouse test with a real cursor: the position the input system reads
// from the window, in pixels, is divided by the cell size before it is
// compared with a box in world cells.
#include <GLFW/glfw3.h>

#include "core/startup/engine_state.h"
#include "core/input/input_sys.h"
#include "gameplay/collision/collision_sys.h"
#include "gameplay/gameplay_test_fixture.h"
#include "support/gl_window.h"

namespace {

constexpr int kMouseWidth = 800;
constexpr int kMouseHeight = 600;

class CollisionMouseTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        mWindow = testsupport::openGlWindow(kMouseWidth, kMouseHeight, "mouse test");
        ASSERT_NE(mWindow, nullptr);
        EngineState::values().window = mWindow;
        mSavedWidth = config().width;
        mSavedHeight = config().height;
        config().width = kMouseWidth;  // one configured unit per window pixel
        config().height = kMouseHeight;
    }
    void TearDown() override {
        config().width = mSavedWidth;
        config().height = mSavedHeight;
        EngineState::values().window = nullptr;
        if (mWindow) glfwDestroyWindow(mWindow);
        glfwTerminate();
        InputSys::reset();
        GameplayTest::TearDown();
    }

    // Puts the cursor at (x, y) pixels, y growing upwards, and polls input.
    void mouseAt(double x, double y) {
        glfwSetCursorPos(mWindow, x, kMouseHeight - y);
        InputSys::inputHandle();
        ASSERT_FLOAT_EQ(InputSys::MouseCurrPos().x, static_cast<float>(x));
        ASSERT_FLOAT_EQ(InputSys::MouseCurrPos().y, static_cast<float>(y));
    }

    static Entity box(Vector2D centre, float width, float height) {
        const Entity e = placed(centre);
        Collision c;
        c.mCollisionWidth = width;
        c.mCollisionHeight = height;
        ECS.addComponent(e, c);
        return e;
    }

    GLFWwindow* mWindow = nullptr;
    int mSavedWidth = 0;
    int mSavedHeight = 0;
};

TEST_F(CollisionMouseTest, MousePixelsAreDividedByTheCellSize) {
    // (300, 420) pixels at 120 pixels a cell is the cell point (2.5, 3.5).
    mouseAt(300.0, 420.0);
    const struct {
        const char* name;
        Vector2D centre;
        float width;
        bool on;
    } cases[] = {
        {"small box around the point", {2.5f, 3.5f}, 0.2f, true},
        {"box around the undivided pixel position", {300.0f, 420.0f}, 1.0f, false},
        {"left edge just left of the point", {2.74f, 3.5f}, 0.5f, true},
        {"left edge just right of the point (near miss)", {2.76f, 3.5f}, 0.5f, false},
        {"top edge just below the point (near miss)", {2.5f, 3.24f}, 0.5f, false},
    };
    for (const auto& c : cases) {
        const Entity e = box(c.centre, c.width, 0.5f);
        EXPECT_EQ(CollisionSys::CheckMouseOnEntityWindow(e), c.on) << c.name;
        ECS.destroyEntity(e);
    }
}

}  // namespace
