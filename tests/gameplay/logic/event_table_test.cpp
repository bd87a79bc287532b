// The handler table: every name resolves, and the small handlers it defines
// itself.
#include "logic_test_fixture.h"

#include <algorithm>

#include "gameplay/logic/event_handlers.h"
#include "gameplay/logic/handler_support.h"
#include "support/log_capture.h"

namespace {

class EventTable : public LogicTest {};

TEST(EventHandlerMapping, HoldsTheTwentyNineNames) {
    const char* const names[] = {
        "HandleCollideSound",        "HandleCollideGlow",       "HandleCollideGlowOff",    "HandleExitButton",
        "HandleNewGameButton",       "HandleKeyClickAnimation", "HandleKeyUnClickAnimation", "HandleVolumeSlider",
        "HandleMainMenuButton",      "HandleResumeButton",      "HandlePickUpButton",      "HandleCookButton",
        "HandleMainMenuButtonSound", "HandlePickUpButtonSound", "HandlePutDownButtonSound", "HandleNewGameButtonSound",
        "HandleHowToPlayButton",     "HandleOffHowToPlay",      "HandleExitYes",           "HandleExitNo",
        "HandleFixClick",            "HandleDPadAnimation",     "HandleTutorialNo",        "HandleTutorialYes",
        "HandleMMYes",               "HandleMMNo",              "HandleCreditsButton",     "HandleVolumeBack",
        "HandleVolumeButton",
    };
    EXPECT_EQ(eventHandlerMapping.size(), std::size(names));
    std::set<EventHandler> distinct;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        ASSERT_EQ(eventHandlerMapping.count(name), 1u);
        EXPECT_NE(eventHandlerMapping.at(name), nullptr);
        distinct.insert(eventHandlerMapping.at(name));
    }
    EXPECT_EQ(distinct.size(), 28u);
    EXPECT_EQ(eventHandlerMapping.at("HandleNewGameButtonSound"), eventHandlerMapping.at("HandleMainMenuButtonSound"));
}

// Every handler of the table, run on entities that lack every component it
// could look up, and on ids that name no entity: nothing throws and nothing
// is posted beyond what needs no component.
TEST_F(EventTable, EveryHandlerSurvivesBareAndInvalidEntities) {
    const Entity bare = ECS.createEntity();
    for (const auto& [name, handler] : eventHandlerMapping) {
        SCOPED_TRACE(name);
        for (const Entity e : {bare, NO_ENTITY, MAX_ENTITIES, Entity{12345}}) EXPECT_NO_THROW(handler(e));
    }
    // The cook, pick-up and fix buttons without a Collision act on any click
    // and post their click sound; nothing else is posted.
    for (const Posted& p : queued()) {
        EXPECT_EQ(p.type, MSG_PLAY_SOUND) << p;
    }
}

// A name no handler has does nothing and is reported once, however often its
// event runs (a held mouse button runs "MouseHeld" every frame).
TEST_F(EventTable, AnUnknownHandlerNameIsReportedOncePerName) {
    const Entity e = make(OBJECT_UI, {1, 1}, {{"MouseHeld", "HandleNoSuchThing"}, {"MouseClick", "HandleNorThis"}});
    LogCapture log;
    using HandlerSupport::runEvent;
    for (int frame = 0; frame < 5; ++frame) runEvent(e, "MouseHeld");
    runEvent(e, "MouseClick");
    runEvent(e, "MouseClick");
    const std::string text = log.text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_NE(text.find("HandleNoSuchThing"), std::string::npos) << text;
    EXPECT_NE(text.find("HandleNorThis"), std::string::npos) << text;
    EXPECT_TRUE(queued().empty());
}

TEST_F(EventTable, CollisionEventsGlowAndSound) {
    const Entity wall = make(FLAG_COLLIDABLE, {}, {{"Collided", "HandleCollideGlow"}});
    withGlow(wall);
    ECS.getComponent<Logic>(wall).CallEvent("HandleCollideGlow");
    EXPECT_TRUE(ECS.getComponent<Glow>(wall).mIsOn);
    ECS.getComponent<Logic>(wall).CallEvent("HandleCollideGlowOff");
    EXPECT_FALSE(ECS.getComponent<Glow>(wall).mIsOn);
    ECS.getComponent<Logic>(wall).CallEvent("HandleCollideSound");
    EXPECT_EQ(queued(), std::vector<Posted>{sound(wall, "collidedSound")});
    dropQueued();

    // Inactive: no glow change, no sound.
    ECS.getComponent<Glow>(wall).mIsOn = true;
    ECS.getComponent<Default>(wall).isActive = false;
    ECS.getComponent<Logic>(wall).CallEvent("HandleCollideGlowOff");
    ECS.getComponent<Logic>(wall).CallEvent("HandleCollideSound");
    EXPECT_TRUE(ECS.getComponent<Glow>(wall).mIsOn);
    EXPECT_TRUE(queued().empty());

    // No Glow: nothing.
    const Entity plain = make(FLAG_COLLIDABLE);
    EXPECT_NO_THROW(ECS.getComponent<Logic>(plain).CallEvent("HandleCollideGlow"));
}

TEST_F(EventTable, KeyAnimationsAndReleaseSounds) {
    const Entity key = make(OBJECT_UI);
    ECS.getComponent<Logic>(key).CallEvent("HandleKeyClickAnimation");
    ECS.getComponent<Logic>(key).CallEvent("HandleKeyUnClickAnimation");
    EXPECT_EQ(queued(), (std::vector<Posted>{animation(key, "Pressed"), animation(key, "notPressed")}));
    dropQueued();
    ECS.getComponent<Default>(key).isActive = false;
    ECS.getComponent<Logic>(key).CallEvent("HandleKeyClickAnimation");
    EXPECT_TRUE(queued().empty());

    // The release sounds need their entry, not an active entity.
    const Entity menu = make(OBJECT_UI);
    withSound(menu, {"ReleaseButton", "ReleasePickKey", "ReleaseDropKey"});
    ECS.getComponent<Default>(menu).isActive = false;
    for (const char* name : {"HandleMainMenuButtonSound", "HandleNewGameButtonSound", "HandlePickUpButtonSound",
                             "HandlePutDownButtonSound"}) {
        ECS.getComponent<Logic>(menu).CallEvent(name);
    }
    EXPECT_EQ(queued(), (std::vector<Posted>{sound(menu, "ReleaseButton"), sound(menu, "ReleaseButton"),
                                             sound(menu, "ReleasePickKey"), sound(menu, "ReleaseDropKey")}));
    dropQueued();
    const Entity silent = make(OBJECT_UI);
    withSound(silent, {"Other"});
    ECS.getComponent<Logic>(silent).CallEvent("HandleMainMenuButtonSound");
    EXPECT_TRUE(queued().empty());
}

}  // namespace
