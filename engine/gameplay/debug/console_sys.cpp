#include "gameplay/debug/console_sys.h"

#include <cstdarg>

#include "gameplay/debug/console.h"

namespace {
// Binding the console here creates it while the engine library loads, so it
// exists before any caller and lives until the process exits. The functions
// below still go through getInstance, which is safe even when called from
// another file's static initialisation before this reference is bound.
[[maybe_unused]] Console& console = Console::getInstance();
}  // namespace

namespace ConsoleSys {

void AddLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Console::getInstance().AddLogV(format, args);
    va_end(args);
}

void Draw(const char* title, bool* open) { Console::getInstance().Draw(title, open); }

}  // namespace ConsoleSys
