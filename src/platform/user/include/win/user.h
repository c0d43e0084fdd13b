// The window system: windows and classes, messages, painting, input state,
// system metrics. Programs include this one header.
#pragma once

#include <win/types.h>
#include <win/user_messages.h>
#include <win/user_windows.h>
#include <win/user_paint.h>
#include <win/user_input.h>
#include <win/user_system.h>
