/*
 * Implements FontSystem. Faces opened with FreeType are kept under their native path, all of them
 * share one FreeType library, and glyph metrics are cached per path and pixel size so that
 * measuring loads each character only once. draw wraps the text with wrapLines and fills in the
 * window scale if it is still unset; drawLines then fetches or builds the atlas for the font, size
 * and scale, lays out the vertices of every line, bounds them and passes each line to mObjects.
 * setColor and drawLines both return early unless mObjects follows the current GL context. The
 * typewriter advances g_typewriterTime by g_dt on each reveal and shows a prefix of the text.
 */
#include "render/text/font_system.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

#include <GL/glew.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "core/globals/globals.h"
#include "core/platform/path.h"
#include "core/startup/engine_state.h"
#include "render/graphics/graphics_system.h"
#include "render/text/font_sys.h"
#include "render/text/text_gl.h"
#include "render/text/text_layout.h"

namespace {

// These are the paths passed to mObjects.program; if that yields a zero program, setColor skips
// the colour uniform.
const char* const kVertexShader = "resources/shaders/font_shader.vert";
const char* const kFragmentShader = "resources/shaders/font_shader.frag";

// The characters rasterised into the atlas, in atlas order; the last is a blank.
const char* const kCharacterSet =
    "1234567890-=!@#$%^&*()_+qwertyuiop[]QWERTYUIOP{}asdfghjkl;'ASDFGHJKL:zxcvbnm,./ZXCVBNM<>? ";

}  // namespace

// Constructed on the first call. The destructor below runs at process exit.
FontSystem& FontSystem::getInstance() {
    static FontSystem instance;
    return instance;
}

// If the window size is not yet known, the scale stays 0 here and draw retries it.
FontSystem::FontSystem() : mCharacterSet(kCharacterSet) { takeWindowScale(); }

// At process exit the context is gone already: only the faces are closed.
FontSystem::~FontSystem() {
    mObjects.forget();
    closeFaces();
}

