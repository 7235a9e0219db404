/*
 * Holds one GDI bitmap and replaces it whenever an operation needs another size or content.
 * Loading, creating, stretching, expanding and overlaying each build a complete new bitmap first
 * and then hand it to SetByHandle, which deletes the old one and refreshes the size, the
 * transparent colour and the flag. Drawing goes through short-lived memory device contexts made
 * from the screen context that the object keeps for its lifetime. Text is drawn into a bitmap of
 * its own and then takes the same path as any overlay.
 */
#include "scene3d/imaging/BitmapBot.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/FileSystem.h"

namespace halvo {
namespace {

// With the mask as source, pixels whose mask is 1 turn black and pixels whose mask is 0 keep their
// colour.
constexpr DWORD kMaskOutTransparent = 0x00220326;  // destination AND NOT source

// A memory device context with its first selection remembered, let go on scope exit.
class MemoryDc {
 public:
  explicit MemoryDc(HDC like) : m_dc(CreateCompatibleDC(like)) {}
  ~MemoryDc() {
    if (!m_dc) return;
    // The first object goes back before the context is deleted. This also frees the selected
    // bitmap for other uses, because GDI lets a bitmap be selected into only one context at a time
    // and will not delete it while it is selected.
    if (m_selected) SelectObject(m_dc, m_previous);
    DeleteDC(m_dc);
  }
  // A copy would delete the same device context a second time.
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  explicit operator bool() const { return m_dc != 0; }
  HDC& Get() { return m_dc; }
  void Select(HGDIOBJ object) {
    const HGDIOBJ previous = SelectObject(m_dc, object);
    // Only the object found at the first selection is remembered, so one MemoryDc can restore one
    // kind of object, either a bitmap or a font.
    if (!m_selected) {
      m_previous = previous;
      m_selected = true;
    }
  }

 private:
  HDC m_dc;
  HGDIOBJ m_previous = 0;
  bool m_selected = false;
};

void FillWith(HDC dc, int width, int height, COLORREF colour) {
  const HBRUSH brush = CreateSolidBrush(colour);
  // FillRect leaves out the right and bottom edges of its rectangle, and whatever reaches past the
  // selected bitmap is clipped.
  const RECT all{0, 0, width + 1, height + 1};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
}

}  // namespace

// The screen context is taken even without a path, because CreateNewBitmap and the copying methods
// need it later. With an empty path the object starts with no bitmap loaded.
BitmapBot::BitmapBot(const std::wstring& path, COLORREF transColor, bool useTrans, const std::wstring& fontName,
                     int fontSize, COLORREF fontColor)
    : m_FontSize(fontSize), m_FontName(fontName), m_TransColor(transColor), m_FontColor(fontColor), m_hDC(GetDC(0)) {
  if (!path.empty()) LoadBitmapW(path, transColor, useTrans);
}

// Makes a deep copy: this object gets its own screen context and its own bitmap, so both
// destructors can release what they hold.
BitmapBot::BitmapBot(const BitmapBot& other)
    : m_BmpLoaded(other.m_BmpLoaded),
      m_UseTrans(other.m_UseTrans),
      m_Width(other.m_Width),
      m_Height(other.m_Height),
      m_FontSize(other.m_FontSize),
      m_FontName(other.m_FontName),
      m_TransColor(other.m_TransColor),
      m_FontColor(other.m_FontColor),
      m_hDC(GetDC(0)),
      m_hBMP(other.CopyBitmapByHandle()),
      m_Bitmap(other.m_Bitmap) {
  // The source may hold no bitmap, or copying it may fail; either way this object must not claim
  // to be loaded.
  if (!m_hBMP) m_BmpLoaded = false;
}

BitmapBot& BitmapBot::operator=(const BitmapBot& other) {
  if (this == &other) return *this;
  // The copy is made before Release, so the new bitmap exists by the time the old one goes. If
  // copying fails, the object ends up unloaded.
  const HBITMAP copy = other.CopyBitmapByHandle();
  Release();
  m_hDC = GetDC(0);
  m_hBMP = copy;
  m_BmpLoaded = other.m_BmpLoaded && copy;
  m_Width = other.m_Width;
  m_Height = other.m_Height;
  m_Bitmap = other.m_Bitmap;
  m_FontName = other.m_FontName;
  m_FontSize = other.m_FontSize;
  m_FontColor = other.m_FontColor;
  m_TransColor = other.m_TransColor;
  return *this;
}

BitmapBot::~BitmapBot() { Release(); }

// Clearing both handles makes a repeated call harmless, and lets operator= release the old
// resources and then fill the members again.
void BitmapBot::Release() {
  if (m_hDC) ReleaseDC(0, m_hDC);
  if (m_hBMP) DeleteObject(m_hBMP);
  m_hDC = 0;
  m_hBMP = 0;
}

// Tests only whether the path has attributes, so a directory counts as existing too.
bool BitmapBot::FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool BitmapBot::LoadBitmapW(const std::wstring& path, COLORREF transColor, bool useTrans) {
  // A missing file leaves the held bitmap in place, so true here can mean that an earlier bitmap
  // is still loaded. A file that exists but cannot be read gives false and also keeps the old
  // bitmap.
  if (!FileExists(path)) return m_BmpLoaded;
  const HANDLE loaded = LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                   LR_LOADFROMFILE | LR_DEFAULTSIZE | LR_CREATEDIBSECTION);
  if (!loaded) return false;
  m_BmpLoaded = SetByHandle(static_cast<HBITMAP>(reinterpret_cast<uintptr_t>(loaded)), transColor, useTrans);
  return m_BmpLoaded;
}

