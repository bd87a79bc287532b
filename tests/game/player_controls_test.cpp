// The player's keyboard controls: walk bits every frame and the one mouse
// message that lets the cook and pick-up buttons see Space and F.
#include <gtest/gtest.h>

#include <set>
#include <typeinfo>
#include <vector>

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

class PlayerControlsTest : public ::testing::Test {
protected:
    Entity player = 0;
    Entity listener = 0;

    void SetUp() override {
        down.clear();
        seen.clear();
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

}  // namespace
