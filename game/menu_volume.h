#pragma once

// The volume panel's slider knob in the main menu: the entity whose Logic
// carries both MINIGAME_FIX (the panel) and MINIGAME_SLIDER. The knob runs
// from x 720 to 1200 window pixels, volume 0 to 1.

inline constexpr float kVolumeSliderLeft = 720.0f;
inline constexpr float kVolumeSliderRight = 1200.0f;

// Puts the knob where the given volume (0 to 1, clamped) sits, so the panel
// opens showing the volume the player saved. No knob: nothing happens.
void placeVolumeSlider(float volume);

// Makes the volume that shut-down saves follow the knob while the panel is
// open, so a volume set in the panel survives the next state's fade-in and a
// restart. Positions are read in pixels. No knob, or a hidden one: nothing.
void followVolumeSlider(float& slider);