bool BitmapBot::SetByHandle(HBITMAP bitmap, COLORREF transColor, bool useTrans) {
  if (!bitmap) return m_BmpLoaded;
  BITMAP header = {};
  // The handle is checked before the old bitmap is deleted, so a bad handle costs nothing. It is
  // then not taken over, and the result only tells whether an earlier bitmap is held.
  if (!GetObjectW(bitmap, sizeof(header), &header)) return m_BmpLoaded;
  // Setting the handle that is already held must not delete it; such a call only refreshes the
  // size, the colour and the flag.
  if (m_hBMP && m_hBMP != bitmap) DeleteObject(m_hBMP);
  m_hBMP = bitmap;
  m_Bitmap = header;
  m_BmpLoaded = true;
  m_Width = header.bmWidth;
  // The sign of a bitmap's height can tell the row order, so only its magnitude is kept as the
  // size; m_Bitmap keeps the raw value.
  m_Height = header.bmHeight < 0 ? -header.bmHeight : header.bmHeight;
  m_TransColor = transColor;
  m_UseTrans = useTrans;
  return true;
}

HBITMAP BitmapBot::NewFilledBitmap(int width, int height) const {
  MemoryDc dc(m_hDC);
  if (!dc) return 0;
  // Made compatible with the screen context and not with the new memory context, which starts with
  // a monochrome bitmap and would yield another monochrome one. The memory context lets go of the
  // bitmap on return, so the caller can select it elsewhere.
  const HBITMAP bitmap = CreateCompatibleBitmap(m_hDC, width, height);
  if (!bitmap) return 0;
  dc.Select(bitmap);
  FillWith(dc.Get(), width, height, m_TransColor);
  return bitmap;
}

bool BitmapBot::CreateNewBitmap(int width, int height, COLORREF transColor, bool useTrans) {
  if (!m_hDC || width <= 0 || height <= 0) return false;
  // NewFilledBitmap fills with m_TransColor, so the new colour is lent to it for the call and then
  // taken back. If creation fails, the object keeps its old colour; on success SetByHandle stores
  // the new one.
  const COLORREF previous = m_TransColor;
  m_TransColor = transColor;
  const HBITMAP bitmap = NewFilledBitmap(width, height);
  m_TransColor = previous;
  if (!bitmap) return false;
  return SetByHandle(bitmap, transColor, useTrans);
}

COLORREF BitmapBot::GetPixelColor(int x, int y) const {
  // An unloaded object answers 0, which is also the value of a black pixel, so callers that need
  // the difference ask IsLoaded first.
  if (!m_BmpLoaded) return 0;
  MemoryDc dc(m_hDC);
  if (!dc) return 0;
  dc.Select(m_hBMP);
  return GetPixel(dc.Get(), x, y);
}

