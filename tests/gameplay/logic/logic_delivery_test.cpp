// Which entities react to a delivered message, by type: the receiver alone,
// the receiver only when its flags match, or every subscriber but the sender.
#include "logic_test_fixture.h"

#include "gameplay/logic/event_handlers.h"

namespace {

class LogicDelivery : public LogicTest {};

// Each case posts one message of a type to the subscribers of a scene of
// three entities flagged `flag` (a, b, c), from a and addressed to b, and
// checks which of them showed a reaction. Every entity starts hidden.
TEST_F(LogicDelivery, TableOfTypesAndRules) {
    enum Rule { ReceiverOnly, AllButSender };
    struct Case {
        MESSAGE_TYPE type;
        std::uint64_t flag;
        Rule rule;
    };
    const Case cases[] = {
        {MSG_SHOW_QUIT_UI, QUIT_UI, AllButSender},
        {MSG_SHOW_MM_UI, MM_UI, AllButSender},
        {MSG_SHOW_MINIGAME_FRY, MINIGAME_FRY, AllButSender},
        {MSG_SHOW_MINIGAME_BOIL, MINIGAME_BOIL, AllButSender},
        {MSG_SHOW_MINIGAME_SLICE, MINIGAME_SLICE, AllButSender},
        {MSG_SHOW_MINIGAME_FIX, MINIGAME_FIX, AllButSender},
        {MSG_SHOW_XMARK, UI_XMARK, AllButSender},
        {MSG_GLITCH_LEVEL, GLITCH, AllButSender},
        {MSG_SHOW_HOW_TO_PLAY, HOW_TO_PLAY_UI, AllButSender},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        MessageSys::clear();
        const Entity a = make(c.flag), b = make(c.flag), x = make(c.flag);
        for (const Entity e : {a, b, x}) ECS.getComponent<Default>(e).isActive = false;
        InputMessage m(c.type);
        m.mSender = a;
        // Sender and receiver both set would go to the receiver's Logic
        // alone; NO_ENTITY as receiver reaches every subscriber.
        deliver(m);
        EXPECT_FALSE(shown(a));
        EXPECT_TRUE(shown(b));
        EXPECT_TRUE(shown(x));
        dropQueued();
        ECS.clearAllEntities();
    }

    // Receiver only: of three subscribers only the addressed one reacts.
    const Entity p1 = make(OBJECT_PLAYER), p2 = make(OBJECT_PLAYER);
    InputMessage rotate(MSG_PLAYER_ADD_ROTATION);
    rotate.mRotationInput = 3;
    rotate.mReceiver = p2;
    deliver(rotate);
    EXPECT_EQ(transformOf(p1).mAddRotation, 0.0f);
    EXPECT_EQ(transformOf(p2).mAddRotation, 3.0f);
}

TEST_F(LogicDelivery, ReceiverOnlyTypesTestFlagsAndActivity) {
    // A receiver without the type's flag does not react, although a message
    // with sender and receiver set reaches its Logic.
    const Entity notPlayer = make(OBJECT_UI);
    InputMessage scale(MSG_PLAYER_SCALE);
    scale.mScaleInput = 2;
    scale.mSender = notPlayer;
    scale.mReceiver = notPlayer;
    deliver(scale);
    EXPECT_EQ(transformOf(notPlayer).mScale.x, 0.0f);

    // Scale and rotation also need the player active.
    const Entity player = make(OBJECT_PLAYER);
    scale.mReceiver = player;
    scale.mSender = NO_ENTITY;
    deliver(scale);
    EXPECT_FLOAT_EQ(transformOf(player).mScale.x, 0.2f);
    EXPECT_FLOAT_EQ(transformOf(player).mScale.y, 0.2f);
    ECS.getComponent<Default>(player).isActive = false;
    deliver(scale);
    EXPECT_FLOAT_EQ(transformOf(player).mScale.x, 0.2f);

    // An animation request needs a non-zero flag word and an active entity.
    const Entity plain = make(0);
    const Entity hidden = make(OBJECT_UI);
    const Entity shownUi = make(OBJECT_UI);
    ECS.getComponent<Default>(hidden).isActive = false;
    for (const Entity e : {plain, hidden, shownUi}) withAnimation(e, {"idle", "Pressed"});
    for (const Entity e : {plain, hidden, shownUi}) {
        AnimationMessage m;
        m.mName = "Pressed";
        m.mReceiver = e;
        m.mSender = e;
        deliver(m);
    }
    EXPECT_EQ(anim(plain), "idle");
    EXPECT_EQ(anim(hidden), "idle");
    EXPECT_EQ(anim(shownUi), "Pressed");

    // The put-down reaches stations, which do nothing with it.
    const Entity item = make(OBJECT_INGREDIENTS);
    const Entity station = make(COOKING_STATION | STATION_SLICE);
    InputMessage put(MSG_PUT_DOWN);
    put.mSender = item;
    put.mReceiver = station;
    deliver(put);
    EXPECT_FALSE(flags(station) & OCCUPIED);
    EXPECT_TRUE(queued().empty());
}

TEST_F(LogicDelivery, DeliverFilteredModes) {
    const Entity a = make(CRATE), b = make(OBJECT_UI);
    static std::vector<Entity> seen;
    seen.clear();
    const auto record = [](Message& m) { seen.push_back(m.mReceiver); };
    Message m(MSG_GRADER);
    m.mSender = a;
    m.mReceiver = b;
    // Mode 2: only the receiver, and only with a shared flag bit.
    ECS.getComponent<Logic>(b).DeliverFiltered(m, 2, CRATE, record);
    ECS.getComponent<Logic>(b).DeliverFiltered(m, 2, OBJECT_UI, record);
    ECS.getComponent<Logic>(a).DeliverFiltered(m, 2, CRATE, record);
    EXPECT_EQ(seen, std::vector<Entity>{b});
    // Modes 0 and 1: everyone but the sender, mask ignored, receiver
    // overwritten.
    seen.clear();
    ECS.getComponent<Logic>(a).DeliverFiltered(m, 0, CRATE, record);
    ECS.getComponent<Logic>(b).DeliverFiltered(m, 1, 0, record);
    ECS.getComponent<Logic>(b).DeliverFiltered(m, 3, OBJECT_UI, record);  // bit 2 set: receiver rule
    EXPECT_EQ(seen, (std::vector<Entity>{b, b}));
    EXPECT_EQ(m.mReceiver, b);
}

TEST_F(LogicDelivery, TypesWithoutReactionChangeNothing) {
    const Entity e = make(OBJECT_PLAYER | MASTER_INGREDIENT | OBJECT_JUDGETABLE | OBJECT_UI);
    withAnimation(e, {"idle"});
    for (const unsigned type : {14u, 16u, 42u, 45u, 300u}) {
        InputMessage m(static_cast<MESSAGE_TYPE>(type));
        m.mReceiver = e;
        m.mSender = e;
        MessageSys::Subscribers(static_cast<MESSAGE_TYPE>(type)).insert(e);
        deliver(m);
    }
    EXPECT_TRUE(queued().empty());
    EXPECT_TRUE(shown(e));
}

TEST_F(LogicDelivery, SoundRequests) {
    const Entity e = make(OBJECT_UI);
    withSound(e, {"Click"});
    SoundMessage play(MSG_PLAY_SOUND);
    play.mName = "Click";
    play.mReceiver = e;
    deliver(play);
    EXPECT_TRUE(playing(e, "Click"));

    // A trigger the list lacks gains a default entry, marked playing.
    play.mName = "missing";
    deliver(play);
    const auto& list = ECS.getComponent<Sound>(e).mSoundList;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list.at("missing").mIsPlaying);
    EXPECT_EQ(list.at("missing").mName, "");

