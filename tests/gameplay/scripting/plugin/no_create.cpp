// A test plug-in that exports something, but no "create".
#include "core/api/export.h"

extern "C" OMBRELUNE_API int make(unsigned owner) {
    return static_cast<int>(owner);
}
