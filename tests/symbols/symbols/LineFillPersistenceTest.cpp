// The line and fill symbols' stream forms byte by byte, their XML forms, copies and comparison.
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "tests/symbols/symbols/FakeSerializeData.h"
#include "tests/symbols/symbols/SymbolsTestSupport.h"

namespace symboltest {
namespace {

// Builds the expected stream of a symbol by hand, value after value, and compares it with what the
// symbol saves. The same building blocks produce streams that no setter could lead to, which are
// then loaded, saved again and cloned. Damaged input is checked by saving the target before and
// after the failed read: the two byte strings must match, so a reader has to take in everything
// before it changes the symbol. The XML tests hold the other stored form to the same rules.
void AppendBytes(std::vector<uint8_t>& bytes, const std::vector<uint8_t>& more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
}

// Appends the value's bytes as they lie in memory. The type is named at each call because it sets
// the width: a plain 0 would take the four bytes of an int where a marker needs one.
template <class T>
void AppendRaw(std::vector<uint8_t>& bytes, T value) {
  const auto* begin = reinterpret_cast<const uint8_t*>(&value);
  bytes.insert(bytes.end(), begin, begin + sizeof(value));
}

class LineFillPersistenceTest : public SymbolTest {
 protected:
  static CComBSTR UidOf(IUnknown* symbol) {
    CComBSTR uid;
    As<IQuolSymbol>(symbol)->get_UID(&uid);
    return uid;
  }
  // Two symbols that differ are not an error: IsEqual has to return S_OK and put the difference
  // into its answer.
  static bool Equal(IUnknown* a, IUnknown* b) {
    VARIANT_BOOL equal = VARIANT_FALSE;
    EXPECT_EQ(S_OK, As<IClone>(a)->IsEqual(As<IClone>(b), &equal));
    return equal == VARIANT_TRUE;
  }
};

// The order is a fixed file format: a number, the graphic size, another number, the identifier,
// the UID, the labels, the text size, and then the optional parts. Moving a field in the symbol's
// Save breaks this test and the reading of streams already stored.
TEST_F(LineFillPersistenceTest, FillSymbolSavesItsFieldsInOrder) {
  CComPtr<IQuolFillSymbol> fill = Make<IQuolFillSymbol>(CLSID_QuolFillSymbol);
  std::vector<uint8_t> expected;
  AppendRaw<int32_t>(expected, 9300);
  AppendRaw<double>(expected, 0.005);
  AppendRaw<int32_t>(expected, 0);
  AppendBytes(expected, StringBytes(L"GUMPOGR-------X"));
  AppendBytes(expected, StringBytes(UidOf(fill)));
  AppendBytes(expected, SavedBytes(Make<IPropertySet>(CLSID_PropertySet)));
  AppendRaw<double>(expected, 0.005);
  // Each optional part begins with a one-byte marker, 0 for absent. Here these are the last
  // geometry, the user data, the colour and the outline.
  for (int absent = 0; absent < 4; ++absent) AppendRaw<uint8_t>(expected, 0);
  const std::vector<uint8_t> saved = SavedBytes(fill);
  EXPECT_EQ(expected, saved);
  // The size announced has to be exact here, not merely an upper bound.
  EXPECT_EQ(saved.size(), SizeMaxOf(fill));

  As<IQuolSymbol>(fill.p)->put_UID(nullptr);
  const std::vector<uint8_t> noUid = SavedBytes(fill);
  // The 36 characters and a terminating NUL take 37 * 2 = 74 bytes, and the count before them 4,
  // which makes 78. Without a UID only the 4 bytes of the count remain.
  EXPECT_EQ(saved.size() - 78 + 4, noUid.size()) << "a null UID is the count 0 alone";
  CComPtr<IQuolFillSymbol> loaded = Make<IQuolFillSymbol>(CLSID_QuolFillSymbol);
  ASSERT_EQ(S_OK, As<IPersistStream>(loaded.p)->Load(StreamOf(noUid)));
  // Starts with a text so that a getter that leaves the variable alone is noticed. A null UID must
  // come back as null and not as an empty string.
  CComBSTR uid(L"x");
  As<IQuolSymbol>(loaded.p)->get_UID(&uid);
  EXPECT_FALSE(uid.m_str);
}

TEST_F(LineFillPersistenceTest, LineSymbolEndsWithItsWidthAfterTheColour) {
  CComPtr<IQuolLineSymbol> line = Make<IQuolLineSymbol>(CLSID_QuolLineSymbol);
  As<ILineSymbol>(line.p)->put_Width(3.5);
  std::vector<uint8_t> saved = SavedBytes(line);
  ASSERT_GE(saved.size(), 9u);
  double width = 0;
  // Copied out byte by byte because the width may start at an address that is not aligned for a
  // double.
  std::memcpy(&width, saved.data() + saved.size() - 8, 8);
  EXPECT_EQ(3.5, width);
  EXPECT_EQ(0, saved[saved.size() - 9]) << "no colour";
  EXPECT_EQ(saved.size(), SizeMaxOf(line));

  As<ILineSymbol>(line.p)->put_Color(NewColour(1, 2, 3));
  saved = SavedBytes(line);
  const std::vector<uint8_t> colour = SavedBytes(NewColour(1, 2, 3));
  // Counting from the end: 8 bytes of width, then the whole colour object, then the marker just
  // before it, now 1 for present.
  EXPECT_EQ(1, saved[saved.size() - 9 - colour.size()]);
  EXPECT_EQ(saved.size(), SizeMaxOf(line));
}

TEST_F(LineFillPersistenceTest, SavedSymbolsLoadEqualWithTheirLastGeometryOfTheirOwnKind) {
  CComPtr<IQuolSymbol> fill = Make<IQuolSymbol>(CLSID_QuolFillSymbol);
  fill->put_SymbolID(CComBSTR(L"GHGPXYZ-------X"));
  fill->put_Style(quolSSAPP6A);
  fill->put_TextLabels(NewLabels({{L"Name", CComVariant(L"OBJ 1")}}));
  fill->put_UserData(NewLabels({{L"Key", CComVariant(5)}}));
  As<IFillSymbol>(fill.p)->put_Color(NewColour(0, 0, 255));
  CComPtr<ISimpleLineSymbol> outline = Make<ISimpleLineSymbol>(CLSID_SimpleLineSymbol);
  As<IFillSymbol>(fill.p)->put_Outline(As<ILineSymbol>(outline.p));
  // Drawn once, with a polyline where a polygon is expected: that last geometry is not written as one.
  testsupport::TestDisplay display(50, 50, 0, 0, 50, 50);
  display.Start();
  As<ISymbol>(fill.p)->SetupDC(display.DC(), display.Transformation());
  As<ISymbol>(fill.p)->Draw(As<IGeometry>(NewPolyline({{1, 1}, {40, 40}}).p));
  display.Finish();
  // TRUE asks Save to clear the dirty flag, which the IsDirty check below relies on.
  std::vector<uint8_t> saved = SavedBytes(fill, TRUE);
  EXPECT_EQ(saved.size(), SizeMaxOf(fill));
  EXPECT_EQ(S_FALSE, As<IPersistStream>(fill.p)->IsDirty());
  CComPtr<IUnknown> loaded = As<IUnknown>(Make<IQuolSymbol>(CLSID_QuolFillSymbol).p);
  ASSERT_EQ(S_OK, As<IPersistStream>(loaded.p)->Load(StreamOf(saved)));
  EXPECT_TRUE(Equal(loaded, fill));
  // Saving the loaded symbol gives the same bytes, which also covers anything IsEqual might not
  // look at.
  EXPECT_EQ(saved, SavedBytes(loaded));

  CComPtr<IQuolSymbol> line = Make<IQuolSymbol>(CLSID_QuolLineSymbol);
  As<ILineSymbol>(line.p)->put_Width(-2);
  display.Start();
  As<ISymbol>(line.p)->SetupDC(display.DC(), display.Transformation());
  As<ISymbol>(line.p)->Draw(As<IGeometry>(NewPolyline({{1, 1}, {40, 40}}).p));
  display.Finish();
  saved = SavedBytes(line);
  CComPtr<IUnknown> loadedLine = As<IUnknown>(Make<IQuolSymbol>(CLSID_QuolLineSymbol).p);
  ASSERT_EQ(S_OK, As<IPersistStream>(loadedLine.p)->Load(StreamOf(saved)));
  CComPtr<IGeometry> last;
  As<IQuolSymbol>(loadedLine.p)->get_LastGeometry(&last);
  // For the line symbol a polyline is the expected kind, so its last geometry is written and comes
  // back as one.
  EXPECT_TRUE(As<IPolyline>(last.p));
  EXPECT_TRUE(Equal(loadedLine, line));
}

TEST_F(LineFillPersistenceTest, DamagedStreamsFailAndChangeNothing) {
  for (const CLSID* clsid : {&CLSID_QuolLineSymbol, &CLSID_QuolFillSymbol}) {
    CComPtr<IQuolSymbol> source = Make<IQuolSymbol>(*clsid);
    source->put_TextLabels(NewLabels({{L"Name", CComVariant(L"A1")}}));
    const std::vector<uint8_t> saved = SavedBytes(source);
    CComPtr<IQuolSymbol> target = Make<IQuolSymbol>(*clsid);
    // The target has a UID and labels different from the source's, so even a partly applied stream
    // would show in these bytes.
    const std::vector<uint8_t> before = SavedBytes(target);
    // The cuts fall inside the first number (3), inside the identifier's count, which covers bytes
    // 16 to 19 (17), in the middle, and just before the last byte.
    for (size_t cut : {size_t(3), size_t(17), saved.size() / 2, saved.size() - 1}) {
      std::vector<uint8_t> shortened(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(cut));
      EXPECT_TRUE(FAILED(As<IPersistStream>(target.p)->Load(StreamOf(shortened)))) << cut;
      EXPECT_EQ(before, SavedBytes(target)) << cut;
    }
    std::vector<uint8_t> odd = saved;
    // The count starts after an int32, a double and another int32: 4 + 8 + 4 = 16. Only its lowest
    // byte is replaced.
    odd[16] = 29;  // the identifier's count
    EXPECT_TRUE(FAILED(As<IPersistStream>(target.p)->Load(StreamOf(odd))));
    EXPECT_EQ(before, SavedBytes(target));
  }
}

TEST_F(LineFillPersistenceTest, XmlRoundTripsAndReadsAnyOrder) {
  CComPtr<IQuolSymbol> line = Make<IQuolSymbol>(CLSID_QuolLineSymbol);
  line->put_TextLabels(NewLabels({{L"Name", CComVariant(L"PL A")}}));
  As<ILineSymbol>(line.p)->put_Color(NewColour(9, 8, 7));
  As<ILineSymbol>(line.p)->put_Width(2);
  CComPtr<IUnknown> read = FromXml(XmlOf(line));
  ASSERT_TRUE(read);
  EXPECT_TRUE(Equal(read, line));

  // A width within 1e-9 of zero counts as not set, so its element is left out of the document.
  As<ILineSymbol>(line.p)->put_Width(0.5e-9);
  const CComBSTR narrow = XmlOf(line);
  EXPECT_EQ(std::wstring::npos, std::wstring(narrow.m_str, narrow.Length()).find(L"CustomLineWidth"));

  // The elements stand in an order of their own and several are missing, so the reader must look
  // them up by name and keep going without the optional ones.
  const CComBSTR shuffled(
      L"<QuolFillSymbol xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
      L"xmlns:typens='urn:vexo:schemas:9.2' xsi:type='typens:QuolFillSymbol'>"
      L"<TextSize>2</TextSize><SymbologyStyle>quolSSAPP6A</SymbologyStyle><SymbolID>GHGPGAA-------X</SymbolID>"
      L"<GraphicSize>3</GraphicSize></QuolFillSymbol>");
  CComPtr<IUnknown> fill = FromXml(shuffled);
  ASSERT_TRUE(fill);
  quolSymbologyStyleEnum style = quolSS2525B;
  As<IQuolSymbol>(fill.p)->get_Style(&style);
  EXPECT_EQ(quolSSAPP6A, style);
  double graphicSize = 0;
  As<IQuolFillSymbol>(fill.p)->get_GraphicSize(&graphicSize);
  EXPECT_EQ(3.0, graphicSize);
  // No labels in the document: an empty set, so that the symbol still saves and draws.
  CComPtr<IPropertySet> labels;
  As<IQuolSymbol>(fill.p)->get_TextLabels(&labels);
  EXPECT_TRUE(labels);
  EXPECT_FALSE(SavedBytes(fill).empty());
}

TEST_F(LineFillPersistenceTest, DamagedXmlFailsAndChangesNothing) {
  CComPtr<IQuolSymbol> fill = Make<IQuolSymbol>(CLSID_QuolFillSymbol);
  const std::vector<uint8_t> before = SavedBytes(fill);
  // The valid identifier stands before the bad size, so a reader that stored each value as it went
  // would already have changed the symbol.
  FakeSerializeData data({{L"SymbolID", L"GHGPGAA-------X"}, {L"GraphicSize", L"large"}});
  EXPECT_TRUE(FAILED(As<IXMLSerialize>(fill.p)->Deserialize(&data)));
  EXPECT_EQ(before, SavedBytes(fill));
}

// What a stream may hold that no setter takes, or that a setter changes: each symbol loaded from it equals
// itself loaded again and its clone, both ways round.
TEST_F(LineFillPersistenceTest, WhatOnlyAStreamHoldsIsComparedAndCopiedAsItIs) {
  using namespace std::string_view_literals;
  // NaN is unequal even to itself. A plain == on the sizes would call a symbol different from its
  // own copy.
  const double nan = std::nan("");
  struct Case {
    const char* what;
    // A view carries its length, so the NULs inside the last row's texts are kept; a plain pointer
    // would end at the first one.
    std::wstring_view id, uid;
    double graphicSize, textSize, width;
  } cases[] = {
      {"a graphic size that is no number", L"GFGPGLB-------X", L"{1}", nan, 0.005, 1},
      {"a text size that is no number", L"GFGPGLB-------X", L"{1}", 0.005, nan, 1},
      {"a line width that is no number", L"GFGPGLB-------X", L"{1}", 0.005, 0.005, nan},
      {"an identifier in lower case", L"gfgpglb-------x", L"{1}", 0.005, 0.005, 1},
      {"an identifier and a UID with NULs inside", L"\0\0G@GP\0GLB"sv, L"\0{1}"sv, 0.005, 0.005, 1},
  };
  for (const Case& c : cases)
    for (const CLSID* kind : {&CLSID_QuolLineSymbol, &CLSID_QuolFillSymbol}) {
      SCOPED_TRACE(std::string(c.what) + (kind == &CLSID_QuolLineSymbol ? " (line)" : " (fill)"));
      std::vector<uint8_t> bytes;
      // The layout is the one FillSymbolSavesItsFieldsInOrder fixes, written directly because the
      // setters refuse NaN and change lower-case identifiers.
      AppendRaw<int32_t>(bytes, 9300);
      AppendRaw<double>(bytes, c.graphicSize);
      AppendRaw<int32_t>(bytes, 0);
      AppendBytes(bytes, StringBytes(c.id));
      AppendBytes(bytes, StringBytes(c.uid));
      AppendBytes(bytes, SavedBytes(Make<IPropertySet>(CLSID_PropertySet)));
      AppendRaw<double>(bytes, c.textSize);
      AppendRaw<uint8_t>(bytes, 0);  // no last geometry
      AppendRaw<uint8_t>(bytes, 0);  // no user data
      AppendRaw<uint8_t>(bytes, 0);  // no colour
      // The kinds share all that comes before and differ only in the end: a width of 8 bytes for
      // the line, an outline marker of 1 byte for the fill.
      if (kind == &CLSID_QuolLineSymbol) AppendRaw<double>(bytes, c.width);
      else AppendRaw<uint8_t>(bytes, 0);  // no outline
      CComPtr<IUnknown> loaded = Make<IUnknown>(*kind), again = Make<IUnknown>(*kind);
      ASSERT_EQ(S_OK, As<IPersistStream>(loaded.p)->Load(StreamOf(bytes)));
      ASSERT_EQ(S_OK, As<IPersistStream>(again.p)->Load(StreamOf(SavedBytes(loaded))));
      // Asked from both sides because each call runs the comparison of a different object.
      EXPECT_TRUE(Equal(loaded, again) && Equal(again, loaded)) << "loaded again";
      CComPtr<IClone> clone;
      ASSERT_EQ(S_OK, As<IClone>(loaded.p)->Clone(&clone));
      EXPECT_TRUE(Equal(loaded, clone) && Equal(clone, loaded)) << "cloned";
    }
}

TEST_F(LineFillPersistenceTest, ClonesAreEqualCopiesAndKindsDoNotMix) {
  CComPtr<IQuolSymbol> line = Make<IQuolSymbol>(CLSID_QuolLineSymbol);
  CComPtr<IQuolSymbol> fill = Make<IQuolSymbol>(CLSID_QuolFillSymbol);
  for (IQuolSymbol* symbol : {line.p, fill.p}) {
    symbol->put_TextLabels(NewLabels({{L"Name", CComVariant(L"A1")}}));
    CComPtr<IClone> clone;
    ASSERT_EQ(S_OK, As<IClone>(symbol)->Clone(&clone));
    EXPECT_TRUE(Equal(clone, symbol));
    // Begins with the opposite of the answer expected, so a call that writes nothing fails.
    VARIANT_BOOL identical = VARIANT_TRUE;
    As<IClone>(symbol)->IsIdentical(clone, &identical);
    EXPECT_EQ(VARIANT_FALSE, identical);
    As<IClone>(symbol)->IsIdentical(As<IClone>(symbol), &identical);
    EXPECT_EQ(VARIANT_TRUE, identical);
    // A copy keeps the UID, so a UID does not tell a symbol from its clones.
    EXPECT_EQ(UidOf(symbol), UidOf(clone));
  }
  // Assigning across kinds is an invalid argument, while comparing across kinds succeeds and
  // answers false.
  EXPECT_EQ(E_INVALIDARG, As<IClone>(line.p)->Assign(As<IClone>(fill.p)));
  EXPECT_EQ(E_INVALIDARG, As<IClone>(fill.p)->Assign(As<IClone>(Make<IQuolSymbol>(CLSID_QuolMarkerSymbol).p)));
  EXPECT_FALSE(Equal(line, fill));
  EXPECT_FALSE(Equal(fill, line));

  CComPtr<IQuolSymbol> wide = Make<IQuolSymbol>(CLSID_QuolLineSymbol);
  CComPtr<IClone> other;
  // Cloned before the widths are set, so that both share one UID and only the width can make them
  // differ.
  As<IClone>(wide.p)->Clone(&other);
  As<ILineSymbol>(wide.p)->put_Width(2);
  As<ILineSymbol>(other.p)->put_Width(3);
  EXPECT_FALSE(Equal(wide, other));
  // Widths are compared with a tolerance: 0.5e-9 apart still counts as equal, where 2 and 3 did
  // not.
  As<ILineSymbol>(other.p)->put_Width(2 + 0.5e-9);
  EXPECT_TRUE(Equal(wide, other));
}

}  // namespace
}  // namespace symboltest
