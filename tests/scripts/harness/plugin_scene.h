#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/ecs/coordinator.h"
#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "core/gsm/gsm_sys.h"
#include "core/message/message_sys.h"
#include "harness/fake_engine.h"

// A small scene for one plug-in: a fresh entity store, the real module
// loaded through the scripting host, a tuning file of the test's own, and
// frames stepped with a fixed g_dt.
class PluginScene : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60.0;
    // The game's code of the Space key, which every minigame reads.
    static constexpr unsigned kSpace = 45;
    // Where a minigame's slider starts on its track, in pixels.
    static constexpr float kSliderStart = 300.0f;

    void SetUp() override;
    void TearDown() override;

    // The module's file in the run directory.
    static std::string modulePath(const std::string& plugin);
    // Loads the plug-in under its own name.
    void load(const std::string& plugin);
    // Terminates the scripts, clears the entities and unloads the module.
    void unload();
    // Whether the module file is mapped into the process right now.
    static bool mapped(const std::string& plugin);

    // Writes the tuning file for the current state and points the scene list
    // at it.
    void tuning(const std::string& json);

    // A scripted entity with Default, Transform and Logic (the flags given),
    // at a position in pixels.
    Entity entity(unsigned long long flags, float x = 0.0f, float y = 0.0f);
    // An entity of the plug-in's panel without a script.
    Entity plain(unsigned long long flags, float x = 0.0f, float y = 0.0f);
    // Adds an Animation with the named entries (each one column, mStartX 0).
    void animations(Entity e, const std::vector<std::string>& names);
    std::string animationOf(Entity e);

    void init();       // Init of every script, ascending ids
    // Frames of kDt: each clears the posted messages and queued texts, runs
    // Update of every script, then drops the one-frame inputs.
    void step(int frames = 1);
    // Steps until the predicate holds (at most `limit` frames); the frames
    // taken, or -1.
    template <typename P>
    int stepUntil(P predicate, int limit = 100000) {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (predicate()) return i;
        }
        return -1;
    }

    // A marker that bounces on its own (boiling, frying), read by `marker`:
    // its speed a second while rising from where it is, then while falling
    // from the top, each over ten frames.
    template <typename M>
    std::pair<float, float> bounceSpeeds(M marker) {
        const float start = marker();
        step(10);
        const float rising = (marker() - start) / (10.0f * static_cast<float>(kDt));
        if (stepUntil([&] { return marker() >= 1.0f; }, 600) < 0) return {rising, 0.0f};
        step(2);
        const float top = marker();
        step(10);
        return {rising, (marker() - top) / (10.0f * static_cast<float>(kDt))};
    }

    Transform& transform(Entity e) { return ECS.getComponent<Transform>(e); }

    std::string mPlugin;
    std::filesystem::path mDir;
    bool mLoaded = false;
};
