#pragma once

// A small scene built in code and driven by messages: the entity store with
// the gameplay systems, Logic message delivery, a 10 x 10 collision grid of
// one-unit cells (positions are in cells, as while a level resolves its
// messages), fake keys and mouse, the screen fades without GL, and the
// engine's sound system on the silent device.

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <set>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "../gameplay_test_fixture.h"
#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "core/gsm/gsm_sys.h"
#include "core/input/input_sys.h"
#include "core/message/message_sys.h"
#include "core/platform/key_state.h"
#include "gameplay/logic/logic_messages.h"
#include "render/graphics/graphics_sys.h"
#include "render/graphics/graphics_system.h"
#include "render/sound/sound_sys.h"

// Virtual-key codes the fake keyboard holds.
inline constexpr int kVkMouseLeft = 1;
inline constexpr int kVkSpace = 32;
inline constexpr int kVkEnter = 13;
inline constexpr int kVkF = 'F';

// Some handlers reach the engine's one sound system; close its output at the
// end of the run, as engine shut-down does.
class CloseSoundAtExit : public ::testing::Environment {
public:
    void TearDown() override { SoundSys::Terminate(); }
};
inline const auto* const kCloseSoundAtExit = ::testing::AddGlobalTestEnvironment(new CloseSoundAtExit);

// A message as it waits in the queue.
struct Posted {
    MESSAGE_TYPE type;
    Entity sender;
    Entity receiver;
    std::string name;  // sound or animation name, event key
    std::uint32_t input;
    bool operator==(const Posted&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Posted& p) {
    return os << "{type " << p.type << ", " << p.sender << " -> " << p.receiver << ", \"" << p.name << "\", "
              << p.input << "}";
}

class LogicTest : public GameplayTest {
protected:
    static inline std::set<int> held;
    static bool fakeKeys(int code) { return held.count(code) > 0; }

    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        GameplayTest::SetUp();
        ecsHooks().subscribeLogic = [](Logic& logic) { logic.Subscribe(); };
        MessageSys::clear();
        installLogicMessageHandling();
        CollisionSystem::getInstance().Init(10, 10, 1.0f, 1.0f);
        resetGlobals();
        held.clear();
        InputSys::reset();
        Platform::setKeyStateSource(fakeKeys);
        GraphicsSystem::getInstance().Effects() = ScreenEffects{};
        GSMSys::tmpNextGS() = kNoState;
        GSMSys::GSNextLevel(kNoState);
        g_dt = 0.1;
    }

    void TearDown() override {
        MessageSys::clear();
        MessageSys::SetDeliveryHandler(nullptr);
        Platform::setKeyStateSource(nullptr);
        InputSys::reset();
        GraphicsSystem::getInstance().Effects() = ScreenEffects{};
        resetGlobals();
        GameplayTest::TearDown();
    }

    static void resetGlobals() {
        GamePause = Minigame_Fixing = Minigame_Chopping = Minigame_Boiling = Minigame_Frying = false;
        InstructionShown = FixingAnimOngoing = volumeIsOn = HTP = false;
        glitchLevel = 0;
        successDishCount = 0;
        tasks.clear();
    }

    static constexpr unsigned char kNoState = 200;

    // An active entity with a Transform at `position` and a subscribed Logic.
    static Entity make(std::uint64_t flags, Vector2D position = {},
                       std::unordered_map<std::string, std::string> events = {}) {
        const Entity e = placed(position);
        Logic logic;
        logic.mTypeFlag = flags;
        logic.mOwner = e;
        logic.mSpecificHandler = std::move(events);
        ECS.addComponent(e, logic);
        ECS.getComponent<Logic>(e).Subscribe();
        return e;
    }

    static void withSound(Entity e, std::initializer_list<const char*> triggers) {
        Sound sound;
        for (const char* t : triggers) sound.mSoundList[t].mName = t;
        ECS.addComponent(e, sound);
    }

