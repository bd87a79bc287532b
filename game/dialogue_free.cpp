// The free callbacks of the dialogue states: DialogueFree ends states 5 and
// 7, DialoguePart1BFree state 6 (the same steps in its own order).
#include "core/ecs/coordinator.h"
#include "core/message/message_sys.h"
#include "game_states.h"
#include "render/sound/sound_sys.h"
#include "render/text/font_sys.h"

void DialogueFree() {
    SoundSys::Free();
    FontSys::Free();
    MessageSys::clear();
    ECS.clearAllEntities();
}

void DialoguePart1BFree() {
    SoundSys::Free();
    MessageSys::clear();
    FontSys::Free();
    ECS.clearAllEntities();
}
