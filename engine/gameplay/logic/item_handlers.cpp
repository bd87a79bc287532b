// The kitchen's item rules: picking up, taking from a crate, putting down on
// a table, trashing and serving, entering a cooking station, and recording a
// minigame's outcome on the carried item. An item is carried by attaching it
// to its holder; a holder or surface with something attached is OCCUPIED.
#include <algorithm>
#include <string>
#include <vector>

#include "core/debug/debug_performance.h"
#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "core/message/message_sys.h"
#include "gameplay/logic/handler_support.h"
#include "gameplay/logic/logic_handlers.h"
#include "render/graphics/graphics_sys.h"

using namespace HandlerSupport;

namespace {

constexpr float kHandsOffset = 0.8f;
constexpr float kSurfaceOffset = 0.2f;
const std::string kCarriedPrefix = "Slot_";

constexpr std::uint64_t kCookedBits = COOKING_FRIED | COOKING_BOILED | COOKING_SLICED;

// The ingredient kinds a crate can hold, in the order they are tested.
constexpr std::uint64_t kKinds[] = {
    INGREDIENTS_GARLIC, INGREDIENTS_CHICKEN, INGREDIENTS_GREENONION, INGREDIENTS_MISO,
    INGREDIENTS_PORK,   INGREDIENTS_RICE,    INGREDIENTS_SHOYU,      INGREDIENTS_VEG,
    INGREDIENTS_SEAWEED, INGREDIENTS_NOODLE, INGREDIENTS_BEEF,       INGREDIENTS_SHRIMP,
};

// What a newly taken ingredient listens to.
constexpr MESSAGE_TYPE kTakenItemTypes[] = {MSG_SET_ANIMATION, MSG_PLAY_SOUND, MSG_PICK_UP, MSG_ITEM_COOKED,
                                            MSG_ITEM_TRASHED};

void attach(Transform& item, Entity holder, float offsetY) {
    item.mParent = holder;
    item.mIsAttached = true;
    item.mAttachOffset.y = offsetY;
}

void showCrossMark() { postPanel(MSG_SHOW_XMARK); }

// Drops the carried-name prefix: the name loses its first five characters,
// and a name too short to have them is kept.
void dropCarriedName(Entity item) {
    const std::string name = currentAnimation(item);
    if (name.size() >= kCarriedPrefix.size()) changeAnimation(item, name.substr(kCarriedPrefix.size()));
}

// The first open task that the flags meet (every bit of the task set).
std::vector<unsigned long long>::iterator firstMetTask(std::uint64_t flags) {
    return std::find_if(tasks.begin(), tasks.end(), [flags](unsigned long long w) { return (flags & w) == w; });
}

// The master ingredient of a kind: the last one in subscriber order.
Entity masterOf(std::uint64_t kind) {
    Entity master = NO_ENTITY;
    for (const Entity e : subscribers(MSG_MASTER_INGREDIENT)) {
        if (hasFlag(e, kind)) master = e;
    }
    return master;
}

// The free judge tables, nearest the left first.
std::vector<Entity> freeJudgeTables() {
    std::vector<Entity> free;
    for (const Entity e : subscribers(MSG_JUDGE_TABLE)) {
        if (!hasFlag(e, OCCUPIED) && has<Transform>(e)) free.push_back(e);
    }
    std::stable_sort(free.begin(), free.end(), [](Entity a, Entity b) {
        return ECS.getComponent<Transform>(a).mPosition.x < ECS.getComponent<Transform>(b).mPosition.x;
    });
    return free;
}

void serve(Entity item, Entity plating) {
    Transform& carried = ECS.getComponent<Transform>(item);
    const std::uint64_t flags = flagsOf(item);
    if ((flags & kCookedBits) == 0) {
        if ((flags & COOKING_TRASH) != 0) showCrossMark();
        return;
    }
    const auto task = firstMetTask(flags);
    if (task == tasks.end()) {
        showCrossMark();
        return;
    }
    const std::vector<Entity> judges = freeJudgeTables();
    if (judges.empty()) {
        // Nowhere to put the dish: it stays in the hands, the task stays open.
        showCrossMark();
        return;
    }
    clearFlags(carried.mParent, OCCUPIED);
    MessageSys::RemoveSubscriber(item);
    ++successDishCount;
    postSound(plating, "plating");
    postSound(plating, "cheering");

    attach(carried, judges.front(), kSurfaceOffset);
    addFlags(judges.front(), OCCUPIED);
    dropCarriedName(item);
    postPanel(MSG_GRADER, 0);
    tasks.erase(task);
}

void trash(Entity item, Entity bin) {
    postPanel(MSG_GRADER, 1);
    postSound(bin, "audio_wrong_interaction");
    postSound(bin, "audio_wrong_interaction2");
    hide(item);
    MessageSys::RemoveSubscriber(item);
    clearFlags(ECS.getComponent<Transform>(item).mParent, OCCUPIED);
}

void placeOnTable(Entity item, Entity table) {
    dropCarriedName(item);
    Transform& carried = ECS.getComponent<Transform>(item);
    clearFlags(carried.mParent, OCCUPIED);
    addFlags(table, OCCUPIED);
    attach(carried, table, kSurfaceOffset);
}

// Clears the cooking minigame flags; the minigame has ended.
void endCookingMinigames() {
    Minigame_Chopping = false;
    Minigame_Boiling = false;
    Minigame_Frying = false;
}

// Whether the ingredient hangs in the player's hands.
bool carriedByPlayer(Entity item) {
    const Transform* t = find<Transform>(item);
    const Entity p = player(NO_ENTITY);
    return t && validId(p) && t->mIsAttached && t->mParent == p;
}

}  // namespace