    // Animation entries with the given names; the first is current.
    static void withAnimation(Entity e, std::initializer_list<const char*> names) {
        Animation animation;
        float row = 0.0f;
        for (const char* n : names) animation.mAnimationList.push_back({n, 0.0f, 1.0f, row++, 10.0f});
        animation.mCurrentEntry = 0;
        ECS.addComponent(e, animation);
    }

    static void withBox(Entity e, float w = 1.0f, float h = 1.0f) {
        Collision c;
        c.mCollisionWidth = w;
        c.mCollisionHeight = h;
        ECS.addComponent(e, c);
    }

    static void withGlow(Entity e) { ECS.addComponent(e, Glow{}); }

    static void withMotion(Entity e, float mass = 1.0f) {
        Motion m;
        m.mMass = mass;
        ECS.addComponent(e, m);
    }

    static std::uint64_t& flags(Entity e) { return ECS.getComponent<Logic>(e).mTypeFlag; }
    static bool shown(Entity e) { return ECS.getComponent<Default>(e).isActive; }
    static std::string anim(Entity e) {
        const AnimationEntry* entry = ECS.getComponent<Animation>(e).currentEntry();
        return entry ? entry->mName : "";
    }
    static bool playing(Entity e, const std::string& trigger) {
        const auto& list = ECS.getComponent<Sound>(e).mSoundList;
        const auto found = list.find(trigger);
        return found != list.end() && found->second.mIsPlaying;
    }

    // The messages waiting in the queue, in order.
    static std::vector<Posted> queued() {
        std::vector<Posted> out;
        for (const auto& m : MessageSystem::getInstance().messageQueue) {
            Posted p{m->mType, m->mSender, m->mReceiver, "", 0};
            if (const auto* s = dynamic_cast<const SoundMessage*>(m.get())) p.name = s->mName;
            if (const auto* a = dynamic_cast<const AnimationMessage*>(m.get())) p.name = a->mName;
            if (const auto* i = dynamic_cast<const InputMessage*>(m.get())) p.input = i->mInput;
            out.push_back(p);
        }
        return out;
    }
    static bool isQueued(const Posted& p) {
        for (const Posted& q : queued()) {
            if (q == p) return true;
        }
        return false;
    }
    static Posted sound(Entity e, const std::string& name) { return {MSG_PLAY_SOUND, NO_ENTITY, e, name, 0}; }
    static Posted animation(Entity e, const std::string& name) {
        return {MSG_SET_ANIMATION, NO_ENTITY, e, name, 0};
    }
    static Posted panel(MESSAGE_TYPE type, std::uint32_t input = 0, Entity sender = NO_ENTITY) {
        return {type, sender, NO_ENTITY, "", input};
    }
    static Posted to(MESSAGE_TYPE type, Entity sender, Entity receiver) {
        return {type, sender, receiver, "", 0};
    }
    static void dropQueued() { MessageSystem::getInstance().messageQueue.clear(); }

    // Delivers everything pending, including what the deliveries post, until
    // nothing is left (at most a few rounds).
    static void settle() {
        for (int round = 0; round < 8; ++round) {
            MessageSys::Resolve(typeid(Message));
            if (MessageSystem::getInstance().messageQueue.empty()) return;
        }
    }

    static void post(Message& message) { MessageSys::Dispatch(message); }
    static void deliver(Message& message) {
        post(message);
        MessageSys::Resolve(typeid(Message));
    }

    // One polled frame with exactly these keys and buttons down.
    static void frame(std::initializer_list<int> codes) {
        held = codes;
        InputSys::pollKeys();
    }
    // Mouse over the entity's position (window units: cells x cell size).
    static void mouseOn(Entity e) {
        const Vector2D p = transformOf(e).mPosition;
        InputSys::setMousePositions(Vector2D(p.x * kCellSize, p.y * kCellSize),
                                    Vector2D(p.x * kCellSize, p.y * kCellSize));
    }
    static void mouseAway() { InputSys::setMousePositions(Vector2D(-5000, -5000), Vector2D(-5000, -5000)); }
};
