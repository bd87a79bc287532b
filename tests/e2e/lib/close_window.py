#!/usr/bin/python3
"""Asks a window to close as a window manager would (WM_DELETE_WINDOW)."""
import sys

from Xlib import X, display, protocol

d = display.Display()
w = d.create_resource_object("window", int(sys.argv[1]))
protocols = d.intern_atom("WM_PROTOCOLS")
delete = d.intern_atom("WM_DELETE_WINDOW")
event = protocol.event.ClientMessage(window=w, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
w.send_event(event, event_mask=X.NoEventMask)
# A round trip, not a flush: the script ends right after, and a request only
# flushed before the connection closes was now and then never carried out
# (about one close request in 300 was lost, and the game never heard it).
d.sync()
