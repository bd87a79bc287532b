// What each message type does when it reaches an entity's Logic, and how
// named events run.
#include "gameplay/logic/logic_messages.h"

#include <set>
#include <string>
#include <utility>

#include "core/ecs/components/logic.h"
#include "core/flags/type_flags.h"
#include "core/log/logger.h"
#include "core/message/message_sys.h"
#include "gameplay/logic/event_handlers.h"
#include "gameplay/logic/handler_support.h"
#include "gameplay/logic/logic_handlers.h"
#include "gameplay/logic/message_reactions.h"

using namespace HandlerSupport;
namespace R = MessageReactions;

// Routes each delivered message to the receiving Logic's HandleMessage. The entity argument is
// ignored because the Logic already knows its owner.
void installLogicMessageHandling() {
    MessageSys::SetDeliveryHandler([](Entity, Logic& logic, Message& message) { logic.HandleMessage(message); });
}

namespace {

// Delivery modes of DeliverFiltered.
constexpr unsigned kAllButSender = 0;
// Mode 1 shares no bit with kReceiverFlagged, so DeliverFiltered treats it exactly like
// kAllButSender.
constexpr unsigned kAllButSenderPanel = 1;
constexpr unsigned kReceiverFlagged = 2;

}  // namespace

// Only the kReceiverFlagged bit of mode is tested. With it, the handler runs when this Logic is
// already the receiver and its flags share a bit with the mask; for example, an enter-station
// message runs only on a receiver flagged COOKING_STATION. Without it, the mask is not read: every
// Logic but the sender's rewrites mReceiver to its own owner and runs the handler, so the handler
// sees itself as the receiver. That rewrite stays in the message object after the call.
void Logic::DeliverFiltered(Message& message, unsigned mode, std::uint64_t mask, void (*handler)(Message&)) {
    if ((mode & kReceiverFlagged) != 0) {
        if (message.mReceiver == mOwner && (mTypeFlag & mask) != 0) handler(message);
        return;
    }
    if (message.mSender == mOwner) return;
    message.mReceiver = mOwner;
    handler(message);
}

// Removes the owner as a subscriber through MessageSys; this call does not touch the Logic's flags
// or events.
void Logic::Unsubscribe() { MessageSys::RemoveSubscriber(mOwner); }

// Looks the name up in eventHandlerMapping and calls the handler found with this Logic's owner.
void Logic::CallEvent(std::string handlerName) {
    const auto found = eventHandlerMapping.find(handlerName);
    if (found == eventHandlerMapping.end()) {
        // Events such as "MouseHeld" run every frame: one line per name.
        static std::set<std::string> reported;
        // The set is static and shared by every Logic, so a missing name is logged once for the
        // whole run, by whichever entity asks first; later misses stay silent.
        if (reported.insert(handlerName).second) {
            Logger::getLoggerType()->error("Entity {} has no event handler named \"{}\"", mOwner, handlerName);
        }
        return;
    }
    found->second(mOwner);
}