// Sets GL state on whatever context is current and touches no font, so it can run before any load.
void FontSystem::init() {
    glEnable(GL_MULTISAMPLE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

bool FontSystem::load(const std::string& path) {
    // Faces are keyed by the native form of the path; setType and hasFace use the same conversion,
    // so every spelling that maps to one string shares one face.
    const std::string key = Platform::nativePath(path);
    if (mFaces.count(key)) {
        return true;
    }
    // One library serves every face; it is started by the first load and
    // ended by free().
    if (!mLibrary && FT_Init_FreeType(&mLibrary)) {
        // The handle is cleared so that the next load tries to start the library again.
        mLibrary = nullptr;
        std::cerr << "Error: Could not initialize FreeType library." << std::endl;
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(mLibrary, key.c_str(), 0, &face)) {
        // A path that keeps failing, for example one loaded every frame, is logged once until free
        // clears mSaid.
        sayOnce("Error: Could not open font file " + key);
        // With no face open, the library started for this attempt is ended again, so only open
        // faces keep it alive.
        if (mFaces.empty()) {
            FT_Done_FreeType(mLibrary);
            mLibrary = nullptr;
        }
        return false;
    }
    mFaces.emplace(key, face);
    return true;
}

void FontSystem::sayOnce(const std::string& line) {
    // insert reports whether the line is new, and only a new line is written.
    if (mSaid.insert(line).second) std::cerr << line << std::endl;
}

void FontSystem::free() {
    // Here the program and atlases are released through mObjects, whereas the destructor only
    // calls forget.
    mObjects.release();
    closeFaces();
    mSaid.clear();  // the next state's fonts are loaded afresh
}

void FontSystem::closeFaces() {
    // Every face is closed before the library that created them is ended.
    for (auto& [path, face] : mFaces) {
        FT_Done_Face(face);
    }
    mFaces.clear();
    // Cached metrics and set sizes belong to the faces and are dropped with them, so a face
    // pointer reused by a later FT_New_Face finds no stale size in mFaceSizes.
    mMetrics.clear();
    mFaceSizes.clear();
    if (mLibrary) {
        FT_Done_FreeType(mLibrary);
        mLibrary = nullptr;
    }
}

// This only records the path, without checking whether it was loaded; draw reports a missing face
// later.
void FontSystem::setType(const std::string& path) { mCurrentFont = Platform::nativePath(path); }

void FontSystem::setColor(Vec3 colour) {
    // The colour is stored before any GL check, so textColour reports it even when no uniform can
    // be set.
    mTextColour = colour;
    if (!mObjects.followContext()) {
        return;
    }
    GLuint program = mObjects.program(kVertexShader, kFragmentShader);
    if (!program) {
        return;
    }
    glUseProgram(program);
    glUniform3f(mObjects.colourLocation(), colour.r, colour.g, colour.b);
}

bool FontSystem::hasFace(const std::string& path) const { return mFaces.count(Platform::nativePath(path)) != 0; }

// Null when the selected path was never loaded or has since been closed by free.
FT_Face FontSystem::currentFace() const {
    auto it = mFaces.find(mCurrentFont);
    return it == mFaces.end() ? nullptr : it->second;
}

FT_Face FontSystem::sizedFace() {
    FT_Face face = currentFace();
    if (!face) {
        return nullptr;
    }
    // Setting a size runs the font's size program: done only when it changes.
    const auto set = mFaceSizes.find(face);
    // A size below 1 never counts as a hit: for example, a queued entry with size 0 falls through
    // to the error below and draws nothing.
    if (mTextSize >= 1 && set != mFaceSizes.end() && set->second == mTextSize) {
        return face;
    }
    // FreeType reads a width of 0 as equal to the height.
    if (mTextSize < 1 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(mTextSize))) {
        // The entry is dropped so that the next call tries again instead of trusting a size that
        // may not be in effect.
        mFaceSizes.erase(face);
        sayOnce("Error: Could not set the text size " + std::to_string(mTextSize) + " on font " + mCurrentFont + ".");
        return nullptr;
    }
    mFaceSizes[face] = mTextSize;
    return face;
}

// The width is the sum of each character's advance plus its bitmap width, and the height is the
// largest bitmap row count. For example, "Hi" with advances 10 and 4 and widths 8 and 3 measures
// 10+8+4+3 = 25.
float FontSystem::measure(const std::string& text, bool height) {
    FT_Face face = currentFace();
    if (!face) {
        sayOnce("Error: Font " + mCurrentFont + " not loaded.");
        return 0.0f;
    }
    // The face is at the current text size here (the callers set it): a
    // character is rendered once per face and size, later measures read
    // what it gave.
    MetricsTable& table = mMetrics[{mCurrentFont, mTextSize}];
    long width = 0;
    unsigned int rows = 0;
    for (char c : text) {
        // Indexing through unsigned char keeps bytes of 128 and above inside 0..255.
        GlyphMetrics& m = table[static_cast<unsigned char>(c)];
        if (!m.known) {
            ++mMeasureLoads;
            m.known = true;
            // FT_LOAD_RENDER produces the bitmap whose size is kept. A failure is cached too, so a
            // bad character is loaded once but reported on every measure.
            m.failed = FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_RENDER) != 0;
            if (!m.failed) {
                // advance.x is in 26.6 fixed point; shifting right by 6 gives whole pixels, so 640
                // becomes 10.
                m.advance = face->glyph->advance.x >> 6;
                m.width = face->glyph->bitmap.width;
                m.rows = face->glyph->bitmap.rows;
            }
        }
        if (m.failed) {
            std::cerr << "Error: Could not load character '" << c << "'." << std::endl;
            continue;
        }
        width += m.advance + static_cast<long>(m.width);
        rows = std::max(rows, m.rows);
    }
    return static_cast<float>(height ? static_cast<long>(rows) : width);
}

float FontSystem::measureWidth(const std::string& text) {
    // With a current face whose size cannot be set, the result is 0. With no current face, measure
    // logs the missing font and also returns 0.
    if (currentFace() && !sizedFace()) {
        return 0.0f;
    }
    return measure(text, false);
}

float FontSystem::measureHeight(const std::string& text) {
    if (currentFace() && !sizedFace()) {
        return 0.0f;
    }
    return measure(text, true);
}

std::vector<std::string> FontSystem::wrapLines(const std::string& text) {
    // An empty result here makes draw return without drawing. TextLayout does the splitting,
    // comparing each piece's measured width against mWidth.
    if (currentFace() && !sizedFace()) {
        return {};
    }
    return TextLayout::splitLines(text, static_cast<float>(mWidth),
                                  [this](const std::string& piece) { return measure(piece, false); });
}

