// Everything the composition root may include.
#include <memory>

#include "app/launch_pad.h"
#include "fireworks/rocket_layer.h"
#include "platform/gdi.h"
#include "program/program.h"
#include "rgn/region_kit.h"
#include "toolkit/app.h"
#include "ui/menu_holder.h"
