// Shared ground of the symbol tests: the libraries registered once for the test program (the renderer
// library's test build, whose stub families accept "GPGPDPO", "GFGPGLP" and "GFGPGAA" identifiers among
// others), new symbols by class identifier, host objects, and streams to save into and load from.
#pragma once

#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "host/carto/ElementInterfaces.h"
#include "host/data/DataInterfaces.h"
#include "host/data/StreamInterfaces.h"
#include "host/data/XmlInterfaces.h"
#include "host/display/HostDisplay.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/ole/OlePicture.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/SymbolClassIds.h"
#include "typelib/SymbolDispatch.h"

namespace symboltest {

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

class SymbolTest : public ::testing::Test {
 protected:
  void SetUp() override;

  static CComPtr<IPoint> NewPoint(double x, double y);
  static CComPtr<IPolyline> NewPolyline(std::initializer_list<std::pair<double, double>> vertices);
  static CComPtr<IPolygon> NewPolygon(std::initializer_list<std::pair<double, double>> vertices);
  static CComPtr<IColor> NewColour(BYTE red, BYTE green, BYTE blue);
  static LONG RgbOf(IColor* colour);
  static CComPtr<IPropertySet> NewLabels(std::initializer_list<std::pair<const wchar_t*, CComVariant>> values);

  static CComPtr<IStream> NewStream();
  static std::vector<uint8_t> BytesOf(IStream* stream);
  static CComPtr<IStream> StreamOf(const std::vector<uint8_t>& bytes);
  static std::vector<uint8_t> SavedBytes(IUnknown* object, BOOL clearDirty = FALSE);
  static ULONGLONG SizeMaxOf(IUnknown* object);
  // The object as an XML document, and a new object of its type read from one.
  static CComBSTR XmlOf(IUnknown* object);
  static CComPtr<IUnknown> FromXml(const CComBSTR& xml);

  // The bytes of a counted stream string: count 0 for null; a view's NULs inside are written too.
  static std::vector<uint8_t> StringBytes(const wchar_t* text);
  static std::vector<uint8_t> StringBytes(std::wstring_view text);
};

// How many pixels are near the colour, and their bounds.
LONG CountNear(const testsupport::TestDisplay& display, COLORREF colour, RECT* bounds = nullptr, int tolerance = 8);

}  // namespace symboltest
