/*
 * Reads a face's rectangles from a template and draws the face from a bitmap.
 */
#include <lumo_mfc/CLumoFace.h>

#include <lumo_mfc/CLumoIni.h>
#include <lumo_mfc/CPicture.h>


std::unique_ptr<CLumoFace> ReadFace(const CLumoTemplate& t, const CLumoFaceKeys& keys, int n)
{
    SIZE size{};
    POINT pos{};
    // Size and position are required; without either there is no face n.
    if (!t.Size(keys.size, size, n) || !t.Point(keys.pos, pos, n))
        return nullptr;
    POINT target{0, 0};
    t.Point(keys.target, target, n);
    POINT key_point{-1, -1};
    t.Point(keys.transparent, key_point, n);

    auto face = std::make_unique<CLumoFace>();
    // Position 10,20 with size 30,40 gives the source rectangle 10,20,40,60.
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