void BitmapBot::SetPixelColor(int x, int y, COLORREF colour) {
  if (!m_BmpLoaded) return;
  MemoryDc dc(m_hDC);
  if (!dc) return;
  dc.Select(m_hBMP);
  SetPixel(dc.Get(), x, y, colour);
}

HBITMAP BitmapBot::CopyBitmapByHandle() const {
  if (!m_BmpLoaded || !m_hBMP) return 0;
  MemoryDc from(m_hDC), to(m_hDC);
  if (!from || !to) return 0;
  // The copy has the screen's format whatever the source was, so the copy of a bitmap loaded from
  // a file is no longer a DIB section.
  const HBITMAP copy = CreateCompatibleBitmap(m_hDC, m_Width, m_Height);
  if (!copy) return 0;
  from.Select(m_hBMP);
  to.Select(copy);
  if (!BitBlt(to.Get(), 0, 0, m_Width, m_Height, from.Get(), 0, 0, SRCCOPY)) {
    DeleteObject(copy);
    return 0;
  }
  return copy;
}

bool BitmapBot::Stretch(int newWidth, int newHeight) {
  // Width and height are scaled independently, so 100 x 50 stretched to 64 x 64 changes its
  // proportions.
  if (!m_BmpLoaded || newWidth <= 0 || newHeight <= 0) return false;
  MemoryDc from(m_hDC), to(m_hDC);
  if (!from || !to) return false;
  SetBkColor(from.Get(), m_TransColor);
  SetBkColor(to.Get(), m_TransColor);
  const HBITMAP stretched = CreateCompatibleBitmap(m_hDC, newWidth, newHeight);
  if (!stretched) return false;
  from.Select(m_hBMP);
  to.Select(stretched);
  const bool copied = StretchBlt(to.Get(), 0, 0, newWidth, newHeight, from.Get(), 0, 0, m_Width, m_Height, SRCCOPY);
  SetByHandle(stretched, m_TransColor, m_UseTrans);
  return copied;
}

bool BitmapBot::ExpandNoStretch(int newWidth, int newHeight) {
  // One side larger than the canvas is enough to refuse. Equal sizes are accepted and put the
  // picture at 0, 0.
  if (!m_BmpLoaded || m_Width > newWidth || m_Height > newHeight) return false;
  const HBITMAP canvas = NewFilledBitmap(newWidth, newHeight);
  if (!canvas) return false;
  {
    MemoryDc target(m_hDC), source(m_hDC);
    if (!target || !source) {
      DeleteObject(canvas);
      return false;
    }
    target.Select(canvas);
    source.Select(m_hBMP);
    // A 64 x 64 picture on a 100 x 80 canvas lands at 18, 8. When the difference is odd, the spare
    // pixel goes to the right or the bottom.
    POINT at{(newWidth - m_Width) / 2, (newHeight - m_Height) / 2};
    POINT origin{0, 0};
    DPtoLP(target.Get(), &at, 1);
    DPtoLP(source.Get(), &origin, 1);
    BlitTransparent(target.Get(), at.x, at.y, m_Width, m_Height, source.Get(), origin.x, origin.y, m_Width, m_Height,
                    m_TransColor);
  }
  // Runs after the block above has closed, because both contexts must have let go of their bitmaps
  // before SetByHandle deletes the old one and keeps the canvas.
  return SetByHandle(canvas, m_TransColor, m_UseTrans);
}

