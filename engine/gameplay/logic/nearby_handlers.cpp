// What the player acts on: the cook and pick-up buttons choose the nearest
// suitable object and post the item messages; the highlight lights that
// object, the thought bubble names the crate next to the player, and the fix
// button opens the glitch-fixing minigame.
#include <functional>
#include <vector>

#include "core/flags/type_flags.h"
#include "core/globals/globals.h"
#include "core/input/input_sys.h"
#include "gameplay/logic/handler_support.h"
#include "gameplay/logic/logic_handlers.h"

using namespace HandlerSupport;

namespace {

// Any one of these marks means the item is already cooked. The cook button refuses a second
// cooking for it, and the highlight keeps cooked items away from stations.
constexpr std::uint64_t kCookedBits = COOKING_FRIED | COOKING_BOILED | COOKING_SLICED;

// The subscribers of a type that pass the test, in walking order.
std::vector<Entity> subscribersWhere(MESSAGE_TYPE type, const std::function<bool(Entity)>& keep) {
    std::vector<Entity> kept;
    for (const Entity e : subscribers(type)) {
        if (keep(e)) kept.push_back(e);
    }
    return kept;
}

// The item attached to the player (last in subscriber order), or NO_ENTITY.
// `strict` also asks for an active ingredient.
Entity carriedItem(Entity p, bool strict) {
    Entity carried = NO_ENTITY;
    // When several items qualify, the last one in subscriber order wins, because each match
    // overwrites the one before it.
    for (const Entity e : subscribers(MSG_PICK_UP)) {
        const Transform* t = find<Transform>(e);
        if (!t || !t->mIsAttached || t->mParent != p) continue;
        if (strict && (!isActive(e) || !hasFlag(e, OBJECT_INGREDIENTS))) continue;
        carried = e;
    }
    return carried;
}

// The crate nearest the entity among the active ones, or NO_ENTITY.
Entity nearbyCrate(Entity around) {
    return nearbyChoice(around, subscribersWhere(MSG_PICK_UP, [](Entity e) { return isActive(e) && hasFlag(e, CRATE); }));
}

}  // namespace

void HandleCookButton(Entity b) {
    if (GamePause) return;
    // Returns early only when Space was not released, the button has a collision box, and the
    // mouse is not over it. A Space release therefore counts as a click anywhere, and a button
    // without Collision gets through on every frame.
    if (!InputSys::isKeyReleased(kKeySpace) && has<Collision>(b) && !mouseOver(b)) return;
    if (minigameRuns()) {
        // During a minigame the button only dismisses its instructions.
        if (!FixingAnimOngoing) postPanel(MSG_HIDE_INSTRUCTIONS);
        return;
    }
    postSound(b, "UnClick");
    const Entity p = player(NO_ENTITY);
    if (!validId(p)) return;

    if (!hasFlag(p, OCCUPIED)) {
        // Only active pick-up subscribers are offered here, whereas the pick-up button offers
        // every subscriber.
        const Entity item = nearbyChoice(p, subscribersWhere(MSG_PICK_UP, isActive));
        if (item == NO_ENTITY) return;
        postTo(MSG_PICK_UP, p, item);
        runEvent(b, "MouseClickSoundUp");
        return;
    }

    const Entity held = carriedItem(p, false);
    if (held == NO_ENTITY) return;
    const Entity target = nearbyChoice(p, subscribersWhere(MSG_PUT_DOWN, isActive));
    if (target == NO_ENTITY) return;
    const std::uint64_t item = flagsOf(held);
    const std::uint64_t surface = flagsOf(target);

    // The checks run in a fixed order: station, trash rule, crate, occupied surface, then put
    // down. At a station, a fried item shows the X mark and a raw one is sent in with
    // MSG_ENTER_STATION.
    if ((surface & COOKING_STATION) != 0) {
        // An item is cooked once.
        if ((item & (kCookedBits | COOKING_TRASH)) != 0) {
            postPanel(MSG_SHOW_XMARK);
        } else {
            postTo(MSG_ENTER_STATION, held, target);
        }
        return;
    }
    // A failed item only goes into the trash.
    if ((item & COOKING_TRASH) != 0 && (surface & TRASH_BIN) == 0) {
        postPanel(MSG_SHOW_XMARK);
        return;
    }
    // A held crate reaches this line only when the target is not a station, and it is then kept
    // without any X mark.
    if ((item & CRATE) != 0) return;
    if ((surface & OCCUPIED) != 0) {
        postPanel(MSG_SHOW_XMARK);
        return;
    }
    postTo(MSG_PUT_DOWN, held, target);
    if ((surface & TRASH_BIN) != 0) {
        // Dropping an item in the trash posts the grader value 1 and both wrong-interaction
        // sounds, and skips the put-down click event.
        postPanel(MSG_GRADER, 1);
        postSound(target, "audio_wrong_interaction");
        postSound(target, "audio_wrong_interaction2");
        return;
    }
    // A plating table takes the item without the put-down click event.
    if ((surface & PLATING_TABLE) != 0) return;
    runEvent(b, "MouseClickSoundDown");
}

