/*
 * Does the arithmetic of text without FreeType or OpenGL. Text is split into words on ASCII white
 * space, and the words are packed greedily into lines using a measure function supplied by the
 * caller. Separate helpers shift a line's start for alignment and step y down to the next line.
 * Elapsed time is turned into the number of bytes a typewriter shows.
 */
#include "render/text/text_layout.h"

#include <cmath>

namespace TextLayout {

namespace {

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Skips a run of separators and then takes a run of non-separators, so leading, trailing or
// repeated white space never produces an empty word.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> result;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSeparator(text[i])) {
            ++i;
        }
        std::size_t start = i;
        while (i < text.size() && !isSeparator(text[i])) {
            ++i;
        }
        if (i > start) {
            result.push_back(text.substr(start, i - start));
        }
    }
    return result;
}

// The whole part of seconds x speed, 0 when it is negative or not a number.
double revealed(float seconds, float speed) {
    // The product is taken in double, and trunc rounds toward zero. A NaN fails the >= test and,
    // like any negative value, becomes 0.
    double count = std::trunc(static_cast<double>(seconds) * static_cast<double>(speed));
    return count >= 0.0 ? count : 0.0;
}

}  // namespace

std::vector<std::string> splitLines(const std::string& text, float wrapWidth, const MeasureFn& measure) {
    std::vector<std::string> lines;
    std::string line;
    float lineWidth = 0.0f;
    for (const std::string& word : words(text)) {
        float wordWidth = measure(word);
        // The joining blank is measured on its own, and only when the word would follow another
        // word.
        float blankWidth = line.empty() ? 0.0f : measure(" ");
        if (!line.empty() && wordWidth + lineWidth + blankWidth > wrapWidth) {
            lines.push_back(line);
            line = word;
            lineWidth = wordWidth;
            continue;
        }
        if (!line.empty()) {
            line += ' ';
        }
        line += word;
        lineWidth += blankWidth + wordWidth;
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

int alignedStartX(int x, float lineWidth, unsigned int alignment) {
    int whole = static_cast<int>(lineWidth);
    if (alignment == kAlignRight) {
        return x - whole;
    }
    if (alignment == kAlignCentre) {
        return x - whole / 2;
    }
    return x;
}

int nextLineY(int y, float lineHeight) { return y + static_cast<int>(lineHeight + static_cast<float>(kLineGap)); }

std::size_t typewriterCount(float seconds, float speed, std::size_t length) {
    double count = revealed(seconds, speed);
    // Clamped to the length: 2.5 seconds at speed 4 reveals 10, which gives 7 for a text of length
    // 7.
    return count >= static_cast<double>(length) ? length : static_cast<std::size_t>(count);
}

bool typewriterDone(float seconds, float speed, std::size_t length) {
    return revealed(seconds, speed) >= static_cast<double>(length);
}

}  // namespace TextLayout
