#include "core/gsm/gsm_sys.h"
#include "game_states.h"
#include "level_play.h"

// The second, harder cooking level: it ends on the win screen.
namespace {

const LevelConfig kLevel2{GS_LEVEL2, GS_WINSCREEN, true, false, 1.0f, true};
LevelStatics level2;

}  // namespace

void Level2Load() { LevelPlay::Load(kLevel2); }
void Level2Init() { LevelPlay::Init(level2, kLevel2); }
void Level2Update() { LevelPlay::Update(level2, kLevel2); }
void Level2Draw() { LevelPlay::Draw(level2, kLevel2); }
