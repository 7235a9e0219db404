// StatefulRenderOptions: its properties, and its 21-byte and nine-item forms.
#include "tests/bridge3d/Bridge3dTestSupport.h"

namespace bridgetest {
namespace {

// Checks the render options object through its properties and its two persisted forms. Each test
// starts from a fresh object whose state must equal kInitial, changes some options and compares
// ValuesOf snapshots, which read the outline colour through its own object. Refused puts and
// failed loads are compared with the initial snapshot again, so a partial change would be noticed.
// Point mode is range-checked on a put but not on a load, and unlike a refused put, an accepted
// one sets the dirty mark.
class StatefulRenderOptionsTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    options = Make<IStatefulRenderOptions>(CLSID_StatefulRenderOptions);
  }
  // Without an argument this gives the stream interface of the fixture's own object; tests that
  // load a second object pass it in.
  CComPtr<IPersistStream> AsStream(IStatefulRenderOptions* of = nullptr) const {
    return CComQIPtr<IPersistStream>(of ? of : options.p);
  }
  struct Values {
    LONG rgb = 0;
    BYTE alpha = 0;
    LONG pointMode = 0;
    VARIANT_BOOL extrusion = 0, flatText = 0, flatTextExtrusion = 0, parametric = 0;
    bool operator==(const Values&) const = default;
  };
  static Values ValuesOf(IStatefulRenderOptions* of) {
    Values values;
    CComPtr<IRgbColor> colour;
    // The colour is needed by the two calls that follow. EXPECT is used because ASSERT needs a
    // function that returns void.
    EXPECT_EQ(S_OK, of->get_OutlineColor(&colour));
    colour->get_RGB(&values.rgb);
    colour->get_Transparency(&values.alpha);
    of->get_PointMode(&values.pointMode);
    of->get_EnableGraphicExtrusion(&values.extrusion);
    of->get_EnableFlatText(&values.flatText);
    of->get_EnableFlatTextExtrusion(&values.flatTextExtrusion);
    of->get_EnableParametricOutlineColor(&values.parametric);
    return values;
  }
  // In field order: black, transparency 255, point mode 1, then graphic extrusion, flat text and
  // parametric outline on, with flat text extrusion off.
  static constexpr Values kInitial{0, 255, 1, VARIANT_TRUE, VARIANT_TRUE, VARIANT_FALSE, VARIANT_TRUE};

  CComPtr<IStatefulRenderOptions> options;
};

TEST_F(StatefulRenderOptionsTest, StartsWithTheInitialOptions) {
  EXPECT_EQ(kInitial, ValuesOf(options));
  EXPECT_EQ(S_FALSE, AsStream()->IsDirty());
}

TEST_F(StatefulRenderOptionsTest, PointModeOutsideItsRangeIsRefusedWithAWarning) {
  StartLog();
  // 3 and -1 lie just outside the accepted range of 0 to 2. A refused put changes neither the
  // options nor the dirty mark.
  for (LONG mode : {3, -1}) EXPECT_EQ(E_FAIL, options->put_PointMode(mode)) << mode;
  EXPECT_TRUE(Logged("Ignoring out-of-range value for PointMode..."));
  EXPECT_EQ(kInitial, ValuesOf(options));
  EXPECT_EQ(S_FALSE, AsStream()->IsDirty());
  EXPECT_EQ(S_OK, options->put_PointMode(2));
  EXPECT_EQ(S_OK, AsStream()->IsDirty());
}

TEST_F(StatefulRenderOptionsTest, SwitchesAreOnOnlyForTrueAndTheColourKeepsItsTransparency) {
  // Flat text starts on, so reading it as off afterwards shows that 1 was taken as false.
  options->put_EnableFlatText(1);
  CComPtr<IRgbColor> colour = Make<IRgbColor>(CLSID_RgbColor);
  colour->put_Red(10);
  colour->put_Green(20);
  colour->put_Blue(30);
  colour->put_Transparency(128);
  EXPECT_EQ(S_OK, options->put_OutlineColor(colour));
  // Null is refused, and the colour put just before must survive it, as the comparison below
  // shows.
  EXPECT_EQ(E_FAIL, options->put_OutlineColor(nullptr));
  Values expected = kInitial;
  expected.flatText = VARIANT_FALSE;
  // RGB packs red lowest: 10 + 20 * 256 + 30 * 65536 = 1971210. The transparency is not part of
  // this number and is compared separately.
  expected.rgb = RGB(10, 20, 30);
  expected.alpha = 128;
  EXPECT_EQ(expected, ValuesOf(options));
  EXPECT_EQ(E_POINTER, options->get_OutlineColor(nullptr));
}

