// The MFC drawing classes in one include.
#pragma once

#include <mfc/CBitmap.h>
#include <mfc/CBrush.h>
#include <mfc/CDC.h>
#include <mfc/CFont.h>
#include <mfc/CGdiObject.h>
#include <mfc/CPen.h>
#include <mfc/CPoint.h>
#include <mfc/CRect.h>
#include <mfc/CRgn.h>
#include <mfc/CSize.h>
