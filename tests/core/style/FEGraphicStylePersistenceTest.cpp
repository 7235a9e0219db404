/*
 * Tests how a graphic style is saved, loaded, compared, cloned and assigned through
 * IPersistStream, IPersistVariant and IClone. Most tests build a style with NewStyle or
 * ChangedStyle, save it to a memory stream, rewind that stream and load it into a second style,
 * whose getters then show what arrived. Others write the records by hand to reach missing objects,
 * wrong types and early ends. Both forms hold the same items in the same order: name, line colour,
 * fill, frame, then the symbols. A load reads from the current position, so each save must be
 * followed by a rewind.
 */
#include <functional>

#include "host/base/HostBase.h"
#include "host/display/DisplayClassIds.h"
#include "platform/atl/ComVariant.h"
#include "tests/core/style/StyleTestSupport.h"
#include "typelib/CoreClassIds.h"

namespace styletest {
namespace {

// Supplies a style that is easy to tell from a new one and a comparison through IClone. What a
// load leaves alone shows as a new style's value, and what it takes shows as a changed one.
class FEGraphicStylePersistenceTest : public StyleTest {
 protected:
  // A style whose direction line (width 7), text symbol (size 30) and switches (both off) differ from a new
  // style's, named "abc", with the fill option semi-transparent.
  CComPtr<IFEGraphicStyle> ChangedStyle() {
    CComPtr<IFEGraphicStyle> style = NewStyle();
    style->put_Name(CComBSTR(L"abc"));
    // This call also picks gray lines, so the saved line option and line symbols differ from a new
    // style's black ones.
    style->put_FillOption(quolStyleFillSemiTransparent);
    CComPtr<ILineSymbol> direction = Create<ILineSymbol>(CLSID_SimpleLineSymbol);
    direction->put_Width(7.0);
    style->putref_DirectionLineSymbol(direction);
    CComPtr<ITextSymbol> text = Create<ITextSymbol>(CLSID_TextSymbol);
    text->put_Size(30.0);
    style->putref_TextSymbol(text);
    // Turning fonts off turns GDI off as well, so one call changes both switches.
    style->put_UseFonts(VARIANT_FALSE);
    return style;
  }
  // Both arguments are asked for IClone, so b may be an object of another class as long as it can
  // be cloned. A failing IsEqual is recorded as a test failure, and the function still returns a
  // value.
  static VARIANT_BOOL Equal(IFEGraphicStyle* a, IUnknown* b) {
    VARIANT_BOOL equal = VARIANT_TRUE;
    EXPECT_EQ(S_OK, CComQIPtr<IClone>(a)->IsEqual(CComQIPtr<IClone>(b), &equal));
    return equal;
  }
};

// Each value is cut to its low 8 bits, so callers must pass 0 to 255. The iterator constructor is
// used because a braced list of int would be a narrowing conversion.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  return std::vector<uint8_t>(values.begin(), values.end());
}

// The count before the name is in bytes and includes the 16-bit terminator: "abc" gives (3 + 1) *
// 2 = 8. A null name is written as a count of 0 with nothing after it, while an empty one is a
// count of 2 and the terminator. Both load as an empty name.
TEST_F(FEGraphicStylePersistenceTest, StreamFormBeginsWithTheCountedNameAndTheThreeOptions) {
  struct NameCase {
    const char* label;
    const wchar_t* name;  // null: no name
    std::vector<uint8_t> bytes;
    std::wstring loaded;
  };
  // Where wchar_t has 32 bits the name holds one unit, 0x1F600. The stream keeps its low 16 bits,
  // 0xF600, stored low byte first as 00 F6, and the load returns that single unit.
  const wchar_t kAboveBmp[] = {static_cast<wchar_t>(0x1F600), 0};
  const NameCase cases[] = {
      {"no name", nullptr, Bytes({0, 0, 0, 0}), L""},
      {"empty name", L"", Bytes({2, 0, 0, 0, 0, 0}), L""},
      {"abc", L"abc", Bytes({8, 0, 0, 0, 97, 0, 98, 0, 99, 0, 0, 0}), L"abc"},
      {"a character above U+FFFF keeps its low 16 bits", kAboveBmp, Bytes({4, 0, 0, 0, 0x00, 0xF6, 0, 0}),
       std::wstring(1, static_cast<wchar_t>(0xF600))},
  };
  for (const NameCase& sample : cases) {
    SCOPED_TRACE(sample.label);
    CComPtr<IFEGraphicStyle> style = NewStyle();
    // The default CComBSTR holds a null BSTR, which is what tells the first case from the empty
    // string of the second.
    style->put_Name(sample.name ? CComBSTR(sample.name) : CComBSTR());
    style->put_FillOption(quolStyleFillTransparent);  // line colour affiliation (2), fill 2
    style->put_FrameOption(quolStyleFrameOff);
    CComPtr<IStream> stream = NewMemoryStream();
    ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(style)->Save(stream, TRUE));
    std::vector<uint8_t> expected = sample.bytes;
    // Line colour 2, fill 2 and frame 1, each as four bytes with the low byte first. Line and fill
    // are equal here, so this test can't show their order; the field order tests below do.
    for (int option : {2, 2, 1}) {
      std::vector<uint8_t> field = Bytes({option, 0, 0, 0});
      expected.insert(expected.end(), field.begin(), field.end());
    }
    std::vector<uint8_t> bytes = StreamBytes(stream);
    // The symbols follow the options, so the stream must be longer than this head. The check also
    // has to stop the test, because the next line would otherwise copy past the end of a short
    // stream.
    ASSERT_GT(bytes.size(), expected.size());
    EXPECT_EQ(expected, std::vector<uint8_t>(bytes.begin(), bytes.begin() + expected.size()));

    Rewind(stream);
    // A new style already has a name, so an empty result in the first two cases shows that the
    // load replaced it.
    CComPtr<IFEGraphicStyle> loaded = NewStyle();
    ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(loaded)->Load(stream));
    CComBSTR name;
    loaded->get_Name(&name);
    EXPECT_EQ(sample.loaded, name.View());
  }
}

