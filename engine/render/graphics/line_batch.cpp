/*
 * Gathers unit-segment points and model matrices, one pair each line, until add reports kCapacity
 * reached.
 */
#include "render/graphics/line_batch.h"

bool LineBatch::add(const glm::mat3& model) {
    mVertices.emplace_back(-0.5f, 0.0f);
    mVertices.emplace_back(0.5f, 0.0f);
    mModels.push_back(model);
    ++mCount;
    return mCount >= kCapacity;
}

void LineBatch::clear() {
    mVertices.clear();
    mModels.clear();
    mCount = 0;
}
