#pragma once
#include "app/launch_pad.h"
#include "nearby.h"
#include "ui/version_box.h"
