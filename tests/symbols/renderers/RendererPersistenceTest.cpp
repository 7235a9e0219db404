// The stream and XML forms of the simple and quick renderers (byte by byte, damaged streams, optional and
// reordered elements), and the quick renderer's own rules: sizes above 0 only, and no labels read.
#include <cmath>
#include <cstring>

#include "tests/symbols/renderers/RendererTestSupport.h"

namespace renderertest {
namespace {

class RendererPersistenceTest : public MilitaryRendererTest {
 protected:
  template <class T>
  static void Put(std::vector<uint8_t>& bytes, T value) {
    const size_t at = bytes.size();
    bytes.resize(at + sizeof value);
    std::memcpy(bytes.data() + at, &value, sizeof value);
  }
  static std::vector<uint8_t> LegendBytes(IUnknown* renderer) {
    CComPtr<ILegendGroup> legend;
    CComQIPtr<ILegendInfo>(renderer)->get_LegendGroup(0, &legend);
    return SavedBytes(legend);
  }
  static ULONGLONG SizeMax(IUnknown* object) {
    ULARGE_INTEGER size{};
    EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(object)->GetSizeMax(&size));
    return size.QuadPart;
  }
  static CComBSTR Xml(IUnknown* object) {
    CComBSTR xml;
    EXPECT_EQ(S_OK, Create<IXMLSerializer>(CLSID_XMLSerializer)->SaveToString(object, nullptr, &xml));
    return xml;
  }
  static CComPtr<IUnknown> FromXml(const std::wstring& xml) {
    CComPtr<IUnknown> object;
    EXPECT_EQ(S_OK, Create<IXMLSerializer>(CLSID_XMLSerializer)->LoadFromString(CComBSTR(xml.c_str()), &object));
    return object;
  }
};

TEST_F(RendererPersistenceTest, SimpleRendererStreamForm) {
  CComPtr<ISimpleQuolRenderer> renderer = Create<ISimpleQuolRenderer>(CLSID_SimpleQuolRenderer);
  renderer->put_Style(quolSSAPP6A);
  renderer->put_SymbolIdColumn(4);
  renderer->put_Size(24);
  CComQIPtr<ILabeledQuolRenderer>(renderer)->SetLabelVisibility(quolLabelName, VARIANT_FALSE);
  std::vector<uint8_t> expected;
  Put<int32_t>(expected, 9300);
  Put<int32_t>(expected, 1);
  Put<int32_t>(expected, 4);
  Put<double>(expected, 24.0);
  Put<double>(expected, -1.0);
  Put<int16_t>(expected, -1);
  const std::vector<uint8_t> saved = SavedBytes(renderer);
  ASSERT_GT(saved.size(), 30u);
  EXPECT_EQ(expected, std::vector<uint8_t>(saved.begin(), saved.begin() + 30));
  const std::vector<uint8_t> legend = LegendBytes(renderer);
  EXPECT_EQ(legend, std::vector<uint8_t>(saved.end() - legend.size(), saved.end()));
  EXPECT_EQ(saved.size(), SizeMax(renderer));
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(renderer)->IsDirty());

  CComPtr<ISimpleQuolRenderer> loaded = Create<ISimpleQuolRenderer>(CLSID_SimpleQuolRenderer);
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(loaded)->Load(StreamOf(saved)));
  EXPECT_EQ(saved, SavedBytes(loaded));
  VARIANT_BOOL visible = VARIANT_TRUE;
  CComQIPtr<ILabeledQuolRenderer>(loaded)->GetLabelVisibility(quolLabelName, &visible);
  EXPECT_EQ(VARIANT_FALSE, visible);

  // Cut streams fail and change nothing; the quick renderer does not read a simple renderer's stream.
  for (size_t length : {size_t(3), size_t(20), size_t(31), saved.size() - 1}) {
    CComPtr<ISimpleQuolRenderer> target = Create<ISimpleQuolRenderer>(CLSID_SimpleQuolRenderer);
    const std::vector<uint8_t> before = SavedBytes(target);
    EXPECT_TRUE(FAILED(CComQIPtr<IPersistStream>(target)->Load(StreamOf({saved.begin(), saved.begin() + length}))));
    EXPECT_EQ(before, SavedBytes(target)) << length;
  }
  CComPtr<IQuickQuolRenderer> quick = Create<IQuickQuolRenderer>(CLSID_QuickQuolRenderer);
  EXPECT_TRUE(FAILED(CComQIPtr<IPersistStream>(quick)->Load(StreamOf(saved))));
}

TEST_F(RendererPersistenceTest, QuickRendererStreamForm) {
  CComPtr<IQuickQuolRenderer> renderer = Create<IQuickQuolRenderer>(CLSID_QuickQuolRenderer);
  renderer->put_Size(12);
  std::vector<uint8_t> expected;
  Put<int32_t>(expected, 9300);
  Put<int32_t>(expected, 0);
  Put<int32_t>(expected, -1);
  Put<double>(expected, 12.0);
  for (uint8_t b : LegendBytes(renderer)) expected.push_back(b);
  const std::vector<uint8_t> saved = SavedBytes(renderer);
  EXPECT_EQ(expected, saved);
  EXPECT_EQ(saved.size(), SizeMax(renderer));
  CComPtr<IQuickQuolRenderer> loaded = Create<IQuickQuolRenderer>(CLSID_QuickQuolRenderer);
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(loaded)->Load(StreamOf(saved)));
  double size = 0;
  loaded->get_Size(&size);
  EXPECT_EQ(12.0, size);
  CComPtr<ISimpleQuolRenderer> simple = Create<ISimpleQuolRenderer>(CLSID_SimpleQuolRenderer);
  EXPECT_TRUE(FAILED(CComQIPtr<IPersistStream>(simple)->Load(StreamOf(saved))));
}

