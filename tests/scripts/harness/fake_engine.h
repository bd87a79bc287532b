#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/ecs/ecs_types.h"
#include "core/math/vec3.h"
#include "core/message/message.h"

// The test program defines the engine facade functions the plug-ins call
// for their effects (messages, fades, text, music, shake, input, the state
// manager, the cell size). It is linked with its symbols exported, so the
// dynamic linker binds the loaded plug-ins to these definitions instead of
// the engine library's: each call is recorded here, and the inputs come from
// here. Everything else (the entity store, the scripting host, the
// game-wide variables) is the real engine.
struct Posted {
    MESSAGE_TYPE type;
    Entity receiver;
    std::uint32_t input;
    std::string name;  // sound or animation messages
};

struct QueuedText {
    std::string text;
    int x;
    int y;
    Vec3 colour;
    int size;
    std::string font;
    unsigned alignment;
};

struct FakeEngine {
    // Recorded.
    std::vector<Posted> posted;
    int resolves = 0;
    std::vector<std::pair<int, float>> fades;  // kind (1 black, 2 clear, 3/4 viewport, 5 glitch), seconds
    std::vector<float> glitchAlphas;
    std::vector<std::pair<float, float>> shakes;
    std::vector<QueuedText> texts;
    std::vector<std::string> music;
    // Inputs.
    bool fadeComplete = false;  // answered once by FadeComplete
    std::set<unsigned> keysDown;
    std::set<unsigned> keysTriggered;
    std::set<unsigned> keysReleased;
    bool mouseReleased = false;
    std::set<unsigned> mouseOver;
    unsigned char currentState = 1;
    unsigned char nextState = 1;
    float cellSize = 120.0f;

    // Clears the one-frame inputs (triggered, released, mouse release).
    void endFrame();
    // Messages of a type (and, when given, to a receiver / with a name).
    std::vector<Posted> of(MESSAGE_TYPE type) const;
    bool has(MESSAGE_TYPE type, Entity receiver, const std::string& name = "") const;
    int count(MESSAGE_TYPE type) const;
};

FakeEngine& fake();
