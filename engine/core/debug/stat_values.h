#pragma once

#include <any>
#include <ostream>

// Typed operations on statistic values held in std::any. Internal to the
// statistics store.
namespace StatValues {

enum class Op { Add, Subtract };

// Writes value in the stream's default formatting for its type. Returns false
// (and writes nothing) for a type the store does not handle.
bool write(std::ostream& out, const std::any& value);

// current := current (op) operand. Both must hold the same type. Returns
// false and changes nothing for a type the store does not handle. Strings are
// joined by Add; Subtract on strings is not handled here.
bool combine(std::any& current, const std::any& operand, Op op);

}  // namespace StatValues