TEST_F(RendererPersistenceTest, XmlForms) {
  CComPtr<ISimpleQuolRenderer> simple = Create<ISimpleQuolRenderer>(CLSID_SimpleQuolRenderer);
  const std::wstring fresh(Xml(simple));
  EXPECT_NE(std::wstring::npos, fresh.find(L"quolSS2525B"));
  for (const wchar_t* absent : {L"SymbolIdColumn", L"<Size", L"TextSize", L"LabelVisibilitySet", L"LabelColumnSet"})
    EXPECT_EQ(std::wstring::npos, fresh.find(absent)) << absent;
  // Column 0 names no column: it is not written.
  simple->put_SymbolIdColumn(0);
  EXPECT_EQ(std::wstring::npos, std::wstring(Xml(simple)).find(L"SymbolIdColumn"));

  simple->put_Style(quolSSAPP6A);
  simple->put_SymbolIdColumn(5);
  simple->put_TextSize(9);
  CComQIPtr<ILabeledQuolRenderer>(simple)->SetLabelColumn(quolLabelDTG, 6);
  std::wstring xml(Xml(simple));
  CComPtr<IUnknown> read = FromXml(xml);
  ASSERT_TRUE(read);
  quolSymbologyStyleEnum style = quolSS2525B;
  LONG column = 0, dtg = 0;
  double textSize = 0;
  CComQIPtr<ISimpleQuolRenderer>(read)->get_Style(&style);
  CComQIPtr<ISimpleQuolRenderer>(read)->get_SymbolIdColumn(&column);
  CComQIPtr<ISimpleQuolRenderer>(read)->get_TextSize(&textSize);
  CComQIPtr<ILabeledQuolRenderer>(read)->GetLabelColumn(quolLabelDTG, &dtg);
  EXPECT_EQ(quolSSAPP6A, style);
  EXPECT_EQ(5, column);
  EXPECT_EQ(9.0, textSize);
  EXPECT_EQ(6, dtg);

  // The standard's text compares exactly; a lower-case one reads as 2525B.
  xml.replace(xml.find(L"quolSSAPP6A"), 11, L"quolssapp6a");
  CComPtr<IUnknown> lower = FromXml(xml);
  CComQIPtr<ISimpleQuolRenderer>(lower)->get_Style(&style);
  EXPECT_EQ(quolSS2525B, style);

  // The quick renderer: its three elements, in any order.
  CComPtr<IQuickQuolRenderer> quick = Create<IQuickQuolRenderer>(CLSID_QuickQuolRenderer);
  quick->put_SymbolIdColumn(3);
  quick->put_Size(16);
  std::wstring quickXml(Xml(quick));
  EXPECT_NE(std::wstring::npos, quickXml.find(L"QuickQuolRenderer"));
  const size_t start = quickXml.find(L"<Size");
  const size_t end = quickXml.find(L"</Size>") + 7;
  const std::wstring size = quickXml.substr(start, end - start);
  quickXml.erase(start, end - start);
  quickXml.insert(quickXml.find(L"<SymbologyStyle"), size);
  CComPtr<IUnknown> quickRead = FromXml(quickXml);
  double quickSize = 0;
  CComQIPtr<IQuickQuolRenderer>(quickRead)->get_Size(&quickSize);
  CComQIPtr<IQuickQuolRenderer>(quickRead)->get_SymbolIdColumn(&column);
  EXPECT_EQ(16.0, quickSize);
  EXPECT_EQ(3, column);
}

TEST_F(RendererPersistenceTest, QuickRendererTakesSizesAboveZeroAndReadsNoLabels) {
  CComPtr<IQuickQuolRenderer> quick = Create<IQuickQuolRenderer>(CLSID_QuickQuolRenderer);
  double size = 0;
  EXPECT_EQ(S_OK, quick->put_Size(0));
  EXPECT_EQ(S_OK, quick->put_Size(-1));
  quick->get_Size(&size);
  EXPECT_EQ(-1.0, size);
  EXPECT_EQ(E_FAIL, quick->put_Size(std::nan("")));
  ASSERT_EQ(S_OK, quick->put_Size(12));

  CComPtr<IFeatureClass> points = MakeClass(vexoGeometryPoint, {{L"Name", vexoFieldTypeString, 20},
                                                                {L"Direction", vexoFieldTypeDouble}});
  AddFeatures(points, {{L"SUGP-----------", {{100, 100, 0}}, {{L"Name", CComVariant(L"A1")},
                                                             {L"Direction", CComVariant(30.0)}}}});
  CComQIPtr<IFeatureRenderer> renderer(quick);
  testsupport::TestDisplay display(200, 200, 0, 0, 200, 200);
  DrawAll(renderer, points, display);
  EXPECT_TRUE(testsupport::NearColour(display.PixelAtMap(100, 100), RGB(255, 255, 128), 30));
  auto features = FeaturesOf(points);
  CComPtr<ISymbol> symbol = SymbolOf(renderer, features[0]);
  double drawnSize = 0;
  CComQIPtr<IMarkerSymbol>(symbol)->get_Size(&drawnSize);
  EXPECT_EQ(12.0, drawnSize);
  EXPECT_FALSE(LabelsOf(renderer, features[0]));
}

}  // namespace
}  // namespace renderertest
