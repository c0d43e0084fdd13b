/*
 * Turns template keys that share a prefix and a number into a face, a source and a target
 * rectangle of equal size, and draws it from a picture.
 */
#include <lumo_mfc/CLumoFace.h>

#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CPicture.h>

#include <cstdio>

std::unique_ptr<CLumoFace> ReadFace(CLumoIni* pIni, const char* prefix, const char* group, int n)
{
    char key[64];
    // Each call rewrites the one key buffer, so a name must be used before the next is built;
    // prefix "face" with n 1 gives "face01_size".
    auto name = [&](const char* what) {
        std::snprintf(key, sizeof key, "%s%02d_%s", prefix, n, what);
        return key;
    };
    SIZE size{};
    POINT pos{};
    if (!pIni->ReadSize(group, name("size"), size, FALSE) || !pIni->ReadPoint(group, name("pos"), pos, FALSE))
        return nullptr;
    POINT target{0, 0};
    pIni->ReadPoint(group, name("target"), target, FALSE);
    POINT key_point{-1, -1};
    pIni->ReadPoint(group, name("transparent"), key_point, FALSE);

    auto face = std::make_unique<CLumoFace>();
    face->rcSource = {pos.x, pos.y, pos.x + size.cx, pos.y + size.cy};
    face->rcTarget = {target.x, target.y, target.x + size.cx, target.y + size.cy};
    face->ptTransparent = key_point;
    return face;
}

void DrawFace(CDC* pDC, CLumoFace* pFace, CPicture* pBitmap)
{
    if (!pDC || !pFace || !pBitmap)
        return;
    pBitmap->Draw(pDC, pFace->rcTarget, pFace->rcSource, pFace->ptTransparent);
}
