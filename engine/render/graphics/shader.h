#pragma once

#include <string>
#include <unordered_map>

#include <glm/mat3x3.hpp>

#include "core/api/export.h"

// One GL program built from a vertex and a fragment source file. Compile and
// link failures are written to the standard error stream; the program name is
// kept whatever failed (drawing with a program that did not link shows
// nothing). The GL program is not deleted with the object: the engine keeps
// its programs until the context goes away with the process.
class OMBRELUNE_API Shader {
public:
    Shader(const std::string& vertexPath, const std::string& fragmentPath);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    unsigned GetProgram() const { return mProgram; }
    void Use() const;

    // The location of a uniform, looked up once per name and remembered.
    int Location(const std::string& name);

    void SetInt(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    void SetVec2(const std::string& name, float x, float y);
    void SetVec3(const std::string& name, float x, float y, float z);
    // Nine floats in column-major order, GL's transpose flag false.
    void SetMat3(const std::string& name, const glm::mat3& value);

private:
    unsigned mProgram = 0;
    std::unordered_map<std::string, int> mLocations;
};
