// The player's keyboard controls: walk bits every frame and the one mouse
// message that lets the cook and pick-up buttons see Space and F.
#include <gtest/gtest.h>

#include <set>
#include <typeinfo>
#include <vector>

#include "core/ecs/components/components.h"
#include "core/ecs/coordinator.h"
#include "core/startup/ecs_registration.h"
#include "core/globals/globals.h"
#include "core/input/input_sys.h"
#include "core/message/message.h"
#include "core/message/message_sys.h"
#include "core/platform/key_state.h"
#include "player_controls.h"

namespace {

std::set<int> down;  // virtual-key codes held; 1 is the left mouse button

bool fakeKeys(int code) { return down.count(code) > 0; }

struct Seen {
    MESSAGE_TYPE type;
    Entity receiver;
    Entity sender;
    unsigned input;
};
std::vector<Seen> seen;

void record(Entity receiver, Logic&, Message& message) {
    unsigned input = 0;
    if (auto* in = dynamic_cast<InputMessage*>(&message)) input = in->mInput;
    seen.push_back({message.mType, receiver, message.mSender, input});
}

// What stops the controls; each sets one global of the running game.
enum class Freeze { None, Pause, Chopping, Boiling, Frying, GlitchPanel, Dance };

void setFrozen(Freeze f) {
    GamePause = f == Freeze::Pause;
    Minigame_Chopping = f == Freeze::Chopping;
    Minigame_Boiling = f == Freeze::Boiling;
    Minigame_Frying = f == Freeze::Frying;
    Minigame_Fixing = f == Freeze::GlitchPanel;
    isDancing = f == Freeze::Dance;
}

class PlayerControlsTest : public ::testing::Test {
protected:
    Entity player = 0;
    Entity listener = 0;

    void SetUp() override {
        down.clear();
        seen.clear();
        setFrozen(Freeze::None);
        InputSys::reset();
        Platform::setKeyStateSource(fakeKeys);
        registerComponents();
        MessageSys::clear();
        player = ECS.createEntity();
        ECS.addComponent(player, Logic{});
        listener = ECS.createEntity();
        ECS.addComponent(listener, Logic{});
        for (MESSAGE_TYPE t : {MSG_PLAYER_WALK, MSG_HIGHLIGHT}) MessageSys::Subscribers(t).insert(player);
        for (MESSAGE_TYPE t : {MSG_MOUSE_INPUT, MSG_THOUGHT_BUBBLE}) MessageSys::Subscribers(t).insert(listener);
        saved = MessageSys::GetDeliveryHandler();
        MessageSys::SetDeliveryHandler(record);
    }
    void TearDown() override {
        frame({});  // lets go of every key the test held
        setFrozen(Freeze::None);
        MessageSys::SetDeliveryHandler(saved);
        MessageSys::clear();
        ECS.clearAllEntities();
        Platform::setKeyStateSource(nullptr);
    }

    // One frame: poll the keys held, post and deliver.
    void frame(std::set<int> held) {
        down = std::move(held);
        InputSys::pollKeys();
        seen.clear();
        PlayerControls::PostMouseMessages();
        PlayerControls::PostPlayerMessages(player);
        MessageSys::Resolve(typeid(Message));
    }

    int count(MESSAGE_TYPE type) const {
        int n = 0;
        for (const Seen& s : seen) n += s.type == type;
        return n;
    }

    unsigned walkBits() const {
        for (const Seen& s : seen) {
            if (s.type == MSG_PLAYER_WALK) return s.input;
        }
        ADD_FAILURE() << "no walk message";
        return 0xFF;
    }