// Options whose three values all differ, so that each one's place in the stream shows.
struct OptionFieldCase {
  const char* label;
  quolStyleFrameEnum frame;  // set first: turning the frame off makes the fill transparent
  quolStyleFillEnum fill;    // set next: it chooses a line colour
  // Set last, because either of the earlier calls can replace the line colour.
  quolStyleLineColorEnum line;
};

// GoogleTest finds this overload by the argument's type and prints the label instead of the bytes
// of the struct.
void PrintTo(const OptionFieldCase& c, std::ostream* out) { *out << c.label; }

// Each case runs once through the stream form and once through the variant form, with the same
// style and the same final checks.
class FEGraphicStyleFieldOrderTest : public StyleTest, public ::testing::WithParamInterface<OptionFieldCase> {
 protected:
  // The setters act on each other's options, so the calls must stay in this order for all three
  // wanted values to survive.
  CComPtr<IFEGraphicStyle> StyleOfCase() {
    const OptionFieldCase& c = GetParam();
    CComPtr<IFEGraphicStyle> style = NewStyle();
    style->put_Name(CComBSTR(L"o"));
    style->put_FrameOption(c.frame);
    style->put_FillOption(c.fill);
    style->put_LineColorOption(c.line);
    return style;
  }
  // Uses EXPECT, not ASSERT, so that swapped fields are reported together. Two swapped options
  // show up as two mismatches.
  void ExpectLoadedOptions(IFEGraphicStyle* loaded) {
    const OptionFieldCase& c = GetParam();
    quolStyleLineColorEnum line{};
    quolStyleFillEnum fill{};
    quolStyleFrameEnum frame{};
    loaded->get_LineColorOption(&line);
    loaded->get_FillOption(&fill);
    loaded->get_FrameOption(&frame);
    EXPECT_EQ(c.line, line);
    EXPECT_EQ(c.fill, fill);
    EXPECT_EQ(c.frame, frame);
  }
};

