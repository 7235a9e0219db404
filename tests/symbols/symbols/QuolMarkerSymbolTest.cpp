// The marker symbol's defaults and properties: what each setter stores, refuses, marks dirty and discards.
#include <cmath>
#include <limits>

#include "tests/symbols/symbols/SymbolsTestSupport.h"

namespace symboltest {
namespace {

// The four pointers are interfaces of one symbol, so a setter called on one shows in the others.
// Tests save to a throwaway stream with TRUE to clear the dirty flag, and then see whether the
// next setter raises it again.
class QuolMarkerSymbolTest : public SymbolTest {
 protected:
  void SetUp() override {
    SymbolTest::SetUp();
    marker = Make<IQuolMarkerSymbol>(CLSID_QuolMarkerSymbol);
    symbol = As<IQuolSymbol>(marker.p);
    host = As<IMarkerSymbol>(marker.p);
    persist = As<IPersistStream>(marker.p);
  }
  // IsDirty answers S_OK for changed and S_FALSE for unchanged. Both are success codes, so
  // SUCCEEDED could not tell them apart.
  bool Dirty() const { return persist->IsDirty() == S_OK; }
  CComBSTR Identifier() const {
    CComBSTR id;
    symbol->get_SymbolID(&id);
    return id;
  }
  // The identity of the cached graphic, made by the symbol's conversion to a bitmap.
  LONG ColourOf() const {
    CComPtr<IColor> colour;
    EXPECT_EQ(S_OK, host->get_Color(&colour));
    return RgbOf(colour);
  }