GlyphAtlas FontSystem::buildAtlas(unsigned int maxSide) {
    // The character set is rasterised at the current size and packed with mGlyphsPerRow, mMargin
    // and the scale, all within maxSide.
    FT_Face face = sizedFace();
    if (!face) {
        return {};
    }
    return packGlyphs(rasteriseCharacterSet(face, mCharacterSet), mGlyphsPerRow, mMargin, mScaleX, mScaleY, maxSide);
}

void FontSystem::setScale(float scaleX, float scaleY) {
    mScaleX = scaleX;
    mScaleY = scaleY;
}

void FontSystem::takeWindowScale() {
    // The scale is the window size at creation; a system created before the
    // window takes it at its first draw instead.
    if (std::isfinite(mScaleX) && mScaleX > 0.0f && std::isfinite(mScaleY) && mScaleY > 0.0f) {
        // A positive finite scale, whether set earlier here or through setScale, is never
        // replaced.
        return;
    }
    const EngineState::Values& engine = EngineState::values();
    if (engine.windowWidth > 0 && engine.windowHeight > 0) {
        // Normalised device coordinates span 2, so a window 1280 pixels wide gives 2/1280 =
        // 0.0015625 per pixel.
        setScale(2.0f / static_cast<float>(engine.windowWidth), 2.0f / static_cast<float>(engine.windowHeight));
    }
}

void FontSystem::draw(const std::string& text, int x, int y, unsigned int alignment) {
    // The alignment is stored even when the font is missing, because drawLines reads it from
    // mAlignment.
    mAlignment = alignment;
    if (!currentFace()) {
        sayOnce("Error: Font not loaded for path " + mCurrentFont);
        return;
    }
    // The lines are measured at the size they are drawn at.
    std::vector<std::string> lines = wrapLines(text);
    // The list is empty when the size could not be set, or when splitting produced no line.
    if (lines.empty()) {
        return;
    }
    // This is retried before every draw, because the scale is part of the atlas key.
    takeWindowScale();
    drawLines(lines, x, y);
}

const TextAtlas* FontSystem::currentAtlas() {
    // Since the scale is part of the key, a later setScale causes a new atlas to be built while
    // the old one is kept.
    const TextAtlasKey key{mCurrentFont, mTextSize, mScaleX, mScaleY};
    if (const TextAtlas* kept = mObjects.findAtlas(key)) {
        return kept;
    }
    // The side limit is queried from GL, so this runs only after drawLines has confirmed a
    // followed context.
    GlyphAtlas atlas = buildAtlas(TextGL::maxTextureSize());
    if (atlas.empty()) {
        sayOnce("Error: The characters of font " + mCurrentFont + " at size " + std::to_string(mTextSize) +
                " do not fit in one texture.");
        return nullptr;
    }
    return &mObjects.addAtlas(key, std::move(atlas));
}

void FontSystem::drawLines(const std::vector<std::string>& lines, int x, int y) {
    // Without a followed context nothing is drawn.
    if (!mObjects.followContext()) {
        return;
    }
    const TextAtlas* atlas = currentAtlas();
    if (!atlas) {
        return;
    }
    // Laid out first: the renderer is told where the text lands (x, y,
    // then the atlas coordinates, a vertex).
    std::vector<std::vector<float>> laidOut;
    // The bounds start inverted so the first vertex sets both, and with no vertex at all lo.x
    // stays greater than hi.x.
    glm::vec2 lo(INFINITY, INFINITY);
    glm::vec2 hi(-INFINITY, -INFINITY);
    int lineY = y;
    for (const std::string& line : lines) {
        // Each line is measured for width here and for height below; after the first call both
        // come from the metrics cache.
        int startX = TextLayout::alignedStartX(x, measure(line, false), mAlignment);
        laidOut.push_back(layoutLine(atlas->layout, line, startX, lineY, mMargin, mScaleX, mScaleY));
        const std::vector<float>& v = laidOut.back();
        // Vertices come in groups of four floats, and only the first two, the position, are
        // bounded. The i + 1 test keeps a trailing short group out of range.
        for (std::size_t i = 0; i + 1 < v.size(); i += 4) {
            lo = glm::min(lo, glm::vec2(v[i], v[i + 1]));
            hi = glm::max(hi, glm::vec2(v[i], v[i + 1]));
        }
        // The next line is placed from this line's tallest bitmap rows.
        lineY = TextLayout::nextLineY(lineY, measure(line, true));
    }
    // Lines with no glyph to show draw nothing.
    if (lo.x > hi.x) {
        return;
    }
    // Receives the bounding box of every vertex position across all lines before any line is
    // drawn.
    GraphicsSystem::getInstance().PrepareDrawWithin(lo, hi);
    // Each line is drawn separately, all with the same atlas texture.
    for (const std::vector<float>& vertices : laidOut) mObjects.drawLine(atlas->texture, vertices);
}

