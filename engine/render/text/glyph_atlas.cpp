/*
 * Turns a FreeType face into one single-channel glyph atlas, then turns strings into textured
 * quads over it. rasteriseCharacterSet copies each rendered character out of the face's glyph slot
 * into a GlyphBitmap. packGlyphs places those bitmaps glyphsPerRow to a row in one pixel array and
 * stores each glyph's scaled placement and corner texture coordinates. layoutLine looks glyphs up
 * through find and emits six vertices per character. The maxRows and minDrop that packing records
 * fix the vertical origin of every line.
 */
#include "render/text/glyph_atlas.h"

#include <algorithm>
#include <iostream>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

// Copies a rendered FreeType bitmap into a tightly packed coverage array,
// expanding one-bit bitmaps to full coverage.
std::vector<unsigned char> coverageOf(const FT_Bitmap& bitmap) {
    // Source rows are pitch bytes apart, which can include padding or be bit-packed, so each row
    // is copied into an output row exactly width bytes long.
    std::vector<unsigned char> out(static_cast<std::size_t>(bitmap.width) * bitmap.rows, 0);
    for (unsigned int row = 0; row < bitmap.rows; ++row) {
        const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        unsigned char* dst = out.data() + static_cast<std::size_t>(row) * bitmap.width;
        for (unsigned int col = 0; col < bitmap.width; ++col) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                // Mono bitmaps hold eight pixels per byte, most significant bit first: column 10
                // reads byte 1 with mask 0x80 >> 2 = 0x20, and a set bit becomes full coverage
                // 255.
                dst[col] = (src[col / 8] & (0x80 >> (col % 8))) ? 255 : 0;
            } else {
                dst[col] = src[col];
            }
        }
    }
    return out;
}

}  // namespace

// Linear scan in character-set order, so a character listed twice always resolves to its first
// packed glyph.
const GlyphInfo* GlyphAtlas::find(char character) const {
    for (const GlyphInfo& glyph : glyphs) {
        if (glyph.character == character) {
            return &glyph;
        }
    }
    return nullptr;
}

std::vector<GlyphBitmap> rasteriseCharacterSet(FT_Face face, const std::string& characterSet) {
    std::vector<GlyphBitmap> glyphs;
    if (!face) {
        return glyphs;
    }
    glyphs.reserve(characterSet.size());
    for (char c : characterSet) {
        // Going through unsigned char keeps bytes above 127 as codes 128 to 255 instead of
        // sign-extending them into huge character codes.
        FT_Error error = FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_RENDER);
        if (error) {
            std::cerr << "Failed to load character " << c << " with error code: " << error << std::endl;
            continue;
        }
        // The slot is overwritten by the next FT_Load_Char, so everything needed, coverage
        // included, is copied out before the loop moves on.
        const FT_GlyphSlot slot = face->glyph;
        GlyphBitmap glyph;
        glyph.character = c;
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = slot->bitmap.width;
        glyph.rows = slot->bitmap.rows;
        glyph.advance = slot->advance.x;
        glyph.coverage = coverageOf(slot->bitmap);
        glyphs.push_back(std::move(glyph));
    }
    return glyphs;
}

