// A host display of a given pixel size showing a given map box, drawing into a 24-bit DIB section on a
// memory device context, with pixel probes and an image dump into the build tree for looking at. Needs
// "hostdisplay.so" (and "hostgeometry.so") registered, as RegistryTest::Register does.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "host/display/HostDisplay.h"
#include "platform/atl/ComPtr.h"

namespace testsupport {

class TestDisplay {
 public:
  // The map box fills the pixels when their aspects agree (else it is centred, as the display fits it).
  TestDisplay(LONG width, LONG height, double xMin, double yMin, double xMax, double yMax,
              COLORREF background = RGB(255, 255, 255));
  ~TestDisplay();
  TestDisplay(const TestDisplay&) = delete;
  TestDisplay& operator=(const TestDisplay&) = delete;

  IDisplay* Display() const { return m_display; }
  IDisplayTransformation* Transformation() const { return m_transformation; }
  HDC DC() const { return m_dc; }
  HBITMAP Bitmap() const { return m_bitmap; }
  LONG Width() const { return m_width; }
  LONG Height() const { return m_height; }

  // StartDrawing on the memory device context (cache 0) and FinishDrawing.
  void Start();
  void Finish();
  // Fills every pixel with the colour (outside a drawing).
  void Clear(COLORREF colour);

  // The pixel at a device position (CLR_INVALID outside), and at the pixel holding a map position.
  COLORREF Pixel(LONG x, LONG y) const;
  COLORREF PixelAtMap(double x, double y) const;
  // How many pixels satisfy the test, and the smallest device rectangle holding them (right and bottom
  // inclusive; left > right when there are none).
  LONG Count(const std::function<bool(COLORREF)>& test, RECT* bounds = nullptr) const;
  LONG CountNot(COLORREF colour, RECT* bounds = nullptr) const;
  LONG CountOf(COLORREF colour, RECT* bounds = nullptr) const;

  // Writes the pixels as "<build>/test-images/<name>.png" and returns the path.
  std::filesystem::path Dump(const std::string& name) const;

 private:
  LONG m_width;
  LONG m_height;
  HDC m_dc = 0;
  HBITMAP m_bitmap = 0;
  HGDIOBJ m_previous = 0;
  uint8_t* m_bits = nullptr;
  CComPtr<IDisplay> m_display;
  CComPtr<IDisplayTransformation> m_transformation;
};

// A pixel colour is near another when no channel differs by more than `tolerance`.
bool NearColour(COLORREF a, COLORREF b, int tolerance = 8);

}  // namespace testsupport
