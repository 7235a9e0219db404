// Shared ground of the tests of the 3D library's COM classes: the host libraries and halvocore registered
// once for the program, objects made by class identifier, points and colours, and the items an object saves
// on a variant stream (their types, and a round trip into a new object of the same class).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/data/DataInterfaces.h"
#include "host/data/StreamInterfaces.h"
#include "host/display/DisplayClassIds.h"
#include "host/display/DisplayInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"
#include "typelib/HalvoClassIds.h"
#include "typelib/HalvoInterfaces.h"

namespace scene3dtest {

template <class I>
CComPtr<I> Make(REFCLSID clsid) {
  CComPtr<I> object;
  EXPECT_EQ(S_OK, platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object)));
  return object;
}

template <class I, class From>
CComPtr<I> As(From* object) {
  CComPtr<I> result;
  if (object) object->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(&result));
  return result;
}

CComPtr<IPoint> PointAt(double x, double y, double z = 0);
CComPtr<IRgbColor> Colour(LONG red, LONG green, LONG blue);
vexoGLUpdateLevel LevelOf(IUnknown* graphic);
void ResetLevel(IUnknown* graphic);
std::wstring Text(BSTR value);
// XMin, YMin, XMax, YMax of the graphic's extent.
std::vector<double> ExtentOf(IUnknown* graphic);
// A screen-compatible bitmap of the size, each pixel the colour given for its column and row.
HBITMAP Painted(int width, int height, const std::function<COLORREF(int, int)>& colourAt);
// X, Y, Z of a point (empty for none).
std::vector<double> CoordsOf(IPoint* point);

// The variant items of a saved object.
class Items {
 public:
  Items();
  IVariantStream* Stream() const { return m_items; }
  // The object's items from the start of the stream.
  static Items SavedBy(IUnknown* object);
  std::vector<VARTYPE> Types();
  // Reads the items back from the start into the object's Load.
  HRESULT LoadInto(IUnknown* object);
  void Write(const VARIANT& item);
  void Rewind();

 private:
  CComPtr<IStream> m_bytes;
  CComPtr<IVariantStream> m_items;
};

// A new object of the class loaded from what the object saved.
template <class I>
CComPtr<I> RoundTrip(IUnknown* object, REFCLSID clsid) {
  Items items = Items::SavedBy(object);
  CComPtr<I> loaded = Make<I>(clsid);
  EXPECT_EQ(S_OK, items.LoadInto(loaded));
  return loaded;
}

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override;
};

}  // namespace scene3dtest
