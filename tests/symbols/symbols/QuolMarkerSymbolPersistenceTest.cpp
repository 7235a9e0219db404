// The marker symbol's stream form byte by byte, its XML form, and its copies and comparison.
#include <cmath>
#include <cstring>
#include <string_view>

#include "tests/symbols/symbols/FakeSerializeData.h"
#include "tests/symbols/symbols/SymbolsTestSupport.h"

namespace symboltest {
namespace {

// The tests set properties through the three interfaces of one symbol and then compare whole saved
// streams or ask IClone for equality. Comparing bytes before and after a refused call is how they
// show that the call changed nothing that is saved.
class QuolMarkerSymbolPersistenceTest : public SymbolTest {
 protected:
  void SetUp() override {
    SymbolTest::SetUp();
    marker = Make<IQuolMarkerSymbol>(CLSID_QuolMarkerSymbol);
  }
  CComPtr<IQuolSymbol> Symbol() const { return As<IQuolSymbol>(marker.p); }
  CComPtr<IMarkerSymbol> Host() const { return As<IMarkerSymbol>(marker.p); }
  // The UID is read back from the symbol, because the expected bytes have to contain the one this
  // symbol was given when it was made.
  CComBSTR Uid() const {
    CComBSTR uid;
    Symbol()->get_UID(&uid);
    return uid;
  }

