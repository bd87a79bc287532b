#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include <rapidjson/document.h>

// Mesh files: a triangle list as JSON.
//
//   { "triNum": [ [x0, y0, u0, v0, x1, y1, u1, v1, x2, y2, u2, v2], ... ] }
//
// Each triangle is three corners of position and texture coordinate.
namespace MeshFile {

struct Triangle {
    std::array<float, 12> values{};
};

// The triangles of a parsed mesh file, one per element of "triNum". An
// element that is not an array starting with twelve numbers stays a triangle
// of zeros (drawing nothing) and is reported once per file. A root without a
// "triNum" array is reported and gives no triangles. `name` names the file in
// the reports.
std::vector<Triangle> readTriangles(const rapidjson::Value& root, const std::string& name);

}  // namespace MeshFile
