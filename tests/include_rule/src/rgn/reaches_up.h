#pragma once
#include "fireworks/firework_context.h"
#include "platform/headless/headless_desktop.h"
#include "rgn/shape_tables.h"