  CComPtr<IQuolMarkerSymbol> marker;
};

// Adds raw bytes at the end, with no length in front and no padding, so the order of the calls is
// the layout of the stream.
void Append(std::vector<uint8_t>& bytes, const void* data, size_t size) {
  const auto* begin = static_cast<const uint8_t*>(data);
  bytes.insert(bytes.end(), begin, begin + size);
}

// The type decides how many bytes are written, so callers name it: -1 as int16_t adds FF FF, while
// the deduced int would add four bytes and shift everything after it.
template <class T>
void AppendValue(std::vector<uint8_t>& bytes, T value) {
  Append(bytes, &value, sizeof(value));
}

// Writes the expected stream by hand, field by field. A reordered, widened or added field breaks
// this test, and with it the reading of streams saved earlier.
TEST_F(QuolMarkerSymbolPersistenceTest, NewSymbolSavesItsFieldsInOrder) {
  const std::vector<uint8_t> saved = SavedBytes(marker);
  const std::vector<uint8_t> emptyPolygon = SavedBytes(Make<IPolygon>(CLSID_Polygon));
  std::vector<uint8_t> expected;
  AppendValue<int32_t>(expected, 9300);
  // The three display switches as 16-bit VARIANT_BOOL values, where true is -1 and not 1.
  AppendValue<int16_t>(expected, -1);
  AppendValue<int16_t>(expected, -1);
  AppendValue<int16_t>(expected, -1);
  AppendValue<double>(expected, 1.0);
  // A byte of 1 says that an object follows, here the boundary, which exists from the start but is
  // empty. Optional objects that are not set leave a byte of 0 and nothing after it.
  AppendValue<uint8_t>(expected, 1);
  Append(expected, emptyPolygon.data(), emptyPolygon.size());
  AppendValue<int32_t>(expected, 0);
  const std::vector<uint8_t> id = StringBytes(L"SUGP-----------");
  // 36 bytes are a 4-byte count and 32 bytes of text: 15 characters and the closing NUL, at two
  // bytes each.
  ASSERT_EQ(36u, id.size());
  Append(expected, id.data(), id.size());
  const std::vector<uint8_t> uid = StringBytes(Uid());
  // By the same rule 36 characters and the NUL take 74 bytes, and the count makes 78.
  ASSERT_EQ(78u, uid.size());
  Append(expected, uid.data(), uid.size());
  AppendValue<double>(expected, -1.0);
  AppendValue<uint8_t>(expected, 0);
  AppendValue<uint8_t>(expected, 0);
  // Size, angle, x offset and y offset, in that order. The byte after them says that no custom
  // colour is set.
  for (double value : {32.0, 0.0, 0.0, 0.0}) AppendValue<double>(expected, value);
  AppendValue<uint8_t>(expected, 0);
  EXPECT_EQ(expected, saved);
  // The size reported for the stream is the exact one, not just an upper limit.
  EXPECT_EQ(saved.size(), SizeMaxOf(marker));
}

// The values set here differ from a new symbol's, so a property that is dropped on the way shows
// up as a difference.
TEST_F(QuolMarkerSymbolPersistenceTest, SavedAndLoadedSymbolKeepsItsPropertiesAndLoadKeepsTheDirtyFlag) {
  Symbol()->put_SymbolID(CComBSTR(L"SHGPUCI----D---"));
  Symbol()->put_Style(quolSSAPP6A);
  Symbol()->put_TextLabels(NewLabels({{L"Name", CComVariant(L"A1")}}));
  Symbol()->put_UserData(NewLabels({{L"Key", CComVariant(7)}}));
  Host()->put_Size(20);
  Host()->put_Angle(30);
  Host()->put_XOffset(2);
  Host()->put_YOffset(-3);
  Host()->put_Color(NewColour(0, 0, 255));
  marker->put_ShowFrame(VARIANT_FALSE);
  // TRUE asks Save to clear the dirty flag, which the check after next confirms; the end of the
  // test saves with FALSE and finds the flag still set.
  const std::vector<uint8_t> saved = SavedBytes(marker, TRUE);
  EXPECT_EQ(saved.size(), SizeMaxOf(marker));
  EXPECT_EQ(S_FALSE, As<IPersistStream>(marker.p)->IsDirty());

  CComPtr<IQuolMarkerSymbol> loaded = Make<IQuolMarkerSymbol>(CLSID_QuolMarkerSymbol);
  ASSERT_EQ(S_OK, As<IPersistStream>(loaded.p)->Load(StreamOf(saved)));
  EXPECT_EQ(S_FALSE, As<IPersistStream>(loaded.p)->IsDirty());
  VARIANT_BOOL equal = VARIANT_FALSE;
  ASSERT_EQ(S_OK, As<IClone>(loaded.p)->IsEqual(As<IClone>(marker.p), &equal));
  EXPECT_EQ(VARIANT_TRUE, equal);
  // Saving the loaded symbol must give the same bytes again, which also covers whatever the
  // comparison might not look at.
  EXPECT_EQ(saved, SavedBytes(loaded));

  // The version is read and not compared.
  std::vector<uint8_t> otherVersion = saved;
  // 9300 is 0x2454, stored as 54 24 00 00. Overwriting the first two bytes with 1 and 0 turns it
  // into version 1.
  otherVersion[0] = 1;
  otherVersion[1] = 0;
  CComPtr<IQuolMarkerSymbol> again = Make<IQuolMarkerSymbol>(CLSID_QuolMarkerSymbol);
  ASSERT_EQ(S_OK, As<IPersistStream>(again.p)->Load(StreamOf(otherVersion)));
  ASSERT_EQ(S_OK, As<IClone>(again.p)->IsEqual(As<IClone>(marker.p), &equal));
  EXPECT_EQ(VARIANT_TRUE, equal);

  // Saving without clearing leaves the flag.
  Host()->put_Size(21);
  SavedBytes(marker, FALSE);
  EXPECT_EQ(S_OK, As<IPersistStream>(marker.p)->IsDirty());
}

TEST_F(QuolMarkerSymbolPersistenceTest, DamagedStreamsFailAndChangeNothing) {
  Symbol()->put_TextLabels(NewLabels({{L"Name", CComVariant(L"A1")}}));
  const std::vector<uint8_t> saved = SavedBytes(marker);
  CComPtr<IQuolMarkerSymbol> target = Make<IQuolMarkerSymbol>(CLSID_QuolMarkerSymbol);
  // The target's own state is taken before the first attempt. A failing Load must leave exactly
  // this, so nothing read from the stream may be stored until the whole of it has been read.
  const std::vector<uint8_t> before = SavedBytes(target);
  // The cuts fall in different fields: 2 bytes end inside the version, 20 end one byte into the
  // polygon, and the last cut loses just the closing byte for the colour.
  for (size_t cut : {size_t(2), size_t(20), saved.size() / 2, saved.size() - 1}) {
    std::vector<uint8_t> shortened(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(cut));
    EXPECT_TRUE(FAILED(As<IPersistStream>(target.p)->Load(StreamOf(shortened)))) << cut;
    EXPECT_EQ(before, SavedBytes(target)) << cut;
  }
  // A text of an odd byte count.
  std::vector<uint8_t> odd = saved;
  // The offset of the identifier's count: version 4, switches 6, height scale 8, the polygon's
  // leading byte 1, the polygon itself and the 4-byte number after it. It must be changed together
  // with the layout.
  const size_t idCount = 4 + 6 + 8 + 1 + SavedBytes(Make<IPolygon>(CLSID_Polygon)).size() + 4;
  // The count was 32, so this makes it 31, which cannot be a whole number of two-byte characters.
  odd[idCount] = 31;
  EXPECT_TRUE(FAILED(As<IPersistStream>(target.p)->Load(StreamOf(odd))));
  EXPECT_EQ(before, SavedBytes(target));
  // A count far beyond the stream.
  std::vector<uint8_t> huge = saved;
  // The highest byte of the little-endian count: 32 becomes 0x7F000020, over two thousand million
  // bytes and still positive as a signed number, so a check for negative counts would not catch
  // it.
  huge[idCount + 3] = 0x7F;
  EXPECT_TRUE(FAILED(As<IPersistStream>(target.p)->Load(StreamOf(huge))));
  EXPECT_EQ(before, SavedBytes(target));
  EXPECT_EQ(E_POINTER, As<IPersistStream>(target.p)->Load(nullptr));
  EXPECT_EQ(E_POINTER, As<IPersistStream>(target.p)->Save(nullptr, TRUE));
}

// A stream may hold texts with NULs inside, which the setters would not take: they compare whole.
TEST_F(QuolMarkerSymbolPersistenceTest, TextsWithEmbeddedNulsCompareWhole) {
  // Builds a complete stream around two given texts and loads it into a new symbol. The byte of 0
  // after the height scale leaves out the boundary, so the next number follows at once.
  const auto streamWith = [](std::wstring_view id, std::wstring_view uid) {
    CComPtr<IQuolMarkerSymbol> symbol = Make<IQuolMarkerSymbol>(CLSID_QuolMarkerSymbol);
    std::vector<uint8_t> bytes;
    AppendValue<int32_t>(bytes, 9300);
    for (int i = 0; i < 3; ++i) AppendValue<int16_t>(bytes, -1);
    AppendValue<double>(bytes, 1.0);
    AppendValue<uint8_t>(bytes, 0);
    AppendValue<int32_t>(bytes, 0);
    for (std::wstring_view text : {id, uid}) {
      const std::vector<uint8_t> counted = StringBytes(text);
      Append(bytes, counted.data(), counted.size());
    }
    AppendValue<double>(bytes, -1.0);
    AppendValue<uint8_t>(bytes, 0);
    AppendValue<uint8_t>(bytes, 0);
    for (double value : {32.0, 0.0, 0.0, 0.0}) AppendValue<double>(bytes, value);
    AppendValue<uint8_t>(bytes, 0);
    // EXPECT, because GoogleTest's ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    EXPECT_EQ(S_OK, As<IPersistStream>(symbol.p)->Load(StreamOf(bytes)));
    return symbol;
  };
  using namespace std::string_view_literals;
  // The sv suffix keeps the full length, 10 and 4 characters. Made from a plain pointer, both
  // views would end at their first character, which is a NUL.
  const std::wstring_view id = L"\0\0S@GP\0UCI"sv, uid = L"\0{1}"sv;
  const CComPtr<IQuolMarkerSymbol> first = streamWith(id, uid);
  const CComPtr<IQuolMarkerSymbol> again = streamWith(id, uid);
  VARIANT_BOOL equal = VARIANT_FALSE;
  As<IClone>(first.p)->IsEqual(As<IClone>(again.p), &equal);
  EXPECT_EQ(VARIANT_TRUE, equal);
  for (auto [otherId, otherUid] : {std::pair{L"\0\0S@GP\0UCJ"sv, uid}, {id, L"\0{2}"sv}, {L""sv, uid}, {id, L""sv}}) {
    // Set to true before the call, so that a comparison that writes no answer cannot pass as
    // unequal.
    equal = VARIANT_TRUE;
    As<IClone>(first.p)->IsEqual(As<IClone>(streamWith(otherId, otherUid).p), &equal);
    EXPECT_EQ(VARIANT_FALSE, equal) << otherId.size() << " " << otherUid.size();
  }
}

// What a stream may hold that no setter takes, or that a setter changes: the symbol loaded from it equals
// itself loaded again and its clone, both ways round.
TEST_F(QuolMarkerSymbolPersistenceTest, WhatOnlyAStreamHoldsIsComparedAndCopiedAsItIs) {
  // NaN is not equal to itself, so comparing these fields with == alone would make a symbol differ
  // from its own copy.
  const double nan = std::nan("");
  // One row for each kind of value, with the other fields left ordinary, so a failure points to
  // the field that caused it.
  struct Case {
    const char* what;
    const wchar_t* id;
    double heightScale, textSize, size, angle, xOffset, yOffset;
    bool white;
  } cases[] = {
      {"a size that is no number", L"SFGPUCI----D---", 1, -1, nan, 0, 0, 0, false},
      {"an angle, offsets and a text size that are no numbers", L"SFGPUCI----D---", 1, nan, 32, nan, nan, nan, false},
      {"a height scale that is no number", L"SFGPUCI----D---", nan, -1, 32, 0, 0, 0, false},
      {"an identifier in lower case", L"sfgpuci----d---", 1, -1, 32, 0, 0, 0, false},
      {"a custom colour of white", L"SFGPUCI----D---", 1, -1, 32, 0, 0, 0, true},
  };
  // True when both directions agree, since a comparison could treat the two sides differently. An
  // answer that is not written counts as unequal.
  auto equal = [](IUnknown* a, IUnknown* b) {
    VARIANT_BOOL forth = VARIANT_FALSE, back = VARIANT_FALSE;
    As<IClone>(a)->IsEqual(As<IClone>(b), &forth);
    As<IClone>(b)->IsEqual(As<IClone>(a), &back);
    return forth == VARIANT_TRUE && back == VARIANT_TRUE;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes;
    AppendValue<int32_t>(bytes, 9300);
    for (int i = 0; i < 3; ++i) AppendValue<int16_t>(bytes, -1);
    AppendValue<double>(bytes, c.heightScale);
    AppendValue<uint8_t>(bytes, 0);
    AppendValue<int32_t>(bytes, 0);
    for (const std::vector<uint8_t>& text : {StringBytes(c.id), StringBytes(L"{1}")})
      Append(bytes, text.data(), text.size());
    AppendValue<double>(bytes, c.textSize);
    AppendValue<uint8_t>(bytes, 0);
    AppendValue<uint8_t>(bytes, 0);
    for (double value : {c.size, c.angle, c.xOffset, c.yOffset}) AppendValue<double>(bytes, value);
    // White goes in as a byte of 1 followed by the saved colour object; in the other rows the
    // stream ends with the 0.
    AppendValue<uint8_t>(bytes, c.white ? 1 : 0);
    if (c.white) {
      const std::vector<uint8_t> white = SavedBytes(NewColour(255, 255, 255));
      Append(bytes, white.data(), white.size());
    }
    CComPtr<IQuolMarkerSymbol> loaded = Make<IQuolMarkerSymbol>(CLSID_QuolMarkerSymbol);
    ASSERT_EQ(S_OK, As<IPersistStream>(loaded.p)->Load(StreamOf(bytes)));
    CComPtr<IQuolMarkerSymbol> again = Make<IQuolMarkerSymbol>(CLSID_QuolMarkerSymbol);
    ASSERT_EQ(S_OK, As<IPersistStream>(again.p)->Load(StreamOf(SavedBytes(loaded))));
    EXPECT_TRUE(equal(loaded, again)) << "loaded again";
    CComPtr<IClone> clone;
    // The copy has to take the fields as they are. Going through the setters would fail on a NaN
    // size and would turn the lower-case identifier into capitals.
    ASSERT_EQ(S_OK, As<IClone>(loaded.p)->Clone(&clone));
    EXPECT_TRUE(equal(loaded, clone)) << "cloned";
  }
}

TEST_F(QuolMarkerSymbolPersistenceTest, XmlLeavesOutWhatIsNotSetAndReadsInAnyOrder) {
  const CComBSTR plain = XmlOf(marker);
  const std::wstring text(plain.m_str, plain.Length());
  // The height scale is missing here although the stream form holds it, so the two forms do not
  // carry the same fields.
  for (const wchar_t* absent : {L"QuolTextLabels", L"UserData", L"CustomFrameColor", L"HeightScale"})
    EXPECT_EQ(std::wstring::npos, text.find(absent)) << platform::NarrowUtf8(absent);
  // The fill switch and the y offset are written even at their defaults. An element is left out
  // when there is no value, as with the cleared UID below, not because the value is the usual one.
  for (const wchar_t* present : {L"<ShowFill>", L"<SymbologyStyle>quolSS2525B<", L"<UID>", L"<YOffset>"})
    EXPECT_NE(std::wstring::npos, text.find(present)) << platform::NarrowUtf8(present);
  Symbol()->put_UID(CComBSTR(L""));
  const CComBSTR noUid = XmlOf(marker);
  EXPECT_EQ(std::wstring::npos, std::wstring(noUid.m_str, noUid.Length()).find(L"<UID>"));

  // The elements stand in mixed order and many are missing, and several values are odd on purpose:
  // a size of 0, a lower-case identifier and a style name in the wrong case.
  const CComBSTR shuffled(
      L"<QuolMarkerSymbol xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
      L"xmlns:typens='urn:vexo:schemas:9.2' xsi:type='typens:QuolMarkerSymbol'>"
      L"<Size>0</Size><SymbolID>shgp-----------</SymbolID><Angle>45</Angle>"
      L"<SymbologyStyle>quolssapp6a</SymbologyStyle><ShowFill>false</ShowFill></QuolMarkerSymbol>");
  CComPtr<IUnknown> read = FromXml(shuffled);
  ASSERT_TRUE(read);
  double size = 0, angle = 0;
  As<IMarkerSymbol>(read.p)->get_Size(&size);
  As<IMarkerSymbol>(read.p)->get_Angle(&angle);
  EXPECT_EQ(36.0, size) << "a size of 0 reads as 36";
  EXPECT_EQ(45.0, angle);
  // Starts as the style that must not come out, so the check fails if the getter writes nothing.
  quolSymbologyStyleEnum style = quolSSAPP6A;
  As<IQuolSymbol>(read.p)->get_Style(&style);
  EXPECT_EQ(quolSS2525B, style) << "only the exact APP-6A text reads as APP-6A";
  CComBSTR id;
  As<IQuolSymbol>(read.p)->get_SymbolID(&id);
  // This differs from put_SymbolID, which turns the identifier into capitals.
  EXPECT_EQ(CComBSTR(L"shgp-----------"), id) << "the identifier is taken as it stands";
  VARIANT_BOOL fill = VARIANT_TRUE;
  As<IQuolMarkerSymbol>(read.p)->get_ShowFill(&fill);
  EXPECT_EQ(VARIANT_FALSE, fill);
}

TEST_F(QuolMarkerSymbolPersistenceTest, XmlRoundTripKeepsLabelsColourAndUid) {
  Symbol()->put_TextLabels(NewLabels({{L"Name", CComVariant(L"A1")}}));
  Host()->put_Color(NewColour(0, 128, 0));
  Symbol()->put_Style(quolSSAPP6A);
  CComPtr<IUnknown> read = FromXml(XmlOf(marker));
  ASSERT_TRUE(read);
  VARIANT_BOOL equal = VARIANT_FALSE;
  // One comparison covers the labels, the colour and the style, and the UID as well, since symbols
  // that differ just in that are unequal.
  As<IClone>(read.p)->IsEqual(As<IClone>(marker.p), &equal);
  EXPECT_EQ(VARIANT_TRUE, equal);
}

TEST_F(QuolMarkerSymbolPersistenceTest, DamagedXmlFailsAndChangesNothing) {
  Host()->put_Size(20);
  const std::vector<uint8_t> before = SavedBytes(marker);
  // The identifier is valid and the size is not a number. A reader that stored values as it went
  // could already have replaced the identifier when the size fails.
  FakeSerializeData data({{L"SymbolID", L"SHGP-----------"}, {L"Size", L"twenty"}});
  EXPECT_TRUE(FAILED(As<IXMLSerialize>(marker.p)->Deserialize(&data)));
  EXPECT_EQ(before, SavedBytes(marker));
  EXPECT_EQ(E_POINTER, As<IXMLSerialize>(marker.p)->Deserialize(nullptr));
}

TEST_F(QuolMarkerSymbolPersistenceTest, CloneIsAnEqualCopyWithItsOwnBoundary) {
  Symbol()->put_TextLabels(NewLabels({{L"Name", CComVariant(L"A1")}}));
  Host()->put_Angle(10);
  CComPtr<IClone> clone;
  ASSERT_EQ(S_OK, As<IClone>(marker.p)->Clone(&clone));
  ASSERT_TRUE(clone);
  // COM lets two objects be told apart by their IUnknown pointers; pointers to other interfaces of
  // one object may differ.
  EXPECT_NE(As<IUnknown>(clone.p).p, As<IUnknown>(marker.p).p);
  VARIANT_BOOL equal = VARIANT_FALSE, identical = VARIANT_TRUE;
  clone->IsEqual(As<IClone>(marker.p), &equal);
  As<IClone>(marker.p)->IsIdentical(clone, &identical);
  EXPECT_EQ(VARIANT_TRUE, equal);
  EXPECT_EQ(VARIANT_FALSE, identical);
  CComBSTR cloneUid;
  As<IQuolSymbol>(clone.p)->get_UID(&cloneUid);
  // The UID is copied too, so it does not tell a clone from its source.
  EXPECT_EQ(Uid(), cloneUid);
  CComPtr<IPolygon> own, copied;
  marker->get_Boundary(&own);
  As<IQuolMarkerSymbol>(clone.p)->get_Boundary(&copied);
  EXPECT_NE(own.p, copied.p) << "moving one symbol's outline must not move the other's";

  // Height scales and colours take part in the comparison.
  Host()->put_Color(NewColour(0, 0, 255));
  // The colour is set on the original after cloning. The clone must keep its own state, or the two
  // would still be equal.
  clone->IsEqual(As<IClone>(marker.p), &equal);
  EXPECT_EQ(VARIANT_FALSE, equal);
  As<IClone>(marker.p)->IsEqual(clone, &equal);
  EXPECT_EQ(VARIANT_FALSE, equal);
}

TEST_F(QuolMarkerSymbolPersistenceTest, AssignTakesOnlyMarkerSymbols) {
  const std::vector<uint8_t> before = SavedBytes(marker);
  // The line symbol also offers IClone and IQuolSymbol, so having the right interfaces is not
  // enough to be accepted as a source.
  EXPECT_EQ(E_INVALIDARG, As<IClone>(marker.p)->Assign(As<IClone>(Make<IQuolSymbol>(CLSID_QuolLineSymbol).p)));
  EXPECT_EQ(E_INVALIDARG, As<IClone>(marker.p)->Assign(nullptr));
  EXPECT_EQ(before, SavedBytes(marker));
  VARIANT_BOOL equal = VARIANT_TRUE;
  // Comparing with another kind of symbol gives the answer false, where assigning from one is an
  // error.
  As<IClone>(marker.p)->IsEqual(As<IClone>(Make<IQuolSymbol>(CLSID_QuolFillSymbol).p), &equal);
  EXPECT_EQ(VARIANT_FALSE, equal);
}

}  // namespace
}  // namespace symboltest