    SoundMessage stop(MSG_STOP_SOUND);
    stop.mName = "Click";
    stop.mReceiver = e;
    deliver(stop);
    EXPECT_FALSE(playing(e, "Click"));

    // A flag word of zero ignores sound requests.
    const Entity plain = make(0);
    withSound(plain, {"Click"});
    play.mName = "Click";
    play.mReceiver = plain;
    deliver(play);
    EXPECT_FALSE(playing(plain, "Click"));
}

TEST_F(LogicDelivery, SoundAndGraderRequestsSkipEntitiesWithoutTheComponent) {
    // No Sound: the requests are skipped instead of reading a missing record.
    const Entity e = make(OBJECT_UI);
    SoundMessage play(MSG_PLAY_SOUND);
    play.mName = "Click";
    play.mReceiver = e;
    deliver(play);
    SoundMessage stop(MSG_STOP_SOUND);
    stop.mName = "Click";
    stop.mReceiver = e;
    deliver(stop);
    EXPECT_FALSE(ECS.checkCompExist<Sound>(e));

    // No Animation: the grader message is skipped.
    const Entity grader = make(QELMETER_GRADER);
    const Entity animated = make(QELMETER_GRADER);
    withAnimation(animated, {"idle", "Increase", "Decrease"});
    InputMessage m(MSG_GRADER);
    m.mInput = 1;
    deliver(m);
    EXPECT_FALSE(ECS.checkCompExist<Animation>(grader));
    EXPECT_EQ(anim(animated), "Increase");
    m.mInput = 2;  // anything but 1
    deliver(m);
    EXPECT_EQ(anim(animated), "Decrease");
}

