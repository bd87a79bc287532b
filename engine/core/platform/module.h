#pragma once

#include <string>

#include "core/api/export.h"

// Loading of plug-in modules (shared objects) at run time.
namespace Platform {

// An open module, or nullptr for none.
using ModuleHandle = void*;

// Opens the module at `path` with every symbol bound now and none shared
// with later modules. A path without '/' names a file in the working
// directory (not a library search). nullptr when it cannot be opened; the
// reason is then in lastModuleError().
OMBRELUNE_API ModuleHandle loadModule(const std::string& path);

// The address of the exported symbol, or nullptr when the module has none or
// the handle is nullptr.
OMBRELUNE_API void* findSymbol(ModuleHandle module, const char* name);

// Drops one reference to the module; the module is unmapped when none is
// left. Returns false for a nullptr handle or when the system refuses.
OMBRELUNE_API bool freeModule(ModuleHandle module);

// Why the last loadModule, findSymbol or freeModule of this thread failed
// (empty when the system gave no reason).
OMBRELUNE_API std::string lastModuleError();

// A wide path in UTF-8, the encoding file names use here. Characters that
// are not valid code points become U+FFFD.
OMBRELUNE_API std::string wideToUtf8(const std::wstring& text);

}  // namespace Platform
