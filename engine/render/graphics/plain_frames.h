#pragma once

// Plain frames, for checking the frame savings against the frames they save:
// with OMBRELUNE_PLAIN_FRAMES set (to anything but "0") every frame is drawn
// whole through the off-screen picture and copied to the window, nothing is
// kept from frame to frame (no frame left out, no kept layers, no pass drawn
// straight into the window, no clip to the tiles that changed) and the
// buffers are swapped. The renderer reads it when it starts; the window's way
// of presenting when it is chosen.
namespace PlainFrames {

bool requested();

}  // namespace PlainFrames
