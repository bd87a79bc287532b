#pragma once

// The volume panel's slider knob in the main menu: the entity whose Logic
// carries both MINIGAME_FIX (the panel) and MINIGAME_SLIDER. The knob runs
// from x 720 to 1200 window pixels, volume 0 to 1.

inline constexpr float kVolumeSliderLeft = 720.0f;
inline constexpr float kVolumeSliderRight = 1200.0f;

// Puts the knob where the given volume (0 to 1, clamped) sits, so the panel
// opens showing the volume the player saved. No knob: nothing happens. The
// knob's handler (HandleVolumeSlider) sets the volume that the next fade-in
// and shut-down keep as the knob moves.
void placeVolumeSlider(float volume);