// Checks the raw bytes first and the round trip second. The round trip alone would pass if Save
// and Load swapped the same two fields.
TEST_P(FEGraphicStyleFieldOrderTest, StreamFormWritesLineColourFillAndFrameInThatOrder) {
  const OptionFieldCase& c = GetParam();
  CComPtr<IFEGraphicStyle> style = StyleOfCase();
  CComPtr<IStream> stream = NewMemoryStream();
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(style)->Save(stream, TRUE));
  // The counted name "o" (4 + 4 bytes), then the three options as 32-bit values.
  std::vector<uint8_t> expected = Bytes({4, 0, 0, 0, 'o', 0, 0, 0});
  for (LONG option : {static_cast<LONG>(c.line), static_cast<LONG>(c.fill), static_cast<LONG>(c.frame)}) {
    // Only the low byte is filled in, which is enough for option values below 256: white lines,
    // stored as 3, become 3, 0, 0, 0.
    const std::vector<uint8_t> field = Bytes({static_cast<int>(option), 0, 0, 0});
    expected.insert(expected.end(), field.begin(), field.end());
  }
  const std::vector<uint8_t> bytes = StreamBytes(stream);
  ASSERT_GT(bytes.size(), expected.size());
  EXPECT_EQ(expected, std::vector<uint8_t>(bytes.begin(), bytes.begin() + expected.size()));

  Rewind(stream);
  CComPtr<IFEGraphicStyle> loaded = NewStyle();
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(loaded)->Load(stream));
  ExpectLoadedOptions(loaded);
}

// Here each option is a variant of its own. The items are read back one by one to see their types
// and order, and then the same bytes are loaded into a style.
TEST_P(FEGraphicStyleFieldOrderTest, VariantFormWritesLineColourFillAndFrameInThatOrder) {
  const OptionFieldCase& c = GetParam();
  CComPtr<IFEGraphicStyle> style = StyleOfCase();
  CComPtr<IStream> bytes = NewMemoryStream();
  // The variant stream is a temporary, but what it wrote stays in the memory stream below it,
  // where a second variant stream can read it.
  ASSERT_EQ(S_OK, CComQIPtr<IPersistVariant>(style)->Save(VariantStreamOver(bytes)));
  Rewind(bytes);
  CComPtr<IVariantStream> reader = VariantStreamOver(bytes);
  CComVariant name;
  ASSERT_EQ(S_OK, reader->Read(&name));
  ASSERT_EQ(VT_BSTR, name.vt);
  EXPECT_STREQ(L"o", name.bstrVal);
  for (LONG option : {static_cast<LONG>(c.line), static_cast<LONG>(c.fill), static_cast<LONG>(c.frame)}) {
    CComVariant item;
    ASSERT_EQ(S_OK, reader->Read(&item));
    // The type matters as much as the value, since a load ignores a line colour that isn't VT_I4.
    ASSERT_EQ(VT_I4, item.vt);
    EXPECT_EQ(option, item.lVal);
  }

  // The four reads above moved the position past the options, and the load has to start at the
  // name.
  Rewind(bytes);
  CComPtr<IFEGraphicStyle> loaded = NewStyle();
  ASSERT_EQ(S_OK, CComQIPtr<IPersistVariant>(loaded)->Load(VariantStreamOver(bytes)));
  ExpectLoadedOptions(loaded);
}

// The labels become part of the test names, so they must be unique and made of letters and digits
// without spaces.
INSTANTIATE_TEST_SUITE_P(
    DistinctOptions, FEGraphicStyleFieldOrderTest,
    ::testing::Values(OptionFieldCase{"WhiteLinesSemiTransparentFramed", quolStyleFrameOn, quolStyleFillSemiTransparent,
                                      quolStyleLineColorWhite},
                      OptionFieldCase{"BlackLinesTransparentFrameless", quolStyleFrameOff, quolStyleFillTransparent,
                                      quolStyleLineColorBlack}),
    [](const ::testing::TestParamInfo<OptionFieldCase>& info) { return std::string(info.param.label); });

