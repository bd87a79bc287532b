#pragma once

// The engine library is built with hidden visibility: only what is marked
// OMBRELUNE_API is exported to the game and the plug-ins.
#define OMBRELUNE_API __attribute__((visibility("default")))
