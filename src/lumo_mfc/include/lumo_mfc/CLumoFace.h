// CLumoFace: one face, a rectangle of the face bitmap with the place where
// it is drawn and an optional transparency key, and the operations that
// read a face from a template and draw it.
#pragma once

#include <win/types.h>

#include <memory>

class CDC;
class CLumoIni;
class CPicture;

struct CLumoFace {
    RECT rcSource{};        // in the face bitmap, y from the top
    RECT rcTarget{};        // in the device context the face is drawn into
    POINT ptTransparent{-1, -1}; // key point in the drawn face; x == -1: opaque
};

// Reads the face prefix + "%02d" + "_" keys (size, pos required; target and
// transparent optional) of group; null when size or pos is missing or has
// not exactly two integers.
std::unique_ptr<CLumoFace> ReadFace(CLumoIni* pIni, const char* prefix, const char* group, int n);

// Draws the face from the bitmap; nothing without a bitmap.
void DrawFace(CDC* pDC, CLumoFace* pFace, CPicture* pBitmap);