bool BitmapBot::OverlayBitmap(HBITMAP overlay, COLORREF transColor, bool useTrans) {
  if (!m_BmpLoaded) return false;
  // The new flag and colour are stored first because the expansion, the fill and both blits below
  // read them.
  m_UseTrans = useTrans;
  m_TransColor = transColor;
  BITMAP header = {};
  if (!overlay || !GetObjectW(overlay, sizeof(header), &header)) return false;
  const int overlayHeight = header.bmHeight < 0 ? -header.bmHeight : header.bmHeight;
  // Each side grows to the larger of the two: a held 100 x 40 picture and a 60 x 80 overlay give
  // 100 x 80. The held picture is then centred at 0, 20, while the overlay is still drawn from 0,
  // 0.
  if (header.bmWidth > m_Width || overlayHeight > m_Height)
    ExpandNoStretch(std::max<int>(header.bmWidth, m_Width), std::max(overlayHeight, m_Height));
  const HBITMAP result = NewFilledBitmap(m_Width, m_Height);
  if (!result) return false;
  bool drawn = false;
  {
    MemoryDc target(m_hDC), held(m_hDC), over(m_hDC);
    if (target && held && over) {
      target.Select(result);
      held.Select(m_hBMP);
      over.Select(overlay);
      // The held picture goes down first so that the overlay covers it. Both are drawn with the
      // same transparent colour, and the fill underneath has that colour as well.
      const bool first = BlitTransparent(target.Get(), 0, 0, m_Width, m_Height, held.Get(), 0, 0, m_Width, m_Height,
                                         m_TransColor);
      // The overlay is copied at its own size: beyond its edges there is nothing to draw.
      const bool second = BlitTransparent(target.Get(), 0, 0, header.bmWidth, overlayHeight, over.Get(), 0, 0,
                                          header.bmWidth, overlayHeight, m_TransColor);
      drawn = first && second;
    }
  }
  SetByHandle(result, m_TransColor, m_UseTrans);
  return drawn;
}

bool BitmapBot::OverlayBitmap(const std::wstring& path, COLORREF transColor, bool useTrans) {
  if (!FileExists(path)) return false;
  const HANDLE loaded = LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                   LR_LOADFROMFILE | LR_DEFAULTSIZE | LR_LOADTRANSPARENT | LR_CREATEDIBSECTION);
  if (!loaded) return false;
  const HBITMAP overlay = static_cast<HBITMAP>(reinterpret_cast<uintptr_t>(loaded));
  const bool result = OverlayBitmap(overlay, transColor, useTrans);
  // The overlay was only drawn from and never taken over, so it is deleted here whether or not
  // drawing worked.
  DeleteObject(overlay);
  return result;
}

bool BitmapBot::OverlayText(const std::wstring& text, COLORREF textColor, int x, int y) {
  if (!m_BmpLoaded) return false;
  MemoryDc dc(m_hDC);
  if (!dc) return false;
  SetBkColor(dc.Get(), m_TransColor);
  // A positive height asks for the height of the character cell, not of the letters alone.
  const HFONT font = CreateFontW(m_FontSize, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_TT_PRECIS, 0,
                                 ANTIALIASED_QUALITY, 0, m_FontName.c_str());
  if (!font) return false;
  dc.Select(font);
  wchar_t face[LF_FACESIZE] = {};
  // GDI may substitute another face for the one asked for. The name actually selected is stored,
  // so GetFontName reports the face in use.
  GetTextFaceW(dc.Get(), LF_FACESIZE, face);
  if (face[0] && m_FontName != face) m_FontName = face;
  SetTextColor(dc.Get(), m_FontColor);
  SIZE size = {};
  GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
  // The bitmap reaches from the origin to the end of the text, so the offset is part of the
  // picture: text of 40 x 12 at 5, 3 needs 45 x 15. This lets OverlayBitmap, which always draws at
  // the top-left corner, put the text in its place.
  const HBITMAP bitmap = CreateCompatibleBitmap(m_hDC, x + size.cx, y + size.cy);
  bool drawn = false;
  if (bitmap) {
    // Selected directly and not through Select, whose single remembered object is already the
    // original font.
    const HGDIOBJ previous = SelectObject(dc.Get(), bitmap);
    // The surroundings of the text get the transparent colour, so with transparency on only the
    // text reaches the picture. With it off, the filled rectangle covers the picture as well.
    FillWith(dc.Get(), x + size.cx, y + size.cy, m_TransColor);
    RECT area{x, y, x + size.cx, y + size.cy};
    drawn = DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &area,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE) != 0;
    // The bitmap must leave this context before OverlayBitmap selects it into one of its own.
    SelectObject(dc.Get(), previous);
  }
  // Text that reaches beyond the held picture enlarges it, by the rule of OverlayBitmap.
  if (drawn) OverlayBitmap(bitmap, m_TransColor, m_UseTrans);
  if (bitmap) DeleteObject(bitmap);
  DeleteObject(font);
  return drawn;
}

