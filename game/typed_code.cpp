/*
 * Follows a letter code as it is typed, with one queue of letters still due.
 */
#include "typed_code.h"

#include "core/input/input_sys.h"

namespace TypedCode {

void Reset(std::queue<char>& pending, std::string_view code) {
    pending = {};
    for (char c : code) pending.push(c);
}

void Step(std::queue<char>& pending, std::string_view code) {
    for (unsigned key = 0; key < 26 && !pending.empty(); ++key) {
        if (!InputSys::isKeyReleased(key)) continue;
        // The due letter's offset from 'a' is the key that counts: with 'c' due, only key 2 does.
        if (key == static_cast<unsigned>(pending.front() - 'a')) {
            pending.pop();
            return;
        }
        Reset(pending, code);
    }
}

}  // namespace TypedCode
