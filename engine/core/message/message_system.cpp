#include "core/message/message_sys.h"

#include <iterator>
#include <type_traits>
#include <utility>

#include "core/debug/debug_performance.h"
#include "core/ecs/coordinator.h"
#include "core/ecs/entity_set.h"

MessageSystem& MessageSystem::getInstance() {
    static MessageSystem instance;
    return instance;
}

namespace {

using MessageList = MessageSystem::MessageList;

void deliverTo(MessageSystem::DeliveryHandler handler, Entity e, Message& message) {
    if (!ECS.checkCompExist<Logic>(e)) return;
    handler(e, ECS.getComponent<Logic>(e), message);
}

void deliver(const MessageSystem& state, Message& message) {
    const MessageSystem::DeliveryHandler handler = state.deliveryHandler;
    if (!handler) return;
    if (message.mSender != NO_ENTITY && message.mReceiver != NO_ENTITY) {
        deliverTo(handler, message.mReceiver, message);
        return;
    }
    const auto found = state.subscriberSets.find(message.mType);
    if (found == state.subscriberSets.end()) return;
    // Handlers may change subscriptions while the message goes round, so walk
    // a snapshot of the set, which an id bit set keeps in ascending id order
    // without allocating or sorting. Ids outside the store's range have no
    // Logic and would receive nothing anyway.
    EntitySet receivers;
    for (const Entity e : found->second) {
        if (e < MAX_ENTITIES) receivers.insert(e);
    }
    for (const Entity e : receivers) deliverTo(handler, e, message);
}

// Puts the messages a resolve did not deliver back in front of whatever was
// queued for resolution meanwhile, also when a handler throws. After a clear
// they are dropped instead. Keeps the finished list's storage for the next
// resolve.
class PendingGuard {
public:
    PendingGuard(MessageSystem& state, MessageList& kept, MessageList& pending, const std::size_t& next)
        : mState(state), mKept(kept), mPending(pending), mNext(next), mClearMark(state.clearCount) {}
    PendingGuard(const PendingGuard&) = delete;
    PendingGuard& operator=(const PendingGuard&) = delete;

    bool cleared() const { return mState.clearCount != mClearMark; }

    ~PendingGuard() {
        if (cleared()) return;
        if (!mKept.empty() || mNext < mPending.size()) {
            mKept.insert(mKept.end(), std::make_move_iterator(mPending.begin() + static_cast<std::ptrdiff_t>(mNext)),
                         std::make_move_iterator(mPending.end()));
            mKept.insert(mKept.end(), std::make_move_iterator(mState.resolveQueue.begin()),
                         std::make_move_iterator(mState.resolveQueue.end()));
            mState.resolveQueue.swap(mKept);
        }
        mPending.clear();
        if (mPending.capacity() > mState.spare.capacity()) mState.spare.swap(mPending);
    }

private:
    MessageSystem& mState;
    MessageList& mKept;
    MessageList& mPending;
    const std::size_t& mNext;
    std::uint64_t mClearMark;
};

// Everything waiting for a resolve, oldest first: the resolve queue, then the
// message queue. Both are left empty.
MessageList takePending(MessageSystem& state) {
    MessageList pending;
    if (state.resolveQueue.empty()) {
        pending.swap(state.messageQueue);
        state.messageQueue.swap(state.spare);
    } else {
        pending.swap(state.resolveQueue);
        pending.insert(pending.end(), std::make_move_iterator(state.messageQueue.begin()),
                       std::make_move_iterator(state.messageQueue.end()));
        state.messageQueue.clear();
    }
    return pending;
}

}  // namespace

namespace MessageSys {

// Queueing is not timed on its own: a clock read costs more than the append.
// The messages' time is the resolve's, which covers the deliveries and what
// the handlers queue meanwhile.
template <typename T>
void Enqueue(const T& message) {
    MessageSystem::getInstance().messageQueue.emplace_back(message);
}

template <typename C>
void ResolveType() {
    PerformanceScope timing(PERF_MESSAGES);
    MessageSystem& state = MessageSystem::getInstance();

    MessageList pending = takePending(state);
    MessageList kept;
    std::size_t next = 0;
    PendingGuard guard(state, kept, pending, next);
    while (next < pending.size()) {
        QueuedMessage& entry = pending[next++];
        if constexpr (!std::is_same_v<C, Message>) {
            if (!entry.is<C>()) {
                kept.push_back(std::move(entry));
                continue;
            }
        }
        deliver(state, *entry);
        if (guard.cleared()) return;
    }
}

template void Enqueue<InputMessage>(const InputMessage&);
template void Enqueue<CollisionMessage>(const CollisionMessage&);
template void Enqueue<SoundMessage>(const SoundMessage&);
template void Enqueue<AnimationMessage>(const AnimationMessage&);

template void ResolveType<Message>();
template void ResolveType<InputMessage>();
template void ResolveType<CollisionMessage>();
template void ResolveType<SoundMessage>();
template void ResolveType<AnimationMessage>();

void Dispatch(const Message& message) {
    const std::type_info& type = typeid(message);
    if (type == typeid(InputMessage)) {
        Enqueue(static_cast<const InputMessage&>(message));
    } else if (type == typeid(CollisionMessage)) {
        Enqueue(static_cast<const CollisionMessage&>(message));
    } else if (type == typeid(SoundMessage)) {
        Enqueue(static_cast<const SoundMessage&>(message));
    } else if (type == typeid(AnimationMessage)) {
        Enqueue(static_cast<const AnimationMessage&>(message));
    } else {
        Message copy(message.mType);
        copy.mSender = message.mSender;
        copy.mReceiver = message.mReceiver;
        MessageSystem::getInstance().messageQueue.emplace_back(copy);
    }
}

void Resolve(const std::type_info& messageClass) {
    if (messageClass == typeid(Message)) {
        ResolveType<Message>();
    } else if (messageClass == typeid(CollisionMessage)) {
        ResolveType<CollisionMessage>();
    } else if (messageClass == typeid(AnimationMessage)) {
        ResolveType<AnimationMessage>();
    } else if (messageClass == typeid(InputMessage)) {
        ResolveType<InputMessage>();
    } else if (messageClass == typeid(SoundMessage)) {
        ResolveType<SoundMessage>();
    }
}

std::unordered_set<unsigned int>& Subscribers(MESSAGE_TYPE type) {
    return MessageSystem::getInstance().subscriberSets[type];
}

void clear() {
    MessageSystem& state = MessageSystem::getInstance();
    state.resolveQueue.clear();
    state.subscriberSets.clear();
    state.messageQueue.clear();
    ++state.clearCount;
}

void RemoveSubscriber(Entity e) {
    PerformanceScope timing(PERF_MESSAGES);
    for (auto& [type, subscribers] : MessageSystem::getInstance().subscriberSets) subscribers.erase(e);
}

void SetDeliveryHandler(MessageSystem::DeliveryHandler handler) {
    MessageSystem::getInstance().deliveryHandler = handler;
}

MessageSystem::DeliveryHandler GetDeliveryHandler() {
    return MessageSystem::getInstance().deliveryHandler;
}

}  // namespace MessageSys