bool BitmapBot::BlitTransparent(HDC& target, int tx, int ty, int tw, int th, HDC& source, int sx, int sy, int sw,
                                int sh, COLORREF transColor) const {
  // Without transparency this is a plain copy at the target size, and the source size is not used.
  if (!m_UseTrans) return BitBlt(target, tx, ty, tw, th, source, sx, sy, SRCCOPY);
  // When GDI copies colour to monochrome, pixels that equal the source's background colour become
  // 1 and the others 0. The colour must therefore be set before the mask is made.
  SetBkColor(source, transColor);
  MemoryDc mask(target), colour(target), background(target);
  if (!mask || !colour || !background) return false;
  // The bitmaps go with the device contexts that hold them.
  const HBITMAP maskBits = CreateBitmap(sw, sh, 1, 1, nullptr);
  const HBITMAP colourBits = CreateCompatibleBitmap(source, sw, sh);
  const HBITMAP backgroundBits = CreateCompatibleBitmap(source, sw, sh);
  const bool made = maskBits && colourBits && backgroundBits;
  if (made) {
    mask.Select(maskBits);
    colour.Select(colourBits);
    background.Select(backgroundBits);
    // Transparent pixels become 1 in the mask, the others 0.
    BitBlt(mask.Get(), 0, 0, sw, sh, source, sx, sy, SRCCOPY);
    BitBlt(colour.Get(), 0, 0, sw, sh, source, sx, sy, SRCCOPY);
    // Blackens the transparent pixels of the colour copy so that they add nothing when it is
    // combined with the background.
    BitBlt(colour.Get(), 0, 0, sw, sh, mask.Get(), 0, 0, kMaskOutTransparent);
    BitBlt(background.Get(), 0, 0, sw, sh, target, tx, ty, SRCCOPY);
    // Keeps the target where the mask is 1 and blackens it elsewhere. At each pixel one of the two
    // pictures is now black, so the exclusive-or below joins them unchanged. On a blue target, a
    // red pixel gives black with red, hence red; a transparent one gives blue with black, hence
    // blue.
    BitBlt(background.Get(), 0, 0, sw, sh, mask.Get(), 0, 0, SRCAND);
    BitBlt(background.Get(), 0, 0, sw, sh, colour.Get(), 0, 0, SRCINVERT);
    // The result is composed off screen and reaches the target in a single copy, so no
    // half-finished picture shows.
    BitBlt(target, tx, ty, tw, th, background.Get(), 0, 0, SRCCOPY);
  }
  for (HBITMAP bits : {maskBits, colourBits, backgroundBits})
    if (bits) DeleteObject(bits);
  return made;
}

bool BitmapBot::SuperBlitTransparent(HDC& target, int tx, int ty, int tw, int th, HDC& source, int sx, int sy, int sw,
                                     int sh, COLORREF transColor) const {
  if (!m_UseTrans) return StretchBlt(target, tx, ty, tw, th, source, sx, sy, sw, sh, SRCCOPY);
  MemoryDc colour(target), mask(target);
  if (!colour || !mask) return false;
  const HBITMAP colourBits = CreateCompatibleBitmap(source, sw, sh);
  const HBITMAP maskBits = CreateBitmap(sw, sh, 1, 1, nullptr);
  const bool made = colourBits && maskBits;
  if (made) {
    colour.Select(colourBits);
    mask.Select(maskBits);
    BitBlt(colour.Get(), 0, 0, sw, sh, source, 0, 0, SRCCOPY);
    SetBkColor(source, transColor);
    BitBlt(mask.Get(), 0, 0, sw, sh, source, 0, 0, SRCCOPY);
    BitBlt(colour.Get(), 0, 0, sw, sh, mask.Get(), 0, 0, SRCINVERT);
    // The order matters: the AND blackens the target where the mask is 0 and keeps it where the
    // mask is 1, so that the OR after it can bring in the picture's colours.
    StretchBlt(target, tx, ty, tw, th, mask.Get(), 0, 0, sw, sh, SRCAND);
    StretchBlt(target, tx, ty, tw, th, colour.Get(), 0, 0, sw, sh, SRCPAINT);
  }
  for (HBITMAP bits : {colourBits, maskBits})
    if (bits) DeleteObject(bits);
  return made;
}

