// The glitch-fixing minigame loaded as its real module.
#include <map>

#include "harness/plugin_scene.h"

namespace {

std::string fixing(const std::string& perLevel, const std::string& area, const std::string& noiseSeconds) {
    std::string s = R"({"minigames":[{"fixing":{"glitchTime":1.0,"SuccessTimerLimit":0.5,"glitchSoundMin":)" +
                    noiseSeconds + R"(,"glitchSoundMax":)" + noiseSeconds + R"(,"qelMeterMaxTime":100,)" + area;
    for (int l = 0; l <= 5; ++l) s += ",\"glitchAlpha" + std::to_string(l) + "\":" + std::to_string(l / 10.0);
    for (int l = 1; l <= 5; ++l) {
        const std::string n = std::to_string(l);
        s += ",\"fixingMaxNum" + n + "\":" + perLevel + ",\"fixingMinNum" + n + "\":" + perLevel + ",\"fixingTime" +
             n + "\":5";
    }
    return s + "}}]}";
}

const char* kRoomyArea = R"("minCoordinatePossibleX":2,"maxCoordinatePossibleX":14,"minCoordinatePossibleY":3,)"
                         R"("maxCoordinatePossibleY":6,"minDistanceOverall":0.25,"minDistanceX":0.5)";

// One animation per character a tile can show.
std::vector<std::string> letters() {
    std::vector<std::string> names;
    for (char c = 'A'; c <= 'Z'; ++c) names.emplace_back(1, c);
    for (char c = '1'; c <= '9'; ++c) names.emplace_back(1, c);
    return names;
}

class Staticmend : public PluginScene {
protected:
    // The level display comes first in the real scene, before the controller
    // that reads the tuning; `displayFirst` builds it in that order.
    void build(const std::string& perLevel = "3", const std::string& area = kRoomyArea,
               const std::string& noiseSeconds = "1.5", bool displayFirst = false) {
        tuning(wholeTuning.empty() ? fixing(perLevel, area, noiseSeconds) : wholeTuning);
        load("staticmend");
        if (displayFirst) display = entity(MINIGAME_SUBOBJS);
        controller = entity(OBJECT_UI);
        source = entity(GLITCH);
        Sound sound;
        sound.mSoundList["glitchsound"] = SoundEntry{};
        ECS.addComponent(source, sound);
        for (Entity& t : tiles) {
            t = entity(MINIGAME_MAINOBJ, 18, 0);
            ECS.getComponent<Default>(t).isActive = false;
            animations(t, letters());
            ECS.addComponent(t, Glow{});
        }
        if (!displayFirst) display = entity(MINIGAME_SUBOBJS);
        animations(display, {"0", "1", "2", "3", "4", "5", "6"});
        lockBar = entity(MINIGAME_PROGRESS);
        ECS.addComponent(lockBar, Crop{});
        sinking = entity(MINIGAME_BARRANGE, 0, 540);
        rising = entity(MINIGAME_SLIDER, 0, 259);
        passFail = entity(MINIGAME_PASSFAIL);
        animations(passFail, {"Off", "Success", "Failure"});
        init();
    }

    // Idle play until the glitch level reaches `level`.
    void riseTo(unsigned level) {
        ASSERT_GT(stepUntil([&] { return glitchLevel >= level; }, 60 * 60), 0);
    }

    // Opens the minigame and dismisses the instructions; the attempt is set
    // up in the first frame after that.
    void openAttempt() {
        Minigame_Fixing = true;
        step();
        EXPECT_TRUE(FixingAnimOngoing);
        EXPECT_EQ(fake().fades.back(), (std::pair<int, float>(1, 0.25f)));
        fake().fadeComplete = true;
        step();
        EXPECT_EQ(fake().count(MSG_SHOW_MINIGAME_FIX), 1);
        EXPECT_EQ(fake().fades.back(), (std::pair<int, float>(2, 0.25f)));
        InstructionShown = true;
        step();
    }

    // The key index each shown tile asks for, left to right.
    std::vector<unsigned> shownKeys() {
        std::vector<unsigned> keys;
        for (const Entity t : tiles) {
            if (!ECS.getComponent<Default>(t).isActive) continue;
            const char c = animationOf(t)[0];
            keys.push_back(c >= 'A' ? static_cast<unsigned>(c - 'A') : static_cast<unsigned>(c - '0' + 26));
        }
        return keys;
    }

