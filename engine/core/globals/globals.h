#pragma once

#include <vector>

#include "core/api/export.h"

// Game-wide variables shared in place by the game states, the event handlers
// and the script plug-ins. Everything runs on the main thread, so there is no
// locking. All start zeroed when the engine library loads.
extern OMBRELUNE_API bool GamePause;
extern OMBRELUNE_API bool Minigame_Fixing;
extern OMBRELUNE_API bool Minigame_Chopping;
extern OMBRELUNE_API bool Minigame_Boiling;
extern OMBRELUNE_API bool Minigame_Frying;
extern OMBRELUNE_API bool InstructionShown;
extern OMBRELUNE_API bool FixingAnimOngoing;
extern OMBRELUNE_API bool volumeIsOn;
extern OMBRELUNE_API bool HTP;
extern OMBRELUNE_API bool isDancing;
extern OMBRELUNE_API bool cheatMode;
extern OMBRELUNE_API unsigned int glitchLevel;
extern OMBRELUNE_API float qelMeter;
extern OMBRELUNE_API unsigned int successDishCount;
extern OMBRELUNE_API std::vector<unsigned long long> tasks;
extern OMBRELUNE_API double g_dt;
extern OMBRELUNE_API double g_apptime;

// Direction bits of a player-walk message's input.
extern OMBRELUNE_API const unsigned char MOVE_UP;
extern OMBRELUNE_API const unsigned char MOVE_DOWN;
extern OMBRELUNE_API const unsigned char MOVE_LEFT;
extern OMBRELUNE_API const unsigned char MOVE_RIGHT;
