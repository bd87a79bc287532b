/*
 * Tests for a nonzero intersection: checkFlag(6, 4) is true, checkFlag(6, 1) is false.
 */
#include "core/flags/type_flags.h"

bool checkFlag(unsigned long long a, unsigned long long b) {
    return (a & b) != 0;
}
