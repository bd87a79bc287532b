// Fade and glitch overlays, the mosaic copy of the off-screen picture, and
// the benchmark breakdown of the frame's picture (OMBRELUNE_PASS_TIMES).
#include <algorithm>
#include <array>

#include <GL/glew.h>

#include "core/ecs/coordinator.h"
#include "core/globals/globals.h"
#include "core/log/logger.h"
#include "core/startup/engine_sys.h"
#include "render/graphics/frame_buffer.h"
#include "render/graphics/frame_plan/glitch_runs.h"
#include "render/graphics/graphics_system.h"

namespace {
// Paces the glitch pattern: "currentTime" moves at most ten times a second.
constexpr double kGlitchStep = 0.1;
// A sprite touching at least this share of the viewport is timed under its
// own name (the level's surround and floor, full-screen panels).
constexpr long long kLargeShare = 8;
}  // namespace

void GraphicsSystem::DrawFadeOverlay() {
    if (!mFade) return;
    if (mEffects.fadeAlpha > 0.0f) {
        PrepareDraw();
        mSavings.fadeShown();
    }
    setBlending(true);
    useProgram(*mFade);
    mFade->SetFloat("alpha", mEffects.fadeAlpha);
    // A clear overlay leaves every pixel as it is; skip the full-screen pass.
    if (mEffects.fadeAlpha > 0.0f) {
        glBindVertexArray(mFadeArray);
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        glBindVertexArray(0);
    }
}

void GraphicsSystem::advanceGlitchClock() {
    if (!mGlitch || !mGlitchCells) return;
    mGlitchState.clock += g_dt;
    if (mGlitchState.clock >= kGlitchStep) {
        mGlitchState.time = static_cast<float>(g_apptime);
        mGlitchState.clock = 0.0;
    }
}

void GraphicsSystem::prepareGlitch() {
    if (!glitchShows()) return;
    timePart("glitch cells");
    updateGlitchCells();
}

bool GraphicsSystem::glitchShows() const { return mGlitch && mGlitchCells && mEffects.glitchAlpha > 0.0f; }

void GraphicsSystem::drawGlitch(const std::vector<PixelCover::Box>* clip, bool catchingUp) {
    // A clear overlay leaves every pixel as it is: nothing drawn.
    if (!glitchShows()) return;
    PrepareDraw();
    timePart("glitch overlay");
    setBlending(true);
    useProgram(*mGlitch);
    mGlitch->SetFloat("gridSize", static_cast<float>(glitchGrid()));
    mGlitch->SetFloat("alpha", mEffects.glitchAlpha);
    mGlitch->SetInt("cells", 0);
    bindTexture(mGlitchState.cellsTexture);
    placeGlitchRuns();
    // Straight into the window, each run's pixels may be left at soft alpha.
    if (mSavings.direct() && !catchingUp) {
        for (const auto& [lo, hi] : mGlitchState.runBounds) {
            mSavings.markSoft(PixelCover::cellsBetween(lo, hi, mPlan.viewport));
        }
    }
    int points = static_cast<int>(mGlitchState.runTriangles.size() / 2);
    if (clip) {
        const std::vector<float> within = GlitchRuns::within(mGlitchState.runTriangles, *clip, mPlan.viewport);
        uploadPoints(mGlitchState.runBuffer, within);
        points = static_cast<int>(within.size() / 2);
        mGlitchState.runsUploaded = false;
    } else if (!mGlitchState.runsUploaded) {
        uploadPoints(mGlitchState.runBuffer, mGlitchState.runTriangles);
        mGlitchState.runsUploaded = true;
    }
    if (points > 0) {
        glBindVertexArray(mGlitchState.runArray);
        glDrawArrays(GL_TRIANGLES, 0, points);
        glBindVertexArray(0);
    }
}

int GraphicsSystem::glitchGrid() const { return std::clamp(mEffects.glitchGridSize, 1, kLargestGlitchGrid); }

void GraphicsSystem::updateGlitchCells() {
    // The cells change with the pattern's step and the grid only: ten times
    // a second at most, against a draw of the overlay every frame.
    const int grid = glitchGrid();
    if (mGlitchState.cellsTexture == 0 || grid != mGlitchState.cellsSize) {
        if (mGlitchState.cellsTexture == 0) {
            glGenTextures(1, &mGlitchState.cellsTexture);
            glGenFramebuffers(1, &mGlitchState.cellsFrame);
            makePointArray(mGlitchState.runArray, mGlitchState.runBuffer);
        }
        // Float texels keep each cell's colour exactly as the hash gives it,
        // so the overlay blends the very values a per-pixel pattern would.
        glBindTexture(GL_TEXTURE_2D, mGlitchState.cellsTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, grid, grid, 0, GL_RGBA, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        if (mInPass) mPassTexture = 0;
        mGlitchState.cellsSize = grid;
        mGlitchState.cellsValid = false;
    }
    if (mGlitchState.cellsValid && mGlitchState.cellsTime == mGlitchState.time) return;

    GLint drawFramebuffer = 0;
    GLint readFramebuffer = 0;
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    const bool scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glBindFramebuffer(GL_FRAMEBUFFER, mGlitchState.cellsFrame);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mGlitchState.cellsTexture, 0);
    glViewport(0, 0, grid, grid);
    glDisable(GL_SCISSOR_TEST);
    setBlending(false);
    useProgram(*mGlitchCells);
    mGlitchCells->SetFloat("currentTime", mGlitchState.time);
    glBindVertexArray(mGlitchArray);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    // The lit cells, read back: the overlay is drawn over their runs only.
    // Read before the pass draws anything, this waits for little more than
    // the cells themselves. The runs' edges are the cells' own: a pixel lies
    // in the run of its cell, and runs meet without overlapping (a pixel in
    // two of them would be blended twice).
    mGlitchState.cellsRead.resize(static_cast<std::size_t>(grid) * static_cast<std::size_t>(grid) * 4);
    glReadPixels(0, 0, grid, grid, GL_RGBA, GL_FLOAT, mGlitchState.cellsRead.data());
    mGlitchState.runs = GlitchRuns::litRuns(mGlitchState.cellsRead, grid);
    mGlitchState.runsPlaced = false;

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    mGlitchState.cellsTime = mGlitchState.time;
    mGlitchState.cellsValid = true;
}

