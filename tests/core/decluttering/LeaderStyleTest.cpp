// The seven leader styles through the built library: symbols, custom properties and their checks, texts,
// pictures and classes, copies and comparisons, and both persisted forms; the styles' persisted record at
// chosen versions.
#include <filesystem>

#include "core/decluttering/LeaderStyleRecord.h"
#include "platform/gdi/Gdi.h"
#include "tests/core/decluttering/DeclutterTestSupport.h"
#include "tests/core/style/StyleTestSupport.h"

namespace decluttertest {
namespace {

struct StyleClass {
  const char* name;
  const CLSID* clsid;
  const IID* identity;
  const wchar_t* progId;
  const wchar_t* text;  // the name in the system database
  const wchar_t* picture;
  bool hasFill;
  int properties;
};

void PrintTo(const StyleClass& style, std::ostream* out) { *out << style.name; }

const StyleClass kStyles[] = {
    {"Bracket", &CLSID_BracketLeaderStyle, &IID_IBracketLeaderStyle, L"vexoMarvenn.BracketLeaderStyle", L"Bracket",
     L"bracket_ldr.bmp", false, 0},
    {"BracketPE", &CLSID_BracketLeaderStylePE, &IID_IBracketLeaderStylePE, L"vexoMarvenn.BracketLeaderStylePE",
     L"Bracket (parent echelon)", L"bracket_ldr.bmp", false, 0},
    {"DogLeg", &CLSID_DogLegLeaderStyle, &IID_IDogLegLeaderStyle, L"vexoMarvenn.DogLegLeaderStyle", L"Dog Leg",
     L"dogleg_ldr.bmp", false, 2},
    {"DogLeg2", &CLSID_DogLegLeaderStyle2, &IID_IDogLegLeaderStyle2, L"vexoMarvenn.DogLegLeaderStyle2", L"Dog Leg 2",
     L"dogleg2_ldr.bmp", true, 2},
    {"DogLeg2PE", &CLSID_DogLegLeaderStyle2PE, &IID_IDogLegLeaderStyle2PE, L"vexoMarvenn.DogLegLeaderStyle2PE",
     L"Dog Leg 2 (parent echelon)", L"dogleg2_ldr.bmp", true, 2},
    {"DogLegPE", &CLSID_DogLegLeaderStylePE, &IID_IDogLegLeaderStylePE, L"vexoMarvenn.DogLegLeaderStylePE",
     L"Dog Leg (parent echelon)", L"dogleg_ldr.bmp", false, 2},
    {"HBar", &CLSID_HBarLeaderStyle, &IID_IHBarLeaderStyle, L"vexoMarvenn.HBarLeaderStyle", L"Horizontal Bar",
     L"h_ldr.bmp", false, 1},
};

class LeaderStyleTest : public DeclutterTest, public ::testing::WithParamInterface<StyleClass> {
 protected:
  IGraphicLeaderStylePtr Style() { return NewStyle(*GetParam().clsid); }
  static std::wstring Text(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : std::wstring(); }
};

TEST_P(LeaderStyleTest, HasABlackLineOfWidthTwoAndTheSymbolsOfItsKind) {
  IGraphicLeaderStylePtr style = Style();
  ILineSymbolPtr line;
  ASSERT_EQ(S_OK, style->get_LineSymbol(&line));
  EXPECT_DOUBLE_EQ(2.0, styletest::WidthOf(line));
  EXPECT_EQ(0, styletest::ColorOf(line));

  IFillSymbolPtr fill;
  EXPECT_EQ(S_OK, style->get_FillSymbol(&fill));
  EXPECT_EQ(GetParam().hasFill, bool(fill));
  IFillSymbolPtr given = SolidFill(RGB(1, 2, 3));
  style->putref_FillSymbol(given);
  fill = nullptr;
  style->get_FillSymbol(&fill);
  EXPECT_EQ(GetParam().hasFill, fill.GetInterfacePtr() == given.GetInterfacePtr());

  IMarkerSymbolPtr marker;
  EXPECT_EQ(S_OK, style->putref_MarkerSymbol(IMarkerSymbolPtr(Create<IMarkerSymbol>(CLSID_SimpleMarkerSymbol))));
  EXPECT_EQ(S_OK, style->get_MarkerSymbol(&marker));
  EXPECT_FALSE(marker);
  EXPECT_EQ(E_POINTER, style->get_LineSymbol(nullptr));
  EXPECT_EQ(E_POINTER, style->get_FillSymbol(nullptr));
}

TEST_P(LeaderStyleTest, NamesItselfForAUserInterface) {
  IGraphicLeaderStylePtr style = Style();
  CComBSTR name, description, clsid, picture;
  ASSERT_EQ(S_OK, style->get_Name(&name));
  EXPECT_EQ(GetParam().text, Text(name));
  ASSERT_EQ(S_OK, style->get_Description(&description));
  EXPECT_FALSE(Text(description).empty());
  EXPECT_NE(Text(name), Text(description));
  ASSERT_EQ(S_OK, style->get_CLSID(&clsid));
  EXPECT_EQ(GetParam().progId, Text(clsid));
  CComBSTR progId;
  IClassIDPtr(style)->GetProgID(&progId);
  EXPECT_EQ(GetParam().progId, Text(progId));
  CLSID identifier{};
  IClassIDPtr(style)->GetCLSID(&identifier);
  EXPECT_EQ(*GetParam().clsid, identifier);

  ASSERT_EQ(S_OK, style->get_Picture(&picture));
  const std::filesystem::path path(Text(picture));
  EXPECT_EQ(GetParam().picture, path.filename().wstring());
  EXPECT_EQ(L'/', Text(picture)[Text(picture).size() - path.filename().wstring().size() - 1]);
  // The picture is shipped beside the library: a small image of black lines and filled unit frames.
  HBITMAP bitmap = static_cast<HBITMAP>(
      reinterpret_cast<uintptr_t>(LoadImageW(nullptr, path.wstring().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
  ASSERT_TRUE(bitmap) << path;
  BITMAP info{};
  GetObjectW(bitmap, sizeof(info), &info);
  EXPECT_EQ(48, info.bmWidth);
  EXPECT_EQ(32, info.bmHeight);
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  int black = 0, frames = 0;
  for (int y = 0; y < info.bmHeight; ++y)
    for (int x = 0; x < info.bmWidth; ++x) {
      const COLORREF pixel = GetPixel(dc, x, y);
      black += pixel == RGB(0, 0, 0);
      frames += pixel == graphictest::kFriendFill;
    }
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(bitmap);
  EXPECT_GT(black, 60);
  EXPECT_GT(frames, 200);
}

TEST_P(LeaderStyleTest, OffersItsCustomPropertiesWithTheirDefaults) {
  IGraphicLeaderStylePtr style = Style();
  ICustomPropertiesPtr custom(style);
  ASSERT_EQ(GetParam().properties > 0, bool(custom));
  if (!custom) return;
  IPropertySetPtr set, again;
  ASSERT_EQ(S_OK, custom->get_CustomPropertySet(&set));
  custom->get_CustomPropertySet(&again);
  EXPECT_EQ(set.GetInterfacePtr(), again.GetInterfacePtr()) << "the set itself";
  LONG count = 0;
  set->get_Count(&count);
  EXPECT_EQ(GetParam().properties, count);
  CComBSTR name;
  EXPECT_EQ(E_INVALIDARG, custom->get_CustomPropertyName(0, &name));
  EXPECT_EQ(E_INVALIDARG, custom->get_CustomPropertyName(GetParam().properties + 1, nullptr)) << "the range first";
  EXPECT_EQ(E_POINTER, custom->get_CustomPropertyName(1, nullptr));
  EXPECT_EQ(E_INVALIDARG, custom->get_CustomPropertyDescription(GetParam().properties + 1, nullptr));
  for (SHORT index = 1; index <= GetParam().properties; ++index) {
    CComBSTR propertyName, description;
    ASSERT_EQ(S_OK, custom->get_CustomPropertyName(index, &propertyName));
    ASSERT_EQ(S_OK, custom->get_CustomPropertyDescription(index, &description));
    EXPECT_TRUE(Text(description).ends_with(L")."));
    CComVariant value;
    EXPECT_EQ(S_OK, set->GetProperty(propertyName, &value));
    if (Text(propertyName) == L"Base") { EXPECT_EQ(CComVariant(0.0), value); }
    if (Text(propertyName) == L"Flip") { EXPECT_EQ(CComVariant(false), value); }
    if (Text(propertyName) == L"Parent-Echelon Sort") { EXPECT_EQ(CComVariant(true), value); }
  }
}

TEST_P(LeaderStyleTest, CopiesShareNothingAndCompareBySymbolsAndProperties) {
  IGraphicLeaderStylePtr style = Style();
  IClonePtr clone;
  ASSERT_EQ(S_OK, IClonePtr(style)->Clone(&clone));
  IGraphicLeaderStylePtr copy(clone);
  ILineSymbolPtr line, copiedLine;
  style->get_LineSymbol(&line);
  copy->get_LineSymbol(&copiedLine);
  EXPECT_NE(line.GetInterfacePtr(), copiedLine.GetInterfacePtr());
  VARIANT_BOOL flag = VARIANT_FALSE;
  IClonePtr(style)->IsIdentical(clone, &flag);
  EXPECT_EQ(VARIANT_FALSE, flag);
  IClonePtr(style)->IsIdentical(IClonePtr(style), &flag);
  EXPECT_EQ(VARIANT_TRUE, flag);
  flag = 7;
  ASSERT_EQ(S_OK, IClonePtr(style)->IsEqual(clone, &flag));
  EXPECT_EQ(VARIANT_TRUE, flag);
  copiedLine->put_Width(5);
  flag = 7;
  IClonePtr(style)->IsEqual(clone, &flag);
  EXPECT_EQ(VARIANT_FALSE, flag) << "always answered";
  EXPECT_EQ(E_POINTER, IClonePtr(style)->IsEqual(clone, nullptr));

  // Assign copies from the same class alone.
  ASSERT_EQ(S_OK, IClonePtr(style)->Assign(clone));
  style->get_LineSymbol(&line);
  EXPECT_DOUBLE_EQ(5, styletest::WidthOf(line));
  EXPECT_NE(line.GetInterfacePtr(), copiedLine.GetInterfacePtr());
  for (const StyleClass& other : kStyles) {
    if (other.clsid == GetParam().clsid) continue;
    IGraphicLeaderStylePtr stranger = NewStyle(*other.clsid);
    EXPECT_EQ(S_OK, IClonePtr(style)->Assign(IClonePtr(stranger))) << other.name;
    style->get_LineSymbol(&line);
    EXPECT_DOUBLE_EQ(5, styletest::WidthOf(line)) << "nothing taken from " << other.name;
    IClonePtr(style)->IsEqual(IClonePtr(stranger), &flag);
    EXPECT_EQ(VARIANT_FALSE, flag) << other.name;
  }
}

TEST_P(LeaderStyleTest, AnswersErrorInformationForItsOwnInterface) {
  IGraphicLeaderStylePtr style = Style();
  CComQIPtr<ISupportErrorInfo> info(style.GetInterfacePtr());
  EXPECT_EQ(S_OK, info->InterfaceSupportsErrorInfo(*GetParam().identity));
  EXPECT_EQ(S_FALSE, info->InterfaceSupportsErrorInfo(IID_IGraphicLeaderStyle));
  EXPECT_EQ(E_NOTIMPL, CComQIPtr<IPersistStream>(style.GetInterfacePtr())->IsDirty());
  ULARGE_INTEGER size{};
  EXPECT_EQ(E_NOTIMPL, CComQIPtr<IPersistStream>(style.GetInterfacePtr())->GetSizeMax(&size));
  EXPECT_EQ(E_POINTER, CComQIPtr<IPersistStream>(style.GetInterfacePtr())->GetSizeMax(nullptr));
}

// Before any layer was loaded (the library's version 0) a style reads back its symbols and keeps its default
// custom properties; a stream cut short fails and changes nothing.
TEST_P(LeaderStyleTest, RoundTripsBothFormsAtTheVersionBeforeAnyLayer) {
  for (bool variantForm : {false, true}) {
    IGraphicLeaderStylePtr saved = Style();
    ILineSymbolPtr wide = Line(RGB(0, 0, 255), 6);
    saved->putref_LineSymbol(wide);
    if (ICustomPropertiesPtr custom = saved) {
      IPropertySetPtr set;
      custom->get_CustomPropertySet(&set);
      set->SetProperty(CComBSTR(L"Base"), CComVariant(3.0));
    }
    CComPtr<IStream> bytes = styletest::NewMemoryStream();
    if (variantForm)
      ASSERT_EQ(S_OK, IPersistVariantPtr(saved)->Save(styletest::VariantStreamOver(bytes)));
    else
      ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(saved.GetInterfacePtr())->Save(bytes, TRUE));

    std::vector<uint8_t> whole = styletest::StreamBytes(bytes);
    CComPtr<IStream> cut = datatest::StreamOf(std::vector<uint8_t>(whole.begin(), whole.begin() + 30));
    IGraphicLeaderStylePtr damaged = Style();
    ILineSymbolPtr before;
    damaged->get_LineSymbol(&before);
    if (variantForm)
      EXPECT_TRUE(FAILED(IPersistVariantPtr(damaged)->Load(styletest::VariantStreamOver(cut))));
    else
      EXPECT_TRUE(FAILED(CComQIPtr<IPersistStream>(damaged.GetInterfacePtr())->Load(cut)));
    ILineSymbolPtr after;
    damaged->get_LineSymbol(&after);
    EXPECT_EQ(before.GetInterfacePtr(), after.GetInterfacePtr()) << "a cut stream changes nothing";

    styletest::Rewind(bytes);
    IGraphicLeaderStylePtr loaded = Style();
    if (variantForm)
      ASSERT_EQ(S_OK, IPersistVariantPtr(loaded)->Load(styletest::VariantStreamOver(bytes)));
    else
      ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(loaded.GetInterfacePtr())->Load(bytes));
    ILineSymbolPtr line;
    loaded->get_LineSymbol(&line);
    EXPECT_DOUBLE_EQ(6, styletest::WidthOf(line));
    if (ICustomPropertiesPtr custom = loaded) {
      IPropertySetPtr set;
      custom->get_CustomPropertySet(&set);
      CComVariant base;
      set->GetProperty(CComBSTR(L"Base"), &base);
      EXPECT_NE(CComVariant(3.0), base) << "the property set waits for a layer newer than 9001";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Classes, LeaderStyleTest, ::testing::ValuesIn(kStyles),
                         [](const ::testing::TestParamInfo<StyleClass>& info) { return std::string(info.param.name); });

// IsValidValue of a style for a property name and a value.
struct ValueCheck {
  const CLSID* style;
  const wchar_t* property;
  CComVariant value;
  VARIANT_BOOL valid;
};

void PrintTo(const ValueCheck& c, std::ostream* out) {
  *out << testing::PrintToString(std::wstring(c.property ? c.property : L"")) << " of type " << c.value.vt;
}

class LeaderStyleValueTest : public DeclutterTest, public ::testing::WithParamInterface<ValueCheck> {};

TEST_P(LeaderStyleValueTest, ChecksTheTypeOfAValueForTheNamedProperty) {
  const ValueCheck& check = GetParam();
  ICustomPropertiesPtr custom(NewStyle(*check.style));
  VARIANT_BOOL valid = 7;
  ASSERT_EQ(S_OK, custom->IsValidValue(check.property ? CComBSTR(check.property) : CComBSTR(), check.value, &valid));
  EXPECT_EQ(check.valid, valid);
  EXPECT_EQ(E_POINTER, custom->IsValidValue(CComBSTR(L"Base"), check.value, nullptr));
}

INSTANTIATE_TEST_SUITE_P(
    Checks, LeaderStyleValueTest,
    ::testing::Values(ValueCheck{&CLSID_DogLegLeaderStyle, L"base", CComVariant(1.5f), VARIANT_TRUE},
                      ValueCheck{&CLSID_DogLegLeaderStyle, L"Base", CComVariant(SHORT(2)), VARIANT_TRUE},
                      ValueCheck{&CLSID_DogLegLeaderStyle, L"Base", CComVariant(2), VARIANT_TRUE},
                      ValueCheck{&CLSID_DogLegLeaderStyle, L"BASE", CComVariant(2.5), VARIANT_TRUE},
                      ValueCheck{&CLSID_DogLegLeaderStyle, L"Base", CComVariant(L"2"), VARIANT_FALSE},
                      ValueCheck{&CLSID_DogLegLeaderStyle2, L"FLIP", CComVariant(true), VARIANT_TRUE},
                      ValueCheck{&CLSID_DogLegLeaderStyle2, L"Flip", CComVariant(1), VARIANT_FALSE},
                      ValueCheck{&CLSID_DogLegLeaderStyle, L"Parent-Echelon Sort", CComVariant(true), VARIANT_FALSE},
                      ValueCheck{&CLSID_DogLegLeaderStyle, nullptr, CComVariant(true), VARIANT_FALSE},
                      ValueCheck{&CLSID_HBarLeaderStyle, L"parent-echelon sort", CComVariant(true), VARIANT_TRUE},
                      ValueCheck{&CLSID_HBarLeaderStyle, L"Parent-Echelon Sort", CComVariant(SHORT(1)), VARIANT_FALSE},
                      ValueCheck{&CLSID_HBarLeaderStyle,
                                 L"Parent-Echelon Sort and a name far longer than any buffer a name was ever copied "
                                 L"into, more than a hundred characters long, which matches nothing at all",
                                 CComVariant(true), VARIANT_FALSE}));

// The styles' record at the version gate of the custom property set.
class LeaderStyleRecordTest : public DeclutterTest, public ::testing::WithParamInterface<bool> {
 protected:
  LeaderStyleRecord Saved() {
    LeaderStyleRecord record;
    record.withFill = true;
    record.withProperties = true;
    record.line = Line(RGB(0, 0, 0), 4);
    record.fill = SolidFill(RGB(9, 9, 9));
    record.properties = IPropertySetPtr(Create<IPropertySet>(CLSID_PropertySet));
    record.properties->SetProperty(CComBSTR(L"Base"), CComVariant(1.0));
    return record;
  }
  CComPtr<IStream> Write(const LeaderStyleRecord& record) {
    CComPtr<IStream> bytes = styletest::NewMemoryStream();
    if (GetParam())
      record.Save(styletest::VariantStreamOver(bytes));
    else
      record.Save(bytes);
    styletest::Rewind(bytes);
    return bytes;
  }
  LeaderStyleRecord Read(IStream* bytes, LONG version) {
    LeaderStyleRecord record;
    record.withFill = true;
    record.withProperties = true;
    if (GetParam())
      record.Load(styletest::VariantStreamOver(bytes), version);
    else
      record.Load(bytes, version);
    return record;
  }
};

TEST_P(LeaderStyleRecordTest, ReadsThePropertySetOnlyFromStreamsNewerThan9001) {
  CComPtr<IStream> bytes = Write(Saved());
  for (auto [version, takesProperties] : {std::pair{0, false}, std::pair{9001, false}, std::pair{9002, true}, std::pair{9300, true}}) {
    styletest::Rewind(bytes);
    LeaderStyleRecord loaded = Read(bytes, version);
    EXPECT_TRUE(loaded.hasLine && loaded.hasFill) << version;
    EXPECT_DOUBLE_EQ(4, styletest::WidthOf(loaded.line));
    EXPECT_EQ(takesProperties, loaded.hasProperties) << version;
  }
}

TEST_P(LeaderStyleRecordTest, ANewerVersionReadsNothingPastWhatAnOlderWriterWrote) {
  LeaderStyleRecord old = Saved();
  old.withProperties = false;  // a writer of a stream older than 9002
  CComPtr<IStream> bytes = Write(old);
  LeaderStyleRecord loaded = Read(bytes, 9300);
  EXPECT_TRUE(loaded.hasFill);
  EXPECT_FALSE(loaded.hasProperties);
}

TEST_P(LeaderStyleRecordTest, AnEmptyObjectItemEmptiesAMemberInTheVariantFormOnly) {
  LeaderStyleRecord saved = Saved();
  saved.fill = nullptr;
  CComPtr<IStream> bytes = Write(saved);
  LeaderStyleRecord loaded = Read(bytes, 9300);
  EXPECT_EQ(GetParam(), loaded.hasFill) << "an object record holding nothing leaves the member as it was";
  EXPECT_FALSE(loaded.fill);
}

INSTANTIATE_TEST_SUITE_P(Forms, LeaderStyleRecordTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Variant" : "Stream");
                         });

}  // namespace
}  // namespace decluttertest
