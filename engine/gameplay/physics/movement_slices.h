#pragma once

// How a frame's movement is cut so that no mover passes through a box: a
// stalled frame (a loaded machine, a debugger, a stopped process) must not
// carry the player through a wall in one step.
namespace MovementSlices {

// Longest distance, in cells, a mover may cover in one slice: half the
// thinnest collision box (so a slice that reaches a box always ends inside
// it, where the resolve pass sees it), at most half a cell.
float LongestStep(float thinnestBox);

// The number of slices and the length of each for a frame of dt seconds
// whose fastest mover goes `speed` cells a second. At most kMaxSlices
// slices: a frame longer than they can cover moves everyone less, never
// further per slice.
struct Plan {
    int slices = 1;
    double sliceDt = 0.0;
};
inline constexpr int kMaxSlices = 64;
Plan Cut(double dt, float speed, float longestStep);

}  // namespace MovementSlices