    void type(unsigned key) {
        fake().keysTriggered.insert(key);
        step();
        fake().keysReleased.insert(key);
        step();
    }

    Entity controller{}, source{}, display{}, lockBar{}, sinking{}, rising{}, passFail{};
    Entity tiles[6]{};
    std::string wholeTuning;  // when set, the file instead of fixing(...)
};


TEST_F(Staticmend, GlitchesRiseOverTimeUpToTheLoseScreen) {
    build();
    EXPECT_EQ(glitchLevel, 0u);
    step(30);
    EXPECT_TRUE(fake().has(MSG_STOP_SOUND, source, "audio_level3_glitchbackgroundnoise"));
    const int frames = stepUntil([] { return glitchLevel == 1; }, 200);
    EXPECT_NEAR(frames + 30, 61, 1);
    ASSERT_EQ(fake().count(MSG_GLITCH_LEVEL), 1);
    EXPECT_EQ(fake().of(MSG_GLITCH_LEVEL)[0].input, 1u);
    EXPECT_EQ(fake().of(MSG_GLITCH_LEVEL_SOUND)[0].input, 1u);
    EXPECT_GE(fake().resolves, 1);
    EXPECT_EQ(fake().shakes.back(), (std::pair<float, float>(0.1f, 0.5f)));
    EXPECT_FLOAT_EQ(fake().glitchAlphas.back(), 0.1f);
    step();
    EXPECT_EQ(animationOf(display), "1");
    EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, source, "glitchsound"));
    EXPECT_FLOAT_EQ(ECS.getComponent<Sound>(source).mSoundList["glitchsound"].mVolume, 0.5f);
    // On to 5, then the rise to 6 keeps the strongest overlay.
    riseTo(5);
    fake().glitchAlphas.clear();
    riseTo(6);
    ASSERT_FALSE(fake().glitchAlphas.empty());
    EXPECT_FLOAT_EQ(fake().glitchAlphas.back(), 0.5f);
    // The next idle frame starts the glitch fade to the lose screen, once.
    fake().fades.clear();
    step(30);
    EXPECT_EQ(fake().fades, (std::vector<std::pair<int, float>>{{5, 0.25f}}));
    EXPECT_EQ(GSMSys::tmpNextGS(), GS_GLITCHLOSESCREEN);
    EXPECT_EQ(glitchLevel, 6u);
}

TEST_F(Staticmend, AtTheBaseLevelTheMinigameCannotOpen) {
    build();
    Minigame_Fixing = true;
    step();
    EXPECT_FALSE(Minigame_Fixing);
}

TEST_F(Staticmend, TypingTheShownSequenceFixesOneLevel) {
    build();
    riseTo(2);
    openAttempt();
    // The countdown: five seconds, shown rounded up.
    ASSERT_EQ(fake().texts.size(), 1u);
    EXPECT_EQ(fake().texts[0].text, "00:05");
    EXPECT_EQ(fake().texts[0].x, 1541);
    EXPECT_EQ(fake().texts[0].size, 70);
    const std::vector<unsigned> keys = shownKeys();
    ASSERT_EQ(keys.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NE(keys[i], 14u);  // never O
        EXPECT_NE(keys[i], 26u);  // never 0
        if (i > 0) {
            EXPECT_LT(transform(tiles[i - 1]).mPosition.x, transform(tiles[i]).mPosition.x);
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        fake().keysTriggered.insert(keys[i]);
        step();
        EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, tiles[i], "Click"));
        fake().keysReleased.insert(keys[i]);
        step();
        EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, tiles[i], std::to_string(i + 1)));
        EXPECT_FALSE(ECS.getComponent<Default>(tiles[i]).isActive);
    }
    EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, passFail, "passsound"));
    ASSERT_GT(stepUntil([&] { return fake().has(MSG_PLAY_SOUND, passFail, "exitminigame"); }, 100), 0);
    fake().fadeComplete = true;
    step();
    EXPECT_EQ(glitchLevel, 0u);
    EXPECT_EQ(fake().count(MSG_GLITCH_FIX_SOUND), 1);
    EXPECT_EQ(fake().count(MSG_HIDE_MINIGAME_FIX), 1);
    EXPECT_FALSE(Minigame_Fixing);
    EXPECT_FALSE(InstructionShown);
    EXPECT_FLOAT_EQ(transform(tiles[0]).mPosition.x, 18.0f);
}