TEST_F(LogicDelivery, PayloadOfTheWrongClassIsIgnored) {
    // Plain Messages (and the wrong subclass) of types whose reaction reads
    // a payload: nothing happens, nothing is read out of bounds.
    const Entity player = make(OBJECT_PLAYER | OBJECT_UI);
    withMotion(player);
    withSound(player, {"Click"});
    withAnimation(player, {"idle", "3"});
    const Entity glitch = make(GLITCH);
    ECS.getComponent<Default>(glitch).isActive = false;
    const Entity ingredient = make(OBJECT_INGREDIENTS);
    const Entity grader = make(QELMETER_GRADER);
    withAnimation(grader, {"idle", "Decrease"});
    for (const MESSAGE_TYPE type : {MSG_PLAYER_WALK, MSG_PLAYER_SCALE, MSG_PLAYER_ADD_ROTATION, MSG_PLAY_SOUND,
                                    MSG_STOP_SOUND, MSG_SET_ANIMATION, MSG_CALL_EVENT, MSG_GLITCH_LEVEL,
                                    MSG_GLITCH_LEVEL_SOUND, MSG_ITEM_COOKED, MSG_GRADER, MSG_COLLISION_QUERY}) {
        SCOPED_TRACE(type);
        Message plain(type);
        plain.mReceiver = player;
        deliver(plain);
        CollisionMessage wrong(type);
        wrong.mReceiver = player;
        deliver(wrong);
    }
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(ECS.getComponent<Motion>(player).mMagnitude.x, 0.0f);
    EXPECT_EQ(ECS.getComponent<Sound>(player).mSoundList.size(), 1u);
    EXPECT_EQ(anim(player), "idle");
    EXPECT_FALSE(shown(glitch));
    EXPECT_EQ(flags(ingredient), OBJECT_INGREDIENTS);
    EXPECT_EQ(anim(grader), "idle");

    // MSG_PAUSE is posted as a plain Message by the game loop: it works.
    const Entity pausePanel = make(PAUSE_UI);
    ECS.getComponent<Default>(pausePanel).isActive = false;
    GamePause = true;
    Message pause(MSG_PAUSE);
    deliver(pause);
    EXPECT_TRUE(shown(pausePanel));
}