// Before any layer has been loaded the version is 0: a load takes items 1 to 27 and leaves the four later
// items that a current writer wrote in the stream.
TEST_F(FEGraphicStylePersistenceTest, LoadBeforeAnyLayerReadsTheFirstTwentySevenItems) {
  // The direction line and the switches of this style differ from a new style's, so a load that
  // took the later items would be noticed.
  CComPtr<IFEGraphicStyle> saved = ChangedStyle();

  CComPtr<IStream> bytes = NewMemoryStream();
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(saved)->Save(bytes, TRUE));
  CComPtr<IStream> items = NewMemoryStream();
  ASSERT_EQ(S_OK, CComQIPtr<IPersistVariant>(saved)->Save(VariantStreamOver(items)));

  // Both forms must stop at the same item. Four items are the name and options, and the other 23
  // are symbols, so the next one in either stream is item 28, the direction line.
  for (bool variantForm : {false, true}) {
    SCOPED_TRACE(variantForm ? "variant form" : "stream form");
    CComPtr<IFEGraphicStyle> loaded = NewStyle();
    CComPtr<ILineSymbol> ownDirection;
    // Kept for a comparison of pointers after the load: a direction line read from the stream
    // would be another object.
    loaded->get_DirectionLineSymbol(&ownDirection);
    CComPtr<ILineSymbol> nextDirection;
    if (variantForm) {
      Rewind(items);
      // One reader serves both the load and the read after it, so that read returns the first item
      // the load left.
      CComPtr<IVariantStream> reader = VariantStreamOver(items);
      ASSERT_EQ(S_OK, CComQIPtr<IPersistVariant>(loaded)->Load(reader));
      CComVariant next;
      ASSERT_EQ(S_OK, reader->Read(&next));
      ASSERT_EQ(VT_UNKNOWN, next.vt);
      nextDirection = CComQIPtr<ILineSymbol>(next.punkVal);
    } else {
      Rewind(bytes);
      ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(loaded)->Load(bytes));
      // In the stream form the symbols are object records. A new object stream placed on the same
      // stream, at the position where the load stopped, reads the next record.
      CComPtr<IObjectStream> objects = Create<IObjectStream>(CLSID_ObjectStream);
      objects->putref_Stream(bytes);
      CComPtr<IUnknown> next;
      ASSERT_EQ(S_OK, objects->LoadObject(IID_ILineSymbol, nullptr, &next));
      nextDirection = CComQIPtr<ILineSymbol>(next);
    }
    CComBSTR name;
    loaded->get_Name(&name);
    EXPECT_EQ(L"abc", name.View());
    quolStyleFillEnum fill = quolStyleFillSolid;
    quolStyleLineColorEnum line = quolStyleLineColorBlack;
    loaded->get_FillOption(&fill);
    loaded->get_LineColorOption(&line);
    EXPECT_EQ(quolStyleFillSemiTransparent, fill);
    EXPECT_EQ(quolStyleLineColorGray, line);
    // A new style's hostile line is black, so gray shows that the symbols among the first 27 items
    // were really loaded, not only the options.
    EXPECT_EQ(Rgb(192, 192, 192), ColorOf(SymbolsOf(loaded, Affiliation::Hostile).line));

    CComPtr<ILineSymbol> direction;
    loaded->get_DirectionLineSymbol(&direction);
    EXPECT_EQ(ownDirection.p, direction.p);
    // Starts as the opposite of the expected value, so a getter that wrote nothing would fail the
    // check.
    VARIANT_BOOL useFonts = VARIANT_FALSE;
    loaded->get_UseFonts(&useFonts);
    EXPECT_EQ(VARIANT_TRUE, useFonts);
    ASSERT_TRUE(nextDirection);
    // Width 7 is the saved direction line's, which proves that the load stopped exactly before it:
    // one item more or less and another record would be read here.
    EXPECT_DOUBLE_EQ(7.0, WidthOf(nextDirection));
  }
}

