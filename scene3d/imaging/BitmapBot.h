// BitmapBot: owns one GDI bitmap and does the bitmap work of the 3D library: load from a BMP file, make a
// filled bitmap, read and set pixels, copy, stretch, enlarge without stretching, overlay a bitmap or a line of
// text with a transparent colour, and save as a BMP file. Operations report failure only by their result.
#pragma once

#include <string>

#include "platform/gdi/Gdi.h"

namespace halvo {

class BitmapBot {
 public:
  explicit BitmapBot(const std::wstring& path = L"", COLORREF transColor = 0, bool useTrans = false,
                     const std::wstring& fontName = L"Arial", int fontSize = 8, COLORREF fontColor = RGB(255, 255, 255));
  BitmapBot(const BitmapBot& other);
  // Keeps this object's transparency flag.
  BitmapBot& operator=(const BitmapBot& other);
  ~BitmapBot();

  bool LoadBitmapW(const std::wstring& path, COLORREF transColor, bool useTrans);
  // Takes ownership of the bitmap; a null handle changes nothing.
  bool SetByHandle(HBITMAP bitmap, COLORREF transColor, bool useTrans);
  bool CreateNewBitmap(int width, int height, COLORREF transColor, bool useTrans);
  COLORREF GetPixelColor(int x, int y) const;
  void SetPixelColor(int x, int y, COLORREF colour);
  // A new bitmap the caller owns, or null.
  HBITMAP CopyBitmapByHandle() const;
  bool Stretch(int newWidth, int newHeight);
  // Centres the picture on a larger canvas filled with the transparent colour; never shrinks.
  bool ExpandNoStretch(int newWidth, int newHeight);
  // Draws the bitmap (which stays the caller's) over the held one at the top-left corner.
  bool OverlayBitmap(HBITMAP overlay, COLORREF transColor, bool useTrans);
  bool OverlayBitmap(const std::wstring& path, COLORREF transColor, bool useTrans);
  bool OverlayText(const std::wstring& text, COLORREF textColor, int x, int y);
  bool SaveToFile(const std::wstring& path, bool overwrite) const;

  static bool FileExists(const std::wstring& path);
  // A bitmap-info block (header and colour table) for the bitmap; the caller frees it with delete[].
  static BITMAPINFO* CreateBitmapInfoStruct(HBITMAP bitmap);
  static int CreateBMPFile(const std::wstring& path, BITMAPINFO* info, HBITMAP bitmap, HDC dc);
  bool BlitTransparent(HDC& target, int tx, int ty, int tw, int th, HDC& source, int sx, int sy, int sw, int sh,
                       COLORREF transColor) const;
  bool SuperBlitTransparent(HDC& target, int tx, int ty, int tw, int th, HDC& source, int sx, int sy, int sw, int sh,
                            COLORREF transColor) const;

  int GetWidth() const { return m_Width; }
  int GetHeight() const { return m_Height; }
  bool IsLoaded() const { return m_BmpLoaded; }
  COLORREF GetTransparencyColor() const { return m_TransColor; }
  void SetTransparencyColor(COLORREF colour) { m_TransColor = colour; }
  const std::wstring& GetFontName() const { return m_FontName; }
  void SetFontName(const std::wstring& name) { m_FontName = name; }
  int GetFontSize() const { return m_FontSize; }
  void SetFontSize(int size) { m_FontSize = size; }
  COLORREF GetFontColor() const { return m_FontColor; }
  void SetFontColor(COLORREF colour) { m_FontColor = colour; }
  bool GetUseTransparency() const { return m_UseTrans; }
  void SetUseTransparency(bool use) { m_UseTrans = use; }
  // The held bitmap, still owned by this object.
  HBITMAP GetHandle() const { return m_hBMP; }

 private:
  HBITMAP NewFilledBitmap(int width, int height) const;
  void Release();

  bool m_BmpLoaded = false;
  bool m_UseTrans = false;
  int m_Width = 0;
  int m_Height = 0;
  int m_FontSize = 8;
  std::wstring m_FontName;
  COLORREF m_TransColor = 0;
  COLORREF m_FontColor = 0;
  HDC m_hDC = 0;
  HBITMAP m_hBMP = 0;
  BITMAP m_Bitmap = {};
};

}  // namespace halvo
