// The back-buffer copy is used only under a software renderer that offers
// it; elsewhere the buffers are swapped.
#include "render/graphics/window_present.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPresent, TheCopySuitsOnlyASoftwareRendererWithTheExtension) {
    struct Case {
        const char* renderer;
        const char* extensions;
        bool suits;
    };
    const char* withCopy = "GLX_ARB_create_context GLX_MESA_copy_sub_buffer GLX_EXT_buffer_age";
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", withCopy, true},
        {"softpipe", "GLX_MESA_copy_sub_buffer", true},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", withCopy, false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", withCopy, false},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "GLX_ARB_create_context GLX_EXT_buffer_age", false},
        // A longer name that starts with the extension's is not it.
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "GLX_MESA_copy_sub_buffer_two", false},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowPresent::CopySuits(c.renderer, c.extensions), c.suits) << c.renderer << " / " << c.extensions;
    }
}

}  // namespace