BITMAPINFO* BitmapBot::CreateBitmapInfoStruct(HBITMAP bitmap) {
  BITMAP header = {};
  if (!GetObjectW(bitmap, sizeof(header), &header)) return nullptr;
  // The depth is rounded up to the next one in the list, so 15 bits count as 16.
  int depth = header.bmPlanes * header.bmBitsPixel;
  for (int step : {1, 4, 8, 16, 24, 32})
    if (depth <= step) {
      depth = step;
      break;
    }
  if (depth > 32) depth = 32;
  // At 8 bits the table has 256 entries of 4 bytes, 1024 bytes in all; at 24 and 32 bits there is
  // none, because the pixels carry their colours themselves.
  const size_t tableEntries = depth < 24 ? size_t{1} << depth : 0;
  const size_t bytes = sizeof(BITMAPINFOHEADER) + tableEntries * sizeof(RGBQUAD);
  // BITMAPINFO itself includes one colour entry, so the block is never smaller than that, even
  // without a table. It is allocated as bytes and must be freed as bytes.
  auto* block = reinterpret_cast<BITMAPINFO*>(new uint8_t[std::max(bytes, sizeof(BITMAPINFO))]());
  BITMAPINFOHEADER& info = block->bmiHeader;
  info.biSize = sizeof(BITMAPINFOHEADER);
  info.biWidth = header.bmWidth;
  info.biHeight = header.bmHeight;
  info.biPlanes = header.bmPlanes;
  info.biBitCount = header.bmBitsPixel;
  info.biCompression = BI_RGB;
  info.biClrUsed = static_cast<DWORD>(tableEntries);
  const LONG height = header.bmHeight < 0 ? -header.bmHeight : header.bmHeight;
  // Rows are padded to a multiple of 32 bits: 10 pixels at 24 bits are 240 bits, which round up to
  // 256, or 32 bytes per row.
  info.biSizeImage = static_cast<DWORD>(((header.bmWidth * depth + 31) & ~31) / 8 * height);
  info.biClrImportant = 0;
  return block;
}

int BitmapBot::CreateBMPFile(const std::wstring& path, BITMAPINFO* info, HBITMAP bitmap, HDC dc) {
  if (!info) return 0;
  BITMAPINFOHEADER& header = info->bmiHeader;
  std::vector<uint8_t> bits(header.biSizeImage);
  const LONG lines = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  // Besides the pixels, GetDIBits fills in the colour table of info, so it has to run before info
  // is written. Running it before the file is created also means that a failed read leaves an
  // existing file alone.
  if (GetDIBits(dc, bitmap, 0, static_cast<UINT>(lines), bits.data(), info, DIB_RGB_COLORS) == 0) return 0;
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  const DWORD table = header.biClrUsed * sizeof(RGBQUAD);
  BITMAPFILEHEADER fileHeader = {};
  fileHeader.bfType = 0x4D42;
  // The pixels start after both headers and the table: 14 + 40 + 0 = 54 bytes for a 24-bit
  // picture.
  fileHeader.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + table;
  fileHeader.bfSize = fileHeader.bfOffBits + header.biSizeImage;
  DWORD written = 0;
  // The table directly follows the header in memory, so one write covers both. The chain stops at
  // the first write that fails.
  const bool ok = WriteFile(file, &fileHeader, sizeof(fileHeader), &written, nullptr) &&
                  WriteFile(file, info, sizeof(BITMAPINFOHEADER) + table, &written, nullptr) &&
                  WriteFile(file, bits.data(), header.biSizeImage, &written, nullptr);
  CloseHandle(file);
  return ok ? 1 : 0;
}

bool BitmapBot::SaveToFile(const std::wstring& path, bool overwrite) const {
  // The overwrite rule is applied here because CreateBMPFile replaces whatever is at the path.
  if (!m_BmpLoaded || (FileExists(path) && !overwrite)) return false;
  BITMAPINFO* info = CreateBitmapInfoStruct(m_hBMP);
  if (!info) return false;
  const int written = CreateBMPFile(path, info, m_hBMP, m_hDC);
  delete[] reinterpret_cast<uint8_t*>(info);
  return written == 1;
}

}  // namespace halvo
