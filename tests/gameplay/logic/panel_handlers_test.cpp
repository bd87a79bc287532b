// Pause and the two confirmation panels.
#include "logic_test_fixture.h"

#include "render/sound/sound_system.h"
#include "render/sound/sound_sys.h"

namespace {

// Every button is built the same way, so each test can name only the handler it is checking and
// compare the sounds and animations that are posted against the fixed names given here.
class Panels : public LogicTest {
protected:
    Entity button(const char* handler) {
        // The "MouseClick" entry holds the handler under test, and click() reads it back from
        // there; the sound handler is the same one for all these buttons.
        const Entity b = make(OBJECT_UI, {1, 1}, {{"MouseClick", handler}, {"MouseClickSound", "HandleMainMenuButtonSound"}});
        withBox(b);
        withSound(b, {"ReleaseButton", "UnClick"});
        withAnimation(b, {"Pressed", "notPressed"});
        return b;
    }
    // Places the mouse over the button before the call, because the handlers in these tests ignore
    // a call made while the mouse is elsewhere; at() throws if the button was made without a
    // "MouseClick" entry.
    static void click(Entity b) {
        mouseOn(b);
        ECS.getComponent<Logic>(b).CallEvent(ECS.getComponent<Logic>(b).mSpecificHandler.at("MouseClick"));
    }
    // Clears the active flag so that every panel starts hidden and shown() shows only what the
    // handler under test opened.
    static void hidePanel(std::initializer_list<Entity> es) {
        for (const Entity e : es) ECS.getComponent<Default>(e).isActive = false;
    }
};

TEST_F(Panels, PauseShowsThePanelButNotTheConfirmations) {
    const Entity pausePanel = make(PAUSE_UI);
    withSound(pausePanel, {"ReleasePauseButton", "ReleaseUnpauseButton"});
    const Entity quiet = make(PAUSE_UI);
    const Entity quit = make(PAUSE_UI | QUIT_UI);
    const Entity mm = make(PAUSE_UI | MM_UI);
    const Entity htp = make(PAUSE_UI | HOW_TO_PLAY_UI);
    hidePanel({pausePanel, quiet, quit, mm, htp});

    // The same MSG_PAUSE both shows and hides the pause panel; GamePause, set before delivery,
    // decides which one happens.
    GamePause = true;
    Message pause(MSG_PAUSE);
    deliver(pause);
    EXPECT_TRUE(shown(pausePanel));
    EXPECT_TRUE(shown(quiet));
    // Entities that carry PAUSE_UI along with a confirmation or how-to-play flag stay hidden on
    // pause.
    EXPECT_FALSE(shown(quit) || shown(mm) || shown(htp));
    // Only pausePanel has a Sound component, so its pause sound is the only thing queued.
    EXPECT_EQ(queued(), std::vector<Posted>{sound(pausePanel, "ReleasePauseButton")});
    dropQueued();

    // The quit confirmation is made visible first to show that unpausing also hides an open
    // confirmation.
    ECS.getComponent<Default>(quit).isActive = true;
    GamePause = false;
    deliver(pause);
    for (const Entity e : {pausePanel, quiet, quit, mm, htp}) EXPECT_FALSE(shown(e));
    EXPECT_EQ(queued(), std::vector<Posted>{sound(pausePanel, "ReleaseUnpauseButton")});
}

TEST_F(Panels, ResumeButtonTogglesPause) {
    const Entity resume = button("HandleResumeButton");
    const Entity quit = make(QUIT_UI);
    // Its layer group is not tested, only its own flag.
    ECS.getComponent<Default>(resume).mLayerGroup = kInactiveGroup;
    GamePause = true;
    click(resume);
    EXPECT_FALSE(GamePause);
    EXPECT_EQ(anim(resume), "notPressed");
    // Order matters here: the unpause message, its release sound, the hide-quit message, then the
    // click's "UnClick".
    EXPECT_EQ(queued(), (std::vector<Posted>{panel(MSG_PAUSE), sound(resume, "ReleaseButton"),
                                             panel(MSG_HIDE_QUIT_UI, 1), sound(resume, "UnClick")}));
    settle();
    EXPECT_FALSE(shown(quit));
    dropQueued();
    // While the volume panel is open the resume click changes nothing: pause stays off and nothing
    // is posted.
    volumeIsOn = true;
    click(resume);
    EXPECT_FALSE(GamePause);
    EXPECT_TRUE(queued().empty());
}

TEST_F(Panels, ExitAndMainMenuConfirmations) {
    const Entity exit = button("HandleExitButton");
    const Entity menu = button("HandleMainMenuButton");
    const Entity quitPanel = make(QUIT_UI);
    const Entity mmPanel = make(MM_UI);
    hidePanel({quitPanel, mmPanel});

    click(exit);
    // Opening the quit confirmation first posts a hide for the main-menu one, so the two are never
    // open together.
    EXPECT_EQ(queued(), (std::vector<Posted>{panel(MSG_HIDE_MM_UI, 1), panel(MSG_SHOW_QUIT_UI, 0, exit),
                                             sound(exit, "UnClick")}));
    settle();
    EXPECT_TRUE(shown(quitPanel));
    dropQueued();
    // Already open: only the click.
    click(exit);
    EXPECT_EQ(queued(), std::vector<Posted>{sound(exit, "UnClick")});
    dropQueued();
    // Opening the other closes this one.
    click(menu);
    settle();
    EXPECT_TRUE(shown(mmPanel));
    EXPECT_FALSE(shown(quitPanel));
    dropQueued();
    // The volume panel or a running fade block the exit button.
    hidePanel({mmPanel});
    volumeIsOn = true;
    click(exit);
    volumeIsOn = false;
    // The queue is checked only after both blocked clicks, so neither of them may post anything.
    GraphicsSys::FadeToBlack(0.25f);
    click(exit);
    EXPECT_TRUE(queued().empty());
}

TEST_F(Panels, Answers) {
    const Entity yes = button("HandleExitYes");
    const Entity no = button("HandleExitNo");
    const Entity mmYes = button("HandleMMYes");
    const Entity mmNo = button("HandleMMNo");
    const Entity quitPanel = make(QUIT_UI);
    const Entity mmPanel = make(MM_UI);

    // Enter does not answer; the mouse must be over the button.
    mouseAway();
    frame({kVkEnter});
    frame({});
    ECS.getComponent<Logic>(yes).CallEvent("HandleExitYes");
    // kNoState means no state change was requested.
    EXPECT_EQ(GSMSys::Next(), kNoState);

    click(no);
    click(mmNo);
    settle();
    EXPECT_FALSE(shown(quitPanel));
    EXPECT_FALSE(shown(mmPanel));

    // Quitting ends the game without a fade.
    click(yes);
    EXPECT_EQ(GSMSys::Next(), GS_QUIT);
    EXPECT_FALSE(GraphicsSys::isFading(0));

    // Back to the menu: pending state, sound and screen fades.
    SoundSys::MasterVolume(1.0f);
    click(mmYes);
    EXPECT_EQ(GSMSys::tmpNextGS(), GS_MAINMENU);
    EXPECT_TRUE(GraphicsSys::isFading(1));
    EXPECT_TRUE(BaseSoundSystem::getInstance().mFading);
    EXPECT_FLOAT_EQ(BaseSoundSystem::getInstance().mFadeRate, -3.0f);
    // Only the sound fade is cleared here; the screen fade that the first click started is still
    // running when the second click arrives.
    BaseSoundSystem::getInstance().mFading = false;
    // A second click while the fade runs does nothing.
    GSMSys::tmpNextGS() = kNoState;
    click(mmYes);
    EXPECT_EQ(GSMSys::tmpNextGS(), kNoState);
}

}  // namespace
