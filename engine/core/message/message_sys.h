#pragma once

#include <typeinfo>
#include <unordered_set>

#include "core/api/export.h"
#include "core/ecs/ecs_types.h"
#include "core/message/message.h"
#include "core/message/message_system.h"

// Typed messages between systems, handlers, game states and scripts.
// Dispatch queues a copy; nothing is delivered until Resolve is called for
// the message's class. Delivery goes to the receiver's Logic alone when both
// sender and receiver are set, otherwise to the Logic of every subscriber of
// the message's type, in ascending id order. Entities without a Logic are
// skipped. Main thread only.
namespace MessageSys {

// Queues a copy of the message, keeping its class when it is one of
// InputMessage, CollisionMessage, SoundMessage or AnimationMessage; any other
// class is queued as a plain Message with the same type, sender and receiver.
OMBRELUNE_API void Dispatch(const Message& message);

// Delivers the pending messages of one class: typeid(Message) delivers all of
// them; typeid of any other class than the five message classes does nothing.
// Messages dispatched during delivery wait for the next Resolve.
OMBRELUNE_API void Resolve(const std::type_info& messageClass);

// The subscribers of a type; an empty set is created the first time a type is
// asked for.
OMBRELUNE_API std::unordered_set<unsigned int>& Subscribers(MESSAGE_TYPE type);

// Drops every pending message and every subscription.
OMBRELUNE_API void clear();

// Removes the entity from every subscriber set (empty sets stay).
OMBRELUNE_API void RemoveSubscriber(Entity e);

// Queues a copy of the message as class T. Exists for InputMessage,
// CollisionMessage, SoundMessage and AnimationMessage.
template <typename T>
OMBRELUNE_API void Enqueue(const T& message);

// Resolution of class C (Message or one of the four subclasses); Resolve
// picks the instance.
template <typename C>
OMBRELUNE_API void ResolveType();

// Installs what delivery calls for each reached entity; nullptr delivers
// nothing.
OMBRELUNE_API void SetDeliveryHandler(MessageSystem::DeliveryHandler handler);
OMBRELUNE_API MessageSystem::DeliveryHandler GetDeliveryHandler();

}  // namespace MessageSys
