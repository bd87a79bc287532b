#pragma once

#include <memory>
#include <string>

#include "core/config/serialization.h"
#include "render/dialogue/dialogue_node.h"

// The lines of one dialogue in file order, as a singly linked list.
class DialogueSequence : public Serialization {
public:
    struct Link {
        DialogueNode node;
        std::unique_ptr<Link> next;
    };

    DialogueSequence() = default;
    DialogueSequence(const DialogueSequence&) = delete;
    DialogueSequence& operator=(const DialogueSequence&) = delete;
    ~DialogueSequence() override;

    // {"dialogueList": [node, ...]} in list order.
    rapidjson::Value serialize(rapidjson::Document::AllocatorType& allocator) const override;
    // Rebuilds the list from an object holding the array "dialogueList". A
    // root that is not such an object returns 0 and leaves the list as it
    // was. A malformed node returns 0 and keeps the nodes before it.
    int deserialize(const rapidjson::Value& value) override;

    // Empties the list and reads the dialogue file into it; the result of
    // the load (0 on failure, after the load's own message).
    int LoadFromFile(const std::string& path);

    // Why the last deserialize refused its document ("" when it did not, or
    // when the file could not be opened or parsed): the message's own words,
    // without the file name.
    const std::string& problem() const { return mProblem; }

    // Destroys every node.
    void clear();
    void append(const DialogueNode& node);

    const Link* first() const { return mHead.get(); }
    std::size_t size() const;

private:
    std::unique_ptr<Link> mHead;
    Link* mTail = nullptr;
    std::string mProblem;
};
