// Which message types an entity's Logic listens to, chosen by its object
// flags. Kept apart from the message handling so the entity-file reader and
// cloning need nothing but the message sets.
#include <initializer_list>

#include "core/debug/debug_performance.h"
#include "core/ecs/components/logic.h"
#include "core/flags/type_flags.h"
#include "core/message/message_sys.h"

namespace {

struct FlagSubscription {
    // 0: every Logic subscribes.
    unsigned long long flag;
    std::initializer_list<MESSAGE_TYPE> types;
};

// Tested in this order; a type listed under several flags is subscribed once.
const FlagSubscription kSubscriptions[] = {
    {FLAG_COLLIDABLE, {MSG_COLLISION_QUERY, MSG_COLLISION_RESOLVE}},
    {OBJECT_PLAYER, {MSG_PLAYER_WALK, MSG_PLAYER_SCALE, MSG_PLAYER_ADD_ROTATION, MSG_HIGHLIGHT}},
    {OBJECT_UI, {MSG_MOUSE_INPUT, MSG_DPAD_KEYPRESS, MSG_HOVER}},
    {0, {MSG_SET_ANIMATION, MSG_PLAY_SOUND, MSG_STOP_SOUND, MSG_CALL_EVENT}},
    {PAUSE_UI, {MSG_PAUSE}},
    {OBJECT_THOUGHT, {MSG_THOUGHT_BUBBLE}},
    {QUIT_UI, {MSG_SHOW_QUIT_UI, MSG_HIDE_QUIT_UI}},
    {MM_UI, {MSG_SHOW_MM_UI, MSG_HIDE_MM_UI}},
    {OBJECT_INGREDIENTS, {MSG_PICK_UP, MSG_ITEM_COOKED, MSG_ITEM_TRASHED}},
    {OBJECT_TABLE, {MSG_PUT_DOWN}},
    {MINIGAME_INSTRUCTIONS, {MSG_HIDE_INSTRUCTIONS}},
    {CRATE, {MSG_PICK_UP, MSG_CRATE_TAKE}},
    {TRASH_BIN, {MSG_PUT_DOWN}},
    {MASTER_INGREDIENT, {MSG_MASTER_INGREDIENT}},
    {GLITCH, {MSG_GLITCH_LEVEL, MSG_GLITCH_FIX_SOUND, MSG_GLITCH_LEVEL_SOUND}},
    {HOW_TO_PLAY_UI, {MSG_SHOW_HOW_TO_PLAY, MSG_HIDE_HOW_TO_PLAY}},
    {PLATING_TABLE, {MSG_PUT_DOWN}},
    {COOKING_STATION, {MSG_ENTER_STATION, MSG_PUT_DOWN}},
    {MINIGAME_SLICE, {MSG_SHOW_MINIGAME_SLICE, MSG_HIDE_MINIGAME_SLICE}},
    {MINIGAME_FRY, {MSG_SHOW_MINIGAME_FRY, MSG_HIDE_MINIGAME_FRY}},
    {MINIGAME_BOIL, {MSG_SHOW_MINIGAME_BOIL, MSG_HIDE_MINIGAME_BOIL}},
    {UI_XMARK, {MSG_SHOW_XMARK}},
    {MINIGAME_FIX, {MSG_SHOW_MINIGAME_FIX, MSG_HIDE_MINIGAME_FIX, MSG_CLOSE_MINIGAME_FIX}},
    {OBJECT_JUDGETABLE, {MSG_JUDGE_TABLE}},
    {QELMETER_GRADER, {MSG_GRADER}},
};

}  // namespace

void Logic::Subscribe() {
    for (const FlagSubscription& entry : kSubscriptions) {
        if (entry.flag != 0 && (mTypeFlag & entry.flag) == 0) continue;
        for (const MESSAGE_TYPE type : entry.types) {
            PerformanceScope timing(PERF_MESSAGES);
            MessageSys::Subscribers(type).insert(mOwner);
        }
    }
}