void GraphicsSystem::placeGlitchRuns() {
    GlitchState& g = mGlitchState;
    if (g.runsPlaced && mPlan.holes.glitch == g.holesPlaced && g.viewportPlaced == mPlan.viewport) return;
    g.runTriangles = GlitchRuns::triangles(g.runs, g.cellsSize, mPlan.holes.glitch, mPlan.viewport);
    // Each piece's corners (its first and last points), for the window's
    // soft-alpha tiles while the pieces stay.
    const std::vector<float>& points = g.runTriangles;
    g.runBounds.clear();
    for (std::size_t at = 0; at + 12 <= points.size(); at += 12) {
        g.runBounds.emplace_back(glm::vec2(points[at], points[at + 1]), glm::vec2(points[at + 10], points[at + 11]));
    }
    g.runsUploaded = false;
    g.runsPlaced = true;
    g.holesPlaced = mPlan.holes.glitch;
    g.viewportPlaced = mPlan.viewport;
}

void GraphicsSystem::CopyPictureToWindow() {
    if (!mMosaic) return;
    const float strength = mEffects.glitchStrength;
    const int width = EngineSys::WindowWidth();
    const int height = EngineSys::WindowHeight();
    mEffects.mosaicSizeX = strength;
    // Square blocks in pixels: the y size follows the window's aspect.
    mEffects.mosaicSizeY = height > 0 ? static_cast<float>(width) * strength / static_cast<float>(height) : strength;
    if (!mSavings.startCopy()) {
        endTimedFrame();
        return;
    }
    timePart("copy to the window");
    copyPicture();
    endTimedFrame();
}

void GraphicsSystem::copyPicture() {
    // The copy replaces every pixel (the shader lays the picture over black):
    // reading the window back to blend would only cost a software rasteriser
    // a pass over the whole window.
    setBlending(false);
    mMosaic->Use();
    mMosaic->SetFloat("mosaicSizeX", mEffects.mosaicSizeX);
    mMosaic->SetFloat("mosaicSizeY", mEffects.mosaicSizeY);
    mMosaic->SetFloat("chromaticAberration", mEffects.chromaticAberration);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mFrameTexture);
    mMosaic->SetInt("texture1", 0);
    glBindVertexArray(mMosaicArray);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glBindVertexArray(0);
    // Text and overlays drawn after the copy blend as before.
    setBlending(true);
    // The picture is the next frame's draw target: left bound, the next
    // frame's plain quads would sample the texture they draw into.
    glBindTexture(GL_TEXTURE_2D, 0);
}

// The benchmark breakdown.

void GraphicsSystem::timePart(const std::string& name) {
    if (!mTiming || (mTimedPartOpen && name == mTimedPartName)) return;
    endTimedPart();
    mTimedPartName = name;
    mTimedPartOpen = true;
    mTimedPartStart = std::chrono::steady_clock::now();
}

void GraphicsSystem::endTimedPart() {
    if (!mTiming) return;
    glFinish();
    if (!mTimedPartOpen) return;
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - mTimedPartStart;
    mTiming->add(mTimedPartName, spent.count());
    mTimedPartOpen = false;
}

void GraphicsSystem::timeSprite(std::size_t item) {
    if (mTiming) timePart(timedPartOf(item));
}

std::string GraphicsSystem::timedPartOf(std::size_t item) const {
    const PixelCover::Box viewport = mPlan.viewportBox();
    const long long area = PixelCover::intersect(mPlan.items[item].cover.touched, viewport).area();
    const unsigned e = mPassItems[item].entity;
    if (area * kLargeShare < viewport.area() || !ECS.checkCompExist<Default>(e)) return "small sprites";
    return ECS.getComponent<Default>(e).mName;
}

void GraphicsSystem::endTimedFrame() {
    if (!mTiming) return;
    endTimedPart();
    const std::string line = mTiming->endFrame();
    if (!line.empty()) Logger::getPerformanceLogger()->info("{}", line);
}
