#pragma once

// The engine library is built with hidden visibility: only what is marked
// OMBRELUNE_API is exported to the game and the plug-ins.
#define OMBRELUNE_API __attribute__((visibility("default")))

// Hot lookups that the engine's own code (and programs built on the engine's
// static archive, OMBRELUNE_INTERNAL) expands inline. Everyone else, the game
// and the plug-ins, calls the library's exported copy, so they depend on the
// exported interface alone and not on the internals those lookups touch.
#ifdef OMBRELUNE_INTERNAL
#define OMBRELUNE_INTERNAL_INLINE inline
#else
#define OMBRELUNE_INTERNAL_INLINE
#endif
