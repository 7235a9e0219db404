/*
 * Creates, reads and saves COM objects for the tests, reporting failures through gtest
 * expectations instead of return values. Items joins a variant stream to a memory stream beneath
 * it, and both share one position: saving leaves it at the end, so SavedBy, Types and LoadInto
 * rewind before anything is read. The readers turn missing objects into plain values, an empty
 * list or zeros.
 */
#include "tests/scene3d/graphics/GraphicsTestSupport.h"

#include "platform/gdi/Gdi.h"
#include "tests/support/TestEnvironment.h"

namespace scene3dtest {

void GraphicsTest::SetUp() {
  testsupport::UseSharedRegistry({"hostdata.so", "hostgeometry.so", "hostdisplay.so", "halvocore.so"});
}

CComPtr<IPoint> PointAt(double x, double y, double z) {
  CComPtr<IPoint> point = Make<IPoint>(CLSID_Point);
  point->PutCoords(x, y);
  point->put_Z(z);
  return point;
}

CComPtr<IRgbColor> Colour(LONG red, LONG green, LONG blue) {
  CComPtr<IRgbColor> colour = Make<IRgbColor>(CLSID_RgbColor);
  colour->put_Red(red);
  colour->put_Green(green);
  colour->put_Blue(blue);
  return colour;
}

vexoGLUpdateLevel LevelOf(IUnknown* graphic) {
  // No valid level, so a getter that writes nothing is noticed.
  vexoGLUpdateLevel level = static_cast<vexoGLUpdateLevel>(-1);
  EXPECT_EQ(S_OK, As<IUpdate3D>(graphic)->get_UpdateLevel(&level));
  return level;
}

void ResetLevel(IUnknown* graphic) { As<IUpdate3D>(graphic)->put_UpdateLevel(vexoGLUpdateNone); }

// A null BSTR stands for an empty string.
std::wstring Text(BSTR value) { return value ? std::wstring(value) : std::wstring(); }

std::vector<double> ExtentOf(IUnknown* graphic) {
  CComPtr<IEnvelope> extent;
  As<IGraphic3D>(graphic)->get_Extent(&extent);
  // A graphic without an extent gives four zeros, the same as a box shrunk to the origin.
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  if (extent) extent->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  return {xMin, yMin, xMax, yMax};
}

HBITMAP Painted(int width, int height, const std::function<COLORREF(int, int)>& colourAt) {
  HDC screen = GetDC(0);
  HDC memory = CreateCompatibleDC(screen);
  // Made from the screen's context, because a new memory context holds a monochrome bitmap.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) SetPixel(memory, x, y, colourAt(x, y));
  // The bitmap is taken out before its context is deleted; the caller then owns it and has to
  // delete it.
  SelectObject(memory, previous);
  DeleteDC(memory);
  ReleaseDC(0, screen);
  return bitmap;
}

std::vector<double> CoordsOf(IPoint* point) {
  if (!point) return {};
  double x = 0, y = 0, z = 0;
  point->QueryCoords(&x, &y);
  point->get_Z(&z);
  return {x, y, z};
}

Items::Items() {
  m_bytes = Make<IStream>(CLSID_MemoryStream);
  m_items = Make<IVariantStream>(CLSID_VariantStream);
  As<IVariantStreamIO>(m_items.p)->putref_Stream(m_bytes);
}

Items Items::SavedBy(IUnknown* object) {
  Items items;
  EXPECT_EQ(S_OK, As<IPersistVariant>(object)->Save(items.m_items));
  items.Rewind();
  return items;
}

void Items::Rewind() {
  LARGE_INTEGER start{};
  m_bytes->Seek(start, STREAM_SEEK_SET, nullptr);
}

std::vector<VARTYPE> Items::Types() {
  Rewind();
  std::vector<VARTYPE> types;
  for (;;) {
    CComVariant item;
    // The first read that is not S_OK ends the list.
    if (m_items->Read(&item) != S_OK) break;
    types.push_back(item.vt);
  }
  Rewind();
  return types;
}

HRESULT Items::LoadInto(IUnknown* object) {
  Rewind();
  return As<IPersistVariant>(object)->Load(m_items);
}

void Items::Write(const VARIANT& item) { EXPECT_EQ(S_OK, m_items->Write(item)); }

}  // namespace scene3dtest
