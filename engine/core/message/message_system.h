#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "core/ecs/ecs_types.h"
#include "core/message/message.h"

struct Logic;

// One queued message: a copy of what the sender dispatched, held by value as
// its own class (one of the five message classes), so queueing needs no heap
// object of its own. Reads like a pointer to the message.
class QueuedMessage {
public:
    template <typename T>
    explicit QueuedMessage(const T& message) : mMessage(std::in_place_type<T>, message) {}

    Message* get() {
        return std::visit([](Message& m) { return &m; }, mMessage);
    }
    const Message* get() const {
        return std::visit([](const Message& m) { return &m; }, mMessage);
    }
    Message& operator*() { return *get(); }
    const Message& operator*() const { return *get(); }
    Message* operator->() { return get(); }
    const Message* operator->() const { return get(); }

    // True when the message is of class C exactly.
    template <typename C>
    bool is() const {
        return std::holds_alternative<C>(mMessage);
    }

private:
    std::variant<Message, InputMessage, CollisionMessage, SoundMessage, AnimationMessage> mMessage;
};

// The state behind the MessageSys facade: the queues and the subscriber sets.
class MessageSystem {
public:
    // Called once for each entity a message reaches, with that entity's Logic.
    using DeliveryHandler = void (*)(Entity receiver, Logic& logic, Message& message);
    using MessageList = std::vector<QueuedMessage>;

    static MessageSystem& getInstance();

    MessageSystem(const MessageSystem&) = delete;
    MessageSystem& operator=(const MessageSystem&) = delete;

    // Messages dispatched and not yet taken by a resolve, in dispatch order.
    MessageList messageQueue;
    // Messages taken by a resolve and not yet delivered, in dispatch order.
    MessageList resolveQueue;
    std::unordered_map<MESSAGE_TYPE, std::unordered_set<Entity>> subscriberSets;
    // What delivery does; installed by the Logic message handling. Nothing is
    // delivered while it is empty.
    DeliveryHandler deliveryHandler = nullptr;
    // Counts clear() calls, so a resolve notices a clear made by a handler.
    std::uint64_t clearCount = 0;
    // An empty list whose storage a resolve has finished with; the next
    // resolve hands it to messageQueue, so a steady flow of messages reuses
    // the same storage instead of growing a new queue every time.
    MessageList spare;

private:
    MessageSystem() = default;
};
