// The core MFC classes in one include: strings and the collection classes.
#pragma once

#include <mfc/CPtrArray.h>
#include <mfc/CPtrList.h>
#include <mfc/CString.h>
#include <mfc/CStringArray.h>
#include <mfc/CUIntArray.h>
