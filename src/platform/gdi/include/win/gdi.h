// The drawing interface: every Windows GDI name this platform offers.
#pragma once

#include <win/gdi_dc.h>
#include <win/gdi_defs.h>
#include <win/gdi_draw.h>
#include <win/gdi_objects.h>
#include <win/gdi_region.h>
#include <win/gdi_text.h>
#include <win/rect.h>