TEST_F(Staticmend, AWrongKeyLosesTheAttemptAndLocksTheMinigameOut) {
    build();
    riseTo(1);
    openAttempt();
    const std::vector<unsigned> keys = shownKeys();
    ASSERT_FALSE(keys.empty());
    const unsigned wrong = keys[0] == 0 ? 1 : 0;
    type(wrong);
    EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, passFail, "failsound"));
    ASSERT_GT(stepUntil([&] { return fake().has(MSG_PLAY_SOUND, passFail, "exitminigame"); }, 100), 0);
    fake().fadeComplete = true;
    step();
    EXPECT_EQ(glitchLevel, 2u);
    EXPECT_EQ(fake().of(MSG_GLITCH_LEVEL).back().input, 2u);
    // Within five seconds the minigame closes as soon as it opens.
    step(60);
    EXPECT_NEAR(ECS.getComponent<Crop>(lockBar).mCropValue, 1.0f - 4.0f * 0.125f, 0.01f);
    Minigame_Fixing = true;
    step();
    EXPECT_FALSE(Minigame_Fixing);
    EXPECT_EQ(fake().count(MSG_HIDE_INSTRUCTIONS), 1);
    EXPECT_EQ(fake().count(MSG_CLOSE_MINIGAME_FIX), 1);
}

TEST_F(Staticmend, AnAttemptAsksForNoMoreTilesThanThePanelHasAndAlwaysPlacesThem) {
    // Nine tiles asked, six exist; a rectangle with no room for the spacing.
    build("9", R"("minCoordinatePossibleX":5,"maxCoordinatePossibleX":5,"minCoordinatePossibleY":4,)"
               R"("maxCoordinatePossibleY":4,"minDistanceOverall":1,"minDistanceX":1)");
    riseTo(1);
    openAttempt();
    EXPECT_EQ(shownKeys().size(), 6u);
    for (const Entity t : tiles) EXPECT_FLOAT_EQ(transform(t).mPosition.x, 5.0f);
}

TEST_F(Staticmend, TheTimeRunningOutLoses) {
    build();
    riseTo(1);
    openAttempt();
    step(60 * 2 + 10);
    EXPECT_TRUE(fake().has(MSG_PLAY_SOUND, controller, "audio_glitch_timer"));
    ASSERT_GT(stepUntil([&] { return fake().has(MSG_PLAY_SOUND, passFail, "failsound"); }, 200), 0);
}

// The first glitch noise of an attempt comes after the tuning's interval
// (0.2 s here; the built-in range is 3 to 6 s), though the display that asks
// for it starts before the controller has read the file.
TEST_F(Staticmend, TheFirstGlitchNoiseWaitsTheTuningsIntervalWhenTheDisplayStartsFirst) {
    build("3", kRoomyArea, "0.2", true);
    riseTo(1);
    openAttempt();
    const auto noise = [&] {
        for (const char* n : {"1", "2", "3"}) {
            if (fake().has(MSG_PLAY_SOUND, controller, n)) return true;
        }
        return false;
    };
    const int frames = stepUntil(noise, 120);
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 13);
}

// The countdown as the player reads it: whole seconds left, rounded up (a
// five-second attempt here; the tutorial's stays at "00:00" afterwards).
TEST_F(Staticmend, TheCountdownShowsTheSecondsLeftRoundedUp) {
    build("3", kRoomyArea, "100");
    riseTo(1);
    openAttempt();
    // Frames of play so far -> text; the attempt's first frame counts one.
    std::map<int, std::string> shown;
    for (int frame = 2; frame <= 60 * 5 + 5; ++frame) {
        step();
        if (!fake().texts.empty()) shown[frame] = fake().texts.back().text;
    }
    const std::pair<int, const char*> expected[] = {
        {2, "00:05"}, {59, "00:05"}, {61, "00:04"}, {119, "00:04"}, {121, "00:03"},
        {181, "00:02"}, {241, "00:01"}, {299, "00:01"},
    };
    for (const auto& [frame, text] : expected) {
        ASSERT_TRUE(shown.count(frame)) << "no countdown at frame " << frame;
        EXPECT_EQ(shown[frame], text) << "frame " << frame;
    }
}

