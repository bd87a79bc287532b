/*
 * Lists every game state with its load, init, update, draw, free and unload functions, and hands
 * each row to the state manager when RegisterGameStates runs. Every row's unload is StateUnload,
 * while several states share one free function (LevelFree, DialogueFree, EndScreenFree).
 */
#include <vector>

#include "game_states.h"

const std::vector<GameStateEntry>& GameStateTable() {
    // Function-local static, built on the first call only and kept for the program's life; the row
    // order is the order in which AddLevel receives the states.
    static const std::vector<GameStateEntry> table{
        {GS_MAINMENU, MainMenuLoad, MainMenuInit, MainMenuUpdate, MainMenuDraw, MainMenuFree, StateUnload},
        {GS_LEVEL1, Level1Load, Level1Init, Level1Update, Level1Draw, LevelFree, StateUnload},
        {GS_LEVEL2, Level2Load, Level2Init, Level2Update, Level2Draw, LevelFree, StateUnload},
        {GS_DIALOGUEPART1A, DialoguePart1ALoad, DialoguePart1AInit, DialoguePart1AUpdate, DialoguePart1ADraw,
         DialogueFree, StateUnload},
        {GS_DIALOGUEPART1B, DialoguePart1BLoad, DialoguePart1BInit, DialoguePart1BUpdate, DialoguePart1BDraw,
         DialoguePart1BFree, StateUnload},
        {GS_DIALOGUEPART2, DialoguePart2Load, DialoguePart2Init, DialoguePart2Update, DialoguePart2Draw,
         DialogueFree, StateUnload},
        {GS_TUTORIAL, TutorialLoad, TutorialInit, TutorialUpdate, TutorialDraw, TutorialFree, StateUnload},
        {GS_QELBARLOSESCREEN, QelbarLoseScreenLoad, QelbarLoseScreenInit, QelbarLoseScreenUpdate,
         QelbarLoseScreenDraw, EndScreenFree, StateUnload},
        {GS_GLITCHLOSESCREEN, GlitchLoseScreenLoad, GlitchLoseScreenInit, GlitchLoseScreenUpdate,
         GlitchLoseScreenDraw, EndScreenFree, StateUnload},
        {GS_WINSCREEN, WinScreenLoad, WinScreenInit, WinScreenUpdate, WinScreenDraw, EndScreenFree, StateUnload},
    };
    return table;
}

void RegisterGameStates() {
    for (const GameStateEntry& s : GameStateTable()) {
        // One AddLevel per row, so a state missing from the table is never registered with the
        // manager.
        GSMSys::AddLevel(s.id, s.load, s.init, s.update, s.draw, s.free, s.unload);
    }
}
