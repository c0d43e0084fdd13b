// CLumoFace: one face, a rectangle of the face bitmap with the place where
// it is drawn and an optional transparency key, and the operations that
// read a face from a template and draw it.
#pragma once

#include <lumo_mfc/CLumoTemplate.h>
#include <win/types.h>

#include <memory>

class CDC;
class CPicture;

struct CLumoFace {
    RECT rcSource{};        // in the face bitmap, y from the top
    RECT rcTarget{};        // in the device context the face is drawn into
    POINT ptTransparent{-1, -1}; // key point in the drawn face; x == -1: opaque
};

// The four numbered keys of a face record: size and pos (both needed for a
// face), target and transparent (optional).
struct CLumoFaceKeys {
    const CLumoKey& size;
    const CLumoKey& pos;
    const CLumoKey& target;
    const CLumoKey& transparent;
};

// Reads face record n; null when its size or pos is missing or has not
// exactly two integers.
std::unique_ptr<CLumoFace> ReadFace(const CLumoTemplate& t, const CLumoFaceKeys& keys, int n);

// Draws the face from the bitmap; nothing without a bitmap.
void DrawFace(CDC* pDC, CLumoFace* pFace, CPicture* pBitmap);