std::string FontSystem::revealTypewriter(const std::string& text, float speed) {
    // A new text restarts the clock, while the same text keeps accumulating time.
    if (text != g_typewriterText) {
        g_typewriterTime = 0.0f;
    }
    // The clock advances once per call, so revealing the same text twice in one frame advances it
    // twice.
    g_typewriterTime += static_cast<float>(g_dt);
    std::size_t shown = TextLayout::typewriterCount(g_typewriterTime, speed, text.size());
    g_typewriterText = text;
    return text.substr(0, shown);
}

void FontSystem::drawTypeWriter(const std::string& text, int x, int y, float speed) {
    // Typewriter text is always drawn with alignment 0, so it starts at x.
    draw(revealTypewriter(text, speed), x, y, 0);
}

bool FontSystem::typewriterChecker(const std::string& text, float speed) const {
    // Reads the clock without advancing it, and uses only the length of the given text, not
    // whether it is the text being typed.
    return TextLayout::typewriterDone(g_typewriterTime, speed, text.size());
}

void FontSystem::addToQueue(FontQueueEntry entry) { mQueue.push_back(std::move(entry)); }

void FontSystem::drawFromQueue() {
    while (!mQueue.empty()) {
        // The entry is moved out before it is popped, so drawing never refers into the queue.
        FontQueueEntry entry = std::move(mQueue.front());
        mQueue.pop_front();
        // setColor comes first, which also makes the text program current for draw. The size is
        // written directly, and a size below 1 makes this entry draw nothing.
        setColor(Vec3(entry.r, entry.g, entry.b));
        mTextSize = entry.size;
        // An empty path keeps whichever font the previous entry or setType selected.
        if (!entry.fontPath.empty()) {
            setType(entry.fontPath);
        }
        draw(entry.text, entry.x, entry.y, entry.alignment);
    }
}

// The typewriter text and clock that revealTypewriter reads and writes on every call.
std::string g_typewriterText;
float g_typewriterTime = 0.0f;

namespace FontSys {

void Init() { FontSystem::getInstance().init(); }
void Load(std::string path) { FontSystem::getInstance().load(path); }
void Free() { FontSystem::getInstance().free(); }
void SetType(std::string path) { FontSystem::getInstance().setType(path); }
void SetSize(int size) { FontSystem::getInstance().setSize(size); }
void SetColor(float r, float g, float b) { FontSystem::getInstance().setColor(Vec3(r, g, b)); }
void SetColor(Vec3 colour) { FontSystem::getInstance().setColor(colour); }
void SetWidth(unsigned long long width) { FontSystem::getInstance().setWidth(width); }
void SetHeight(unsigned long long height) { FontSystem::getInstance().setHeight(height); }
void setAlignment(unsigned int alignment) { FontSystem::getInstance().setAlignment(alignment); }

void Draw(std::string text, int x, int y, unsigned int alignment) {
    FontSystem::getInstance().draw(text, x, y, alignment);
}

void DrawTypeWriter(std::string text, int x, int y, float speed) {
    FontSystem::getInstance().drawTypeWriter(text, x, y, speed);
}

bool TypewriterChecker(std::string text, float speed) {
    return FontSystem::getInstance().typewriterChecker(text, speed);
}

// Copies the arguments into an entry and moves it into the queue; nothing is drawn until
// DrawFromQueue.
void AddToQueue(std::string text, int x, int y, Vec3 colour, int size, std::string fontPath, unsigned int alignment) {
    FontQueueEntry entry;
    entry.text = std::move(text);
    entry.x = x;
    entry.y = y;
    entry.size = size;
    entry.r = colour.r;
    entry.g = colour.g;
    entry.b = colour.b;
    entry.fontPath = std::move(fontPath);
    entry.alignment = alignment;
    FontSystem::getInstance().addToQueue(std::move(entry));
}

// Drains the whole queue, so entries added during the loop are drawn in the same call.
void DrawFromQueue() { FontSystem::getInstance().drawFromQueue(); }

}  // namespace FontSys