// A value of the wrong type is skipped without an error and the style keeps what it had, while the
// item still counts as read. So 42 leaves the name alone, and the VT_I2 3 leaves the lines black,
// though a VT_I4 3 would make them white.
TEST_F(FEGraphicStylePersistenceTest, VariantLoadTakesOnlyValuesOfTheExpectedType) {
  CComPtr<IStream> bytes = NewMemoryStream();
  CComPtr<IVariantStream> writer = VariantStreamOver(bytes);
  writer->Write(CComVariant(42));                     // name: not VT_BSTR
  writer->Write(CComVariant(static_cast<SHORT>(3)));  // line colour: VT_I2
  writer->Write(CComVariant(2));                      // fill option: stored as it comes
  writer->Write(CComVariant(1));                      // frame option
  VARIANT noObject;
  noObject.vt = VT_UNKNOWN;
  noObject.punkVal = nullptr;
  writer->Write(noObject);        // friendly fill: emptied
  writer->Write(CComVariant(5));  // friendly no-fill: kept
  // Fills the stream up to 27 items with 21 empty variants. They change no symbol, but without
  // them the load would run into the end and fail.
  for (int item = 7; item <= 27; ++item) writer->Write(CComVariant());

  CComPtr<IFEGraphicStyle> style = NewStyle();
  // The object is held from before the load, so the comparison of pointers at the end shows
  // whether it was replaced.
  CComPtr<IFillSymbol> noFill;
  style->get_FriendlyNoFill(&noFill);
  CComBSTR before;
  style->get_Name(&before);
  Rewind(bytes);
  ASSERT_EQ(S_OK, CComQIPtr<IPersistVariant>(style)->Load(VariantStreamOver(bytes)));

  CComBSTR name;
  style->get_Name(&name);
  EXPECT_EQ(before.View(), name.View());
  // These start values differ from the expected ones, so each check depends on its getter having
  // written a result.
  quolStyleLineColorEnum line = quolStyleLineColorWhite;
  quolStyleFillEnum fill = quolStyleFillSolid;
  quolStyleFrameEnum frame = quolStyleFrameOn;
  style->get_LineColorOption(&line);
  style->get_FillOption(&fill);
  style->get_FrameOption(&frame);
  EXPECT_EQ(quolStyleLineColorBlack, line);
  EXPECT_EQ(quolStyleFillTransparent, fill);
  EXPECT_EQ(quolStyleFrameOff, frame);
  // Options are stored as bare values: the frame fills keep their solid style.
  EXPECT_EQ(vexoSFSSolid, FillStyleOf(SymbolsOf(style, Affiliation::Friendly).presentFrameFill));
  CComPtr<IFillSymbol> friendlyFill;
  style->get_FriendlyFill(&friendlyFill);
  // A VT_UNKNOWN item with a null pointer is of the right type and clears the symbol. In the
  // stream form, a record without an object keeps it.
  EXPECT_FALSE(friendlyFill);
  CComPtr<IFillSymbol> noFillAfter;
  style->get_FriendlyNoFill(&noFillAfter);
  EXPECT_EQ(noFill.p, noFillAfter.p);
}

// The stream ends after two items, so the third read fails and Load returns that failure. There is
// no rollback: the name and the line colour, 3 for white, were stored as they were read and stay
// in the style.
TEST_F(FEGraphicStylePersistenceTest, VariantLoadEndsAtTheFirstFailingRead) {
  CComPtr<IStream> bytes = NewMemoryStream();
  CComPtr<IVariantStream> writer = VariantStreamOver(bytes);
  writer->Write(CComVariant(L"short"));
  writer->Write(CComVariant(3));
  CComPtr<IFEGraphicStyle> style = NewStyle();
  Rewind(bytes);
  EXPECT_TRUE(FAILED(CComQIPtr<IPersistVariant>(style)->Load(VariantStreamOver(bytes))));
  CComBSTR name;
  style->get_Name(&name);
  EXPECT_EQ(L"short", name.View());
  quolStyleLineColorEnum line = quolStyleLineColorBlack;
  style->get_LineColorOption(&line);
  EXPECT_EQ(quolStyleLineColorWhite, line);
}

