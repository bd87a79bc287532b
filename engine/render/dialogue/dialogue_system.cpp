#include "render/dialogue/dialogue_sys.h"

#include <iostream>
#include <utility>

#include "render/dialogue/dialogue_sequence.h"

namespace {

DialogueSequence& sequence() {
    static DialogueSequence dialogue;
    return dialogue;
}

const DialogueSequence::Link* current = nullptr;

// The current line, or an empty node when none is current.
const DialogueNode& currentNode() {
    static const DialogueNode none;
    return current ? current->node : none;
}

}  // namespace

namespace DialogueSys {

void Init(std::string path) {
    current = nullptr;
    if (!sequence().LoadFromFile(path)) {
        std::cerr << "Failed to load dialogue sequence from JSON." << std::endl;
        // A file that opened and parsed but holds no dialogue is named here;
        // the open and parse failures were named by the load itself.
        if (!sequence().problem().empty()) {
            std::cerr << path << ": " << sequence().problem() << std::endl;
        }
    }
    current = sequence().first();
}

void LoadNewDialogue(std::string path) { Init(std::move(path)); }

void nextLine() {
    if (current) {
        current = current->next.get();
    }
}

std::string getName() { return currentNode().name; }
std::string getLine() { return currentNode().line; }
std::string getLeftChar() { return currentNode().leftChar; }
std::string getRightChar() { return currentNode().rightChar; }
std::string getBgName() { return currentNode().background; }
bool getSpeaking() { return currentNode().speaking; }
bool isEnd() { return current == nullptr; }

}  // namespace DialogueSys
