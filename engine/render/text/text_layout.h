#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The arithmetic of text placement, kept apart from FreeType and OpenGL so it
// can be checked on its own: word wrap, alignment, the step between lines and
// the typewriter's reveal count.
namespace TextLayout {

// Width in pixels of a piece of text, as the current font measures it.
using MeasureFn = std::function<float(const std::string&)>;

// Alignment values of a draw; every other value aligns left.
constexpr unsigned int kAlignRight = 2;
constexpr unsigned int kAlignCentre = 3;

// Gap in pixels added below the tallest character of a line.
constexpr int kLineGap = 10;

// Breaks text into lines no wider than wrapWidth. Words are separated by any
// white space, which is not kept: words on a line are joined by one blank, and
// a line break in the text does not start a new line by itself. A word wider
// than wrapWidth stands alone on its line. An empty text gives no lines.
std::vector<std::string> splitLines(const std::string& text, float wrapWidth, const MeasureFn& measure);

// Start x of a line of the given width: it ends at x (right), has its middle
// at x (centre) or starts at x (any other alignment).
int alignedStartX(int x, float lineWidth, unsigned int alignment);

// y of the next line below a line at y whose tallest character is
// lineHeight pixels high.
int nextLineY(int y, float lineHeight);

// Number of bytes of a text of the given length that the typewriter shows
// after `seconds` at `speed` characters a second: the whole part of
// seconds x speed, never below 0 nor above the length.
std::size_t typewriterCount(float seconds, float speed, std::size_t length);

// True once the whole part of seconds x speed reaches the length.
bool typewriterDone(float seconds, float speed, std::size_t length);

}  // namespace TextLayout
