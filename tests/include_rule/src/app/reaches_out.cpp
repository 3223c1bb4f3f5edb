/*
 * Pairs one function returning a platform constant with includes from several source directories.
 */
#include <cstdint>
#include <gtk/gtk.h>

#include "app/launch_pad.h"
#include "fireworks/firework.h"
#include "platform/gdi.h"
#include "platform/platform.h"
#include "toolkit/form.h"
#include "ui/menu_holder.h"

int Button() { return platform::kRightButton; }
