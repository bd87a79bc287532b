// The benchmark breakdown of the frame's picture (OMBRELUNE_PASS_TIMES).
#include <GL/glew.h>

#include "core/ecs/coordinator.h"
#include "core/log/logger.h"
#include "render/graphics/graphics_system.h"

namespace {

// A sprite touching at least this share of the viewport is timed under its
// own name (the level's surround and floor, full-screen panels).
constexpr long long kLargeShare = 8;

}  // namespace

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

std::string GraphicsSystem::timedPartOf(std::size_t item) const {
    const PixelCover::Box viewport{mPassViewport[0], mPassViewport[1], mPassViewport[0] + mPassViewport[2],
                                   mPassViewport[1] + mPassViewport[3]};
    const long long area = PixelCover::intersect(mPlanItems[item].cover.touched, viewport).area();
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
