// The title screen's buttons, the how-to-play panel, the volume panel and
// slider, and the tutorial question.
#include "logic_test_fixture.h"

#include <fstream>
#include <sstream>

#include "core/config/volume_write_back.h"
#include "render/sound/sound_system.h"
#include "render/sound/sound_sys.h"
#include "support/temp_dir.h"

namespace {

// These buttons share one click-sound handler and have no animations, unlike the pause-screen
// buttons.
class Title : public LogicTest {
protected:
    Entity button(const char* handler, Vector2D at = {1, 1}) {
        const Entity b = make(OBJECT_UI, at, {{"MouseClick", handler}, {"MouseClickSound", "HandleMainMenuButtonSound"}});
        withBox(b);
        withSound(b, {"ReleaseButton", "UnClick"});
        return b;
    }
    // Calls the mapped handler without moving the mouse; both click() and enter() end here.
    static void run(Entity b) {
        ECS.getComponent<Logic>(b).CallEvent(ECS.getComponent<Logic>(b).mSpecificHandler.at("MouseClick"));
    }
    static void click(Entity b) {
        mouseOn(b);
        run(b);
    }
    // Enter is held for one frame and released in the next, so the handler sees a release while
    // the mouse is off the button.
    static void enter(Entity b) {
        mouseAway();
        frame({kVkEnter});
        frame({});
        run(b);
    }
};

TEST_F(Title, NewGameAndTutorialAnswers) {
    const Entity newGame = button("HandleNewGameButton");
    // An open volume panel blocks New Game, so no next state is set.
    volumeIsOn = true;
    click(newGame);
    EXPECT_EQ(GSMSys::tmpNextGS(), kNoState);
    volumeIsOn = false;
    enter(newGame);  // Enter works here
    EXPECT_EQ(GSMSys::tmpNextGS(), GS_DIALOGUEPART1A);
    // New Game starts a screen fade and sets only a pending next state, and the only sound it
    // posts is "ReleaseButton".
    EXPECT_TRUE(GraphicsSys::isFading(1));
    EXPECT_EQ(queued(), std::vector<Posted>{sound(newGame, "ReleaseButton")});

    const Entity yes = button("HandleTutorialYes");
    const Entity no = button("HandleTutorialNo");
    // Reset so the Enter press on the tutorial answer is checked against an empty request.
    GSMSys::tmpNextGS() = kNoState;
    enter(yes);  // but not for the tutorial answers
    EXPECT_EQ(GSMSys::tmpNextGS(), kNoState);
    click(yes);
    EXPECT_EQ(GSMSys::tmpNextGS(), GS_TUTORIAL);
    EXPECT_TRUE(BaseSoundSystem::getInstance().mFading);
    click(no);
    EXPECT_EQ(GSMSys::tmpNextGS(), GS_DIALOGUEPART1B);
    // The sound fade started by the tutorial answers is cleared here, since this test does not
    // clear it any other way.
    BaseSoundSystem::getInstance().mFading = false;
}

TEST_F(Title, HowToPlayAndCreditsPages) {
    const Entity htpButton = button("HandleHowToPlayButton");
    const Entity credits = button("HandleCreditsButton");
    // The page shows one of two animations; "other" lists its "frame" animation first, which shows
    // that the handler changes only the page it should.
    const Entity page = make(HOW_TO_PLAY_UI, {5, 5}, {{"MouseClickSound", "HandleMainMenuButtonSound"}});
    withAnimation(page, {"htp", "credits"});
    withSound(page, {"ReleaseButton"});
    const Entity other = make(HOW_TO_PLAY_UI, {6, 6});
    withAnimation(other, {"frame", "htp", "credits"});
    for (const Entity e : {page, other}) ECS.getComponent<Default>(e).isActive = false;

    // Enter opens the credits page even though the mouse is not over the button.
    enter(credits);
    settle();
    EXPECT_TRUE(shown(page));
    EXPECT_TRUE(HTP);
    EXPECT_EQ(anim(page), "credits");
    EXPECT_EQ(anim(other), "frame");  // other animations stay

    // Already open: no message, but the click and "UnClick" still play.
    dropQueued();
    click(htpButton);
    EXPECT_EQ(queued(), (std::vector<Posted>{sound(htpButton, "ReleaseButton"), sound(htpButton, "UnClick")}));

    // Escape's hide message closes it; the how-to-play button reopens it on
    // its instructions page.
    InputMessage hide(MSG_HIDE_HOW_TO_PLAY);
    deliver(hide);
    EXPECT_FALSE(shown(page));
    EXPECT_FALSE(HTP);
    // Hiding posts the page's own "ReleaseButton" sound.
    EXPECT_TRUE(isQueued(sound(page, "ReleaseButton")));
    click(htpButton);
    settle();
    EXPECT_EQ(anim(page), "htp");

    // The off button hides itself under the mouse only.
    const Entity off = button("HandleOffHowToPlay", {3, 3});
    mouseAway();
    run(off);
    EXPECT_TRUE(shown(off));
    click(off);
    EXPECT_FALSE(shown(off));
}

// The volume panel's two parts are the MINIGAME_FIX entities; opening shows both and sets
// volumeIsOn.
TEST_F(Title, VolumePanel) {
    const Entity open = button("HandleVolumeButton");
    const Entity back = button("HandleVolumeBack", {2, 1});
    const Entity panelA = make(MINIGAME_FIX), panelB = make(MINIGAME_FIX);
    for (const Entity e : {panelA, panelB}) ECS.getComponent<Default>(e).isActive = false;
    click(open);
    settle();
    EXPECT_TRUE(volumeIsOn);
    EXPECT_TRUE(shown(panelA) && shown(panelB));
    dropQueued();
    click(open);  // open already: nothing posted but the click, flag still set
    EXPECT_EQ(queued(), std::vector<Posted>{sound(open, "ReleaseButton")});
    EXPECT_TRUE(volumeIsOn);
    // The back button clears the flag and hides both parts again.
    click(back);
    EXPECT_FALSE(volumeIsOn);
    EXPECT_FALSE(shown(panelA) || shown(panelB));
}

TEST_F(Title, VolumeSliderSetsTheSavedVolume) {
    // Positions are in cells, and the slider's pixel x is the position times kCellSize.
    const Entity slider = make(OBJECT_UI, {1150.0f / kCellSize, 3.0f});
    BaseSoundSystem& sound = BaseSoundSystem::getInstance();
    // Sets the slider's start in pixels, moves the mouse by "by" pixels between the previous and
    // the current position, runs the handler and returns the new x in pixels.
    const auto drag = [&](float from, float by) {
        transformOf(slider).mPosition.x = from / kCellSize;
        InputSys::setMousePositions(Vector2D(500 + by, 0), Vector2D(500, 0));
        ECS.getComponent<Logic>(slider).CallEvent("HandleVolumeSlider");
        return transformOf(slider).mPosition.x * kCellSize;
    };
    struct Case {
        float from, by, x, volume;
    };
    // The slider runs from 720 to 1200 pixels and the volume is (x - 720) / 480; for example, 1000
    // + 8 = 1008 gives 288 / 480 = 0.6, and 800 - 400 is clamped to 720, which gives 0.
    const Case cases[] = {{1150, 100, 1200, 1.0f}, {720, 0, 720, 0.0f}, {960, 0, 960, 0.5f},
                          {800, -400, 720, 0.0f},  {1000, 8, 1008, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_NEAR(drag(c.from, c.by), c.x, 1e-3f);
        EXPECT_NEAR(SoundSys::soundSlider(), c.volume, 1e-6f);
        // The master channel group plays at three quarters of the slider value, so 0.6 becomes
        // 0.45.
        EXPECT_NEAR(sound.mSystem.getMasterChannelGroup()->getVolume(), c.volume * 0.75f, 1e-6f);
    }
    // Dragging moves only x.
    EXPECT_FLOAT_EQ(transformOf(slider).mPosition.y, 3.0f);

    // The next fade-in keeps the player's volume, and shut-down saves it.
    SoundSys::fadeSoundIn(SoundSys::soundSlider(), 0.5f);
    // The fade target is the slider value, 0.6, left over from the last case.
    EXPECT_FLOAT_EQ(sound.mFadeTarget, 0.6f);
    sound.mFading = false;
    testsupport::TempDir dir;
    const std::string config = (dir / "config.json").string();
    // The other key shows that writing the volume back replaces only "defaultVol" and leaves the
    // rest of the file in place.
    std::ofstream(config) << R"({"defaultVol": 0.25, "width": 1600})";
    ASSERT_TRUE(writeVolumeBack(config, SoundSys::soundSlider()));
    std::stringstream text;
    text << std::ifstream(config).rdbuf();
    const std::string saved = text.str();
    const std::size_t at = saved.find("\"defaultVol\":");
    ASSERT_NE(at, std::string::npos) << saved;
    // 13 is the length of "\"defaultVol\":", so the number is parsed from just after the key.
    EXPECT_NEAR(std::stod(saved.substr(at + 13)), 0.6, 1e-6) << saved;

    // A hidden slider does not move.
    ECS.getComponent<Default>(slider).isActive = false;
    // The position comes back unchanged at 900, and the volume stays at 0.6 from the last case.
    EXPECT_NEAR(drag(900, 50), 900, 1e-3f);
    EXPECT_NEAR(SoundSys::soundSlider(), 0.6f, 1e-6f);
}

}  // namespace
