#include <lumo_mfc/CPicture.h>

#include <win/crt.h>
#include <win/kernel.h>

#include <algorithm>
#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CPicture, CObject)

namespace {

// Large enough for any face bitmap, small enough that the size arithmetic
// below cannot overflow.
constexpr LONG kMaxSide = 32768;

struct FileCloser {
    int fd;
    ~FileCloser()
    {
        if (fd >= 0)
            _close(fd);
    }
};

bool ReadExact(int fd, void* buffer, size_t count)
{
    BYTE* out = static_cast<BYTE*>(buffer);
    while (count > 0) {
        unsigned int chunk = static_cast<unsigned int>(std::min<size_t>(count, 1u << 30));
        int got = _read(fd, out, chunk);
        if (got <= 0)
            return false;
        out += got;
        count -= static_cast<size_t>(got);
    }
    return true;
}

// The info headers that describe the pixels the same way for the engine:
// the 40-byte header, and the 108- and 124-byte headers that add colour
// space fields (the default of image converters), which are not used.
constexpr DWORD kInfoHeader = 40;
constexpr DWORD kV4Header = 108;
constexpr DWORD kV5Header = 124;
// The masks of 32-bit pixels stored as blue, green, red and one unused byte:
// bit fields with these masks are the same pixels as BI_RGB.
constexpr DWORD kRedMask = 0x00FF0000u;
constexpr DWORD kGreenMask = 0x0000FF00u;
constexpr DWORD kBlueMask = 0x000000FFu;

constexpr const char* kHowToConvert =
    "; the engine reads uncompressed bitmaps with a 40-, 108- or 124-byte header "
    "(convert in.png -type truecolor BMP3:face.bmp writes one)";

CPicture* g_pDefaultFaceBitmap = nullptr;

} // namespace

CPicture* CPicture::GetDefault() { return g_pDefaultFaceBitmap; }

void CPicture::SetDefault(CPicture* pPicture) { g_pDefaultFaceBitmap = pPicture; }

CPicture::~CPicture()
{
    if (g_pDefaultFaceBitmap == this)
        g_pDefaultFaceBitmap = nullptr;
    if (m_hDIB) {
        GlobalUnlock(m_hDIB);
        GlobalFree(m_hDIB);
    }
}

bool CPicture::Load(const char* path)
{
    m_strProblem.clear();
    FileCloser file{_open(path, _O_RDONLY | _O_BINARY)};
    if (file.fd < 0)
        return false;
    BITMAPFILEHEADER file_header{};
    if (!ReadExact(file.fd, &file_header, sizeof file_header) || file_header.bfType != 0x4D42)
        return false;
    BITMAPINFOHEADER header{};
    if (!ReadExact(file.fd, &header, sizeof header))
        return false;
    const DWORD header_size = header.biSize;
    if (header_size != kInfoHeader && header_size != kV4Header && header_size != kV5Header) {
        m_strProblem = "its header has " + std::to_string(header_size) + " bytes" + kHowToConvert;
        return false;
    }
    // The larger headers go on with the masks of bit fields; a 40-byte
    // header with bit fields is followed by them.
    DWORD masks[3] = {};
    const bool bit_fields = header.biCompression == BI_BITFIELDS;
    if ((header_size > kInfoHeader || bit_fields) && !ReadExact(file.fd, masks, sizeof masks))
        return false;
    if (header_size > kInfoHeader) {
        BYTE rest[kV5Header - kInfoHeader - sizeof masks];
        if (!ReadExact(file.fd, rest, header_size - kInfoHeader - sizeof masks))
            return false;
    }
    if (bit_fields) {
        if (header.biBitCount != 32 || masks[0] != kRedMask || masks[1] != kGreenMask || masks[2] != kBlueMask) {
            m_strProblem = "its bit fields are not 8 bits each of red, green and blue in 32-bit pixels" +
                           std::string(kHowToConvert);
            return false;
        }
        header.biCompression = BI_RGB;
    }
    if (header.biCompression != BI_RGB) {
        m_strProblem = "it is compressed (compression " + std::to_string(header.biCompression) + ")" + kHowToConvert;
        return false;
    }
    header.biSize = sizeof(BITMAPINFOHEADER);
    // Only the bottom-up, uncompressed layouts that GetPixelColor and Draw
    // address correctly are accepted.
    if (header.biWidth < 0 || header.biHeight <= 0 || header.biWidth > kMaxSide || header.biHeight > kMaxSide)
        return false;
    if (header.biPlanes != 1) {
        m_strProblem = "its header gives " + std::to_string(header.biPlanes) + " colour planes, not 1";
        return false;
    }
    const WORD bits = header.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return false;

    size_t entries = header.biClrUsed;
    if (entries == 0 && bits <= 8)
        entries = size_t{1} << bits;
    if (entries > 256 && bits <= 8)
        return false;
    const size_t row = (static_cast<size_t>(header.biWidth) * bits + 31) / 32 * 4;
    const size_t needed = row * static_cast<size_t>(header.biHeight);
    // A header whose image size is too small for its rows would let pixel
    // reads run past the block; the rows decide the size then.
    const size_t image = std::max<size_t>(header.biSizeImage, needed);
    const size_t total = sizeof(BITMAPINFOHEADER) + 4 * entries + image;
    // The block is sized by the header: a header that declares more than
    // the file holds is refused before anything is allocated for it.
    const __int64 length = _filelengthi64(file.fd);
    if (length < 0 || total > static_cast<ULONGLONG>(length) - sizeof file_header)
        return false;

    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, total);
    if (!block)
        return false;
    BYTE* data = static_cast<BYTE*>(GlobalLock(block));
    if (!data) {
        GlobalFree(block);
        return false;
    }
    std::memcpy(data, &header, sizeof header);
    if (!ReadExact(file.fd, data + sizeof header, total - sizeof header)) {
        GlobalUnlock(block);
        GlobalFree(block);
        return false;
    }
    if (m_hDIB) {
        GlobalUnlock(m_hDIB);
        GlobalFree(m_hDIB);
    }
    m_hDIB = block;
    m_pLocked = data;
    // The stored header carries the color count used, so that the DIB
    // functions find the pixels right after the table.
    reinterpret_cast<BITMAPINFOHEADER*>(data)->biClrUsed = static_cast<DWORD>(bits <= 8 ? entries : header.biClrUsed);
    reinterpret_cast<BITMAPINFOHEADER*>(data)->biSizeImage = static_cast<DWORD>(image);
    m_nWidth = header.biWidth;
    m_nHeight = header.biHeight;
    return true;
}

