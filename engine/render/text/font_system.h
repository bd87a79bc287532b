#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/math/vec3.h"
#include "render/text/glyph_atlas.h"
#include "render/text/text_objects.h"

// FreeType's library handle, declared here so this header needs no FreeType.
typedef struct FT_LibraryRec_* FT_Library;

// One text waiting in the frame's draw queue.
struct FontQueueEntry {
    std::string text;
    int x = 0;
    int y = 0;
    int size = 0;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    std::string fontPath;  // empty: keep the font already selected
    unsigned int alignment = 0;
};

// Draws strings with FreeType faces: keeps the loaded faces by path, wraps
// and aligns lines, rasterises the character set into an atlas once per face
// and size and draws one quad per character with the text program. The
// program and the atlases are made once per GL context and kept until Free
// (or until their context goes away). The one instance lives from its first
// use to the end of the process.
class FontSystem {
public:
    static FontSystem& getInstance();

    FontSystem(const FontSystem&) = delete;
    FontSystem& operator=(const FontSystem&) = delete;
    ~FontSystem();

    // Text rendering state: multisampling and ordinary alpha blending.
    void init();

    // Opens face 0 of the font file; a path already loaded is kept as it is.
    // False (with one line on the standard error stream) when it fails.
    bool load(const std::string& path);
    // Closes every face and the FreeType library, and deletes the text
    // program and the atlases.
    void free();

    void setType(const std::string& path);
    void setSize(int size) { mTextSize = size; }
    // Makes the text program current (building it on first use in this
    // context) and sets its colour.
    void setColor(Vec3 colour);
    void setWidth(unsigned long long width) { mWidth = width; }
    void setHeight(unsigned long long height) { mHeight = height; }
    void setAlignment(unsigned int alignment) { mAlignment = alignment; }

    // Draws the text wrapped to the wrap width, its first line's tallest
    // character topping out at window pixel y (origin top-left).
    void draw(const std::string& text, int x, int y, unsigned int alignment);
    void drawTypeWriter(const std::string& text, int x, int y, float speed);
    bool typewriterChecker(const std::string& text, float speed) const;
    void addToQueue(FontQueueEntry entry);
    void drawFromQueue();

    // Advances the typewriter clock for this text (restarting it for a new
    // text) and returns the part of the text revealed so far.
    std::string revealTypewriter(const std::string& text, float speed);

    // Measuring with the current font at the current text size; these need
    // FreeType only, no OpenGL context. 0 without a loaded current font.
    float measureWidth(const std::string& text);
    float measureHeight(const std::string& text);
    // The lines the text is drawn as, measured at the current text size.
    std::vector<std::string> wrapLines(const std::string& text);
    // The atlas of the character set in the current font and size; empty
    // without a font.
    GlyphAtlas buildAtlas(unsigned int maxSide);

    // Pixels to normalised device units; taken from the window size when the
    // system is created.
    void setScale(float scaleX, float scaleY);
    float scaleX() const { return mScaleX; }
    float scaleY() const { return mScaleY; }

    const std::string& currentFont() const { return mCurrentFont; }
    const std::string& characterSet() const { return mCharacterSet; }
    int textSize() const { return mTextSize; }
    unsigned int alignment() const { return mAlignment; }
    unsigned long long width() const { return mWidth; }
    unsigned long long height() const { return mHeight; }
    Vec3 textColour() const { return mTextColour; }
    unsigned int margin() const { return mMargin; }
    std::size_t faceCount() const { return mFaces.size(); }
    bool hasFace(const std::string& path) const;
    FT_Library library() const { return mLibrary; }
    std::size_t queueSize() const { return mQueue.size(); }
    // The GL objects kept for drawing (to see what is reused).
    const TextObjects& glObjects() const { return mObjects; }
    // How many characters were loaded through FreeType to be measured (a
    // character is measured once per face and size, then its metrics are
    // kept).
    std::size_t measureLoads() const { return mMeasureLoads; }

private:
    FontSystem();

    // What measuring reads of one character at one size: its advance in
    // whole pixels and its rendered bitmap's width and rows.
    struct GlyphMetrics {
        long advance = 0;
        unsigned int width = 0;
        unsigned int rows = 0;
        bool known = false;   // loaded once already
        bool failed = false;  // FreeType could not load it
    };
    using MetricsTable = std::array<GlyphMetrics, 256>;

    // The face of the current font at the current text size, or null (with
    // its error line) when there is none or the size cannot be set.
    FT_Face sizedFace();
    FT_Face currentFace() const;
    float measure(const std::string& text, bool height);
    void takeWindowScale();
    void drawLines(const std::vector<std::string>& lines, int x, int y);
    // The atlas of the current face at the current size, made and uploaded
    // on first use; null (with its error line) when it cannot be made.
    const TextAtlas* currentAtlas();
    void closeFaces();
    // Writes a line about a font once: text is drawn every frame, and a
    // missing font would otherwise flood the log.
    void sayOnce(const std::string& line);

    std::map<std::string, FT_Face> mFaces;
    std::set<std::string> mSaid;
    std::string mCurrentFont;
    FT_Library mLibrary = nullptr;
    std::string mCharacterSet;
    unsigned int mAlignment = 1;
    int mTextSize = 10;
    unsigned long long mWidth = 2300;
    unsigned long long mHeight = ~0ull;
    Vec3 mTextColour;
    unsigned int mGlyphsPerRow = 60;
    unsigned int mMargin = 7;
    float mScaleX = 0.0f;
    float mScaleY = 0.0f;
    std::deque<FontQueueEntry> mQueue;
    TextObjects mObjects;
    // Glyph metrics by face path and pixel size, filled as characters are
    // first measured; dropped with the faces.
    std::map<std::pair<std::string, int>, MetricsTable> mMetrics;
    // The pixel size last set on each face, so it is not set again.
    std::map<FT_Face, int> mFaceSizes;
    std::size_t mMeasureLoads = 0;
};
