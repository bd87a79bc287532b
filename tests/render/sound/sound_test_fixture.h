#pragma once

// A sound system on the silent device, with the frame time, the clock and
// the random picks in the test's hands, and the entity store set up so that
// entities with a Sound component reach it.

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>
#include <string>

#include "core/ecs/coordinator.h"
#include "core/globals/globals.h"
#include "core/startup/ecs_registration.h"
#include "openal/audio_test_support.h"
#include "render/sound/sound_system.h"
#include "support/temp_dir.h"
#include "support/wav_writer.h"

class SoundSystemTest : public ::testing::Test {
protected:
    using Clock = std::chrono::steady_clock;

    // State the hooks read; static because the hooks are plain lambdas.
    static inline double deltaTime = 1.0 / 60.0;
    static inline std::deque<int> picks;
    static inline int pickCalls = 0;
    static inline Clock::time_point now{};

    void SetUp() override {
        deltaTime = 1.0 / 60.0;
        picks.clear();
        pickCalls = 0;
        now = Clock::time_point{} + std::chrono::hours(1);
        audiotest::FakeClock::now = 0.0;

        Audio::AudioOptions options;
        options.silentOnly = true;
        options.clock = audiotest::FakeClock::read;
        SoundHooks hooks;
        hooks.deltaTime = [] { return deltaTime; };
        hooks.random = [] {
            ++pickCalls;
            if (picks.empty()) return 0;
            const int value = picks.front();
            picks.pop_front();
            return value;
        };
        hooks.now = [] { return now; };
        sys = std::make_unique<BaseSoundSystem>(options, hooks);
        ASSERT_EQ(sys->mSystem.deviceKind(), Audio::DeviceKind::Silent);

        testsupport::writeToneWav(dir / "short.wav", 0.1);
        testsupport::writeToneWav(dir / "long.wav", 0.5);
        testsupport::writeToneWav(dir / "dial.wav", 0.2);
        load("short", "short.wav");
        load("long", "long.wav");
        load("loop", "long.wav", Audio::ModeLoopNormal | Audio::ModeSample);
        load("bgm", "long.wav", Audio::ModeLoopNormal | Audio::ModeStream);
        load("bgm2", "long.wav", Audio::ModeLoopNormal | Audio::ModeStream);
        load("dial_one", "dial.wav");
        load("dial_two", "dial.wav");

        registerComponents();
        ECS.registerSystem<BaseSoundSystem>(*sys);
        Signature signature;
        signature.set(ECS.getComponentType<Sound>());
        ECS.setSystemSignature<BaseSoundSystem>(signature);
    }

    void TearDown() override {
        ECS.clearAllEntities();
        ECS.init();  // the store must not keep a pointer to this test's system
    }

    void load(const std::string& key, const std::string& file, unsigned mode = Audio::ModeLoopOff | Audio::ModeSample) {
        ASSERT_EQ(sys->loadSound(key, (dir / file).string(), mode), Audio::Result::Ok);
    }

    // One frame of `seconds`: engine delta time, g_dt and playback time alike.
    void frame(double seconds = 1.0 / 60.0) {
        deltaTime = seconds;
        g_dt = seconds;
        audiotest::FakeClock::now += seconds;
        sys->Update();
    }

    float masterGroupVolume() { return sys->mSystem.getMasterChannelGroup()->getVolume(); }

    Audio::AudioChannel channel(const BaseSoundSystem::ChannelTable& table, const std::string& name) {
        auto it = table.find(name);
        return it == table.end() ? Audio::AudioChannel{} : it->second;
    }

    testsupport::TempDir dir;
    std::unique_ptr<BaseSoundSystem> sys;
};
