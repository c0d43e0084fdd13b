/*
 * Creates a bitmap that matches a given DC and takes ownership through Attach; a null pDC is
 * passed on as a null DC handle.
 */
#include <mfc/CBitmap.h>

#include <mfc/CDC.h>

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC ? pDC->m_hDC : nullptr, nWidth, nHeight));
}
