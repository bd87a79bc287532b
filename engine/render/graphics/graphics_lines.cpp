// The instanced line batch of the GraphicsSystem.
#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>

#include "core/config/configuration_file.h"
#include "core/debug/debug_performance.h"
#include "render/camera/camera_system.h"
#include "render/graphics/graphics_system.h"

// Replaces the whole store of mLineBuffer with the batch's points on each call, then unbinds it so
// later buffer calls can't write into it.
void GraphicsSystem::SetupLineVertexArray(std::vector<glm::vec2> points) {
    glBindBuffer(GL_ARRAY_BUFFER, mLineBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(glm::vec2)), points.data(),
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GraphicsSystem::DrawLine(const GraphicsLineSegment& segment) {
    PerformanceScope timing(PERF_GRAPHICS);
    const configurationFile& cfg = configurationFile::getInstance();
    // A 100-pixel segment on a 1000-pixel-high window with cellHeight 10 becomes a model of scale
    // 1 cell about its midpoint.
    Matrix3x3 model =
        GraphicsMath::lineModel(GraphicsMath::lineShape(segment, static_cast<float>(cfg.height), cfg.cellHeight));
    if (mCameraMode) {
        const Camera& camera = Camera::getInstance();
        // In camera mode the camera's projection and view are folded into each line's model before
        // it is queued.
        model = camera.Projection() * camera.View() * model;
    }
    // A true return from add draws the queued batch straight away.
    if (mLines.add(ToDrawMatrix(model))) DrawInstancedBox();
}

void GraphicsSystem::DrawInstancedBox() {
    PerformanceScope timing(PERF_GRAPHICS);
    const int count = mLines.count();
    // With no grid program or nothing queued, the lines are dropped, so none carry over into a
    // later batch.
    if (!mGrid || count == 0) {
        mLines.clear();
        return;
    }
    PrepareDraw();
    SetupLineVertexArray(mLines.vertices());
    mGrid->Use();
    // The grid program shares the main fragment source: draw in plain colour.
    mGrid->SetInt("useTexture", 0);
    // "uModel[0]" onwards: one matrix an instance.
    glUniformMatrix3fv(mGrid->Location("uModel[0]"), count, GL_FALSE, glm::value_ptr(mLines.models().front()));
    mGrid->SetMat3("uProjection", mProjection);
    mGrid->SetVec3("uColor", 1.0f, 0.0f, 0.0f);
    mGrid->SetFloat("alpha", 1.0f);
    glBindVertexArray(mLineArray);
    // Two vertices per instance, each placed by its own uModel entry.
    glDrawArraysInstanced(GL_LINES, 0, 2, count);
    glBindVertexArray(0);
    mLines.clear();
}
