#pragma once

#include <map>
#include <string>

#include "core/api/export.h"

// Game-state identifiers. 11 and 12 are requests, 4 is unused.
enum GameStateId : unsigned char {
    GS_MAINMENU = 0,
    GS_LEVEL1 = 1,
    GS_LEVEL2 = 2,
    GS_WINSCREEN = 3,
    GS_DIALOGUEPART1A = 5,
    GS_DIALOGUEPART1B = 6,
    GS_DIALOGUEPART2 = 7,
    GS_TUTORIAL = 8,
    GS_GLITCHLOSESCREEN = 9,
    GS_QELBARLOSESCREEN = 10,
    GS_RESTART = 11,
    GS_QUIT = 12,
};

extern OMBRELUNE_API std::map<unsigned char, std::string> GameStateNames;

using StateCallback = void (*)();

// One state's callbacks, in the order the game loop calls them.
struct LevelFunctions {
    StateCallback load = nullptr;
    StateCallback init = nullptr;
    StateCallback update = nullptr;
    StateCallback draw = nullptr;
    StateCallback free = nullptr;
    StateCallback unload = nullptr;
};

// The game-state manager: which state is current, next and previous, and the
// current state's callbacks.
namespace GSMSys {
OMBRELUNE_API void Init(unsigned char id);
// Ids 0-3 and 5-10 only; any other id is ignored.
OMBRELUNE_API void AddLevel(unsigned char id, StateCallback load, StateCallback init, StateCallback update,
                            StateCallback draw, StateCallback free, StateCallback unload);
// Copies the current state's callbacks into the active slots. Throws the
// string "Level does not exist!" for a current id above 12.
OMBRELUNE_API void Update();

// Each calls the active callback of its kind; a callback never registered is
// skipped.
OMBRELUNE_API void GSLoad();
OMBRELUNE_API void GSInit();
OMBRELUNE_API void GSUpdate();
OMBRELUNE_API void GSDraw();
OMBRELUNE_API void GSFree();
OMBRELUNE_API void GSUnload();

OMBRELUNE_API bool LoopCheck();
OMBRELUNE_API bool CheckCurr(unsigned char id);
OMBRELUNE_API unsigned char CheckCurr();
OMBRELUNE_API bool CheckEndLevel();
OMBRELUNE_API void ResetNext();
OMBRELUNE_API void Restart();
OMBRELUNE_API void GSNextLevel(unsigned char id);
OMBRELUNE_API unsigned char& tmpNextGS();

// For tests: the active callbacks and the previous/next ids.
OMBRELUNE_API const LevelFunctions& ActiveCallbacks();
OMBRELUNE_API unsigned char Previous();
OMBRELUNE_API unsigned char Next();
}  // namespace GSMSys
