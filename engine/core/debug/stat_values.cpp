/*
 * Operates on std::any by trying each supported type in turn. The fold expressions in writeAny and
 * combineAny call tryWrite or tryCombine per type and stop at the first whose any_cast succeeds.
 * apply then does the arithmetic for that type.
 */
#include "core/debug/stat_values.h"

#include <string>
#include <type_traits>

namespace StatValues {
namespace {

template <typename T>
T apply(T a, T b, Op op) {
    if constexpr (std::is_same_v<T, bool>) {
        // Example: true + true gives 2, stored as true; false - true gives -1, also true; true -
        // true gives false.
        const int result = op == Op::Add ? int(a) + int(b) : int(a) - int(b);
        return result != 0;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        // Wrap around like the hardware does instead of overflowing signed
        // arithmetic, which would be undefined.
        using U = std::make_unsigned_t<T>;
        const U ua = static_cast<U>(a);
        const U ub = static_cast<U>(b);
        return static_cast<T>(static_cast<U>(op == Op::Add ? ua + ub : ua - ub));
    } else if constexpr (std::is_integral_v<T>) {
        // short, unsigned short and char are promoted to int first, and casting back wraps, so
        // unsigned short 0 - 1 becomes 65535.
        return static_cast<T>(op == Op::Add ? a + b : a - b);
    } else {
        return op == Op::Add ? a + b : a - b;
    }
}

template <typename T>
bool tryCombine(std::any& current, const std::any& operand, Op op) {
    // The pointer form of any_cast yields null unless the held type is exactly T, so an int never
    // combines with a long.
    T* held = std::any_cast<T>(&current);
    const T* by = std::any_cast<T>(&operand);
    if (held == nullptr || by == nullptr) {
        return false;
    }
    *held = apply<T>(*held, *by, op);
    return true;
}

template <typename T>
bool tryWrite(std::ostream& out, const std::any& value) {
    const T* held = std::any_cast<T>(&value);
    if (held == nullptr) {
        return false;
    }
    out << *held;
    return true;
}

template <typename... Ts>
bool writeAny(std::ostream& out, const std::any& value) {
    return (tryWrite<Ts>(out, value) || ...);
}

template <typename... Ts>
bool combineAny(std::any& current, const std::any& operand, Op op) {
    return (tryCombine<Ts>(current, operand, op) || ...);
}

}  // namespace

bool write(std::ostream& out, const std::any& value) {
    // A char is written as a character, and a bool as 1 or 0 unless the stream has boolalpha set.
    return writeAny<int, float, std::string, bool, unsigned int, long, unsigned long, unsigned long long,
                    long long, double, short, char, unsigned short>(out, value);
}

bool combine(std::any& current, const std::any& operand, Op op) {
    if (op == Op::Add) {
        std::string* held = std::any_cast<std::string>(&current);
        const std::string* by = std::any_cast<std::string>(&operand);
        if (held != nullptr && by != nullptr) {
            *held += *by;
            return true;
        }
    }
    // std::string is not listed here because subtraction is not defined for it, so a string
    // Subtract returns false.
    return combineAny<int, float, bool, unsigned int, long, unsigned long, unsigned long long, long long, double,
                      short, char, unsigned short>(current, operand, op);
}

}  // namespace StatValues