void Logic::HandleMessage(Message& message) {
    // MSG_GRADER is the highest type handled, so any larger type value is dropped before the
    // switch.
    if (message.mType > MSG_GRADER) return;

    // The receiver alone, with a condition on its flags (or on its state).
    const bool toMe = message.mReceiver == mOwner;
    // receiverOnly ignores messages addressed to other entities, even when this Logic subscribes
    // to the type.
    const auto receiverOnly = [&](bool condition, void (*react)(Message&)) {
        if (toMe && condition) react(message);
    };
    // Everyone but the sender; each reacts as the receiver.
    const auto allButSender = [&](void (*react)(Message&)) {
        DeliverFiltered(message, kAllButSender, 0, react);
    };
    const auto flagged = [&](std::uint64_t mask) { return (mTypeFlag & mask) != 0; };

    switch (message.mType) {
    // Player messages need OBJECT_PLAYER. Scale and rotation also need the player to be active;
    // walking does not.
    case MSG_PLAYER_WALK: receiverOnly(flagged(OBJECT_PLAYER), HandlePlayerWalk); break;
    case MSG_PLAYER_SCALE: receiverOnly(flagged(OBJECT_PLAYER) && isActive(mOwner), R::PlayerScale); break;
    case MSG_PLAYER_ADD_ROTATION:
        receiverOnly(flagged(OBJECT_PLAYER) && isActive(mOwner), R::PlayerAddRotation);
        break;
    case MSG_MOUSE_INPUT: allButSender(HandleMouseInput); break;
    case MSG_HOVER: allButSender(R::Hover); break;
    case MSG_DPAD_KEYPRESS: allButSender(HandleDPadKeypress); break;
    // A crate passes this test too, and HandlePickUpItem turns a pick-up on a non-ingredient into
    // a crate-take message.
    case MSG_PICK_UP: receiverOnly(flagged(OBJECT_INGREDIENTS | CRATE), HandlePickUpItem); break;
    // Stations subscribe to the put-down too, but only surfaces take items.
    case MSG_PUT_DOWN: receiverOnly(flagged(OBJECT_TABLE | PLATING_TABLE | TRASH_BIN), HandlePutDownItem); break;
    case MSG_ENTER_STATION: DeliverFiltered(message, kReceiverFlagged, COOKING_STATION, HandleEnterStation); break;
    case MSG_COLLISION_QUERY: allButSender(HandleCollisionQuery); break;
    case MSG_COLLISION_RESOLVE: allButSender(HandleCollisionResolve); break;
    // Sound, animation and call-event messages need nothing but nonzero flags, so an entity whose
    // Logic flags are 0 never plays sounds or animations through messages.
    case MSG_PLAY_SOUND: receiverOnly(mTypeFlag != 0, R::PlaySound); break;
    case MSG_STOP_SOUND: receiverOnly(mTypeFlag != 0, R::StopSound); break;
    case MSG_SET_ANIMATION: receiverOnly(mTypeFlag != 0, R::SetAnimation); break;
    case MSG_CRATE_TAKE: DeliverFiltered(message, kReceiverFlagged, CRATE, HandleCrateTake); break;
    // Master ingredients and judge tables subscribe only so that subscriber lists can find them; a
    // message of these types does nothing.
    case MSG_MASTER_INGREDIENT: break;
    case MSG_PAUSE: allButSender(HandleGamePause); break;
    case MSG_SHOW_HOW_TO_PLAY: allButSender(HandleShowHowToPlay); break;
    case MSG_HIDE_HOW_TO_PLAY: allButSender(HandleHideHowToPlay); break;
    case MSG_SHOW_QUIT_UI: allButSender(HandleShowEntity); break;
    case MSG_HIDE_QUIT_UI: allButSender(HandleHideEntity); break;
    // The panel mode and the MM_UI mask reach the non-flagged path of DeliverFiltered, so every
    // subscriber but the sender shows or hides.
    case MSG_SHOW_MM_UI: DeliverFiltered(message, kAllButSenderPanel, MM_UI, HandleShowEntity); break;
    case MSG_HIDE_MM_UI: DeliverFiltered(message, kAllButSenderPanel, MM_UI, HandleHideEntity); break;
    case MSG_SHOW_MINIGAME_FRY: DeliverFiltered(message, kAllButSender, MINIGAME_FRY, HandleShowEntity); break;
    case MSG_HIDE_MINIGAME_FRY: DeliverFiltered(message, kAllButSender, MINIGAME_FRY, HandleHideMinigameUI); break;
    case MSG_SHOW_MINIGAME_BOIL: DeliverFiltered(message, kAllButSender, MINIGAME_BOIL, HandleShowEntity); break;
    case MSG_HIDE_MINIGAME_BOIL:
        DeliverFiltered(message, kAllButSender, MINIGAME_BOIL, HandleHideMinigameUI);
        break;
    case MSG_SHOW_MINIGAME_SLICE: DeliverFiltered(message, kAllButSender, MINIGAME_SLICE, HandleShowEntity); break;
    case MSG_HIDE_MINIGAME_SLICE:
        DeliverFiltered(message, kAllButSender, MINIGAME_SLICE, HandleHideMinigameUI);
        break;
    case MSG_SHOW_MINIGAME_FIX: DeliverFiltered(message, kAllButSender, MINIGAME_FIX, HandleShowEntity); break;
    case MSG_HIDE_MINIGAME_FIX: DeliverFiltered(message, kAllButSender, MINIGAME_FIX, HandleHideFixUI); break;
    case MSG_CLOSE_MINIGAME_FIX: DeliverFiltered(message, kAllButSender, MINIGAME_FIX, HandleCloseFixUI); break;
    case MSG_HIDE_INSTRUCTIONS: allButSender(R::HideInstructions); break;
    case MSG_SHOW_XMARK: allButSender(R::ShowXMark); break;
    case MSG_CALL_EVENT: receiverOnly(mTypeFlag != 0, R::CallEvent); break;
    case MSG_GLITCH_LEVEL: allButSender(R::GlitchLevel); break;
    case MSG_GLITCH_FIX_SOUND: allButSender(R::GlitchFixSound); break;
    case MSG_GLITCH_LEVEL_SOUND: allButSender(R::GlitchLevelSound); break;
    // Cooked and trashed results go to every subscriber but the sender. Each reaction first clears
    // the cooking minigame flags, then acts only on the item the player carries.
    case MSG_ITEM_COOKED: DeliverFiltered(message, kAllButSender, OBJECT_INGREDIENTS, HandleItemCooked); break;
    case MSG_ITEM_TRASHED: DeliverFiltered(message, kAllButSender, OBJECT_INGREDIENTS, HandleItemTrashed); break;
    case MSG_HIGHLIGHT: receiverOnly(flagged(OBJECT_PLAYER), HandleHighlightNearest); break;
    case MSG_JUDGE_TABLE: break;
    case MSG_THOUGHT_BUBBLE: DeliverFiltered(message, kAllButSender, OBJECT_THOUGHT, HandleThoughtBubble); break;
    case MSG_GRADER: DeliverFiltered(message, kAllButSender, QELMETER_GRADER, HandleGraderAnimation); break;
    default: break;  // 14 has no reaction
    }
}
