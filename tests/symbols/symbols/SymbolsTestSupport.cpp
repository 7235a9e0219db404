/*
 * Prepares the libraries for each symbol test and supplies the objects and byte sequences the
 * tests work with. SetUp runs first, so that classes can then be created by identifier. The
 * builders return new host objects, while the save and load helpers turn objects into bytes or XML
 * and back. Failures in those helpers are recorded as non-fatal expectations, so a test goes on
 * with whatever came back.
 */
#include "tests/symbols/symbols/SymbolsTestSupport.h"

#include <cstring>

#include "tests/host/data/DataTestSupport.h"

namespace symboltest {

void SymbolTest::SetUp() {
  testsupport::UseSharedRegistry({"hostdata.so", "hostgeometry.so", "hostdisplay.so", "hostgeodatabase.so",
                                  "quolcore2.so", "quolsymbols.so"});
  // Runs once in the program, at the first SetUp. The result is kept, so a failed registration
  // also fails every later test without another attempt.
  static const bool stubsRegistered = [] {
    return SUCCEEDED(testsupport::RegisterLibrary(testsupport::TestLibraryPath("quoltacticalrenderers2stubs.so")));
  }();
  ASSERT_TRUE(stubsRegistered);
}

CComPtr<IPoint> SymbolTest::NewPoint(double x, double y) {
  CComPtr<IPoint> point = Make<IPoint>(CLSID_Point);
  point->PutCoords(x, y);
  return point;
}

CComPtr<IPolyline> SymbolTest::NewPolyline(std::initializer_list<std::pair<double, double>> vertices) {
  CComPtr<IPolyline> line = Make<IPolyline>(CLSID_Polyline);
  CComPtr<IPointCollection> points = As<IPointCollection>(line.p);
  // Each vertex gets its own point object, so no two vertices can share one.
  for (auto [x, y] : vertices) points->AddPoint(NewPoint(x, y));
  return line;
}

CComPtr<IPolygon> SymbolTest::NewPolygon(std::initializer_list<std::pair<double, double>> vertices) {
  CComPtr<IPolygon> area = Make<IPolygon>(CLSID_Polygon);
  CComPtr<IPointCollection> points = As<IPointCollection>(area.p);
  for (auto [x, y] : vertices) points->AddPoint(NewPoint(x, y));
  // Closes the ring after the last vertex, so callers list each corner once.
  area->Close();
  return area;
}

CComPtr<IColor> SymbolTest::NewColour(BYTE red, BYTE green, BYTE blue) {
  CComPtr<IColor> colour = Make<IColor>(CLSID_RgbColor);
  colour->put_RGB(static_cast<LONG>(RGB(red, green, blue)));
  return colour;
}

LONG SymbolTest::RgbOf(IColor* colour) {
  // Marks a null colour: three packed colour bytes never give a negative number.
  LONG rgb = -1;
  if (colour) colour->get_RGB(&rgb);
  return rgb;
}

CComPtr<IPropertySet> SymbolTest::NewLabels(std::initializer_list<std::pair<const wchar_t*, CComVariant>> values) {
  CComPtr<IPropertySet> labels = Make<IPropertySet>(CLSID_PropertySet);
  for (const auto& [name, value] : values) labels->SetProperty(CComBSTR(name), value);
  return labels;
}

CComPtr<IStream> SymbolTest::NewStream() { return datatest::NewMemoryStream(); }

std::vector<uint8_t> SymbolTest::BytesOf(IStream* stream) { return datatest::StreamBytes(stream); }

CComPtr<IStream> SymbolTest::StreamOf(const std::vector<uint8_t>& bytes) { return datatest::StreamOf(bytes); }

std::vector<uint8_t> SymbolTest::SavedBytes(IUnknown* object, BOOL clearDirty) {
  CComPtr<IStream> stream = NewStream();
  EXPECT_EQ(S_OK, As<IPersistStream>(object)->Save(stream, clearDirty));
  return BytesOf(stream);
}

ULONGLONG SymbolTest::SizeMaxOf(IUnknown* object) {
  ULARGE_INTEGER size{};
  EXPECT_EQ(S_OK, As<IPersistStream>(object)->GetSizeMax(&size));
  return size.QuadPart;
}

CComBSTR SymbolTest::XmlOf(IUnknown* object) {
  CComPtr<IXMLSerializer> serializer = Make<IXMLSerializer>(CLSID_XMLSerializer);
  CComBSTR xml;
  EXPECT_EQ(S_OK, serializer->SaveToString(object, nullptr, &xml));
  return xml;
}

CComPtr<IUnknown> SymbolTest::FromXml(const CComBSTR& xml) {
  CComPtr<IXMLSerializer> serializer = Make<IXMLSerializer>(CLSID_XMLSerializer);
  CComPtr<IUnknown> object;
  EXPECT_EQ(S_OK, serializer->LoadFromString(xml, &object));
  return object;
}

std::vector<uint8_t> SymbolTest::StringBytes(const wchar_t* text) {
  // Null is the count alone, whereas an empty string has a count of 2 and a terminator. It must be
  // handled here because a view cannot be built from a null pointer.
  if (!text) return {0, 0, 0, 0};
  return StringBytes(std::wstring_view(text));
}

std::vector<uint8_t> SymbolTest::StringBytes(std::wstring_view text) {
  std::vector<uint8_t> bytes;
  // Counts bytes, terminator included, and is written low byte first: "AB" gives 2 * (2 + 1) = 6,
  // then 41 00 42 00 00 00.
  const uint32_t count = static_cast<uint32_t>(2 * (text.size() + 1));
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(count >> (8 * i)));
  // Two bytes are written for each character whatever the width of wchar_t, so characters must not
  // exceed 0xFFFF.
  for (wchar_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>((c >> 8) & 0xFF));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

LONG CountNear(const testsupport::TestDisplay& display, COLORREF colour, RECT* bounds, int tolerance) {
  return display.Count([&](COLORREF pixel) { return testsupport::NearColour(pixel, colour, tolerance); }, bounds);
}

}  // namespace symboltest
