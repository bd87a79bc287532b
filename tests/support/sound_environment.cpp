// Closes the engine's sound output at the end of a test program. The engine
// keeps it open for the life of the process (the game closes it at shut-down),
// and a device still open when the process ends makes OpenAL report it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "render/sound/sound_system.h"

namespace {

class SoundOutputEnvironment : public ::testing::Environment {
public:
    // Tests never need a real sound card: the silent OpenAL driver.
    void SetUp() override { setenv("ALSOFT_DRIVERS", "null", 0); }
    void TearDown() override { BaseSoundSystem::getInstance().Shutdown(); }
};

[[maybe_unused]] ::testing::Environment* const kSoundOutput =
    ::testing::AddGlobalTestEnvironment(new SoundOutputEnvironment);

}  // namespace
