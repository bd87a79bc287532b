#pragma once

#include <vector>

#include "core/gsm/gsm_sys.h"

// The six callbacks of each game state: load, init, update, draw, free and
// unload. Some free and unload callbacks serve several states.

void MainMenuLoad();
void MainMenuInit();
void MainMenuUpdate();
void MainMenuDraw();
void MainMenuFree();

void Level1Load();
void Level1Init();
void Level1Update();
void Level1Draw();
void Level2Load();
void Level2Init();
void Level2Update();
void Level2Draw();
void LevelFree();

void DialoguePart1ALoad();
void DialoguePart1AInit();
void DialoguePart1AUpdate();
void DialoguePart1ADraw();
void DialoguePart1BLoad();
void DialoguePart1BInit();
void DialoguePart1BUpdate();
void DialoguePart1BDraw();
void DialoguePart1BFree();
void DialoguePart2Load();
void DialoguePart2Init();
void DialoguePart2Update();
void DialoguePart2Draw();
void DialogueFree();

void TutorialLoad();
void TutorialInit();
void TutorialUpdate();
void TutorialDraw();
void TutorialFree();

void QelbarLoseScreenLoad();
void QelbarLoseScreenInit();
void QelbarLoseScreenUpdate();
void QelbarLoseScreenDraw();
void GlitchLoseScreenLoad();
void GlitchLoseScreenInit();
void GlitchLoseScreenUpdate();
void GlitchLoseScreenDraw();
void WinScreenLoad();
void WinScreenInit();
void WinScreenUpdate();
void WinScreenDraw();
void EndScreenFree();

void StateUnload();

// One state's id and callbacks, as the game registers them.
struct GameStateEntry {
    unsigned char id;
    StateCallback load, init, update, draw, free, unload;
};

// Every state of the game.
const std::vector<GameStateEntry>& GameStateTable();
// Registers every state of the table with the game-state manager.
void RegisterGameStates();