  CComPtr<IQuolMarkerSymbol> marker;
  CComPtr<IQuolSymbol> symbol;
  CComPtr<IMarkerSymbol> host;
  CComPtr<IPersistStream> persist;
};

TEST_F(QuolMarkerSymbolTest, NewSymbolHasTheDefaults) {
  EXPECT_EQ(CComBSTR(L"SUGP-----------"), Identifier());
  // The variables here start with values other than the expected defaults, so a getter that writes
  // nothing is noticed.
  quolSymbologyStyleEnum style = quolSSAPP6A;
  symbol->get_Style(&style);
  EXPECT_EQ(quolSS2525B, style);
  double size = 0, angle = 1, xOffset = 1, yOffset = 1, textSize = 0, heightScale = 0;
  host->get_Size(&size);
  host->get_Angle(&angle);
  host->get_XOffset(&xOffset);
  host->get_YOffset(&yOffset);
  symbol->get_TextSize(&textSize);
  marker->get_HeightScale(&heightScale);
  EXPECT_EQ(32.0, size);
  EXPECT_EQ(0.0, angle);
  EXPECT_EQ(0.0, xOffset);
  EXPECT_EQ(0.0, yOffset);
  // -1 is the default and lets labels show, whereas 0 would hide them.
  EXPECT_EQ(-1.0, textSize);
  EXPECT_EQ(1.0, heightScale);
  VARIANT_BOOL fill = 0, frame = 0, icon = 0;
  marker->get_ShowFill(&fill);
  marker->get_ShowFrame(&frame);
  marker->get_ShowIcon(&icon);
  EXPECT_EQ(VARIANT_TRUE, fill);
  EXPECT_EQ(VARIANT_TRUE, frame);
  EXPECT_EQ(VARIANT_TRUE, icon);
  CComBSTR uid;
  symbol->get_UID(&uid);
  EXPECT_EQ(36u, uid.Length());
  CComPtr<IPolygon> boundary;
  marker->get_Boundary(&boundary);
  // ASSERT, since the next call goes through this pointer. The boundary is an empty polygon from
  // the start, while labels and user data are null until they are set.
  ASSERT_TRUE(boundary);
  VARIANT_BOOL empty = VARIANT_FALSE;
  boundary->get_IsEmpty(&empty);
  EXPECT_EQ(VARIANT_TRUE, empty);
  CComPtr<IPropertySet> labels, userData;
  symbol->get_TextLabels(&labels);
  symbol->get_UserData(&userData);
  EXPECT_FALSE(labels);
  EXPECT_FALSE(userData);
  // Giving a new symbol its defaults and its UID does not count as a change.
  EXPECT_FALSE(Dirty());
  CComPtr<IGeometry> last;
  EXPECT_EQ(E_NOTIMPL, symbol->get_LastGeometry(&last));
  EXPECT_EQ(E_POINTER, host->get_Size(nullptr));
  LONG rop = 0;
  EXPECT_EQ(E_NOTIMPL, As<ISymbol>(marker.p)->get_ROP2(&rop));
}

TEST_F(QuolMarkerSymbolTest, IdentifierIsNormalisedAndItsLengthChecked) {
  // Letters become capitals and the asterisk a hyphen; the length of 15 stays the same.
  EXPECT_EQ(S_OK, symbol->put_SymbolID(CComBSTR(L"shgp*----------")));
  EXPECT_EQ(CComBSTR(L"SHGP-----------"), Identifier());
  EXPECT_TRUE(Dirty());
  persist->Save(NewStream(), TRUE);
  // 14 characters here and 16 in the next call: anything but 15 is refused, and the final dirty
  // check shows that neither attempt left a mark.
  EXPECT_EQ(E_FAIL, symbol->put_SymbolID(CComBSTR(L"SHGP----------")));
  EXPECT_EQ(E_FAIL, symbol->put_SymbolID(CComBSTR(L"SHGP------------")));
  EXPECT_EQ(E_POINTER, symbol->put_SymbolID(nullptr));
  // The comparison with the held identifier comes after normalising, so the lower-case spelling of
  // the same value is no change.
  EXPECT_EQ(S_OK, symbol->put_SymbolID(CComBSTR(L"shgp-----------")));
  EXPECT_EQ(CComBSTR(L"SHGP-----------"), Identifier());
  EXPECT_FALSE(Dirty());
}

TEST_F(QuolMarkerSymbolTest, ColourIsTheAffiliationColourUntilACustomOneIsSet) {
  EXPECT_EQ(static_cast<LONG>(RGB(255, 255, 128)), ColourOf());
  marker->put_ShowFill(VARIANT_FALSE);
  // With the fill switched off the symbol reports its background colour, not the yellow.
  EXPECT_EQ(static_cast<LONG>(RGB(254, 254, 254)), ColourOf());
  {
    // The background colour handed out is a copy: changing it changes no other symbol's colour.
    CComPtr<IColor> background;
    host->get_Color(&background);
    background->put_RGB(0);
    EXPECT_EQ(static_cast<LONG>(RGB(254, 254, 254)), ColourOf());
    CComPtr<IMarkerSymbol> other = Make<IMarkerSymbol>(CLSID_QuolMarkerSymbol);
    As<IQuolMarkerSymbol>(other.p)->put_ShowFill(VARIANT_FALSE);
    CComPtr<IColor> otherColour;
    other->get_Color(&otherColour);
    EXPECT_EQ(static_cast<LONG>(RGB(254, 254, 254)), RgbOf(otherColour));
  }
  marker->put_ShowFill(VARIANT_TRUE);
  persist->Save(NewStream(), TRUE);

  // No custom colour is held yet, so setting the colour the symbol already shows stores nothing.
  EXPECT_EQ(S_OK, host->put_Color(NewColour(255, 255, 128)));
  EXPECT_FALSE(Dirty()) << "the default colour sets no custom colour";
  EXPECT_EQ(S_OK, host->put_Color(NewColour(0, 0, 255)));
  EXPECT_TRUE(Dirty());
  EXPECT_EQ(static_cast<LONG>(RGB(0, 0, 255)), ColourOf());
  persist->Save(NewStream(), TRUE);
  // White is accepted but ignored. Had it been stored, setting blue again would be a change and
  // the flag would be up, yet it stays down and the colour is still blue.
  EXPECT_EQ(S_OK, host->put_Color(NewColour(255, 255, 255)));
  EXPECT_EQ(S_OK, host->put_Color(NewColour(0, 0, 255)));
  EXPECT_FALSE(Dirty());
  EXPECT_EQ(static_cast<LONG>(RGB(0, 0, 255)), ColourOf());
  EXPECT_EQ(S_OK, host->put_Color(nullptr));
  // A custom colour stays custom, even set to the default colour.
  EXPECT_EQ(S_OK, host->put_Color(NewColour(255, 255, 128)));
  // The same yellow set no flag earlier. Now it replaces the custom blue, so it counts as a
  // change.
  EXPECT_TRUE(Dirty());
  EXPECT_EQ(static_cast<LONG>(RGB(255, 255, 128)), ColourOf());
}

TEST_F(QuolMarkerSymbolTest, NumbersRefuseNaNAndSizeIgnoresItsOwnValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN is refused before anything is stored, which the dirty check after the five calls confirms.
  EXPECT_EQ(E_FAIL, host->put_Size(nan));
  EXPECT_EQ(E_FAIL, host->put_Angle(nan));
  EXPECT_EQ(E_FAIL, host->put_XOffset(nan));
  EXPECT_EQ(E_FAIL, host->put_YOffset(nan));
  EXPECT_EQ(E_FAIL, symbol->put_TextSize(nan));
  EXPECT_FALSE(Dirty());
  EXPECT_EQ(S_OK, host->put_Size(32));
  EXPECT_FALSE(Dirty());
  // Unlike the size, an offset raises the flag even when it is set to the value it already has.
  EXPECT_EQ(S_OK, host->put_XOffset(0));
  EXPECT_TRUE(Dirty());
  persist->Save(NewStream(), TRUE);
  EXPECT_EQ(S_OK, host->put_Size(12));
  EXPECT_TRUE(Dirty());
  double size = 0;
  host->get_Size(&size);
  EXPECT_EQ(12.0, size);
}

TEST_F(QuolMarkerSymbolTest, LabelsAreCopiedAndEqualSetsChangeNothing) {
  CComPtr<IPropertySet> labels = NewLabels({{L"Name", CComVariant(L"A1")}});
  EXPECT_EQ(E_POINTER, symbol->put_TextLabels(nullptr));
  EXPECT_EQ(S_OK, symbol->put_TextLabels(labels));
  EXPECT_TRUE(Dirty());
  persist->Save(NewStream(), TRUE);
  // A different set with the same contents: the sets are compared by what they hold, not by their
  // pointers.
  EXPECT_EQ(S_OK, symbol->put_TextLabels(NewLabels({{L"Name", CComVariant(L"A1")}})));
  EXPECT_FALSE(Dirty());
  // Changes the caller's set after it was handed over. The symbol must still answer A1, which it
  // could not do if it had kept a reference to this set.
  labels->SetProperty(CComBSTR(L"Name"), CComVariant(L"B2"));
  CComPtr<IPropertySet> held;
  symbol->get_TextLabels(&held);
  CComVariant name;
  held->GetProperty(CComBSTR(L"Name"), &name);
  EXPECT_EQ(CComBSTR(L"A1"), CComBSTR(name.bstrVal));
  EXPECT_NE(labels.p, held.p);
}

TEST_F(QuolMarkerSymbolTest, UidMayBeClearedAndBackgroundIsNewEachTime) {
  persist->Save(NewStream(), TRUE);
  // A null UID is allowed and reads back as an empty text, whereas a null identifier is refused
  // with E_POINTER.
  EXPECT_EQ(S_OK, symbol->put_UID(nullptr));
  EXPECT_TRUE(Dirty());
  CComBSTR uid(L"x");
  symbol->get_UID(&uid);
  EXPECT_EQ(0u, uid.Length());

  CComPtr<IPictureMarkerSymbol> picture = As<IPictureMarkerSymbol>(marker.p);
  CComPtr<IColor> first, second;
  picture->get_BackgroundColor(&first);
  picture->get_BackgroundColor(&second);
  // Separate objects, so a caller that changes the colour it was given does not affect the next
  // one.
  EXPECT_NE(first.p, second.p);
  EXPECT_EQ(static_cast<LONG>(RGB(254, 254, 254)), RgbOf(first));
  EXPECT_EQ(E_NOTIMPL, picture->put_BackgroundColor(first));
  EXPECT_EQ(E_NOTIMPL, picture->CreateMarkerSymbolFromFile(0, CComBSTR(L"x.bmp")));
}

TEST_F(QuolMarkerSymbolTest, PictureHoldsTheSymbolBitmap) {
  CComPtr<IPictureDisp> picture;
  ASSERT_EQ(S_OK, As<IPictureMarkerSymbol>(marker.p)->get_Picture(&picture));
  // The bitmap's handle is read through IPicture, so the dispatch interface is exchanged for that
  // one first.
  CComPtr<IPicture> image = As<IPicture>(picture.p);
  ASSERT_TRUE(image);
  OLE_HANDLE handle = 0;
  image->get_Handle(&handle);
  // Shows that a bitmap exists; what it depicts is left to the drawing tests.
  EXPECT_NE(0u, handle);
}

}  // namespace
}  // namespace symboltest
