// CPicture: the face bitmap, a Windows BMP file held as one movable global
// memory block (info header, color table and bottom-up pixel rows, as in
// the file). Every picture of a skin is a rectangle of it.
//
// Only uncompressed bottom-up bitmaps of 1, 4, 8, 24 or 32 bits per pixel
// are accepted, with the 40-byte info header or the 108- and 124-byte
// headers that add colour space fields; 32-bit bit fields with the masks of
// plain pixels are the same pixels. Top-down, compressed, other bit-field
// and 16-bit files are refused by Load. Pixel reads and draws never reach outside the pixel data: a
// pixel outside the bitmap reads as no color (CLR_INVALID), and a source
// rectangle is clipped to the bitmap before it is drawn.
#pragma once

#include <mfc/afxwin.h>

#include <string>

class CPicture : public CObject {
    DECLARE_DYNAMIC(CPicture)

public:
    CPicture() = default;
    ~CPicture() override;
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    // Loads the file (a Windows path); false, with the picture unchanged,
    // when it cannot be read or is not an accepted bitmap.
    bool Load(const char* path);
    // Why the last Load refused a bitmap file it could read: its header size,
    // compression or bit fields, with what is accepted and how to convert;
    // empty when it loaded or failed otherwise.
    const std::string& Problem() const { return m_strProblem; }
    // The color of pixel (x, y), y counted from the top; CLR_INVALID outside
    // the bitmap or before a load.
    COLORREF GetPixelColor(int x, int y) const;
    // Draws source (bitmap coordinates, y from the top) into target. A key
    // point with x == -1 draws opaque; otherwise the pixels that have the
    // color of the drawn image's pixel at the key point show the target.
    bool Draw(CDC* pDC, const RECT& target, const RECT& source, POINT key);

    // The process-wide default face bitmap: the first one any frame loaded
    // (not owned here; the frame that loaded it owns it).
    static CPicture* GetDefault();
    static void SetDefault(CPicture* pPicture);

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    bool IsLoaded() const { return m_hDIB != nullptr; }

    int m_nWidth = 1;
    int m_nHeight = 1;
    HGLOBAL m_hDIB = nullptr;
    RECT m_rcSource{};
    RECT m_rcTarget{};

private:
    const BITMAPINFO* Info() const;
    const BYTE* Bits() const;
    int ColorCount() const;
    int RowBytes() const;
    bool PlainDraw(CDC* pDC, const RECT& target, const RECT& source);
    bool TransparentDraw(CDC* pDC, const RECT& target, const RECT& source, POINT key);

    BYTE* m_pLocked = nullptr;
    std::string m_strProblem;
};
