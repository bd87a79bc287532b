#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "core/api/export.h"
#include "core/ecs/ecs_types.h"

class BaseScript;
class Message;

// Behaviour of an entity (component type id 5): its object flags, its
// plug-in script and its named events. Copies refer to the same script; the
// record never deletes it.
struct OMBRELUNE_API Logic {
    // Object-flag bits; they select the message subscriptions and handling.
    std::uint64_t mTypeFlag = 0;
    // Plug-in module whose "create" makes the script; empty for none.
    std::string mScriptName;
    BaseScript* mScript = nullptr;
    // Event key ("MouseClick", ...) to the name of an event handler.
    std::unordered_map<std::string, std::string> mSpecificHandler;
    // The entity that owns the record; the id passed to its handlers.
    Entity mOwner = 0;

    Logic() = default;
    Logic(const Logic&) = default;
    Logic& operator=(const Logic&) = default;

    // The record of a cloned entity: flags, script name and events of the
    // source, owner `owner`, and a script of its own made by the plug-in
    // named in mScriptName (none when the name is empty or nothing can make
    // one). Subscribes nothing.
    Logic(Entity owner, Logic source);

    // Adds mOwner to the subscriber set of every message type that mTypeFlag
    // selects (every Logic gets the animation, sound and event types). Never
    // removes a subscription; calling it twice changes nothing more.
    void Subscribe();

    // Removes mOwner from every subscriber set.
    void Unsubscribe();

    // Reacts to one delivered message according to its type: the receiver
    // alone, the receiver when its flags match, or every subscriber but the
    // sender (which then becomes the message's receiver). Defined with the
    // gameplay message handling.
    void HandleMessage(Message& message);

    // The delivery step shared by several types. A mode with the bit of value
    // 2 calls the handler only when this Logic is the receiver and its flags
    // share a bit with the mask; modes without it deliver to everyone but the
    // sender (the mask is not consulted), making mOwner the receiver.
    void DeliverFiltered(Message& message, unsigned mode, std::uint64_t mask, void (*handler)(Message&));

    // Runs the event handler registered under the name with mOwner. A name
    // that no handler has is reported once on the log and does nothing.
    void CallEvent(std::string handlerName);
};