void HandlePickUpButton(Entity b) {
    if (GamePause) return;
    // Unlike the cook button, this button has no Space alternative.
    if (has<Collision>(b) && !mouseOver(b)) return;
    postSound(b, "Click");
    const Entity p = player(NO_ENTITY);
    if (!validId(p)) return;

    if (!hasFlag(p, OCCUPIED)) {
        const Entity item = nearbyChoice(p, subscribers(MSG_PICK_UP));
        if (item == NO_ENTITY) return;
        postTo(MSG_PICK_UP, p, item);
        runEvent(b, "MouseClickSoundUp");
        return;
    }
    const Entity held = carriedItem(p, false);
    if (held == NO_ENTITY) return;
    // Only free plain surfaces are offered; plating tables, trash bins, stations and occupied
    // surfaces are left out.
    const Entity table = nearbyChoice(p, subscribersWhere(MSG_PUT_DOWN, [](Entity e) {
        return !hasFlag(e, OCCUPIED | PLATING_TABLE | TRASH_BIN | COOKING_STATION);
    }));
    // Failed items and crates are never put down by this button.
    if (table == NO_ENTITY || hasFlag(held, COOKING_TRASH | CRATE)) return;
    postTo(MSG_PUT_DOWN, held, table);
    runEvent(b, "MouseClickSoundDown");
}

void HandleFixClick(Entity b) {
    if (fadeRunning() || GamePause) return;
    // An F release works even when the mouse is elsewhere. A button without Collision passes on
    // every frame.
    if (has<Collision>(b) && !mouseOver(b) && !InputSys::isKeyReleased(kKeyF)) return;
    if (Minigame_Fixing) return;
    postSound(b, "UnClick");
    // The click sound plays even when the minigame does not start, that is, while another minigame
    // runs or glitchLevel is 0.
    if (!minigameRuns() && glitchLevel != 0) Minigame_Fixing = true;
}

void HandleHighlightNearest(Message& message) {
    const Entity p = message.mReceiver;
    // All glows are cleared first, so after this handler at most one of these subscribers is lit.
    // When no active ingredient is carried, the early return leaves all of them dark.
    for (const MESSAGE_TYPE type : {MSG_PICK_UP, MSG_PUT_DOWN}) {
        for (const Entity e : subscribers(type)) {
            if (Glow* glow = find<Glow>(e)) glow->mIsOn = false;
        }
    }

    std::vector<Entity> candidates;
    if (hasFlag(p, OCCUPIED)) {
        const Entity held = carriedItem(p, true);
        if (held == NO_ENTITY) return;
        const std::uint64_t item = flagsOf(held);
        // Failed items go only to trash bins, cooked items to anything but a station, and other
        // items to anything but a plating table. Occupied surfaces stay candidates.
        candidates = subscribersWhere(MSG_PUT_DOWN, [item](Entity e) {
            if (!isActive(e)) return false;
            if ((item & COOKING_TRASH) != 0) return hasFlag(e, TRASH_BIN);
            if ((item & kCookedBits) != 0) return !hasFlag(e, COOKING_STATION);
            return !hasFlag(e, PLATING_TABLE);
        });
    } else {
        // Loose ingredients are not highlighted, only crates.
        candidates = subscribersWhere(MSG_PICK_UP, [](Entity e) { return isActive(e) && hasFlag(e, CRATE); });
    }
    // The choice is lit only when it has a Glow component.
    if (Glow* glow = find<Glow>(nearbyChoice(p, candidates))) glow->mIsOn = true;
}

void HandleThoughtBubble(Message& message) {
    const Entity bubble = message.mReceiver;
    const Entity character = message.mSender;
    // The character comes from the sender, and the bubble it changes is the receiver.
    if (!has<Transform>(character)) return;
    struct Kind {
        std::uint64_t flag;
        const char* name;
    };
    // The first flag the crate holds wins. For example, a crate flagged both garlic and pork shows
    // "garlic".
    static const Kind kKinds[] = {
        {INGREDIENTS_GARLIC, "garlic"}, {INGREDIENTS_PORK, "pork"},       {INGREDIENTS_RICE, "rice"},
        {INGREDIENTS_CHICKEN, "chicken"}, {INGREDIENTS_GREENONION, "greenonion"}, {INGREDIENTS_MISO, "miso"},
        {INGREDIENTS_SHOYU, "shoyu"},   {INGREDIENTS_SEAWEED, "seaweed"}, {INGREDIENTS_SHRIMP, "shrimp"},
        {INGREDIENTS_NOODLE, "noodle"}, {INGREDIENTS_BEEF, "beef"},       {INGREDIENTS_VEG, "veg"},
    };
    // A character that is carrying something, or a crate with none of these flags, shows "empty".
    if (!hasFlag(character, OCCUPIED)) {
        const Entity crate = nearbyCrate(character);
        for (const Kind& kind : kKinds) {
            if (hasFlag(crate, kind.flag)) {
                changeAnimation(bubble, kind.name);
                return;
            }
        }
    }
    changeAnimation(bubble, "empty");
}