    MessageSystem::DeliveryHandler saved = nullptr;
};

TEST_F(PlayerControlsTest, WalkMessageEveryFrameFromLettersAndArrows) {
    struct Case {
        std::set<int> held;
        unsigned bits;
    };
    const Case cases[] = {
        {{}, 0u},                                              // nothing held: the player stops
        {{'W'}, MOVE_UP},          {{38}, MOVE_UP},            // W or Up
        {{'S'}, MOVE_DOWN},        {{40}, MOVE_DOWN},
        {{'A'}, MOVE_LEFT},        {{37}, MOVE_LEFT},
        {{'D'}, MOVE_RIGHT},       {{39}, MOVE_RIGHT},
        {{'W', 39}, static_cast<unsigned>(MOVE_UP | MOVE_RIGHT)},
        {{'W', 'S'}, static_cast<unsigned>(MOVE_UP | MOVE_DOWN)},  // the engine cancels opposite bits
    };
    for (const Case& c : cases) {
        frame(c.held);
        EXPECT_EQ(count(MSG_PLAYER_WALK), 1);
        EXPECT_EQ(walkBits(), c.bits);
    }
}

TEST_F(PlayerControlsTest, HighlightToThePlayerAndBubbleFromIt) {
    frame({});
    ASSERT_EQ(count(MSG_HIGHLIGHT), 1);
    ASSERT_EQ(count(MSG_THOUGHT_BUBBLE), 1);
    for (const Seen& s : seen) {
        if (s.type == MSG_HIGHLIGHT) {
            EXPECT_EQ(s.receiver, player);
        }
        if (s.type == MSG_THOUGHT_BUBBLE) {
            EXPECT_EQ(s.sender, player);
        }
    }
    seen.clear();
    PlayerControls::PostPlayerMessages(NO_ENTITY);
    MessageSys::Resolve(typeid(Message));
    EXPECT_TRUE(seen.empty());
}

TEST_F(PlayerControlsTest, OneMouseMessageOnSpaceAndFEdgesOnly) {
    struct Frame {
        std::set<int> held;
        int mouse;
    };
    const Frame frames[] = {
        {{}, 0},
        {{' '}, 1},        // Space goes down
        {{' '}, 0},        // held: nothing new
        {{}, 1},           // Space comes up
        {{'F'}, 1},        // F down
        {{'F', ' '}, 1},   // Space down while F held: still one message
        {{}, 1},           // both up in one frame: one message
        {{1}, 1},          // left button down: its own message, no extra one
        {{1, ' '}, 1},     // button held and Space down: no extra message
        {{}, 1},           // button and Space up: the release message only
    };
    int n = 0;
    for (const Frame& f : frames) {
        frame(f.held);
        EXPECT_EQ(count(MSG_MOUSE_INPUT), f.mouse) << "frame " << n;
        ++n;
    }
}

// While the game is paused, a minigame or the glitch panel is open, or the
// closing dance has begun, a held direction walks nobody: the walk message
// still goes out, with no direction, so the player stops (and no footstep
// is asked for), and the player's motion is cleared here as well, since the
// engine ignores walk messages while a minigame runs.
TEST_F(PlayerControlsTest, FrozenControlsStopThePlayer) {
    ECS.addComponent(player, Motion{});
    const Freeze states[] = {Freeze::Pause,   Freeze::Chopping,    Freeze::Boiling,
                             Freeze::Frying,  Freeze::GlitchPanel, Freeze::Dance};
    for (const Freeze state : states) {
        const int name = static_cast<int>(state);
        frame({'D', 38});  // walking up and right before
        ASSERT_EQ(walkBits(), static_cast<unsigned>(MOVE_UP | MOVE_RIGHT));
        Motion& motion = ECS.getComponent<Motion>(player);
        motion.mMagnitude = Vector2D(0.7f, 0.7f);
        motion.mVelocity = Vector2D(0.7f, 0.7f);
        setFrozen(state);
        for (const std::set<int>& held : {std::set<int>{'D', 38}, std::set<int>{'D', 38, 'S', 'A'}}) {
            frame(held);
            EXPECT_EQ(count(MSG_PLAYER_WALK), 1) << name;
            EXPECT_EQ(walkBits(), 0u) << name;
            EXPECT_EQ(motion.mMagnitude.x, 0.0f) << name;
            EXPECT_EQ(motion.mMagnitude.y, 0.0f) << name;
            EXPECT_EQ(motion.mVelocity.x, 0.0f) << name;
            EXPECT_EQ(motion.mVelocity.y, 0.0f) << name;
        }
        setFrozen(Freeze::None);
        frame({});
    }
}

// A key that went down while the controls were frozen (a glitch letter that
// is also a direction) walks nobody until it is let go and pressed again; a
// key held from before walks on once the controls come back.
TEST_F(PlayerControlsTest, KeyPressedWhileFrozenWaitsForItsRelease) {
    frame({'D'});
    setFrozen(Freeze::GlitchPanel);
    frame({'D', 'S'});      // S typed into the panel
    frame({'D', 'S'});
    setFrozen(Freeze::None);  // the panel closes with S still down
    frame({'D', 'S'});
    EXPECT_EQ(walkBits(), static_cast<unsigned>(MOVE_RIGHT));
    frame({'D'});           // S let go
    EXPECT_EQ(walkBits(), static_cast<unsigned>(MOVE_RIGHT));
    frame({'D', 'S'});      // and pressed again: now it walks
    EXPECT_EQ(walkBits(), static_cast<unsigned>(MOVE_RIGHT | MOVE_DOWN));

    // The same after a pause, for an arrow key.
    setFrozen(Freeze::Pause);
    frame({40});
    setFrozen(Freeze::None);
    frame({40});
    EXPECT_EQ(walkBits(), 0u);
}

// F is the pick-up key: typed into the glitch panel, or pressed during a
// cooking minigame, it reaches no button. Space still does (it dismisses a
// minigame's instructions).
TEST_F(PlayerControlsTest, FReachesNoButtonWhileAMinigameIsOpen) {
    for (const Freeze state : {Freeze::GlitchPanel, Freeze::Chopping, Freeze::Frying, Freeze::Boiling}) {
        const int name = static_cast<int>(state);
        setFrozen(state);
        frame({'F'});
        EXPECT_EQ(count(MSG_MOUSE_INPUT), 0) << name;
        frame({});
        EXPECT_EQ(count(MSG_MOUSE_INPUT), 0) << name;
        frame({' '});
        EXPECT_EQ(count(MSG_MOUSE_INPUT), 1) << name;
        frame({});
        EXPECT_EQ(count(MSG_MOUSE_INPUT), 1) << name;
    }
}

}  // namespace
