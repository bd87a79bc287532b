#pragma once

#include <queue>
#include <string_view>

// Letter codes typed during a level (the cheat and the skip code). The queue
// holds the letters still to type, the next one at the front.
namespace TypedCode {

// Empties the queue and fills it with every letter of the code, in order.
void Reset(std::queue<char>& pending, std::string_view code);

// One frame of typing. The letter keys released this frame are looked at in
// key order (A first): the due letter is taken off the queue and ends the
// step, so at most one letter counts per frame; any other letter starts the
// code again without counting as its first letter.
void Step(std::queue<char>& pending, std::string_view code);

}  // namespace TypedCode
