#pragma once

#include <string>
#include <vector>

#include "render/text/glyph_atlas.h"

// The OpenGL side of the text system. Every function needs a current context.
namespace TextGL {

// Texture unit the text program samples the atlas from.
constexpr unsigned int kAtlasUnit = 11;

// Compiles and links the text program from its two source files. A missing
// fragment file is reported on the standard output stream, compile and link
// failures on the standard error stream. Returns the program, 0 when it
// could not be linked.
unsigned int buildProgram(const std::string& vertexPath, const std::string& fragmentPath);

// Largest texture side the context accepts.
unsigned int maxTextureSize();

// Uploads the atlas as a one-channel texture on the atlas unit and returns
// its name; unit 0 is active again afterwards.
unsigned int uploadAtlas(const GlyphAtlas& atlas);
void deleteTexture(unsigned int texture);

}  // namespace TextGL
