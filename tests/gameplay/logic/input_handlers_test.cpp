// Mouse, Space and F on user-interface entities, and the direction pad.
#include "logic_test_fixture.h"

namespace {

class Input : public LogicTest {
protected:
    // A UI button whose events post recognisable animations.
    Entity button(std::unordered_map<std::string, std::string> events, Vector2D at = {2, 2}) {
        const Entity b = make(OBJECT_UI, at, std::move(events));
        withBox(b);
        withAnimation(b, {"notPressed", "Pressed"});
        return b;
    }
    static void mouseInput() {
        InputMessage m(MSG_MOUSE_INPUT);
        post(m);
        MessageSys::Resolve(typeid(Message));
    }
    // Collision glow stands in for "this event ran".
    static const inline std::unordered_map<std::string, std::string> kClick = {{"MouseClick", "HandleCollideSound"}};
};

TEST_F(Input, MouseSteps) {
    const Entity b = button({{"MouseTriggered", "HandleCollideSound"},
                             {"MouseClickSoundPress", "-"},
                             {"MouseHeld", "HandleMainMenuButtonSound"}});
    withSound(b, {"ReleaseButton"});
    mouseOn(b);
    frame({kVkMouseLeft});  // pressed this frame: triggered, then held
    mouseInput();
    EXPECT_EQ(queued(), (std::vector<Posted>{sound(b, "collidedSound"), sound(b, "Click"),
                                             sound(b, "ReleaseButton"), animation(b, "Pressed")}));
    dropQueued();
    mouseAway();
    frame({kVkMouseLeft});  // still held, mouse off the button
    mouseInput();
    EXPECT_EQ(queued(), (std::vector<Posted>{sound(b, "ReleaseButton"), animation(b, "notPressed")}));
    dropQueued();

    // Released anywhere: every active UI entity with "MouseClick" runs it.
    const Entity far = button(kClick, {8, 8});
    const Entity hidden = button(kClick, {7, 7});
    ECS.getComponent<Default>(hidden).isActive = false;
    frame({});
    mouseInput();
    const std::vector<Posted> got = queued();
    EXPECT_TRUE(isQueued(sound(far, "collidedSound")));
    EXPECT_FALSE(isQueued(sound(hidden, "collidedSound")));
    EXPECT_TRUE(isQueued(animation(hidden, "notPressed")));  // springs back even while hidden
}

TEST_F(Input, GuardsPauseAndHowToPlay) {
    const Entity normal = button(kClick);
    const Entity pauseButton = button(kClick);
    flags(pauseButton) |= PAUSE_UI;
    frame({kVkMouseLeft});
    frame({});
    GamePause = true;
    mouseInput();
    EXPECT_FALSE(isQueued(sound(normal, "collidedSound")));
    EXPECT_TRUE(isQueued(sound(pauseButton, "collidedSound")));
    dropQueued();
    HTP = true;
    mouseInput();
    EXPECT_TRUE(queued().empty());
    HTP = false;
    GamePause = false;
    GraphicsSys::FadeToClear(0.25f);
    mouseInput();
    EXPECT_TRUE(queued().empty());
}

TEST_F(Input, SpaceAndFKeys) {
    const Entity space = button({{"SpacePress", "HandleCollideSound"}, {"MouseClickSoundPress", "-"}});
    const Entity f = button({{"FPress", "HandleCollideSound"}, {"FPressSound", "-"}});
    frame({kVkSpace, kVkF});
    mouseInput();
    EXPECT_EQ(queued(), (std::vector<Posted>{animation(space, "Pressed"), sound(space, "Click"),
                                             animation(f, "Pressed"), sound(f, "Click")}));
    dropQueued();
    frame({});
    mouseInput();
    EXPECT_EQ(queued(), (std::vector<Posted>{sound(space, "collidedSound"), animation(space, "notPressed"),
                                             sound(f, "collidedSound"), animation(f, "notPressed")}));
    dropQueued();

    // During the chopping minigame a held Space stops the reaction of an
    // entity with "SpacePress" before its F steps: an F release runs the
    // "FPress" event only where Space has no event.
    const Entity both = button({{"SpacePress", "HandleCollideSound"}, {"FPress", "HandleCollideSound"}});
    Minigame_Chopping = true;
    frame({kVkSpace, kVkF});
    mouseInput();
    EXPECT_FALSE(isQueued(animation(both, "Pressed")));
    EXPECT_FALSE(isQueued(animation(f, "Pressed")));
    dropQueued();
    frame({kVkSpace});
    mouseInput();
    EXPECT_FALSE(isQueued(sound(both, "collidedSound")));
    EXPECT_TRUE(isQueued(sound(f, "collidedSound")));
    EXPECT_FALSE(isQueued(animation(f, "notPressed")));
    dropQueued();
    // Releasing Space runs its event, then the minigame stops the reaction.
    frame({});
    mouseInput();
    EXPECT_TRUE(isQueued(sound(both, "collidedSound")));
    EXPECT_FALSE(isQueued(animation(both, "notPressed")));
}

TEST_F(Input, DirectionPad) {
    const Entity pad = make(OBJECT_UI, {}, {{"DPad_Keypress", "HandleDPadAnimation"}});
    withAnimation(pad, {"0", "U", "D", "L", "R", "UR", "UL", "DR", "DL"});
    const auto press = [&](std::initializer_list<int> keys) {
        frame(keys);
        dropQueued();
        Message m(MSG_DPAD_KEYPRESS);
        deliver(m);
        return queued();
    };
    EXPECT_EQ(press({38, 39}), (std::vector<Posted>{sound(pad, "audio_left_right_button"),
                                                    sound(pad, "audio_up_down_button")}));  // Up + Right
    EXPECT_EQ(anim(pad), "UR");
    EXPECT_EQ(press({'W'}), std::vector<Posted>{});
    EXPECT_EQ(anim(pad), "U");
    EXPECT_EQ(press({'W', 'A'}), std::vector<Posted>{sound(pad, "audio_left_right_button")});
    EXPECT_EQ(anim(pad), "UL");
    press({'W', 'S'});
    EXPECT_EQ(anim(pad), "0");
    press({'S', 'D'});
    EXPECT_EQ(anim(pad), "DR");
    Minigame_Fixing = true;
    EXPECT_TRUE(press({'A'}).empty());
    EXPECT_EQ(anim(pad), "DR");
    Minigame_Fixing = false;
    // Only active pads react to the key message.
    ECS.getComponent<Default>(pad).isActive = false;
    press({'A'});
    EXPECT_EQ(anim(pad), "DR");
}

}  // namespace
