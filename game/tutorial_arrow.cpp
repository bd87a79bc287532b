#include "tutorial_arrow.h"

#include <cmath>
#include <iterator>

namespace TutorialArrow {

namespace {

constexpr float kDegrees = 57.29578f;

// The boiling minigame writes its count of heats left with its top at
// y 300 from the window's top (the tuning's HeatLvlTxtX, HeatLvlTxtY).
const Vector2D kHeatCount(960.0f, 1080.0f - 300.0f - 25.0f);

// The minigames' lines place the arrow on the panel's frame, clear of the
// instruction card in its middle.
const Step kSteps[] = {
    {9, "TaskList", {}, {600.0f, 880.0f}},           // the task list, top left
    {13, "ChopMain", {}, {560.0f, 820.0f}},          // the chopping board
    {14, "ChopSlider", {}, {1480.0f, 260.0f}},       // the gold bar
    {22, "FryMain", {}, {560.0f, 820.0f}},           // the frying pan
    {23, "FryZone", {}, {1480.0f, 260.0f}},          // the orange zone
    {33, "BoilOrder1", {}, {560.0f, 820.0f}},        // the heats wanted next
    {34, nullptr, kHeatCount, {1360.0f, 820.0f}},    // the count of heats left
    {35, "BoilTrack", {}, {1480.0f, 260.0f}},        // the track
    {46, "QelFrame", {}, {1300.0f, 860.0f}},         // the qel meter
    {54, "GlitchLevel", {}, {1600.0f, 480.0f}},      // the glitch level
    {55, "GlitchLevel", {}, {1600.0f, 480.0f}},
    {57, "FixButton", {}, {1600.0f, 480.0f}},        // the FIX button
    {64, "FixController", {}, {1420.0f, 760.0f}},    // the repair's clock
};

}  // namespace

std::span<const Step> Steps() { return {std::begin(kSteps), std::end(kSteps)}; }

float RotationTowards(const Vector2D& from, const Vector2D& to) {
    const float wanted = std::atan2(to.y - from.y, to.x - from.x);
    const float atRest = std::atan2(kTipAtRestY, kTipAtRestX);
    return (wanted - atRest) * kDegrees;
}

Vector2D TipDirection(float rotation) {
    const float a = rotation / kDegrees;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return Vector2D(c * kTipAtRestX - s * kTipAtRestY, s * kTipAtRestX + c * kTipAtRestY);
}

}  // namespace TutorialArrow
