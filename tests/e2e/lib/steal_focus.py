#!/usr/bin/python3
"""Maps a second top-level window and gives it the input focus, as another
application being raised would; keeps it open for the given seconds."""
import sys
import time

from Xlib import X, display

d = display.Display()
screen = d.screen()
w = screen.root.create_window(0, 0, 200, 200, 0, screen.root_depth, X.InputOutput, X.CopyFromParent,
                              background_pixel=screen.white_pixel, event_mask=X.FocusChangeMask)
w.map()
d.sync()
time.sleep(0.2)
w.set_input_focus(X.RevertToParent, X.CurrentTime)
d.sync()
time.sleep(float(sys.argv[1]))
w.destroy()
d.sync()
