/*
 * Defines the 64-bit flag word that tags entities. Each named constant is a single bit, a name
 * table maps strings to those bits, and two helpers convert between a list of names and a word.
 * checkFlag tests whether a word holds any bit of a mask. The constants and the table must be kept
 * in step: a constant left out of the table can be set in code but is never produced from or
 * turned into a name.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/api/export.h"

// Object flags: one bit each of an entity's 64-bit type word, saying what the
// entity is. Bits 59 to 63 are unused.
inline constexpr unsigned long long OBJECT_PLAYER          = 1ULL << 0;
// Each constant is 1ULL shifted by its bit number, e.g. FLAG_COLLIDABLE is 1 << 2 = 4. Two flags
// sharing a bit could not be told apart by checkFlag or by the name helpers.
inline constexpr unsigned long long OBJECT_MAPOBJECT       = 1ULL << 1;
inline constexpr unsigned long long FLAG_COLLIDABLE        = 1ULL << 2;
inline constexpr unsigned long long OBJECT_UI              = 1ULL << 3;
inline constexpr unsigned long long PAUSE_UI               = 1ULL << 4;
inline constexpr unsigned long long OBJECT_INGREDIENTS     = 1ULL << 5;
inline constexpr unsigned long long COOKING_FRIED          = 1ULL << 6;
inline constexpr unsigned long long COOKING_BOILED         = 1ULL << 7;
inline constexpr unsigned long long COOKING_SLICED         = 1ULL << 8;
// The INGREDIENTS_ names take bits 9 to 14 here and bits 48 to 53 below, so a mask covering all of
// them has to OR each name rather than a bit range.
inline constexpr unsigned long long INGREDIENTS_RICE       = 1ULL << 9;
inline constexpr unsigned long long INGREDIENTS_GREENONION = 1ULL << 10;
inline constexpr unsigned long long INGREDIENTS_PORK       = 1ULL << 11;
inline constexpr unsigned long long INGREDIENTS_CHICKEN    = 1ULL << 12;
inline constexpr unsigned long long INGREDIENTS_MISO       = 1ULL << 13;
inline constexpr unsigned long long INGREDIENTS_GARLIC     = 1ULL << 14;
inline constexpr unsigned long long OBJECT_TABLE           = 1ULL << 15;
inline constexpr unsigned long long OCCUPIED               = 1ULL << 16;
inline constexpr unsigned long long COOKING_STATION        = 1ULL << 17;
inline constexpr unsigned long long STATION_SLICE          = 1ULL << 18;
inline constexpr unsigned long long STATION_BOIL           = 1ULL << 19;
inline constexpr unsigned long long STATION_FRY            = 1ULL << 20;
inline constexpr unsigned long long GLITCH                 = 1ULL << 21;
inline constexpr unsigned long long QUIT_UI                = 1ULL << 22;
inline constexpr unsigned long long HOW_TO_PLAY_UI         = 1ULL << 23;
inline constexpr unsigned long long MINIGAME_SLIDER        = 1ULL << 24;
inline constexpr unsigned long long MINIGAME_BAROVERALL    = 1ULL << 25;
inline constexpr unsigned long long MINIGAME_BARRANGE      = 1ULL << 26;
inline constexpr unsigned long long MINIGAME_PROGRESS      = 1ULL << 27;
inline constexpr unsigned long long MINIGAME_SLICE         = 1ULL << 28;
inline constexpr unsigned long long MINIGAME_FRY           = 1ULL << 29;
inline constexpr unsigned long long MINIGAME_BOIL          = 1ULL << 30;
// PLATING_TABLE at bit 31 is the last flag that fits in 32 bits. Every later flag relies on the
// unsigned long long 1ULL operand, since shifting a plain int 1 by 32 or more is undefined.
inline constexpr unsigned long long PLATING_TABLE          = 1ULL << 31;
// 1ULL << 32 is 4294967296, and it truncates if converted to a 32-bit integer, so a word holding
// these flags must stay unsigned long long.
inline constexpr unsigned long long MINIGAME_MAINOBJ       = 1ULL << 32;
inline constexpr unsigned long long MINIGAME_INSTRUCTIONS  = 1ULL << 33;
inline constexpr unsigned long long MINIGAME_PASSFAIL      = 1ULL << 34;
inline constexpr unsigned long long MASTER_INGREDIENT      = 1ULL << 35;
inline constexpr unsigned long long CRATE                  = 1ULL << 36;
inline constexpr unsigned long long COOKING_TRASH          = 1ULL << 37;
inline constexpr unsigned long long TRASH_BIN              = 1ULL << 38;
inline constexpr unsigned long long MINIGAME_SUBOBJS       = 1ULL << 39;
inline constexpr unsigned long long OBJECT_JUDGETABLE      = 1ULL << 40;
inline constexpr unsigned long long UI_TASKLISTS           = 1ULL << 41;
inline constexpr unsigned long long UI_TASKLISTSOBJ        = 1ULL << 42;
inline constexpr unsigned long long UI_TASKLISTSBUTTON     = 1ULL << 43;
inline constexpr unsigned long long UI_XMARK               = 1ULL << 44;
inline constexpr unsigned long long MINIGAME_FIX           = 1ULL << 45;
inline constexpr unsigned long long MINIGAME_TIMER         = 1ULL << 46;
inline constexpr unsigned long long OBJECT_THOUGHT         = 1ULL << 47;
inline constexpr unsigned long long INGREDIENTS_SHOYU      = 1ULL << 48;
inline constexpr unsigned long long INGREDIENTS_VEG        = 1ULL << 49;
inline constexpr unsigned long long INGREDIENTS_SHRIMP     = 1ULL << 50;
inline constexpr unsigned long long INGREDIENTS_SEAWEED    = 1ULL << 51;
inline constexpr unsigned long long INGREDIENTS_NOODLE     = 1ULL << 52;
inline constexpr unsigned long long INGREDIENTS_BEEF       = 1ULL << 53;
inline constexpr unsigned long long QELMETER_GRADER        = 1ULL << 54;
inline constexpr unsigned long long OBJECT_BUTTON          = 1ULL << 55;
inline constexpr unsigned long long OBJECT_NPC             = 1ULL << 56;
inline constexpr unsigned long long OBJECT_SIDECHAR        = 1ULL << 57;
// MM_UI at bit 58 is the highest flag. A new one takes bit 59 and needs a matching entry in the
// table below.
inline constexpr unsigned long long MM_UI                  = 1ULL << 58;

// Flag names to bit values, ordered by name byte by byte. Defined here in full
// so every module that includes it (engine, game, plug-ins) holds the same
// table.
inline const std::map<std::string, unsigned long long> TypeFlagNames = {
    {"OBJECT_PLAYER", OBJECT_PLAYER},
    {"OBJECT_MAPOBJECT", OBJECT_MAPOBJECT},
    {"FLAG_COLLIDABLE", FLAG_COLLIDABLE},
    {"OBJECT_UI", OBJECT_UI},
    {"PAUSE_UI", PAUSE_UI},
    {"OBJECT_INGREDIENTS", OBJECT_INGREDIENTS},
    {"COOKING_FRIED", COOKING_FRIED},
    {"COOKING_BOILED", COOKING_BOILED},
    {"COOKING_SLICED", COOKING_SLICED},
    {"INGREDIENTS_RICE", INGREDIENTS_RICE},
    {"INGREDIENTS_GREENONION", INGREDIENTS_GREENONION},
    {"INGREDIENTS_PORK", INGREDIENTS_PORK},
    {"INGREDIENTS_CHICKEN", INGREDIENTS_CHICKEN},
    {"INGREDIENTS_MISO", INGREDIENTS_MISO},
    {"INGREDIENTS_GARLIC", INGREDIENTS_GARLIC},
    {"OBJECT_TABLE", OBJECT_TABLE},
    {"OCCUPIED", OCCUPIED},
    {"COOKING_STATION", COOKING_STATION},
    {"STATION_SLICE", STATION_SLICE},
    {"STATION_BOIL", STATION_BOIL},
    {"STATION_FRY", STATION_FRY},
    {"GLITCH", GLITCH},
    {"QUIT_UI", QUIT_UI},
    {"HOW_TO_PLAY_UI", HOW_TO_PLAY_UI},
    {"MINIGAME_SLIDER", MINIGAME_SLIDER},
    {"MINIGAME_BAROVERALL", MINIGAME_BAROVERALL},
    {"MINIGAME_BARRANGE", MINIGAME_BARRANGE},
    {"MINIGAME_PROGRESS", MINIGAME_PROGRESS},
    {"MINIGAME_SLICE", MINIGAME_SLICE},
    {"MINIGAME_FRY", MINIGAME_FRY},
    {"MINIGAME_BOIL", MINIGAME_BOIL},
    {"PLATING_TABLE", PLATING_TABLE},
    {"MINIGAME_MAINOBJ", MINIGAME_MAINOBJ},
    {"MINIGAME_INSTRUCTIONS", MINIGAME_INSTRUCTIONS},
    {"MINIGAME_PASSFAIL", MINIGAME_PASSFAIL},
    {"MASTER_INGREDIENT", MASTER_INGREDIENT},
    {"CRATE", CRATE},
    {"COOKING_TRASH", COOKING_TRASH},
    {"TRASH_BIN", TRASH_BIN},
    {"MINIGAME_SUBOBJS", MINIGAME_SUBOBJS},
    {"OBJECT_JUDGETABLE", OBJECT_JUDGETABLE},
    {"UI_TASKLISTS", UI_TASKLISTS},
    {"UI_TASKLISTSOBJ", UI_TASKLISTSOBJ},
    {"UI_TASKLISTSBUTTON", UI_TASKLISTSBUTTON},
    {"UI_XMARK", UI_XMARK},
    {"MINIGAME_FIX", MINIGAME_FIX},
    {"MINIGAME_TIMER", MINIGAME_TIMER},
    {"OBJECT_THOUGHT", OBJECT_THOUGHT},
    {"INGREDIENTS_SHOYU", INGREDIENTS_SHOYU},
    {"INGREDIENTS_VEG", INGREDIENTS_VEG},
    {"INGREDIENTS_SHRIMP", INGREDIENTS_SHRIMP},
    {"INGREDIENTS_SEAWEED", INGREDIENTS_SEAWEED},
    {"INGREDIENTS_NOODLE", INGREDIENTS_NOODLE},
    {"INGREDIENTS_BEEF", INGREDIENTS_BEEF},
    {"QELMETER_GRADER", QELMETER_GRADER},
    {"OBJECT_BUTTON", OBJECT_BUTTON},
    {"OBJECT_NPC", OBJECT_NPC},
    {"OBJECT_SIDECHAR", OBJECT_SIDECHAR},
    {"MM_UI", MM_UI},
};

// True when a and b share at least one set bit.
OMBRELUNE_API bool checkFlag(unsigned long long a, unsigned long long b);

// The OR of the bits of the given names; unknown names add nothing.
inline unsigned long long flagNamesToWord(const std::vector<std::string>& names) {
    // Starts from no flags, so an empty list, or a list of only unknown names, yields 0.
    unsigned long long word = 0;
    for (const std::string& name : names) {
        // std::map lookup is exact, so "object_player" or a name with stray spaces adds nothing.
        const auto it = TypeFlagNames.find(name);
        if (it != TypeFlagNames.end()) {
            // OR makes repeats harmless: {"OBJECT_PLAYER", "FLAG_COLLIDABLE", "OBJECT_PLAYER"}
            // gives 1 | 4 = 5.
            word |= it->second;
        }
    }
    return word;
}

// The names of every flag set in word, in the table's (name) order.
inline std::vector<std::string> flagWordToNames(unsigned long long word) {
    std::vector<std::string> names;
    // The walk follows the map's byte order, not bit order: word 5 gives {"FLAG_COLLIDABLE",
    // "OBJECT_PLAYER"}, though OBJECT_PLAYER is bit 0.
    for (const auto& [name, bit] : TypeFlagNames) {
        // Bits 59 to 63 have no entry and are dropped, so converting the names back with
        // flagNamesToWord yields only the named bits.
        if ((word & bit) != 0) {
            names.push_back(name);
        }
    }
    // A word of 0 gives an empty vector.
    return names;
}