TEST_F(FEGraphicStylePersistenceTest, StreamLoadKeepsSymbolsWhoseRecordHoldsNoObject) {
  CComPtr<IStream> bytes = NewMemoryStream();
  // Sixteen bytes: a name count of 0, so no characters follow, then line colour 3, fill 0 and
  // frame 0.
  std::vector<uint8_t> head = Bytes({0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  ULONG written = 0;
  bytes->Write(head.data(), static_cast<ULONG>(head.size()), &written);
  CComPtr<IObjectStream> objects = Create<IObjectStream>(CLSID_ObjectStream);
  objects->putref_Stream(bytes);
  // Writes 23 records without an object, one for each symbol a load takes, so that the load
  // reaches item 27 and succeeds.
  for (int item = 5; item <= 27; ++item) ASSERT_EQ(S_OK, objects->SaveObject(nullptr));

  CComPtr<IFEGraphicStyle> style = NewStyle();
  // The neutral symbols stand for the others. Their pointers must be the same after the load, not
  // just their colours.
  AffiliationSymbols before = SymbolsOf(style, Affiliation::Neutral);
  Rewind(bytes);
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(style)->Load(bytes));
  AffiliationSymbols after = SymbolsOf(style, Affiliation::Neutral);
  EXPECT_EQ(before.fill.p, after.fill.p);
  EXPECT_EQ(before.line.p, after.line.p);
  EXPECT_EQ(before.presentFrameFill.p, after.presentFrameFill.p);
  quolStyleLineColorEnum line = quolStyleLineColorBlack;
  style->get_LineColorOption(&line);
  // White shows that the load did read the head, so the unchanged symbols aren't the result of a
  // load that did nothing.
  EXPECT_EQ(quolStyleLineColorWhite, line);
  CComBSTR name;
  style->get_Name(&name);
  EXPECT_EQ(0u, name.Length());
}

TEST_F(FEGraphicStylePersistenceTest, EqualityComparesOptionsSymbolsAndFontsOnly) {
  CComPtr<IFEGraphicStyle> base = NewStyle();
  // With the fill already transparent, turning the frame off changes nothing but the frame option.
  // From a solid fill it would also change the fill and the line colours, and the frame case would
  // no longer test the frame alone.
  base->put_FillOption(quolStyleFillTransparent);
  struct EqualityCase {
    const char* label;
    std::function<void(IFEGraphicStyle*)> change;
    VARIANT_BOOL equal;
  };
  // The GDI case passes 0, which leaves the fonts switch on, so GDI is the only difference and
  // must not count. Turning fonts off changes both switches, and the fonts switch makes the styles
  // unequal.
  const EqualityCase cases[] = {
      {"a copy", [](IFEGraphicStyle*) {}, VARIANT_TRUE},
      {"another name", [](IFEGraphicStyle* s) { s->put_Name(CComBSTR(L"other")); }, VARIANT_TRUE},
      {"another GDI switch", [](IFEGraphicStyle* s) { CComQIPtr<ICachedGraphicStyle>(s)->put_UseGDI(0); },
       VARIANT_TRUE},
      {"another frame option only", [](IFEGraphicStyle* s) { s->put_FrameOption(quolStyleFrameOff); }, VARIANT_FALSE},
      {"another fonts switch", [](IFEGraphicStyle* s) { s->put_UseFonts(VARIANT_FALSE); }, VARIANT_FALSE},
      {"one symbol missing", [](IFEGraphicStyle* s) { s->putref_UnknownNoFill(nullptr); }, VARIANT_FALSE},
      {"a changed symbol",
       [](IFEGraphicStyle* s) {
         // The line is changed in place, inside the copy. The styles differ afterwards only
         // because the copy has a line object of its own; a shared one would change in both.
         CComPtr<ILineSymbol> line;
         s->get_CalloutLineSymbol(&line);
         line->put_Width(5.0);
       },
       VARIANT_FALSE},
      {"no text symbol", [](IFEGraphicStyle* s) { s->putref_TextSymbol(nullptr); }, VARIANT_FALSE},
  };
  for (const EqualityCase& sample : cases) {
    SCOPED_TRACE(sample.label);
    // Each case gets a new clone, so no change carries over to the next.
    CComPtr<IClone> copy;
    ASSERT_EQ(S_OK, CComQIPtr<IClone>(base)->Clone(&copy));
    CComQIPtr<IFEGraphicStyle> other(copy);
    ASSERT_TRUE(other);
    sample.change(other);
    EXPECT_EQ(sample.equal, Equal(base, other));
  }

  CComPtr<IFEGraphicStyle> a = NewStyle();
  CComPtr<IFEGraphicStyle> b = NewStyle();
  EXPECT_EQ(VARIANT_TRUE, Equal(a, b));
  // Two missing symbols are equal, whereas a symbol missing on one side only, as in the cases
  // above, makes the styles unequal.
  a->putref_TextSymbol(nullptr);
  b->putref_TextSymbol(nullptr);
  EXPECT_EQ(VARIANT_TRUE, Equal(a, b));

  // An object of another class is simply unequal: IsEqual still returns S_OK, which the helper
  // checks.
  CComPtr<IFillSymbol> notAStyle = Create<IFillSymbol>(CLSID_SimpleFillSymbol);
  EXPECT_EQ(VARIANT_FALSE, Equal(a, notAStyle));
  EXPECT_EQ(E_POINTER, CComQIPtr<IClone>(a)->IsEqual(CComQIPtr<IClone>(b), nullptr));
}

// A clone is equal to its source but not identical to it, since IsIdentical asks whether both are
// the same object.
TEST_F(FEGraphicStylePersistenceTest, CloneIsAnEqualStyleOfItsOwnSymbols) {
  CComPtr<IFEGraphicStyle> source = ChangedStyle();
  CComPtr<IClone> copy;
  ASSERT_EQ(S_OK, CComQIPtr<IClone>(source)->Clone(&copy));
  CComQIPtr<IFEGraphicStyle> clone(copy);
  ASSERT_TRUE(clone);
  EXPECT_EQ(VARIANT_TRUE, Equal(source, clone));
  VARIANT_BOOL identical = VARIANT_TRUE;
  ASSERT_EQ(S_OK, copy->IsIdentical(CComQIPtr<IClone>(source), &identical));
  EXPECT_EQ(VARIANT_FALSE, identical);

  // Equality ignores the name and the GDI switch, so the checks above can't tell whether they were
  // copied. Both are read here directly.
  CComBSTR name;
  clone->get_Name(&name);
  EXPECT_EQ(L"abc", name.View());
  VARIANT_BOOL useGdi = VARIANT_TRUE;
  CComQIPtr<ICachedGraphicStyle>(clone)->get_UseGDI(&useGdi);
  EXPECT_EQ(VARIANT_FALSE, useGdi);
  for (Affiliation affiliation : kAffiliations) {
    AffiliationSymbols a = SymbolsOf(source, affiliation);
    AffiliationSymbols b = SymbolsOf(clone, affiliation);
    // Different pointers mean that recolouring one style can't change the other.
    EXPECT_NE(a.fill.p, b.fill.p);
    EXPECT_NE(a.noFill.p, b.noFill.p);
    EXPECT_NE(a.futureFrameFill.p, b.futureFrameFill.p);
    EXPECT_NE(a.presentFrameFill.p, b.presentFrameFill.p);
    EXPECT_NE(a.line.p, b.line.p);
  }
  CComPtr<ITextSymbol> sourceText;
  CComPtr<ITextSymbol> cloneText;
  source->get_TextSymbol(&sourceText);
  clone->get_TextSymbol(&cloneText);
  EXPECT_NE(sourceText.p, cloneText.p);
  double size = 0.0;
  cloneText->get_Size(&size);
  EXPECT_DOUBLE_EQ(30.0, size);
}

TEST_F(FEGraphicStylePersistenceTest, AssignFromAnotherKindOfObjectChangesNothing) {
  CComPtr<IFEGraphicStyle> style = ChangedStyle();
  // A fill symbol supports IClone too, so the call reaches Assign with a valid object that isn't a
  // style.
  CComPtr<IClone> fill = Create<IClone>(CLSID_SimpleFillSymbol);
  EXPECT_EQ(E_INVALIDARG, CComQIPtr<IClone>(style)->Assign(fill));
  EXPECT_EQ(E_INVALIDARG, CComQIPtr<IClone>(style)->Assign(nullptr));
  CComBSTR name;
  style->get_Name(&name);
  EXPECT_EQ(L"abc", name.View());
}

// IsIdentical accepts a null object and answers false, but a null result pointer gives E_POINTER.
TEST_F(FEGraphicStylePersistenceTest, IdentityAndClassOfThePersistedForms) {
  CComPtr<IFEGraphicStyle> style = NewStyle();
  CComQIPtr<IClone> clone(style);
  VARIANT_BOOL identical = VARIANT_FALSE;
  ASSERT_EQ(S_OK, clone->IsIdentical(clone, &identical));
  EXPECT_EQ(VARIANT_TRUE, identical);
  ASSERT_EQ(S_OK, clone->IsIdentical(nullptr, &identical));
  EXPECT_EQ(VARIANT_FALSE, identical);
  EXPECT_EQ(E_POINTER, clone->IsIdentical(clone, nullptr));

  CComQIPtr<IPersistStream> persist(style);
  EXPECT_EQ(E_NOTIMPL, persist->IsDirty());
  style->put_Name(CComBSTR(L"changed"));
  // The answer is the same after a change, so callers can't use IsDirty to decide whether a style
  // needs saving.
  EXPECT_EQ(E_NOTIMPL, persist->IsDirty());
  ULARGE_INTEGER size{};
  EXPECT_EQ(E_NOTIMPL, persist->GetSizeMax(&size));
  // The null check comes before the "not implemented" answer.
  EXPECT_EQ(E_POINTER, persist->GetSizeMax(nullptr));
  CLSID clsid = CLSID_NULL;
  ASSERT_EQ(S_OK, persist->GetClassID(&clsid));
  EXPECT_EQ(CLSID_FEGraphicStyle, clsid);

  CComQIPtr<IPersistVariant> variant(style);
  CComPtr<IUID> id;
  ASSERT_EQ(S_OK, variant->get_ID(&id));
  ASSERT_TRUE(id);
  CComVariant value;
  ASSERT_EQ(S_OK, id->get_Value(&value));
  ASSERT_EQ(VT_BSTR, value.vt);
  // The id's value is text, a GUID in braces, not a binary CLSID.
  EXPECT_STREQ(L"{23270F87-3C9E-420F-B313-C8719FBB55A1}", value.bstrVal);
  EXPECT_EQ(E_POINTER, variant->get_ID(nullptr));
}

// A style saved as an object of a variant stream comes back as a new style of the same class.
TEST_F(FEGraphicStylePersistenceTest, VariantStreamRecreatesTheStyleByItsClass) {
  CComPtr<IFEGraphicStyle> saved = NewStyle();
  // Makes the style differ from a new one in its options and colours. The direction line, text
  // symbol and switches aren't set here, so the styles can be equal even when the load leaves out
  // the later items.
  saved->put_FrameOption(quolStyleFrameOff);
  CComPtr<IStream> bytes = NewMemoryStream();
  VARIANT item;
  item.vt = VT_UNKNOWN;
  // A plain VARIANT only borrows the pointer. The reference belongs to saved, so item must not be
  // cleared.
  item.punkVal = saved;
  ASSERT_EQ(S_OK, VariantStreamOver(bytes)->Write(item));
  Rewind(bytes);
  CComVariant loaded;
  ASSERT_EQ(S_OK, VariantStreamOver(bytes)->Read(&loaded));
  ASSERT_EQ(VT_UNKNOWN, loaded.vt);
  CComQIPtr<IFEGraphicStyle> style(loaded.punkVal);
  ASSERT_TRUE(style);
  // Reading creates a second object; the stream doesn't hand back the one that was written.
  EXPECT_NE(saved.p, style.p);
  EXPECT_EQ(VARIANT_TRUE, Equal(saved, style));
}

}  // namespace
}  // namespace styletest
