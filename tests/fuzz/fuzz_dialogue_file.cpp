// libFuzzer target: the dialogue file reader on arbitrary bytes, through the
// engine's one dialogue (load, then every line read and stepped to the end)
// and through a sequence of its own read twice (a second load replaces the
// first).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"

#include "render/dialogue/dialogue_sequence.h"
#include "render/dialogue/dialogue_sys.h"

namespace {

volatile std::size_t sink = 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& input = fuzzWriteInput("dialogue", data, size);
    DialogueSys::Init(input);
    std::size_t lines = 0;
    while (!DialogueSys::isEnd()) {
        lines += DialogueSys::getName().size() + DialogueSys::getLine().size() + DialogueSys::getLeftChar().size() +
                 DialogueSys::getRightChar().size() + DialogueSys::getBgName().size();
        lines += DialogueSys::getSpeaking() ? 1 : 0;
        DialogueSys::nextLine();
    }
    DialogueSys::nextLine();

    DialogueSequence sequence;
    sequence.LoadFromFile(input);
    const std::size_t first = sequence.size();
    sequence.LoadFromFile(input);
    if (sequence.size() != first) __builtin_trap();
    sink = lines;
    return 0;
}
