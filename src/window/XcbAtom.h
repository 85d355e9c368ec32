#pragma once
// An X11 atom by its name, interned on the given connection; XCB_ATOM_NONE when the server gives none.

#include <xcb/xcb.h>

xcb_atom_t xcbAtom(xcb_connection_t* c, const char* name);
