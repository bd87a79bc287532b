/*
 * Drives MessageSys through a fixture holding six entities: 0 to 4 own a Logic whose owner is
 * their own id, and 5 has none. The installed delivery handler records each call in gDelivered.
 * Dispatch queues a copy of a message, and nothing is delivered until Resolve is called with a
 * class's typeid. Resolve moves the pending queue into resolveQueue and delivers the messages of
 * that class, with typeid(Message) taking all of them. Delivery goes to subscribers in ascending
 * id order, and unmatched messages are kept in order. Tests inspect the singleton's queues and
 * subscriber sets directly, covering routing and handlers that dispatch, subscribe, clear or throw
 * mid-delivery.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "../ecs/ecs_test_fixture.h"
#include "core/message/message_sys.h"

namespace {

// One call of the delivery handler. The defaulted == lets whole vectors of deliveries be compared.
struct Delivery {
    Entity receiver;
    Entity owner;
    MESSAGE_TYPE type;
    std::string tag;  // payload that tells messages apart
    bool operator==(const Delivery&) const = default;
};

// Reset in SetUp so each test sees only its own deliveries.
std::vector<Delivery> gDelivered;
// Extra work a test wants done at each delivery.
std::function<void(Entity, Message&)> gOnDeliver;

// Encodes both the dynamic class and the payload of a delivered message. CollisionMessage yields
// just its class name, and any other class yields "plain".
std::string tagOf(const Message& m) {
    if (const auto* s = dynamic_cast<const SoundMessage*>(&m)) return "sound:" + s->mName;
    if (const auto* a = dynamic_cast<const AnimationMessage*>(&m)) return "anim:" + a->mName;
    if (const auto* i = dynamic_cast<const InputMessage*>(&m)) return "input:" + std::to_string(i->mInput);
    if (dynamic_cast<const CollisionMessage*>(&m)) return "collision";
    return "plain";
}

// Matches the handler signature given to SetDeliveryHandler. It records before calling gOnDeliver,
// so a delivery whose hook throws still appears in gDelivered.
void recordDelivery(Entity receiver, Logic& logic, Message& message) {
    gDelivered.push_back({receiver, logic.mOwner, message.mType, tagOf(message)});
    if (gOnDeliver) gOnDeliver(receiver, message);
}

// The sender and receiver default to NO_ENTITY, which makes the message a broadcast to subscribers
// (see the routing cases).
InputMessage input(MESSAGE_TYPE type, std::uint32_t value, Entity sender = NO_ENTITY,
                   Entity receiver = NO_ENTITY) {
    InputMessage m(type);
    m.mInput = value;
    m.mSender = sender;
    m.mReceiver = receiver;
    return m;
}

SoundMessage sound(const std::string& name, Entity sender = NO_ENTITY, Entity receiver = NO_ENTITY) {
    SoundMessage m(MSG_PLAY_SOUND);
    m.mName = name;
    m.mSender = sender;
    m.mReceiver = receiver;
    return m;
}

// Payload tags in delivery order, for comparing whole sequences.
std::vector<std::string> tags() {
    std::vector<std::string> out;
    for (const Delivery& d : gDelivered) out.push_back(d.tag);
    return out;
}

class MessageSysTest : public EcsTest {
protected:
    void SetUp() override {
        EcsTest::SetUp();
        gDelivered.clear();
        gOnDeliver = nullptr;
        // The handler is installed after gDelivered and gOnDeliver are reset, so no earlier test's
        // hook can fire.
        MessageSys::SetDeliveryHandler(recordDelivery);
        // Entities 0..4 with Logic (owner set), 5 without.
        for (Entity e = 0; e < 6; ++e) {
            // The loop counter is used as the entity id, which assumes createEntity hands out 0 to
            // 5 in order.
            ECS.createEntity();
            if (e < 5) {
                Logic logic;
                logic.mOwner = e;
                ECS.addComponent(e, logic);
            }
        }
    }
    void TearDown() override {
        // Drops any lambda the test set, so it cannot run during teardown or in a later test.
        gOnDeliver = nullptr;
        EcsTest::TearDown();
    }

    static void subscribe(MESSAGE_TYPE type, std::initializer_list<Entity> entities) {
        // Subscribers returns a set that can be changed in place, created on its first use.
        for (const Entity e : entities) MessageSys::Subscribers(type).insert(e);
    }
    // Exposes the singleton's queues and subscriber map so tests can assert on pending state.
    static MessageSystem& state() { return MessageSystem::getInstance(); }
};

TEST(MessageClassesTest, ConstructionValues) {
    const Message plain(MSG_PAUSE);
    EXPECT_EQ(plain.mType, MSG_PAUSE);
    EXPECT_EQ(plain.mSender, NO_ENTITY);
    EXPECT_EQ(plain.mReceiver, NO_ENTITY);
    const InputMessage in(MSG_PICK_UP);
    EXPECT_EQ(in.mInput, 0u);
    EXPECT_EQ(in.mScaleInput, 0);
    EXPECT_EQ(in.mRotationInput, 0);
    const CollisionMessage col(MSG_COLLISION_QUERY);
    EXPECT_EQ(col.mMin, Vector2D(0.0f, 0.0f));
    EXPECT_EQ(col.mMax, Vector2D(0.0f, 0.0f));
    EXPECT_TRUE(SoundMessage(MSG_STOP_SOUND).mName.empty());
    const AnimationMessage anim;
    EXPECT_EQ(anim.mType, MSG_SET_ANIMATION);
    EXPECT_EQ(static_cast<std::uint32_t>(anim.mType), 13u);
    EXPECT_EQ(anim.mReceiver, NO_ENTITY);
    EXPECT_EQ(static_cast<std::uint32_t>(MSG_CRATE_TAKE), 15u);
    EXPECT_EQ(static_cast<std::uint32_t>(MSG_GRADER), 44u);
}

class HomemadeMessage : public Message {
public:
    HomemadeMessage() : Message(MSG_PAUSE) {}
    int extra = 7;
};

TEST_F(MessageSysTest, DispatchQueuesACopyOfTheSameClass) {
    InputMessage in = input(MSG_PICK_UP, 3, 1, 2);
    in.mScaleInput = -4;
    CollisionMessage col(MSG_COLLISION_QUERY);
    col.mMax = Vector2D(2.0f, 3.0f);
    AnimationMessage anim;
    anim.mName = "open";
    HomemadeMessage homemade;
    homemade.mSender = 4;
    MessageSys::Dispatch(in);
    MessageSys::Dispatch(col);
    MessageSys::Dispatch(sound("ding"));
    MessageSys::Dispatch(anim);
    MessageSys::Dispatch(homemade);
    MessageSys::Dispatch(Message(MSG_JUDGE_TABLE));
    // The queued copy must still hold 3.
    in.mInput = 99;  // the queued copy is independent

    const auto& queue = state().messageQueue;
    ASSERT_EQ(queue.size(), 6u);
    const std::vector<const std::type_info*> classes = {&typeid(InputMessage), &typeid(CollisionMessage),
                                                        &typeid(SoundMessage), &typeid(AnimationMessage),
                                                        &typeid(Message),      &typeid(Message)};
    // typeid on a dereferenced polymorphic pointer gives the dynamic class of the queued copy.
    for (std::size_t i = 0; i < queue.size(); ++i) EXPECT_EQ(typeid(*queue[i]), *classes[i]) << i;

    const auto& queuedInput = static_cast<const InputMessage&>(*queue[0]);
    EXPECT_EQ(queuedInput.mInput, 3u);
    EXPECT_EQ(queuedInput.mScaleInput, -4);
    EXPECT_EQ(queuedInput.mSender, 1u);
    EXPECT_EQ(queuedInput.mReceiver, 2u);
    EXPECT_EQ(static_cast<const CollisionMessage&>(*queue[1]).mMax, Vector2D(2.0f, 3.0f));
    EXPECT_EQ(static_cast<const SoundMessage&>(*queue[2]).mName, "ding");
    EXPECT_EQ(static_cast<const AnimationMessage&>(*queue[3]).mName, "open");
    EXPECT_EQ(queue[4]->mType, MSG_PAUSE);
    EXPECT_EQ(queue[4]->mSender, 4u);
    // Dispatch alone delivers nothing.
    EXPECT_TRUE(gDelivered.empty());
}

TEST_F(MessageSysTest, ResolvingOneClassLeavesTheOthersPending) {
    subscribe(MSG_PICK_UP, {1});
    subscribe(MSG_PLAY_SOUND, {1});
    MessageSys::Dispatch(input(MSG_PICK_UP, 1));
    MessageSys::Dispatch(sound("a"));

    // Only the sound is delivered. The input waits and then goes out with the catch-all Message
    // resolve.
    MessageSys::Resolve(typeid(SoundMessage));
    EXPECT_EQ(tags(), (std::vector<std::string>{"sound:a"}));

    MessageSys::Resolve(typeid(Message));
    EXPECT_EQ(tags(), (std::vector<std::string>{"sound:a", "input:1"}));
    EXPECT_TRUE(state().resolveQueue.empty());
    EXPECT_TRUE(state().messageQueue.empty());
}

TEST_F(MessageSysTest, KeptMessagesStayAheadOfLaterOnes) {
    subscribe(MSG_PICK_UP, {1});
    subscribe(MSG_PLAY_SOUND, {1});
    MessageSys::Dispatch(input(MSG_PICK_UP, 1));
    MessageSys::Dispatch(sound("a"));
    MessageSys::Resolve(typeid(SoundMessage));
    MessageSys::Dispatch(input(MSG_PICK_UP, 2));
    // The input kept from the first resolve sits ahead of the one dispatched later, so input:1
    // precedes input:2.
    MessageSys::Resolve(typeid(InputMessage));
    EXPECT_EQ(tags(), (std::vector<std::string>{"sound:a", "input:1", "input:2"}));
}

TEST_F(MessageSysTest, MessagesDispatchedDuringDeliveryWaitForTheNextResolve) {
    subscribe(MSG_PLAY_SOUND, {1});
    subscribe(MSG_SET_ANIMATION, {2});
    gOnDeliver = [](Entity, Message& m) {
        if (m.mType == MSG_PLAY_SOUND) {
            AnimationMessage follow;
            follow.mName = "react";
            MessageSys::Dispatch(follow);
        }
    };
    MessageSys::Dispatch(sound("a"));
    MessageSys::Resolve(typeid(Message));
    EXPECT_EQ(tags(), (std::vector<std::string>{"sound:a"}));
    EXPECT_EQ(state().messageQueue.size(), 1u);
    MessageSys::Resolve(typeid(Message));
    EXPECT_EQ(tags(), (std::vector<std::string>{"sound:a", "anim:react"}));
}

struct RoutingCase {
    const char* name;
    Entity sender;
    Entity receiver;
    std::vector<Entity> reached;
};

class MessageRoutingTest : public MessageSysTest, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(MessageRoutingTest, ReachesTheReceiverAloneOnlyWhenBothEndsAreSet) {
    subscribe(MSG_PICK_UP, {4, 1, 3, 5});  // 5 has no Logic and is skipped
    const RoutingCase& c = GetParam();
    MessageSys::Dispatch(input(MSG_PICK_UP, 0, c.sender, c.receiver));
    MessageSys::Resolve(typeid(InputMessage));
    std::vector<Entity> reached;
    for (const Delivery& d : gDelivered) {
        reached.push_back(d.receiver);
        // The Logic handed to the handler belongs to the receiving entity.
        EXPECT_EQ(d.owner, d.receiver);
    }
    EXPECT_EQ(reached, c.reached);
}

// With either end NO_ENTITY, the message goes to subscribers that own a Logic. With both ends set,
// it goes only to the receiver, whether or not it subscribed. A receiver without a Logic, or an id
// beyond the store, gets nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageRoutingTest,
    ::testing::Values(RoutingCase{"NeitherSet", NO_ENTITY, NO_ENTITY, {1, 3, 4}},
                      RoutingCase{"ReceiverOnly", NO_ENTITY, 2, {1, 3, 4}},
                      RoutingCase{"SenderOnly", 1, NO_ENTITY, {1, 3, 4}},
                      RoutingCase{"BothSetUnsubscribedReceiver", 1, 2, {2}},
                      RoutingCase{"BothSetSubscribedReceiver", 0, 3, {3}},
                      RoutingCase{"BothSetReceiverWithoutLogic", 1, 5, {}},
                      RoutingCase{"BothSetReceiverOutsideStore", 1, 299, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageSysTest, SubscribersOfANewTypeIsAnEmptySetThatThenExists) {
    // Subscribers inserts an empty set for a new type on first access, so the map count goes from
    // 0 to 1.
    EXPECT_EQ(state().subscriberSets.count(MSG_JUDGE_TABLE), 0u);
    EXPECT_TRUE(MessageSys::Subscribers(MSG_JUDGE_TABLE).empty());
    EXPECT_EQ(state().subscriberSets.count(MSG_JUDGE_TABLE), 1u);
    MessageSys::Subscribers(MSG_JUDGE_TABLE).insert(3);
    EXPECT_EQ(MessageSys::Subscribers(MSG_JUDGE_TABLE).count(3), 1u);
}

TEST_F(MessageSysTest, MessagesNobodySubscribesToAreDropped) {
    // Types nobody subscribed to are consumed without delivery and leave resolveQueue empty.
    MessageSys::Dispatch(Message(static_cast<MESSAGE_TYPE>(14)));
    MessageSys::Dispatch(input(MSG_GRADER, 1));
    MessageSys::Resolve(typeid(Message));
    EXPECT_TRUE(gDelivered.empty());
    EXPECT_TRUE(state().resolveQueue.empty());
}

TEST_F(MessageSysTest, ClearDropsPendingMessagesAndSubscriptions) {
    subscribe(MSG_PLAY_SOUND, {1});
    MessageSys::Dispatch(sound("a"));
    MessageSys::Dispatch(input(MSG_PICK_UP, 1));
    // No collision message exists, yet the call still moves both pending messages into
    // resolveQueue. clear must then drop that queue, the still-pending "b" and every subscriber
    // set; re-subscribing afterwards proves nothing was left.
    MessageSys::Resolve(typeid(CollisionMessage));  // moves both to the resolve queue
    MessageSys::Dispatch(sound("b"));
    MessageSys::clear();
    EXPECT_TRUE(state().subscriberSets.empty());
    subscribe(MSG_PLAY_SOUND, {1});
    MessageSys::Resolve(typeid(Message));
    EXPECT_TRUE(gDelivered.empty());
}

TEST_F(MessageSysTest, ResolvingAnUnknownClassDoesNotEvenMoveTheQueue) {
    subscribe(MSG_PLAY_SOUND, {1});
    MessageSys::Dispatch(sound("a"));
    // Neither an unknown Message subclass nor a non-message type moves the pending queue.
    MessageSys::Resolve(typeid(HomemadeMessage));
    MessageSys::Resolve(typeid(int));
    EXPECT_EQ(state().messageQueue.size(), 1u);
    EXPECT_TRUE(state().resolveQueue.empty());
    EXPECT_TRUE(gDelivered.empty());
}

TEST_F(MessageSysTest, HandlersMaySubscribeAndUnsubscribeDuringDelivery) {
    subscribe(MSG_PLAY_SOUND, {1, 2});
    gOnDeliver = [](Entity e, Message&) {
        if (e == 1) {
            MessageSys::Subscribers(MSG_PLAY_SOUND).insert(0);
            MessageSys::Subscribers(MSG_PLAY_SOUND).insert(3);
            MessageSys::RemoveSubscriber(2);
            // Touching every type from 0 to 44 creates any missing set while delivery is walking
            // another set.
            for (int type = 0; type < 45; ++type) MessageSys::Subscribers(static_cast<MESSAGE_TYPE>(type));
        }
    };
    MessageSys::Dispatch(sound("a"));
    // Before the walk the set is {1, 2}, and both are reached even though 2 is removed midway. The
    // next message sees {0, 1, 3}.
    MessageSys::Resolve(typeid(Message));
    // The walk goes over the set as it was when delivery began.
    EXPECT_EQ(gDelivered.size(), 2u);
    gDelivered.clear();
    gOnDeliver = nullptr;
    MessageSys::Dispatch(sound("b"));
    MessageSys::Resolve(typeid(Message));
    std::vector<Entity> reached;
    for (const Delivery& d : gDelivered) reached.push_back(d.receiver);
    EXPECT_EQ(reached, (std::vector<Entity>{0, 1, 3}));
}

TEST_F(MessageSysTest, SubscribersHearInAscendingIdOrderWhateverTheirInsertionOrder) {
    // 5 has no Logic; the others are no entity of the store at all.
    subscribe(MSG_PLAY_SOUND, {4, NO_ENTITY, 0, MAX_ENTITIES, 3, 5, 1, 4000000000u});
    MessageSys::Dispatch(sound("a"));
    MessageSys::Resolve(typeid(Message));
    std::vector<Entity> reached;
    for (const Delivery& d : gDelivered) reached.push_back(d.receiver);
    EXPECT_EQ(reached, (std::vector<Entity>{0, 1, 3, 4}));
}

TEST_F(MessageSysTest, RoundAfterRoundTheQueueKeepsOrderAndPayloads) {
    subscribe(MSG_PLAY_SOUND, {1});
    subscribe(MSG_PICK_UP, {1});
    for (int round = 0; round < 3; ++round) {
        gDelivered.clear();
        std::vector<std::string> sounds;
        std::vector<std::string> inputs;
        for (std::uint32_t i = 0; i < 40; ++i) {
            // Names too long to live inside the string object itself.
            const std::string name = "a-rather-long-sound-name-" + std::to_string(round) + "-" + std::to_string(i);
            MessageSys::Dispatch(sound(name));
            MessageSys::Dispatch(input(MSG_PICK_UP, i));
            sounds.push_back("sound:" + name);
            inputs.push_back("input:" + std::to_string(i));
        }
        MessageSys::Resolve(typeid(SoundMessage));
        // After resolving sounds, the 40 inputs remain in resolveQueue.
        EXPECT_EQ(state().resolveQueue.size(), 40u);
        MessageSys::Resolve(typeid(Message));
        sounds.insert(sounds.end(), inputs.begin(), inputs.end());
        // All sounds in dispatch order, then all inputs in dispatch order, unchanged across
        // rounds.
        EXPECT_EQ(tags(), sounds) << "round " << round;
        EXPECT_TRUE(state().resolveQueue.empty());
        EXPECT_TRUE(state().messageQueue.empty());
    }
}

TEST_F(MessageSysTest, ClearDuringDeliveryStopsTheResolve) {
    subscribe(MSG_PLAY_SOUND, {1});
    gOnDeliver = [](Entity, Message&) { MessageSys::clear(); };
    MessageSys::Dispatch(sound("a"));
    MessageSys::Dispatch(sound("b"));
    MessageSys::Resolve(typeid(Message));
    // clear inside the first delivery stops the walk, so "b" is never delivered and both queues
    // end empty.
    EXPECT_EQ(tags(), (std::vector<std::string>{"sound:a"}));
    EXPECT_TRUE(state().resolveQueue.empty());
    EXPECT_TRUE(state().messageQueue.empty());
}

TEST_F(MessageSysTest, AThrowingHandlerLosesNoOtherMessage) {
    subscribe(MSG_PLAY_SOUND, {1});
    subscribe(MSG_PICK_UP, {1});
    gOnDeliver = [](Entity, Message& m) {
        if (m.mType == MSG_PLAY_SOUND) throw std::runtime_error("handler failed");
    };
    MessageSys::Dispatch(input(MSG_PICK_UP, 1));
    MessageSys::Dispatch(sound("boom"));
    MessageSys::Dispatch(input(MSG_PICK_UP, 2));
    // The handler's exception leaves Resolve. "boom" was already recorded and is not delivered
    // again, while both inputs survive in order.
    EXPECT_THROW(MessageSys::Resolve(typeid(SoundMessage)), std::runtime_error);
    gOnDeliver = nullptr;
    MessageSys::Resolve(typeid(Message));
    EXPECT_EQ(tags(), (std::vector<std::string>{"sound:boom", "input:1", "input:2"}));
}

TEST_F(MessageSysTest, RemoveSubscriberLeavesEmptySets) {
    subscribe(MSG_PICK_UP, {2});
    subscribe(MSG_PUT_DOWN, {2, 3});
    // Removing an id empties the PICK_UP set but leaves it in the map.
    MessageSys::RemoveSubscriber(2);
    EXPECT_EQ(state().subscriberSets.count(MSG_PICK_UP), 1u);
    EXPECT_TRUE(MessageSys::Subscribers(MSG_PICK_UP).empty());
    EXPECT_EQ(MessageSys::Subscribers(MSG_PUT_DOWN), (std::unordered_set<unsigned int>{3}));
}

TEST_F(MessageSysTest, WithoutADeliveryHandlerMessagesAreConsumedQuietly) {
    // With no handler installed, Resolve still consumes matching messages.
    MessageSys::SetDeliveryHandler(nullptr);
    subscribe(MSG_PLAY_SOUND, {1});
    MessageSys::Dispatch(sound("a"));
    MessageSys::Resolve(typeid(Message));
    EXPECT_TRUE(gDelivered.empty());
    EXPECT_TRUE(state().resolveQueue.empty());
}

TEST_F(MessageSysTest, ReceiversSeeTheSameMessageObjectInTurn) {
    subscribe(MSG_SHOW_QUIT_UI, {1, 2, 3});
    gOnDeliver = [](Entity e, Message& m) {
        EXPECT_EQ(m.mReceiver, e == 1 ? NO_ENTITY : e - 1);
        m.mReceiver = e;  // as an "all but sender" reaction does
    };
    MessageSys::Dispatch(input(MSG_SHOW_QUIT_UI, 0));
    MessageSys::Resolve(typeid(InputMessage));
    EXPECT_EQ(gDelivered.size(), 3u);
}

}  // namespace
