// <windows.h> for this backend. Our headers come first: wingdi.h defines macros (ERROR,
// RGN_OR, SRCCOPY, ...) that would rewrite gdi.h's constants, and winuser.h renames
// CreateWindow and MessageBox, which are also Platform members. Code here uses the
// explicit W functions.
#pragma once

#include "platform/gdi.h"
#include "platform/platform.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#undef CreateWindow
#undef MessageBox
