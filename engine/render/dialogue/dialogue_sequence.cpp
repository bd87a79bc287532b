/*
 * Holds a dialogue's lines as a singly linked list. Each link owns the next one through
 * unique_ptr, and a raw tail pointer makes append constant time. deserialize rebuilds the list
 * from a "dialogueList" array and records in mProblem why it stopped. LoadFromFile empties the
 * list, then hands the file to loadFile, which drives deserialize.
 */
#include "render/dialogue/dialogue_sequence.h"

#include <string>

#include "core/platform/path.h"

DialogueSequence::~DialogueSequence() { clear(); }

void DialogueSequence::clear() {
    // Unlinks node by node so a long dialogue does not recurse once per node.
    std::unique_ptr<Link> link = std::move(mHead);
    while (link) {
        link = std::move(link->next);
    }
    // The tail would otherwise point into freed links, and the next append would write through it.
    mTail = nullptr;
}

void DialogueSequence::append(const DialogueNode& node) {
    auto link = std::make_unique<Link>();
    link->node = node;
    // Taken before the move, because after the move link no longer holds the new node.
    Link* added = link.get();
    if (mTail) {
        mTail->next = std::move(link);
    } else {
        mHead = std::move(link);
    }
    mTail = added;
}

// Walks the whole list each time, so the cost grows with the number of lines.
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
    mProblem.clear();
    const rapidjson::Value* list = nullptr;
    if (value.IsObject()) {
        auto it = value.FindMember("dialogueList");
        if (it != value.MemberEnd() && it->value.IsArray()) list = &it->value;
    }
    if (!list) {
        mProblem = "no \"dialogueList\" array, no dialogue read";
        return 0;
    }
    // Cleared only after the root passes its check, so a bad root keeps the old list.
    clear();
    std::size_t number = 0;
    for (const rapidjson::Value& element : list->GetArray()) {
        DialogueNode node;
        ++number;
        if (!node.deserialize(element)) {
            mProblem = "line " + std::to_string(number) +
                       " is not an object of six strings, the dialogue ends before it";
            return 0;
        }
        append(node);
    }
    return 1;
}

int DialogueSequence::LoadFromFile(const std::string& path) {
    // The list and message are cleared before loading, so a file that cannot be opened or parsed
    // leaves an empty list and an empty problem.
    clear();
    mProblem.clear();
    return loadFile(*this, Platform::nativePath(path));
}
