#pragma once

#include <string>

#include "core/api/export.h"
#include "core/math/vec3.h"

// The typewriter's state: the text it last drew and how long that text has
// been typing, in seconds.
extern OMBRELUNE_API std::string g_typewriterText;
extern OMBRELUNE_API float g_typewriterTime;

// Text drawing with FreeType fonts. Coordinates are window pixels with the
// origin at the top-left corner. Draw and DrawTypeWriter use the shader
// program that is current; SetColor makes the text program current, so set
// the colour after other drawing and before the text.
namespace FontSys {
// Creates the text system if needed and turns on blending for text.
OMBRELUNE_API void Init();
// Opens the font file; a path already loaded is not opened again.
OMBRELUNE_API void Load(std::string path);
// Closes every font.
OMBRELUNE_API void Free();
// Selects the loaded font used for drawing and measuring.
OMBRELUNE_API void SetType(std::string path);
// Text size: the pixel height of the font.
OMBRELUNE_API void SetSize(int size);
OMBRELUNE_API void SetColor(float r, float g, float b);
OMBRELUNE_API void SetColor(Vec3 colour);
// Wrap width in pixels.
OMBRELUNE_API void SetWidth(unsigned long long width);
OMBRELUNE_API void SetHeight(unsigned long long height);
OMBRELUNE_API void setAlignment(unsigned int alignment);
// Alignment 2 ends each line at x, 3 centres it on x, anything else starts it
// at x. y is the top of the first line's tallest character.
OMBRELUNE_API void Draw(std::string text, int x, int y, unsigned int alignment);
// Draws the part of the text typed so far at `speed` characters a second;
// a text other than the last one starts typing from nothing.
OMBRELUNE_API void DrawTypeWriter(std::string text, int x, int y, float speed);
// True once the typewriter has typed the whole text at this speed.
OMBRELUNE_API bool TypewriterChecker(std::string text, float speed);
// Queues a text for DrawFromQueue; an empty font path keeps the font selected.
OMBRELUNE_API void AddToQueue(std::string text, int x, int y, Vec3 colour, int size, std::string fontPath,
                              unsigned int alignment);
// Draws and removes every queued text, oldest first, each with its colour,
// size, font and alignment (which stay selected afterwards).
OMBRELUNE_API void DrawFromQueue();
}  // namespace FontSys