const BITMAPINFO* CPicture::Info() const { return reinterpret_cast<const BITMAPINFO*>(m_pLocked); }

int CPicture::ColorCount() const { return static_cast<int>(Info()->bmiHeader.biClrUsed); }

int CPicture::RowBytes() const { return (m_nWidth * Info()->bmiHeader.biBitCount + 31) / 32 * 4; }

const BYTE* CPicture::Bits() const { return m_pLocked + sizeof(BITMAPINFOHEADER) + 4 * ColorCount(); }

COLORREF CPicture::GetPixelColor(int x, int y) const
{
    if (!m_pLocked || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return CLR_INVALID;
    const int bits = Info()->bmiHeader.biBitCount;
    const BYTE* line = Bits() + static_cast<size_t>(m_nHeight - 1 - y) * RowBytes();
    if (bits == 24 || bits == 32) {
        const BYTE* p = line + static_cast<size_t>(x) * (bits / 8);
        return RGB(p[2], p[1], p[0]);
    }
    int index = 0;
    if (bits == 8)
        index = line[x];
    else if (bits == 4)
        index = (x % 2 == 0) ? line[x / 2] >> 4 : line[x / 2] & 0x0F;
    else
        index = (line[x / 8] >> (7 - x % 8)) & 1;
    if (index >= ColorCount())
        return RGB(0, 0, 0);
    const RGBQUAD& entry = Info()->bmiColors[index];
    return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
}

bool CPicture::Draw(CDC* pDC, const RECT& target, const RECT& source, POINT key)
{
    m_rcTarget = target;
    m_rcSource = source;
    if (!pDC || !m_pLocked)
        return false;
    if (key.x == -1)
        return PlainDraw(pDC, target, source);
    return TransparentDraw(pDC, target, source, key);
}

bool CPicture::PlainDraw(CDC* pDC, const RECT& target, const RECT& source)
{
    const int sw = source.right - source.left;
    const int sh = source.bottom - source.top;
    const int tw = target.right - target.left;
    const int th = target.bottom - target.top;
    if (sw <= 0 || sh <= 0 || tw <= 0 || th <= 0)
        return false;
    // Clip the source to the bitmap and cut the target by the same share.
    RECT src{std::max<LONG>(source.left, 0), std::max<LONG>(source.top, 0), std::min<LONG>(source.right, m_nWidth),
             std::min<LONG>(source.bottom, m_nHeight)};
    if (src.left >= src.right || src.top >= src.bottom)
        return false;
    RECT dst = target;
    if (src.left != source.left || src.top != source.top || src.right != source.right || src.bottom != source.bottom) {
        dst.left = target.left + MulDiv(src.left - source.left, tw, sw);
        dst.right = target.left + MulDiv(src.right - source.left, tw, sw);
        dst.top = target.top + MulDiv(src.top - source.top, th, sh);
        dst.bottom = target.top + MulDiv(src.bottom - source.top, th, sh);
        if (dst.left >= dst.right || dst.top >= dst.bottom)
            return false;
    }
    const int cw = src.right - src.left;
    const int ch = src.bottom - src.top;
    const int dw = dst.right - dst.left;
    const int dh = dst.bottom - dst.top;
    pDC->SetStretchBltMode(COLORONCOLOR);
    const int bottom_row = m_nHeight - src.bottom;
    if (dw == cw && dh == ch)
        return pDC->SetDIBitsToDevice(dst.left, dst.top, static_cast<DWORD>(cw), static_cast<DWORD>(ch), src.left,
                                      bottom_row, 0, static_cast<UINT>(m_nHeight), Bits(), Info(),
                                      DIB_RGB_COLORS) != 0;
    return pDC->StretchDIBits(dst.left, dst.top, dw, dh, src.left, bottom_row, cw, ch, Bits(), Info(), DIB_RGB_COLORS,
                              SRCCOPY) != 0;
}

bool CPicture::TransparentDraw(CDC* pDC, const RECT& target, const RECT& source, POINT key)
{
    const int tw = target.right - target.left;
    const int th = target.bottom - target.top;
    if (tw <= 0 || th <= 0)
        return false;
    CDC memory;
    if (!memory.CreateCompatibleDC(pDC))
        return false;
    CBitmap image;
    if (!image.CreateCompatibleBitmap(pDC, tw, th))
        return false;
    CBitmap* old = memory.SelectObject(&image);
    const RECT local{0, 0, tw, th};
    PlainDraw(&memory, local, source);
    // A key point outside the image gives no key color: the face is opaque.
    if (key.x >= 0 && key.y >= 0 && key.x < tw && key.y < th) {
        const COLORREF key_color = memory.GetPixel(key.x, key.y);
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x)
                if (memory.GetPixel(x, y) == key_color)
                    memory.SetPixel(x, y, pDC->GetPixel(target.left + x, target.top + y));
    }
    pDC->BitBlt(target.left, target.top, tw, th, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
    return true;
}
