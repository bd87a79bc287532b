#pragma once

#include "core/api/export.h"

// The engine's debug console: a log with commands (HELP, HISTORY, CLEAR),
// history and Tab completion, drawn with Dear ImGui.
namespace ConsoleSys {
// Appends one line formatted with the printf rules (cut to 1023 characters).
OMBRELUNE_API void AddLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Draws the console window; call inside an ImGui frame (see IGSys). A non-null
// `open` is set to false by the title bar's "Close Console" item.
OMBRELUNE_API void Draw(const char* title, bool* open);
}  // namespace ConsoleSys