// The controller is the countdown's frame: it shows exactly while the
// countdown is written, so it is never an empty box.
TEST_F(Staticmend, TheCountdownsFrameShowsOnlyWithTheCountdown) {
    build();
    riseTo(1);
    const auto frameShown = [&] { return ECS.getComponent<Default>(controller).isActive; };
    const auto countdownWritten = [&] { return !fake().texts.empty(); };
    Minigame_Fixing = true;
    step();
    fake().fadeComplete = true;
    step();
    // The panel's entry shows every piece of it, the frame too; the
    // instructions are still up.
    ECS.getComponent<Default>(controller).isActive = true;
    step();
    EXPECT_FALSE(countdownWritten());
    EXPECT_FALSE(frameShown());
    InstructionShown = true;
    step();
    EXPECT_TRUE(countdownWritten());
    EXPECT_TRUE(frameShown());
    GamePause = true;
    step();
    EXPECT_FALSE(countdownWritten());
    EXPECT_FALSE(frameShown());
    GamePause = false;
    step();
    EXPECT_TRUE(frameShown());
    for (const unsigned key : shownKeys()) type(key);
    EXPECT_FALSE(countdownWritten());
    EXPECT_FALSE(frameShown());
}

// In the tutorial the tutorial sets the glitch level and the clock stays
// still; at 1 or 4 the source raises it at once. An attempt there cannot be
// lost: wrong keys and the clock are ignored, and the due tile glows.
TEST_F(Staticmend, InTheTutorialTheLevelRisesOnlyFromOneAndFourAndAnAttemptCannotBeLost) {
    fake().currentState = fake().nextState = GS_TUTORIAL;
    build();
    step(150);
    EXPECT_EQ(glitchLevel, 0u) << "the clock raised the level in the tutorial";
    const std::pair<unsigned, unsigned> rises[] = {{1, 2}, {2, 2}, {3, 3}, {4, 5}};
    for (const auto& [from, to] : rises) {
        glitchLevel = from;
        step(3);
        EXPECT_EQ(glitchLevel, to) << "from " << from;
    }

    glitchLevel = 3;  // 2 is the base level once 4 has been reached
    openAttempt();
    const std::vector<unsigned> keys = shownKeys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_TRUE(ECS.getComponent<Glow>(tiles[0]).mIsOn) << "the due tile glows";
    EXPECT_FALSE(ECS.getComponent<Glow>(tiles[1]).mIsOn);
    const unsigned wrong = keys[0] == 0 ? 1 : 0;
    type(wrong);
    EXPECT_EQ(stepUntil([&] { return fake().has(MSG_PLAY_SOUND, passFail, "failsound"); }, 60 * 7), -1)
        << "a wrong key or the clock lost a tutorial attempt";
    ASSERT_FALSE(fake().texts.empty());
    EXPECT_EQ(fake().texts.back().text, "00:00") << "the countdown stays at zero once the time is up";
    EXPECT_FALSE(fake().has(MSG_PLAY_SOUND, controller, "audio_glitch_timer"));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        type(keys[i]);
        if (i + 1 < keys.size()) {
            step();
            EXPECT_TRUE(ECS.getComponent<Glow>(tiles[i + 1]).mIsOn) << i + 1;
        }
    }
    EXPECT_GT(stepUntil([&] { return fake().has(MSG_PLAY_SOUND, passFail, "passsound"); }, 5), 0);
}

// Once the level has reached 4, a won attempt goes back to 2, not 0, and at 2
// the minigame no longer opens.
TEST_F(Staticmend, AfterLevelFourAWonAttemptReturnsToTwoWhichCannotBeFixed) {
    build();
    riseTo(4);
    openAttempt();
    for (const unsigned key : shownKeys()) type(key);
    ASSERT_GT(stepUntil([&] { return fake().has(MSG_PLAY_SOUND, passFail, "exitminigame"); }, 100), 0);
    fake().fadeComplete = true;
    step();
    EXPECT_EQ(glitchLevel, 2u);
    Minigame_Fixing = true;
    step();
    EXPECT_FALSE(Minigame_Fixing);
}

