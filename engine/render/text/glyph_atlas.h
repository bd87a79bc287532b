#pragma once

#include <cstddef>
#include <string>
#include <vector>

// FreeType's face handle, declared here so this header needs no FreeType.
typedef struct FT_FaceRec_* FT_Face;

// One character of the character set as FreeType rendered it, in pixels.
struct GlyphBitmap {
    char character = 0;
    int left = 0;            // bitmap's offset right of the pen
    int top = 0;             // bitmap's top above the baseline
    unsigned int width = 0;  // bitmap columns
    unsigned int rows = 0;   // bitmap rows
    long advance = 0;        // horizontal advance, 26.6 fixed point
    std::vector<unsigned char> coverage;  // width x rows, top row first
};

// Where one character sits in the atlas and how it is placed on screen.
// Lengths are in normalised device units (pixels times the scale).
struct GlyphInfo {
    float bearingX = 0.0f;
    float descent = 0.0f;     // part below the baseline
    float cellHeight = 0.0f;  // bitmap rows plus a margin above and below
    float cellWidth = 0.0f;   // bitmap width plus a margin each side
    float advance = 0.0f;
    char character = 0;
    // Texture coordinates (u, v) of the cell's corners: left-bottom,
    // right-bottom, left-top, right-top.
    float uv[8] = {};
};

// The character set packed into one single-channel texture.
struct GlyphAtlas {
    unsigned int width = 0;
    unsigned int height = 0;
    std::vector<unsigned char> pixels;  // width x height coverage, row 0 at the top
    std::vector<GlyphInfo> glyphs;      // in character-set order
    int maxRows = 0;  // tallest bitmap of the set
    int minDrop = 0;  // smallest of maxRows and every (maxRows - top)

    bool empty() const { return width == 0 || height == 0; }
    // The first glyph of the character, or null when the set lacks it.
    const GlyphInfo* find(char character) const;
};

// Renders every character of the set with the face at its current pixel
// size. A character that fails to load is reported on the standard error
// stream and left out.
std::vector<GlyphBitmap> rasteriseCharacterSet(FT_Face face, const std::string& characterSet);

// Packs the bitmaps into an atlas, glyphsPerRow cells to a row, each bitmap
// with `margin` blank pixels on every side. Returns an empty atlas when
// either side would exceed maxSide pixels.
GlyphAtlas packGlyphs(const std::vector<GlyphBitmap>& glyphs, unsigned int glyphsPerRow, unsigned int margin,
                      float scaleX, float scaleY, unsigned int maxSide);

// The vertices of one line (x, y, u, v per vertex, six per placed character):
// the first character's bitmap starts at pixel startX, and the tallest
// character of the set has its top at pixel y (window pixels, y down).
// Characters the atlas lacks are skipped and do not move the pen.
std::vector<float> layoutLine(const GlyphAtlas& atlas, const std::string& line, int startX, int y,
                              unsigned int margin, float scaleX, float scaleY);
