/*
 * Drives ScreenEffects through start and advance and checks what it exposes: fadeAlpha,
 * glitchStrength, viewportFade and a completion flag that can be read once. Kinds 1 and 2 ramp
 * fadeAlpha up and down over the duration, kinds 5 and 6 ramp glitchStrength over four times it,
 * and kinds 3 and 4 set viewportFade.
 */
#include "render/graphics/screen_effects.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ScreenEffects, FadeToBlackRampsUpAndReportsCompletionOnce) {
    ScreenEffects fx;
    fx.start(1, 0.25f);
    EXPECT_TRUE(fx.isFading(1));
    for (int pass = 1; pass <= 12; ++pass) fx.advance(0.02f);
    // Twelve passes of 0.02 give a timer of 0.24, so alpha is 0.24 / 0.25 = 0.96 and the fade is
    // still running.
    EXPECT_NEAR(fx.fadeAlpha, 0.96f, 1e-5f);
    EXPECT_TRUE(fx.isFading(1));
    EXPECT_FALSE(fx.fadeComplete);
    fx.advance(0.02f);  // 0.26 / 0.25 passes 1
    EXPECT_FLOAT_EQ(fx.fadeAlpha, 1.0f);
    EXPECT_FALSE(fx.isFading(1));
    // Once the ramp ends, its timer is put back to zero.
    EXPECT_FLOAT_EQ(fx.ramp(1).timer, 0.0f);
    // takeComplete hands out the completion once and clears it, so the second call is false.
    EXPECT_TRUE(fx.takeComplete());
    EXPECT_FALSE(fx.takeComplete());
    // The alpha stays until a fade to clear, which starts from 1.
    fx.advance(0.02f);
    EXPECT_FLOAT_EQ(fx.fadeAlpha, 1.0f);
    fx.start(2, 0.25f);
    fx.advance(0.02f);
    // The fade to clear starts from 1: one pass gives 1 - 0.02 / 0.25 = 0.92.
    EXPECT_NEAR(fx.fadeAlpha, 1.0f - 0.02f / 0.25f, 1e-6f);
}

TEST(ScreenEffects, ViewportFlagFollowsTheKindStarted) {
    ScreenEffects fx;
    fx.start(3, 1.0f);
    EXPECT_TRUE(fx.viewportFade);
    fx.start(4, 1.0f);
    EXPECT_TRUE(fx.viewportFade);
    fx.start(5, 1.0f);
    EXPECT_FALSE(fx.viewportFade);
    fx.fadeComplete = true;
    fx.start(1, 1.0f);
    EXPECT_FALSE(fx.fadeComplete);  // a starter clears the flag
}

TEST(ScreenEffects, IsFadingByKindOrAny) {
    ScreenEffects fx;
    // With nothing started, every kind reads false, including 0 and 7, which answer for any
    // running kind.
    for (unsigned kind : {0u, 1u, 3u, 7u}) EXPECT_FALSE(fx.isFading(kind)) << kind;
    fx.start(3, 1.0f);
    EXPECT_TRUE(fx.isFading(0));
    EXPECT_TRUE(fx.isFading(7));
    EXPECT_TRUE(fx.isFading(3));
    EXPECT_FALSE(fx.isFading(1));
    EXPECT_FALSE(fx.isFading(4));
    fx.start(9, 1.0f);  // no such kind: ignored
    EXPECT_FALSE(fx.isFading(6));
}

TEST(ScreenEffects, GlitchRampsTakeFourTimesTheirDuration) {
    ScreenEffects fx;
    fx.start(5, 0.5f);
    for (int pass = 0; pass < 19; ++pass) fx.advance(0.1f);  // 1.9 s
    EXPECT_TRUE(fx.isFading(5));
    // The glitch runs for 0.5 × 4 = 2 s, with strength 0.0001 + timer / duration × 0.004975. At
    // 1.9 s that is 0.0001 + 3.8 × 0.004975 = 0.019005.
    EXPECT_NEAR(fx.glitchStrength, 1.9f / 0.5f * 0.004975f + 0.0001f, 1e-6f);
    fx.advance(0.1f);
    fx.advance(0.1f);  // past 2 s
    EXPECT_FALSE(fx.isFading(5));
    // At the end the strength is 0.0001 + 4 × 0.004975 = 0.02.
    EXPECT_FLOAT_EQ(fx.glitchStrength, 0.02f);
    EXPECT_TRUE(fx.takeComplete());

    fx.start(6, 0.5f);
    fx.advance(0.1f);
    // Kind 6 counts down from 0.02: after 0.1 s it is 0.02 - 0.2 × 0.004975.
    EXPECT_NEAR(fx.glitchStrength, 0.02f - 0.2f * 0.004975f, 1e-6f);
    for (int pass = 0; pass < 25; ++pass) fx.advance(0.1f);
    EXPECT_FLOAT_EQ(fx.glitchStrength, 0.0001f);
    EXPECT_FALSE(fx.isFading(6));
}

TEST(ScreenEffects, LaterKindWinsWhenTwoFadesRun) {
    ScreenEffects fx;
    fx.start(1, 1.0f);
    fx.start(2, 1.0f);
    fx.advance(0.1f);
    // Both ramps advance, and kind 2's value 1 - 0.1 / 1 is the one left in fadeAlpha.
    EXPECT_NEAR(fx.fadeAlpha, 0.9f, 1e-6f);
    fx.advance(0.1f);
    EXPECT_NEAR(fx.fadeAlpha, 0.8f, 1e-6f);
}

TEST(ScreenEffects, RestartWhileRunningKeepsTheTimer) {
    ScreenEffects fx;
    fx.start(1, 1.0f);
    fx.advance(0.5f);
    fx.start(1, 2.0f);
    fx.advance(0.5f);
    // The second start keeps the 0.5 s already run and takes the new duration, so 1.0 / 2.0 gives
    // 0.5.
    EXPECT_FLOAT_EQ(fx.fadeAlpha, 0.5f);  // 1.0 s of 2.0
}

TEST(ScreenEffects, ZeroDurationEndsAtOnceWithoutNaN) {
    for (unsigned kind = 1; kind <= 6; ++kind) {
        ScreenEffects fx;
        // A zero duration must not divide to NaN. The ramp ends on the first advance and lands on
        // its end value.
        fx.start(kind, 0.0f);
        fx.advance(0.0f);
        EXPECT_FALSE(fx.isFading(kind)) << kind;
        EXPECT_TRUE(fx.takeComplete()) << kind;
        EXPECT_FALSE(std::isnan(fx.fadeAlpha)) << kind;
        EXPECT_FALSE(std::isnan(fx.glitchStrength)) << kind;
    }
    ScreenEffects fx;
    fx.start(1, 0.0f);
    fx.advance(0.0f);
    EXPECT_FLOAT_EQ(fx.fadeAlpha, 1.0f);
    fx.start(6, 0.0f);
    fx.advance(0.0f);
    EXPECT_FLOAT_EQ(fx.glitchStrength, 0.0001f);
}

}  // namespace
