#pragma once

#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "core/api/export.h"

// The lines waiting to be drawn in one instanced call: two points a line
// (the unit segment) and one column-major model matrix a line.
class OMBRELUNE_API LineBatch {
public:
    static constexpr int kCapacity = 200;

    // Adds one line. True when the batch has just become full and must be
    // drawn and cleared before the next line is added.
    bool add(const glm::mat3& model);
    void clear();

    int count() const { return mCount; }
    const std::vector<glm::vec2>& vertices() const { return mVertices; }
    const std::vector<glm::mat3>& models() const { return mModels; }

private:
    std::vector<glm::vec2> mVertices;
    std::vector<glm::mat3> mModels;
    int mCount = 0;
};
