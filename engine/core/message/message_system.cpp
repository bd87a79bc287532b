#include "core/message/message_sys.h"

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <utility>

#include "core/debug/debug_performance.h"
#include "core/ecs/coordinator.h"

MessageSystem& MessageSystem::getInstance() {
    static MessageSystem instance;
    return instance;
}

namespace {

using MessageList = std::vector<std::shared_ptr<Message>>;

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
    // a copy, in ascending id order.
    std::vector<Entity> receivers(found->second.begin(), found->second.end());
    std::sort(receivers.begin(), receivers.end());
    for (const Entity e : receivers) deliverTo(handler, e, message);
}

// Puts the messages a resolve did not deliver back in front of whatever was
// queued for resolution meanwhile, also when a handler throws. After a clear
// they are dropped instead.
class PendingGuard {
public:
    PendingGuard(MessageSystem& state, MessageList& kept, MessageList& pending)
        : mState(state), mKept(kept), mPending(pending), mClearMark(state.clearCount) {}
    PendingGuard(const PendingGuard&) = delete;
    PendingGuard& operator=(const PendingGuard&) = delete;

    bool cleared() const { return mState.clearCount != mClearMark; }

    ~PendingGuard() {
        if (cleared()) return;
        for (auto& message : mPending) {
            if (message) mKept.push_back(std::move(message));
        }
        mKept.insert(mKept.end(), std::make_move_iterator(mState.resolveQueue.begin()),
                     std::make_move_iterator(mState.resolveQueue.end()));
        mState.resolveQueue = std::move(mKept);
    }

private:
    MessageSystem& mState;
    MessageList& mKept;
    MessageList& mPending;
    std::uint64_t mClearMark;
};

}  // namespace

namespace MessageSys {

template <typename T>
void Enqueue(const T& message) {
    PerformanceScope timing(PERF_MESSAGES);
    MessageSystem::getInstance().messageQueue.push_back(std::make_shared<T>(message));
}

template <typename C>
void ResolveType() {
    PerformanceScope timing(PERF_MESSAGES);
    MessageSystem& state = MessageSystem::getInstance();

    MessageList pending = std::move(state.resolveQueue);
    state.resolveQueue.clear();
    pending.insert(pending.end(), std::make_move_iterator(state.messageQueue.begin()),
                   std::make_move_iterator(state.messageQueue.end()));
    state.messageQueue.clear();

    MessageList kept;
    PendingGuard guard(state, kept, pending);
    for (auto& entry : pending) {
        if constexpr (!std::is_same_v<C, Message>) {
            if (typeid(*entry) != typeid(C)) {
                kept.push_back(std::move(entry));
                continue;
            }
        }
        const std::shared_ptr<Message> message = std::move(entry);
        deliver(state, *message);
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
    PerformanceScope timing(PERF_MESSAGES);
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
        auto copy = std::make_shared<Message>(message.mType);
        copy->mSender = message.mSender;
        copy->mReceiver = message.mReceiver;
        MessageSystem::getInstance().messageQueue.push_back(std::move(copy));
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
