// The shell services of the layer: COM initialisation, automation values and
// the shell link object, ShellExecute, and the code page conversions COM
// strings need.
#pragma once

#include <win/objbase.h>
#include <win/oleauto.h>
#include <win/shellapi.h>
#include <win/shobjidl.h>
#include <win/stringapiset.h>
