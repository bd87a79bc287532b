#include "game_states.h"
#include "render/assets/asset_manager_sys.h"

// Every state's unload: the state's textures, sound channels, plug-ins and
// path tables go.
void StateUnload() { AssetManagerSys::Clear(); }
