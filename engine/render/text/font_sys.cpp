/*
 * Defines the typewriter state and the FontSys functions, each of which forwards to the single
 * FontSystem instance created on the first call. Callers never hold the class itself. AddToQueue
 * builds a FontQueueEntry from its arguments, splitting the colour into r, g and b, and hands it
 * over. Nothing queued is drawn until DrawFromQueue runs.
 */
#include "render/text/font_sys.h"

#include <utility>

#include "render/text/font_system.h"

// FontSystem::revealTypewriter reads this to detect a new text, restarting g_typewriterTime at 0
// when the text differs, and then stores the current text here.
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

// The strings are moved into the entry, so the queue owns its own copies of the text and the font
// path.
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

void DrawFromQueue() { FontSystem::getInstance().drawFromQueue(); }

}  // namespace FontSys