// Cheat mode wins the attempt as soon as the instructions are dismissed.
TEST_F(Staticmend, CheatModeWinsAtOnce) {
    build();
    riseTo(1);
    cheatMode = true;
    openAttempt();
    const bool won = stepUntil([&] { return fake().has(MSG_PLAY_SOUND, passFail, "passsound"); }, 2) > 0;
    cheatMode = false;
    EXPECT_TRUE(won);
    ASSERT_GT(stepUntil([&] { return fake().has(MSG_PLAY_SOUND, passFail, "exitminigame"); }, 100), 0);
    fake().fadeComplete = true;
    step();
    EXPECT_EQ(glitchLevel, 0u);
}

TEST_F(Staticmend, UnloadingResetsTheSharedValues) {
    build();
    riseTo(1);
    openAttempt();
    unload();
    EXPECT_FALSE(mapped("staticmend"));
    Minigame_Fixing = InstructionShown = false;
    build();
    riseTo(1);
    // The opening fade is pending again and the attempt is new.
    openAttempt();
    EXPECT_EQ(shownKeys().size(), 3u);
}


TEST_F(Staticmend, TuningBeyondWhatTheRoomHoldsIsRefusedAndTheTilesStillShow) {
    // Each value once beyond float range: a spacing that would halve an
    // infinity for ever, corners that would put every tile off the screen.
    const std::pair<const char*, const char*> cases[] = {
        {"minDistanceOverall", R"("minCoordinatePossibleX":2,"maxCoordinatePossibleX":14,"minCoordinatePossibleY":3,)"
                               R"("maxCoordinatePossibleY":6,"minDistanceOverall":1e39,"minDistanceX":0.5)"},
        {"minCoordinatePossibleX", R"("minCoordinatePossibleX":1e39,"maxCoordinatePossibleX":14,)"
                                   R"("minCoordinatePossibleY":3,"maxCoordinatePossibleY":6,"minDistanceOverall":0.25,)"
                                   R"("minDistanceX":0.5)"},
        {"minCoordinatePossibleX", R"("minCoordinatePossibleX":-1e39,"maxCoordinatePossibleX":14,)"
                                   R"("minCoordinatePossibleY":3,"maxCoordinatePossibleY":6,"minDistanceOverall":0.25,)"
                                   R"("minDistanceX":-1e39)"},
    };
    for (const auto& [key, area] : cases) {
        SCOPED_TRACE(area);
        testing::internal::CaptureStderr();
        build("3", area);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(std::string("fixing.") + key + "\" = "), std::string::npos) << err;
        EXPECT_NE(err.find("e+39 is outside"), std::string::npos) << err;
        riseTo(1);
        openAttempt();
        ASSERT_EQ(shownKeys().size(), 3u);
        for (const Entity t : tiles) {
            if (!ECS.getComponent<Default>(t).isActive) continue;
            EXPECT_GE(transform(t).mPosition.x, 0.0f);
            EXPECT_LE(transform(t).mPosition.x, 16.0f);
            EXPECT_GE(transform(t).mPosition.y, 0.0f);
            EXPECT_LE(transform(t).mPosition.y, 9.0f);
        }
        unload();
        Minigame_Fixing = InstructionShown = false;
    }
}

TEST_F(Staticmend, AGlitchTimeOfZeroOrLessIsRefusedNotLostAtOnce) {
    for (const char* time : {"0", "-5", "-1e39"}) {
        SCOPED_TRACE(time);
        wholeTuning = fixing("3", kRoomyArea, "1.5");
        wholeTuning.replace(wholeTuning.find("\"glitchTime\":1.0"), 16, std::string("\"glitchTime\":") + time);
        testing::internal::CaptureStderr();
        build();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("fixing.glitchTime"), std::string::npos);
        step(60);
        EXPECT_EQ(glitchLevel, 0u);
        unload();
    }
}

}  // namespace
