// libFuzzer target: the dialogue file reader on arbitrary bytes, through the
// engine's one dialogue (load, then every line read and stepped to the end)
// and through a sequence of its own read twice (a second load replaces the
// first).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz_support.h"

#include "render/dialogue/dialogue_sequence.h"
#include "render/dialogue/dialogue_sys.h"

namespace {

volatile std::size_t sink = 0;

const std::string& inputPath() {
    static const std::string path = fuzzInputPath("dialogue");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(inputPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    DialogueSys::Init(inputPath());
    std::size_t lines = 0;
    while (!DialogueSys::isEnd()) {
        lines += DialogueSys::getName().size() + DialogueSys::getLine().size() + DialogueSys::getLeftChar().size() +
                 DialogueSys::getRightChar().size() + DialogueSys::getBgName().size();
        lines += DialogueSys::getSpeaking() ? 1 : 0;
        DialogueSys::nextLine();
    }
    DialogueSys::nextLine();

    DialogueSequence sequence;
    sequence.LoadFromFile(inputPath());
    const std::size_t first = sequence.size();
    sequence.LoadFromFile(inputPath());
    if (sequence.size() != first) __builtin_trap();
    sink = lines;
    return 0;
}