GlyphAtlas packGlyphs(const std::vector<GlyphBitmap>& glyphs, unsigned int glyphsPerRow, unsigned int margin,
                      float scaleX, float scaleY, unsigned int maxSide) {
    GlyphAtlas atlas;
    if (glyphs.empty() || glyphsPerRow == 0) {
        return atlas;
    }
    // Kept in 64 bits so that the sums below cannot wrap before they are compared with maxSide.
    const unsigned long long m2 = 2ull * margin;

    // Size: rows of glyphsPerRow cells, each row as high as the tallest glyph.
    unsigned long long maxRows = 0;
    unsigned long long rowWidth = 0;
    unsigned long long widest = 0;
    unsigned long long closedRows = 0;
    // Sizing pass, stepping exactly as the placing pass does. With margin 1, 3 per row and widths
    // 5, 6, 7, 4, row 0 is 7 + 8 + 9 = 24 wide, then the row closes and the fourth glyph starts
    // again at 6, so widest is 24 and closedRows is 1.
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        maxRows = std::max<unsigned long long>(maxRows, glyphs[i].rows);
        rowWidth += glyphs[i].width + m2;
        widest = std::max(widest, rowWidth);
        if ((i + 1) % glyphsPerRow == 0) {
            rowWidth = 0;
            ++closedRows;
        }
    }
    const unsigned long long rowHeight = maxRows + m2;
    // One row height for each closed row, plus one for the row in progress.
    const unsigned long long height = rowHeight * (1 + closedRows);
    // A width of 0 or a side above maxSide leaves width and height at 0, so the caller sees
    // empty().
    if (widest == 0 || widest > maxSide || height > maxSide) {
        return atlas;
    }
    atlas.width = static_cast<unsigned int>(widest);
    atlas.height = static_cast<unsigned int>(height);
    atlas.maxRows = static_cast<int>(maxRows);
    // Starts at maxRows because the min over (maxRows - top) below compares against it.
    atlas.minDrop = atlas.maxRows;
    atlas.pixels.assign(static_cast<std::size_t>(atlas.width) * atlas.height, 0);
    atlas.glyphs.reserve(glyphs.size());

    const float w = static_cast<float>(atlas.width);
    const float h = static_cast<float>(atlas.height);
    unsigned long long penX = margin;
    unsigned long long penY = margin;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphBitmap& g = glyphs[i];
        for (unsigned int row = 0; row < g.rows; ++row) {
            // Each bitmap row is written at atlas row penY + row, starting at column penX. The
            // margin pixels around it keep the zeros from assign.
            std::copy_n(g.coverage.begin() + static_cast<std::ptrdiff_t>(row) * g.width, g.width,
                        atlas.pixels.begin() + static_cast<std::ptrdiff_t>((penY + row) * atlas.width + penX));
        }
        // The texture rectangle spans the whole cell, margins included, which is why cellWidth and
        // cellHeight add the margin too.
        const float left = static_cast<float>(penX - margin);
        const float right = static_cast<float>(penX + g.width + margin);
        const float top = static_cast<float>(penY - margin);
        const float bottom = static_cast<float>(penY + g.rows + margin);

        GlyphInfo info;
        info.bearingX = static_cast<float>(g.left) * scaleX;
        // Rows minus top is the part below the baseline: a 12-row bitmap whose top is 8 above the
        // baseline reaches 4 pixels below it.
        info.descent = (static_cast<float>(g.rows) - static_cast<float>(g.top)) * scaleY;
        info.cellHeight = static_cast<float>(g.rows + m2) * scaleY;
        info.cellWidth = static_cast<float>(g.width + m2) * scaleX;
        // FreeType advances are 26.6 fixed point, so dividing by 64 gives pixels: 640 becomes 10.
        info.advance = static_cast<float>(g.advance) / 64.0f * scaleX;
        info.character = g.character;
        // v counts from atlas row 0, so the cell's bottom edge has the larger v.
        const float uv[8] = {left / w, bottom / h, right / w, bottom / h, left / w, top / h, right / w, top / h};
        std::copy(std::begin(uv), std::end(uv), info.uv);
        atlas.glyphs.push_back(info);
        // The smallest (maxRows - top) belongs to the glyph that reaches highest above the
        // baseline.
        atlas.minDrop = std::min(atlas.minDrop, atlas.maxRows - g.top);

        penX += g.width + m2;
        if ((i + 1) % glyphsPerRow == 0) {
            penX = margin;
            penY += rowHeight;
        }
    }
    return atlas;
}

std::vector<float> layoutLine(const GlyphAtlas& atlas, const std::string& line, int startX, int y,
                              unsigned int margin, float scaleX, float scaleY) {
    std::vector<float> vertices;
    // Each placed character adds six vertices of four floats, which is 24 floats.
    vertices.reserve(line.size() * 24);
    const float m = static_cast<float>(margin);
    const float rows = static_cast<float>(atlas.maxRows);
    const float drop = static_cast<float>(atlas.minDrop);
    float pen = 0.0f;
    float originX = 0.0f;
    float originY = 0.0f;
    for (char c : line) {
        const GlyphInfo* g = atlas.find(c);
        if (!g) {
            continue;
        }
        // pen is still 0 only before any advance, so the line's origin is fixed from the first
        // glyph the atlas has.
        if (pen == 0.0f) {
            // The cell's left edge is a margin left of startX, so the bitmap
            // itself starts at startX whatever the glyph's bearing.
            originX = (static_cast<float>(startX) - m) * scaleX - 1.0f - g->bearingX;
            // Device y grows upward. Pixel y plus the margin is scaled and taken from 1, then
            // lowered by (rows - drop). The highest-reaching glyph's bitmap top then works out to
            // exactly pixel y.
            originY = drop * scaleY + 1.0f - rows * scaleY - (static_cast<float>(y) + m) * scaleY;
        }
        // x0 is the cell's left edge. The bearing added here cancels the first glyph's bearing
        // that was subtracted from the origin.
        const float x0 = originX + pen + g->bearingX;
        const float x1 = x0 + g->cellWidth;
        const float y0 = originY - g->descent;
        const float y1 = y0 + g->cellHeight;
        // Two triangles share the cell's left-top and right-bottom corners, and each corner
        // carries its matching uv pair.
        const float quad[24] = {
            x0, y0, g->uv[0], g->uv[1], x1, y0, g->uv[2], g->uv[3], x0, y1, g->uv[4], g->uv[5],
            x0, y1, g->uv[4], g->uv[5], x1, y1, g->uv[6], g->uv[7], x1, y0, g->uv[2], g->uv[3],
        };
        vertices.insert(vertices.end(), std::begin(quad), std::end(quad));
        pen += g->advance;
    }
    return vertices;
}
