#pragma once

#include <string>
#include <unordered_map>

#include <glm/mat3x3.hpp>

// Locations of the uniforms the sprite and quad draws set, looked up once
// when the program is linked so a draw sets them without a name lookup. -1
// for a name the program lacks (GL ignores a set at -1).
struct SpriteUniforms {
    int model = -1;
    int projection = -1;
    int colour = -1;
    int alpha = -1;
    int useTexture = -1;
    int uvX = -1;
    int uvY = -1;
    int framesX = -1;
    int framesY = -1;
    int crop = -1;
    int center = -1;
    int start = -1;
    int radial = -1;
    int outlineScale = -1;
    int glowColour = -1;
    int sampleShift = -1;
};

// One GL program built from a vertex and a fragment source file. Compile and
// link failures are written to the standard error stream; the program name is
// kept whatever failed (drawing with a program that did not link shows
// nothing). The GL program is not deleted with the object: the engine keeps
// its programs until the context goes away with the process.
class Shader {
public:
    // fragmentDefines: lines ("#define NAME 1\n") placed right after the
    // fragment source's #version line, to build a variant of a source.
    Shader(const std::string& vertexPath, const std::string& fragmentPath, const std::string& fragmentDefines = "");
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    unsigned GetProgram() const { return mProgram; }
    void Use() const;

    // The location of a uniform, looked up once per name and remembered.
    int Location(const std::string& name);
    // The sprite uniforms' locations, found when the program was linked.
    const SpriteUniforms& Sprite() const { return mSprite; }

    void SetInt(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    void SetVec2(const std::string& name, float x, float y);
    void SetVec3(const std::string& name, float x, float y, float z);
    // Nine floats in column-major order, GL's transpose flag false.
    void SetMat3(const std::string& name, const glm::mat3& value);

private:
    unsigned mProgram = 0;
    std::unordered_map<std::string, int> mLocations;
    SpriteUniforms mSprite;
};
