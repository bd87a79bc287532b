/*
 * Thin wrappers over the dynamic loader (dlopen, dlsym, dlclose). Each call reports failure as
 * nullptr or false and keeps the loader's reason in a thread-local string. Each public call clears
 * that string, then clears any pending dlerror before its loader call, so a reason read afterwards
 * belongs to that call alone. wideToUtf8 feeds UTF-16 or UTF-32 wide text, whichever wchar_t
 * holds, through one encoder.
 */
#include "core/platform/module.h"

#include <dlfcn.h>

namespace Platform {

namespace {

thread_local std::string lastError;

void rememberError() {
    // dlerror hands back the pending message, or nullptr when there is none; nullptr leaves the
    // reason empty.
    const char* reason = dlerror();
    lastError = reason ? reason : "";
}

void appendUtf8(std::string& out, char32_t c) {
    // Surrogate halves and values past U+10FFFF cannot be encoded, so they become U+FFFD. Example:
    // U+00E9 takes the two-byte branch and becomes 0xC3 0xA9.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

ModuleHandle loadModule(const std::string& path) {
    lastError.clear();
    if (path.empty()) {
        lastError = "empty module path";
        return nullptr;
    }
    // dlopen searches the library path for a bare file name; a module named
    // by the game is always a file relative to the working directory.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    // Clears a reason left by an earlier loader call, so rememberError reports only this dlopen.
    dlerror();
    ModuleHandle module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) rememberError();
    return module;
}

void* findSymbol(ModuleHandle module, const char* name) {
    lastError.clear();
    if (!module || !name) {
        lastError = "no module";
        return nullptr;
    }
    dlerror();
    void* symbol = dlsym(module, name);
    if (!symbol) rememberError();
    return symbol;
}

bool freeModule(ModuleHandle module) {
    lastError.clear();
    if (!module) {
        lastError = "no module";
        return false;
    }
    dlerror();
    if (dlclose(module) != 0) {
        rememberError();
        return false;
    }
    return true;
}

std::string lastModuleError() {
    return lastError;
}

std::string wideToUtf8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    if constexpr (sizeof(wchar_t) == 2) {
        // UTF-16: join surrogate pairs.
        for (std::size_t i = 0; i < text.size(); ++i) {
            char32_t c = static_cast<char16_t>(text[i]);
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
                const char32_t low = static_cast<char16_t>(text[i + 1]);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // Example: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A
                    // high half with no low half after it stays alone, and appendUtf8 turns it
                    // into U+FFFD, as it does a lone low half.
                    c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                    ++i;
                }
            }
            appendUtf8(out, c);
        }
    } else {
        for (const wchar_t w : text) appendUtf8(out, static_cast<char32_t>(w));
    }
    return out;
}

}  // namespace Platform
