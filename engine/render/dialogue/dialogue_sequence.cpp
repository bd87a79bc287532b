#include "render/dialogue/dialogue_sequence.h"

#include "core/platform/path.h"

DialogueSequence::~DialogueSequence() { clear(); }

void DialogueSequence::clear() {
    // Unlinks node by node so a long dialogue does not recurse once per node.
    std::unique_ptr<Link> link = std::move(mHead);
    while (link) {
        link = std::move(link->next);
    }
    mTail = nullptr;
}

void DialogueSequence::append(const DialogueNode& node) {
    auto link = std::make_unique<Link>();
    link->node = node;
    Link* added = link.get();
    if (mTail) {
        mTail->next = std::move(link);
    } else {
        mHead = std::move(link);
    }
    mTail = added;
}

std::size_t DialogueSequence::size() const {
    std::size_t count = 0;
    for (const Link* link = first(); link; link = link->next.get()) {
        ++count;
    }
    return count;
}

rapidjson::Value DialogueSequence::serialize(rapidjson::Document::AllocatorType& allocator) const {
    rapidjson::Value list(rapidjson::kArrayType);
    for (const Link* link = first(); link; link = link->next.get()) {
        list.PushBack(link->node.serialize(allocator), allocator);
    }
    rapidjson::Value object(rapidjson::kObjectType);
    object.AddMember("dialogueList", list, allocator);
    return object;
}

int DialogueSequence::deserialize(const rapidjson::Value& value) {
    if (!value.IsObject()) {
        return 0;
    }
    auto it = value.FindMember("dialogueList");
    if (it == value.MemberEnd() || !it->value.IsArray()) {
        return 0;
    }
    clear();
    for (const rapidjson::Value& element : it->value.GetArray()) {
        DialogueNode node;
        if (!node.deserialize(element)) {
            return 0;
        }
        append(node);
    }
    return 1;
}

int DialogueSequence::LoadFromFile(const std::string& path) {
    clear();
    return loadFile(*this, Platform::nativePath(path));
}
