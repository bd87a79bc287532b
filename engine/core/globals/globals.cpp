/*
 * Defines the game-wide flags, counters and timers declared in the header, each starting at zero
 * or empty.
 */
#include "core/globals/globals.h"

bool GamePause = false;
bool Minigame_Fixing = false;
bool Minigame_Chopping = false;
bool Minigame_Boiling = false;
bool Minigame_Frying = false;
bool InstructionShown = false;
bool FixingAnimOngoing = false;
bool volumeIsOn = false;
bool HTP = false;
bool isDancing = false;
bool cheatMode = false;
unsigned int glitchLevel = 0;
float qelMeter = 0.0f;
unsigned int successDishCount = 0;
std::vector<unsigned long long> tasks;
double g_dt = 0.0;
double g_apptime = 0.0;

// Each direction is its own bit, so one input can hold several: up with right is 1 | 8 = 9.
const unsigned char MOVE_UP = 1;
const unsigned char MOVE_DOWN = 2;
const unsigned char MOVE_LEFT = 4;
const unsigned char MOVE_RIGHT = 8;
