#include "core/gsm/gsm_sys.h"
#include "game_states.h"
#include "level_play.h"

// The first cooking level: after the dance or the skip code the story goes
// on with the second dialogue.
namespace {

const LevelConfig kLevel1{GS_LEVEL1, GS_DIALOGUEPART2, false, true, 2.0f, false};
LevelStatics level1;

}  // namespace

void Level1Load() { LevelPlay::Load(kLevel1); }
void Level1Init() { LevelPlay::Init(level1, kLevel1); }
void Level1Update() { LevelPlay::Update(level1, kLevel1); }
void Level1Draw() { LevelPlay::Draw(level1, kLevel1); }

// Shared by both levels.
void LevelFree() { LevelPlay::Free(); }
