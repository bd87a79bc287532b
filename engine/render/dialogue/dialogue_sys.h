#pragma once

#include <string>

#include "core/api/export.h"

// The engine's one dialogue and its current line. A dialogue file is an
// object whose array "dialogueList" holds the lines in order.
namespace DialogueSys {
// Loads the dialogue file in place of the previous dialogue and makes its
// first line current. A file that cannot be read leaves no dialogue; a
// malformed line ends the dialogue before it. Every failure writes a line
// naming the file on the standard error stream.
OMBRELUNE_API void Init(std::string path);
// The same as Init.
OMBRELUNE_API void LoadNewDialogue(std::string path);
// Makes the next line current; after the last line none is.
OMBRELUNE_API void nextLine();
// The current line's values; empty (and false) when no line is current.
OMBRELUNE_API std::string getName();
OMBRELUNE_API std::string getLine();
OMBRELUNE_API std::string getLeftChar();
OMBRELUNE_API std::string getRightChar();
OMBRELUNE_API std::string getBgName();
OMBRELUNE_API bool getSpeaking();
// True when no line is current.
OMBRELUNE_API bool isEnd();
}  // namespace DialogueSys
