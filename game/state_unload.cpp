#include "game_states.h"
#include "render/assets/asset_manager_sys.h"

// Every state's unload: the state's textures, sound channels and plug-ins go.
void StateUnload() { AssetManagerSys::Clear(); }