void HandlePickUpItem(Message& message) {
    const Entity holder = message.mSender;
    const Entity item = message.mReceiver;
    if (!has<Logic>(holder) || holder == item) return;
    if (!hasFlag(item, OBJECT_INGREDIENTS)) {
        // A crate: it hands over a new ingredient.
        postTo(MSG_CRATE_TAKE, holder, item);
        return;
    }
    Transform* t = find<Transform>(item);
    if (!t) return;
    if (t->mIsAttached) clearFlags(t->mParent, OCCUPIED);
    attach(*t, holder, kHandsOffset);
    addFlags(holder, OCCUPIED);
    changeAnimation(item, kCarriedPrefix + currentAnimation(item));
}

void HandleCrateTake(Message& message) {
    const Entity holder = message.mSender;
    const Entity crate = message.mReceiver;
    if (!has<Logic>(holder) || holder == crate) return;

    Entity taken = NO_ENTITY;
    for (const std::uint64_t kind : kKinds) {
        if (!hasFlag(crate, kind)) continue;
        const Entity master = masterOf(kind);
        // Without a master (or one that cannot be carried) nothing is made.
        if (!has<Logic>(master) || !has<Transform>(master)) continue;
        const Entity clone = ECS.cloneEntity(master);
        if (clone == NO_ENTITY) continue;  // the store is full
        ECS.getComponent<Logic>(clone).mTypeFlag = kind;
        taken = clone;
    }
    if (taken == NO_ENTITY) {
        showCrossMark();
        return;
    }
    addFlags(taken, OBJECT_INGREDIENTS);
    MessageSys::RemoveSubscriber(taken);
    for (const MESSAGE_TYPE type : kTakenItemTypes) {
        PerformanceScope timing(PERF_MESSAGES);
        MessageSys::Subscribers(type).insert(taken);
    }
    attach(ECS.getComponent<Transform>(taken), holder, kHandsOffset);
    show(taken);
    addFlags(holder, OCCUPIED);
}

void HandlePutDownItem(Message& message) {
    const Entity item = message.mSender;
    const Entity surface = message.mReceiver;
    if (!has<Logic>(item) || !has<Transform>(item) || item == surface) return;
    const std::uint64_t flags = flagsOf(surface);
    if ((flags & PLATING_TABLE) != 0) {
        serve(item, surface);
    } else if ((flags & TRASH_BIN) != 0) {
        trash(item, surface);
    } else {
        placeOnTable(item, surface);
    }
}

void HandleEnterStation(Message& message) {
    if (Minigame_Chopping || Minigame_Frying || Minigame_Boiling) return;
    const Entity item = message.mSender;
    const Entity station = message.mReceiver;
    if (!has<Logic>(item)) return;
    struct StationKind {
        std::uint64_t station;
        std::uint64_t cooking;
        bool* minigame;
    };
    const StationKind kinds[] = {
        {STATION_SLICE, COOKING_SLICED, &Minigame_Chopping},
        {STATION_FRY, COOKING_FRIED, &Minigame_Frying},
        {STATION_BOIL, COOKING_BOILED, &Minigame_Boiling},
    };
    for (const StationKind& kind : kinds) {
        if (!hasFlag(station, kind.station)) continue;
        if (firstMetTask(flagsOf(item) | kind.cooking) != tasks.end()) {
            *kind.minigame = true;
            GraphicsSys::FadeToBlackViewport(kFadeSeconds);
            postSound(station, "enter");
            return;
        }
        showCrossMark();
    }
}

void HandleItemCooked(Message& message) {
    endCookingMinigames();
    const auto* cooked = dynamic_cast<const InputMessage*>(&message);
    if (!cooked) return;
    const Entity item = message.mReceiver;
    if (!carriedByPlayer(item)) return;
    addFlags(item, cooked->mInput);
    postAnimation(item, "Slot_Cooked");
}

void HandleItemTrashed(Message& message) {
    endCookingMinigames();
    const Entity item = message.mReceiver;
    if (!carriedByPlayer(item)) return;
    addFlags(item, COOKING_TRASH);
    changeAnimation(item, "Trash");
}
