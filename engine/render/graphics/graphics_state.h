#pragma once

// The data the renderer keeps between its draws: the pass's items, what it
// knows of its textures, and the glitch overlay's state.

#include <array>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "core/ecs/components/animation.h"
#include "core/ecs/components/crop.h"
#include "core/ecs/components/glow.h"
#include "core/ecs/components/render.h"
#include "core/ecs/components/transform.h"
#include "render/graphics/frame_plan/clear_texels.h"
#include "render/graphics/frame_plan/frame_planner.h"
#include "render/graphics/frame_plan/glitch_runs.h"
#include "render/graphics/frame_plan/pixel_cover.h"
#include "render/graphics/image_decode.h"

// What a sprite's draws read of its entity, looked up once: for the
// pass, once a frame when the pass is collected. The Render and the
// Transform are there for every entity of the pass; alpha is the
// Render's, 1 without one.
struct SpriteComponents {
    const Render* render = nullptr;
    const Transform* transform = nullptr;
    const Crop* crop = nullptr;
    const Animation* animation = nullptr;
    const Glow* glow = nullptr;
    float alpha = 1.0f;
    bool glowing() const { return glow && glow->mIsOn; }
};

// One step of the pass (a FramePlan::Item's kind): an entity's draw, an
// overlay, the camera turned off for a UI entity, or the end of a group
// (entity holds the group). A sprite keeps its camera mode and its
// components.
struct PassItem {
    FramePlan::Item::Kind kind;
    unsigned entity;
    bool cameraMode = false;
    SpriteComponents sprite{};
};

// What the renderer knows of the textures it made, for the draws it may
// leave out or draw without blending: those made from pictures with no
// see-through pixel (blending them at full alpha gives the very same
// pixels), those whose every pixel is full or clear, where the see-through
// ones' texels are all clear, and those with a box of full texels.
struct TextureFacts {
    // A box of full texels, the texture's size, and the box of the
    // picture's plain inside (if any) with its colour.
    struct OpaqueBox {
        ImageDecode::Image::Box box;
        int width = 0;
        int height = 0;
        ImageDecode::Image::Box colourBox;
        std::array<float, 4> colour{};
    };
    std::unordered_set<unsigned> opaque;
    std::unordered_set<unsigned> sharp;
    std::unordered_map<unsigned, ClearTexels> clearTexels;
    std::unordered_map<unsigned, OpaqueBox> opaqueBoxes;
};

// The glitch overlay's state. The cells: their texture and frame buffer, the
// grid size and the pattern time they were drawn for, whether they are
// valid, the pattern time to show (moved on at most ten times a second) and
// the seconds since it last moved on. The cells as read back and their lit
// runs; the triangles over the runs less the holes later opaque pictures of
// the pass paint over (placed again when the runs, the holes or the
// viewport change), their buffer, each run's lower left and upper right
// corners in clip space, and whether the buffer holds them (a clipped
// frame's draw puts its own cut of them there).
struct GlitchState {
    unsigned cellsTexture = 0;
    unsigned cellsFrame = 0;
    int cellsSize = 0;
    float cellsTime = 0.0f;
    bool cellsValid = false;
    float time = 0.0f;
    double clock = 0.0;
    std::vector<float> cellsRead;
    std::vector<GlitchRuns::Run> runs;
    bool runsPlaced = false;
    std::vector<PixelCover::Box> holesPlaced;
    std::array<int, 4> viewportPlaced{};
    unsigned runArray = 0;
    unsigned runBuffer = 0;
    std::vector<std::pair<glm::vec2, glm::vec2>> runBounds;
    std::vector<float> runTriangles;
    bool runsUploaded = false;
};