TEST_F(LogicDelivery, PanelAndMinigameReactions) {
    // Hiding a minigame's UI clears the world under it; hiding the fix panel
    // clears the whole screen and forgets the instructions; closing it does
    // not fade.
    const Entity fry = make(MINIGAME_FRY);
    InputMessage hideFry(MSG_HIDE_MINIGAME_FRY);
    deliver(hideFry);
    EXPECT_FALSE(shown(fry));
    EXPECT_TRUE(GraphicsSys::isFading(4));

    GraphicsSystem::getInstance().Effects() = ScreenEffects{};
    const Entity fix = make(MINIGAME_FIX);
    InstructionShown = true;
    InputMessage closeFix(MSG_CLOSE_MINIGAME_FIX);
    deliver(closeFix);
    EXPECT_FALSE(shown(fix));
    EXPECT_FALSE(InstructionShown);
    EXPECT_FALSE(GraphicsSys::isFading(0));
    InstructionShown = true;
    ECS.getComponent<Default>(fix).isActive = true;
    InputMessage hideFix(MSG_HIDE_MINIGAME_FIX);
    deliver(hideFix);
    EXPECT_FALSE(shown(fix));
    EXPECT_FALSE(InstructionShown);
    EXPECT_TRUE(GraphicsSys::isFading(2));

    // Instructions: the first hide marks them shown and, during a minigame,
    // plays "enterminigame"; a second hide only hides.
    const Entity instructions = make(MINIGAME_INSTRUCTIONS);
    withSound(instructions, {});
    InputMessage hide(MSG_HIDE_INSTRUCTIONS);
    deliver(hide);
    EXPECT_TRUE(InstructionShown);
    EXPECT_TRUE(queued().empty());  // no minigame runs: no sound
    InstructionShown = false;
    Minigame_Boiling = true;
    deliver(hide);
    EXPECT_EQ(queued(), std::vector<Posted>{sound(instructions, "enterminigame")});
    dropQueued();
    deliver(hide);
    EXPECT_TRUE(queued().empty());

    // The cross mark shows itself with its sound; glitch messages post their
    // animation and sounds.
    const Entity xmark = make(UI_XMARK);
    ECS.getComponent<Default>(xmark).isActive = false;
    InputMessage x(MSG_SHOW_XMARK);
    deliver(x);
    EXPECT_TRUE(shown(xmark));
    EXPECT_EQ(queued(), std::vector<Posted>{sound(xmark, "audio_wrong_interaction")});
    dropQueued();

    const Entity glitch = make(GLITCH);
    ECS.getComponent<Default>(glitch).isActive = false;
    InputMessage level(MSG_GLITCH_LEVEL);
    post(level);
    InputMessage fixSound(MSG_GLITCH_FIX_SOUND);
    post(fixSound);
    InputMessage levelSound(MSG_GLITCH_LEVEL_SOUND);
    levelSound.mInput = 3;
    deliver(levelSound);
    EXPECT_TRUE(shown(glitch));
    EXPECT_EQ(queued(), (std::vector<Posted>{animation(glitch, "0"), sound(glitch, "fix"), sound(glitch, "level3")}));
}

TEST_F(LogicDelivery, HoverAndCallEvent) {
    const Entity button = make(OBJECT_UI, {2, 2});
    withBox(button);
    withAnimation(button, {"notPressed", "Pressed"});
    Message hover(MSG_HOVER);
    mouseOn(button);
    deliver(hover);
    EXPECT_EQ(queued(), std::vector<Posted>{animation(button, "Pressed")});
    dropQueued();
    mouseAway();
    deliver(hover);
    EXPECT_EQ(queued(), std::vector<Posted>{animation(button, "notPressed")});
    dropQueued();
    volumeIsOn = true;
    deliver(hover);
    EXPECT_TRUE(queued().empty());

    // MSG_CALL_EVENT runs the named event of the receiver only.
    const Entity other = make(OBJECT_UI, {}, {{"MouseClick", "HandleKeyClickAnimation"}});
    const Entity target = make(OBJECT_UI, {}, {{"MouseClick", "HandleKeyClickAnimation"}});
    AnimationMessage call;
    call.mType = MSG_CALL_EVENT;
    call.mName = "MouseClick";
    call.mReceiver = target;
    post(call);
    call.mName = "NoSuchKey";
    deliver(call);
    EXPECT_EQ(queued(), std::vector<Posted>{animation(target, "Pressed")});
    (void)other;
}

TEST_F(LogicDelivery, SubscribeTwiceAndUnsubscribe) {
    const Entity e = make(CRATE | OBJECT_PLAYER);
    std::unordered_map<MESSAGE_TYPE, std::unordered_set<Entity>> before =
        MessageSystem::getInstance().subscriberSets;
    ECS.getComponent<Logic>(e).Subscribe();
    EXPECT_EQ(MessageSystem::getInstance().subscriberSets, before);
    EXPECT_EQ(MessageSys::Subscribers(MSG_CRATE_TAKE).count(e), 1u);
    ECS.getComponent<Logic>(e).Unsubscribe();
    for (const auto& [type, set] : MessageSystem::getInstance().subscriberSets) EXPECT_EQ(set.count(e), 0u);
}

TEST_F(LogicDelivery, UnknownEventNameLogsAndDoesNothing) {
    const Entity e = make(OBJECT_UI, {}, {{"MouseClick", "HandleNothingAtAll"}});
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(ECS.getComponent<Logic>(e).CallEvent("HandleNothingAtAll"));
    EXPECT_NO_THROW(ECS.getComponent<Logic>(e).CallEvent(""));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("HandleNothingAtAll"), std::string::npos);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2);
    EXPECT_TRUE(queued().empty());
}

}  // namespace
