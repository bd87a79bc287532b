#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/api/export.h"
#include "core/ecs/ecs_types.h"
#include "core/message/message.h"

struct Logic;

// The state behind the MessageSys facade: the queues and the subscriber sets.
class OMBRELUNE_API MessageSystem {
public:
    // Called once for each entity a message reaches, with that entity's Logic.
    using DeliveryHandler = void (*)(Entity receiver, Logic& logic, Message& message);

    static MessageSystem& getInstance();

    MessageSystem(const MessageSystem&) = delete;
    MessageSystem& operator=(const MessageSystem&) = delete;

    // Messages dispatched and not yet taken by a resolve, in dispatch order.
    std::vector<std::shared_ptr<Message>> messageQueue;
    // Messages taken by a resolve and not yet delivered, in dispatch order.
    std::vector<std::shared_ptr<Message>> resolveQueue;
    std::unordered_map<MESSAGE_TYPE, std::unordered_set<Entity>> subscriberSets;
    // What delivery does; installed by the Logic message handling. Nothing is
    // delivered while it is empty.
    DeliveryHandler deliveryHandler = nullptr;
    // Counts clear() calls, so a resolve notices a clear made by a handler.
    std::uint64_t clearCount = 0;

private:
    MessageSystem() = default;
};