TEST_F(StatefulRenderOptionsTest, StreamFormIsTwentyOneBytesAndLoadsBack) {
  CComPtr<IStream> stream = NewStream();
  ASSERT_EQ(S_OK, AsStream()->Save(stream, FALSE));
  // Four bytes of point mode (1), twelve of colour (black), one of transparency (FF) and one for
  // each switch: 4 + 12 + 1 + 4 = 21. The switches come in the order of Values.
  const std::vector<uint8_t> initial = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 1, 1, 0, 1};
  EXPECT_EQ(initial, BytesOf(stream));
  ULARGE_INTEGER size{};
  AsStream()->GetSizeMax(&size);
  EXPECT_EQ(21u, size.QuadPart);

  // Both options move away from their initial values, so a load that did nothing could not match
  // the saved object.
  options->put_PointMode(0);
  options->put_EnableFlatTextExtrusion(VARIANT_TRUE);
  CComPtr<IStream> changed = NewStream();
  ASSERT_EQ(S_OK, AsStream()->Save(changed, TRUE));
  EXPECT_EQ(S_FALSE, AsStream()->IsDirty());
  std::vector<uint8_t> followed = BytesOf(changed);
  followed.push_back(0x5A);
  CComPtr<IStatefulRenderOptions> loaded = Make<IStatefulRenderOptions>(CLSID_StatefulRenderOptions);
  CComPtr<IStream> input = StreamOf(followed);
  ASSERT_EQ(S_OK, AsStream(loaded)->Load(input));
  EXPECT_EQ(21u, PositionOf(input));
  EXPECT_EQ(ValuesOf(options), ValuesOf(loaded));
  EXPECT_EQ(S_FALSE, AsStream(loaded)->IsDirty());  // a load leaves the mark as it was

  CComPtr<IStatefulRenderOptions> untouched = Make<IStatefulRenderOptions>(CLSID_StatefulRenderOptions);
  // Twenty bytes lack just the last switch. The point mode of 0 at the front is complete, yet the
  // object must keep its initial 1.
  EXPECT_TRUE(FAILED(AsStream(untouched)->Load(StreamOf(std::vector<uint8_t>(followed.begin(), followed.begin() + 20)))));
  EXPECT_EQ(kInitial, ValuesOf(untouched));
}

TEST_F(StatefulRenderOptionsTest, VariantFormRoundTripsAndTakesForeignTypesAsMinusOne) {
  options->put_PointMode(2);
  options->put_EnableGraphicExtrusion(VARIANT_FALSE);
  CComPtr<IStream> stream = NewStream();
  ASSERT_EQ(S_OK, CComQIPtr<IPersistVariant>(options)->Save(ItemsOver(stream)));
  Rewind(stream);
  CComPtr<IStatefulRenderOptions> loaded = Make<IStatefulRenderOptions>(CLSID_StatefulRenderOptions);
  ASSERT_EQ(S_OK, CComQIPtr<IPersistVariant>(loaded)->Load(ItemsOver(stream)));
  EXPECT_EQ(ValuesOf(options), ValuesOf(loaded));

  // A VT_I4 point mode reads as -1 (a load does not test the range); a VT_R8 transparency as 255.
  CComPtr<IStream> foreign = NewStream();
  CComPtr<IVariantStream> items = ItemsOver(foreign);
  items->Write(CComVariant(2, VT_I4));
  // The loop variable is a SHORT so that each channel is written as VT_I2; a plain int would be
  // written as VT_I4, the type that makes the point mode above foreign.
  for (SHORT channel : {10, 20, 30}) items->Write(CComVariant(channel));
  // A foreign type reads as -1, and -1 cut down to the single transparency byte is 255.
  items->Write(CComVariant(0.5));
  for (bool on : {true, false, true, true}) items->Write(CComVariant(on));
  Rewind(foreign);
  ASSERT_EQ(S_OK, CComQIPtr<IPersistVariant>(loaded)->Load(ItemsOver(foreign)));
  // The -1 point mode is one that put_PointMode would refuse. The colour channels and switches
  // have the expected types and arrive unchanged.
  const Values expected{RGB(10, 20, 30), 255, -1, VARIANT_TRUE, VARIANT_FALSE, VARIANT_TRUE, VARIANT_TRUE};
  EXPECT_EQ(expected, ValuesOf(loaded));

  // Nine items that end early are refused.
  const std::vector<uint8_t> whole = BytesOf(foreign);
  CComPtr<IStatefulRenderOptions> untouched = Make<IStatefulRenderOptions>(CLSID_StatefulRenderOptions);
  // Dropping two bytes cuts into the last switch, so the items before it are complete and must
  // still not be applied.
  EXPECT_TRUE(FAILED(CComQIPtr<IPersistVariant>(untouched)->Load(
      ItemsOver(StreamOf(std::vector<uint8_t>(whole.begin(), whole.end() - 2))))));
  EXPECT_EQ(kInitial, ValuesOf(untouched));
}

TEST_F(StatefulRenderOptionsTest, IdentityIsTheBracedClassIdentifier) {
  CComPtr<IUID> id;
  ASSERT_EQ(S_OK, CComQIPtr<IPersistVariant>(options)->get_ID(&id));
  CComVariant value;
  id->get_Value(&value);
  ASSERT_EQ(VT_BSTR, value.vt);
  EXPECT_EQ(std::wstring(L"{5FC3474A-1F8C-45EB-AA23-223A79CAA7B0}"), std::wstring(value.bstrVal));
}

}  // namespace
}  // namespace bridgetest
