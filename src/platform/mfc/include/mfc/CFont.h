// CFont: a GDI font.
#pragma once

#include <mfc/CGdiObject.h>

class CFont : public CGdiObject {
public:
    // The cast relies on the handle being a font: a new wrapper gets its class from the handle's
    // real kind. Null gives null.
    static CFont* FromHandle(HFONT hFont) { return static_cast<CFont*>(CGdiObject::FromHandle(hFont)); }
    operator HFONT() const { return static_cast<HFONT>(GetSafeHandle()); }

    // A null handle from GDI makes Attach return FALSE. The object must be empty beforehand,
    // because Attach does not replace a handle.
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont) { return Attach(::CreateFontIndirect(lpLogFont)); }
    // Takes the LOGFONT values one by one; success and the need for an empty object are as for
    // CreateFontIndirect.
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
    {
        return Attach(::CreateFont(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline,
                                   cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily,
                                   lpszFacename));
    }
};
