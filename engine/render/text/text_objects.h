#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "render/text/glyph_atlas.h"

// Which atlas a line needs: the face, the pixel size and the pixel-to-device
// scale its glyph placements were computed with.
struct TextAtlasKey {
    std::string font;
    int size = 0;
    float scaleX = 0.0f;
    float scaleY = 0.0f;

    bool operator<(const TextAtlasKey& other) const {
        return std::tie(font, size, scaleX, scaleY) < std::tie(other.font, other.size, other.scaleX, other.scaleY);
    }
};

// An atlas uploaded to GL: the glyph placements (the pixels are dropped
// once uploaded) and the texture holding them.
struct TextAtlas {
    GlyphAtlas layout;
    unsigned int texture = 0;
};

// The text system's GL objects in one context: the text program, one atlas
// texture per face, size and scale, and the vertex array and buffer the lines
// are drawn from. Each is made on first use and kept for every later draw.
//
// The objects belong to the context they were made in. The line buffer is
// labelled when it is made, and every use first checks that the current
// context still holds that labelled buffer; when it does not (the context
// was destroyed, perhaps a new one now lives at the same address), the names
// are forgotten, not deleted: the driver freed them with their context.
class TextObjects {
public:
    TextObjects() = default;
    TextObjects(const TextObjects&) = delete;
    TextObjects& operator=(const TextObjects&) = delete;

    // True when a context is current; the cached objects are then usable in
    // it (those of a context that went away are forgotten first).
    bool followContext();

    // The text program, built on first use from the two files; 0 when it
    // does not link (it is tried again next time).
    unsigned int program(const std::string& vertexPath, const std::string& fragmentPath);
    int colourLocation() const { return mColourLocation; }

    // The atlas for the key, or null when none is made yet.
    const TextAtlas* findAtlas(const TextAtlasKey& key) const;
    // Uploads the atlas and keeps it under the key.
    const TextAtlas& addAtlas(const TextAtlasKey& key, GlyphAtlas atlas);

    // Draws the vertices (x, y, u, v each) as triangles with the program that
    // is current, sampling the atlas on the atlas unit.
    void drawLine(unsigned int atlasTexture, const std::vector<float>& vertices);

    // Deletes every object (when their context is current) and forgets them.
    void release();
    // Forgets every object without a GL call (the context is gone).
    void forget();

    unsigned int programName() const { return mProgram; }
    std::size_t atlasCount() const { return mAtlases.size(); }

private:
    bool ownsCurrentContext() const;
    void makeLineArrays();

    const void* mContext = nullptr;
    std::string mTag;
    unsigned int mProgram = 0;
    int mColourLocation = -1;
    unsigned int mLineArray = 0;
    unsigned int mLineBuffer = 0;
    std::map<TextAtlasKey, TextAtlas> mAtlases;
};
