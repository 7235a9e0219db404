// The force-element renderers' properties, identities and persisted forms: the visibility of the factory's
// attribute labels carried from one renderer to another in both forms, the byte layout, damaged streams and
// streams that refuse writes.
#include "platform/StreamText.h"
#include "tests/core/displaylist/FullStream.h"
#include "tests/core/displaylist/RendererTestSupport.h"
#include "tests/core/style/StyleTestSupport.h"

namespace displaylisttest {
namespace {

// Helpers for both persisted forms: SavedBytes and LoadBytes go through IPersistStream, SavedItems
// and LoadItems through IPersistVariant. Show sets the labels' visibility and Visibility reads it
// back in the same enumeration order, so two results can be compared whole.
class RendererPersistenceTest : public RendererTest {
 protected:
  // Queries the factory itself for its label enumerator. Visibility and Show both call Reset
  // before walking it, so neither depends on where an earlier walk stopped.
  static IEnumAttributeLabelPtr LabelsOf(IUnknown* renderer) {
    IFEGraphicFactoryPtr factory;
    IForceElementRendererPtr(renderer)->get_GraphicFactory(&factory);
    return IEnumAttributeLabelPtr(factory);
  }
  static std::vector<std::pair<std::wstring, VARIANT_BOOL>> Visibility(IUnknown* renderer) {
    std::vector<std::pair<std::wstring, VARIANT_BOOL>> result;
    IEnumAttributeLabelPtr labels = LabelsOf(renderer);
    labels->Reset();
    IAttributeLabelPtr label;
    while (labels->NextLabel(&label) == S_OK && label) {
      CComBSTR name;
      VARIANT_BOOL visible = 0;
      label->get_Name(&name);
      label->get_IsVisible(&visible);
      // A null BSTR becomes an empty string, because std::wstring cannot be built from a null
      // pointer.
      result.emplace_back(name ? std::wstring(name, name.Length()) : L"", visible);
      // Cleared so that the loop's test of label sees what the next NextLabel call returned and
      // not the label before it.
      label = nullptr;
    }
    return result;
  }
  // Shows the label at every position whose bit is set in `pattern` (counted from the first label), hides
  // the others.
  static void Show(IUnknown* renderer, unsigned pattern) {
    IEnumAttributeLabelPtr labels = LabelsOf(renderer);
    labels->Reset();
    IAttributeLabelPtr label;
    // The bit moves one place per label, so 0b101 shows the first and third labels and hides the
    // second. After 32 labels the bit has been shifted out to 0 and the remaining labels are
    // hidden.
    for (unsigned bit = 1; labels->NextLabel(&label) == S_OK && label; bit <<= 1) {
      label->put_IsVisible(pattern & bit ? VARIANT_TRUE : VARIANT_FALSE);
      label = nullptr;
    }
  }
  static std::vector<uint8_t> SavedBytes(IUnknown* renderer) {
    CComPtr<IStream> bytes = styletest::NewMemoryStream();
    EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(renderer)->Save(bytes, TRUE));
    return styletest::StreamBytes(bytes);
  }
  static std::vector<uint8_t> SavedItems(IUnknown* renderer) {
    CComPtr<IStream> bytes = styletest::NewMemoryStream();
    EXPECT_EQ(S_OK, IPersistVariantPtr(renderer)->Save(styletest::VariantStreamOver(bytes)));
    return styletest::StreamBytes(bytes);
  }
  // Returns the result unchecked, since some tests expect the load to fail.
  static HRESULT LoadBytes(IUnknown* renderer, const std::vector<uint8_t>& data) {
    return CComQIPtr<IPersistStream>(renderer)->Load(datatest::StreamOf(data));
  }
  static HRESULT LoadItems(IUnknown* renderer, const std::vector<uint8_t>& data) {
    return IPersistVariantPtr(renderer)->Load(styletest::VariantStreamOver(datatest::StreamOf(data)));
  }
  // Writes the items one by one through the same kind of variant stream that SavedItems uses, so a
  // test can compose contents that a renderer would not save itself.
  static std::vector<uint8_t> Items(const std::vector<CComVariant>& items) {
    CComPtr<IStream> bytes = styletest::NewMemoryStream();
    CComPtr<IVariantStream> stream = styletest::VariantStreamOver(bytes);
    for (const CComVariant& item : items) EXPECT_EQ(S_OK, stream->Write(item));
    return styletest::StreamBytes(bytes);
  }
  static std::wstring FirstLabelName(IUnknown* renderer) { return Visibility(renderer).at(0).first; }
};

TEST_F(RendererPersistenceTest, TheLabelsVisibilityGoesFromOneRendererToAnotherInBothForms) {
  ICacheRendererPtr source = NewRenderer();
  // The patterns below use the three lowest bits, so fewer than three labels would leave part of
  // them untested.
  ASSERT_GE(Visibility(source).size(), 3u);
  // A 2525B renderer's stream loads into another 2525B renderer and into the APP-6A renderer (the shared
  // factory's labels), and back.
  for (bool variant : {false, true}) {
    for (REFCLSID clsid : {CLSID_ForceElement2525BRenderer, CLSID_ForceElementAPP6ARenderer}) {
      // The two patterns differ in the second and third labels, so each form has to carry its own
      // state and cannot pass on what the other form left behind.
      Show(source, variant ? 0b101 : 0b011);
      ICacheRendererPtr target = NewRenderer(clsid);
      // With every label of the target hidden first, a match afterwards can only come from the
      // load.
      Show(target, 0);
      EXPECT_EQ(S_OK, variant ? LoadItems(target, SavedItems(source)) : LoadBytes(target, SavedBytes(source)));
      EXPECT_EQ(Visibility(source), Visibility(target));
      // The way back is tested likewise: the source forgets its pattern and must regain it from
      // the target's stream.
      Show(source, 0);
      EXPECT_EQ(S_OK, variant ? LoadItems(source, SavedItems(target)) : LoadBytes(source, SavedBytes(target)));
      EXPECT_EQ(Visibility(target), Visibility(source));
    }
  }
}

TEST_F(RendererPersistenceTest, LabelsTheStreamDoesNotNameKeepTheirVisibility) {
  ICacheRendererPtr renderer = NewRenderer();
  Show(renderer, 0);
  const auto before = Visibility(renderer);
  // One label, the second of the factory, shown; a name that no label has.
  std::vector<uint8_t> bytes = {2, 0, 0, 0};
  // The stream is built by hand: a four-byte count of 2, low byte first, then for each label its
  // name and a two-byte visibility.
  const std::wstring second = before.at(1).first;
  platform::AppendStreamText(bytes, second.c_str(), second.size(), false);
  // VARIANT_TRUE is the 16-bit value -1, so both of its bytes are 0xFF.
  bytes.insert(bytes.end(), {0xFF, 0xFF});
  platform::AppendStreamText(bytes, L"Nowhere", 7, false);
  bytes.insert(bytes.end(), {0xFF, 0xFF});
  ASSERT_EQ(S_OK, LoadBytes(renderer, bytes));
  // Only the second label may change. The unknown name is read past without an error, and the
  // labels that are not named stay hidden.
  auto expected = before;
  expected[1].second = VARIANT_TRUE;
  EXPECT_EQ(expected, Visibility(renderer));
}

TEST_F(RendererPersistenceTest, NamesAreCountedTextsWithTheirTerminator) {
  ICacheRendererPtr renderer = NewRenderer();
  const auto labels = Visibility(renderer);
  const std::vector<uint8_t> bytes = SavedBytes(renderer);
  // Checked fatally because the count and the first length, four bytes each, are indexed next.
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(static_cast<uint8_t>(labels.size()), bytes[0]);
  const std::wstring& first = labels[0].first;
  // The low two bytes of the first name's length, which is in bytes and includes the terminator. A
  // name of 4 characters gives 2 * (4 + 1) = 10, so its text fills bytes 8 to 17 and the
  // terminator is bytes 16 and 17.
  const uint32_t count = bytes[4] | bytes[5] << 8;
  EXPECT_EQ(2 * (first.size() + 1), count);
  EXPECT_EQ(0, bytes[8 + count - 2] | bytes[8 + count - 1]);  // the terminating unit
}

TEST_F(RendererPersistenceTest, AVariantLabelWithoutABooleanKeepsItsVisibility) {
  ICacheRendererPtr renderer = NewRenderer();
  // Hides the first label and shows the second, so the two outcomes differ: the first must change
  // to shown, the second must keep its state although its value is a LONG.
  Show(renderer, 0b10);
  const auto before = Visibility(renderer);
  ASSERT_EQ(S_OK, LoadItems(renderer, Items({CComVariant(LONG(2)), CComVariant(before[0].first.c_str()), CComVariant(true),
                                            CComVariant(before[1].first.c_str()), CComVariant(LONG(5))})));
  auto expected = before;
  expected[0].second = VARIANT_TRUE;
  EXPECT_EQ(expected, Visibility(renderer));  // the second label stays shown
}

TEST_F(RendererPersistenceTest, ADamagedStreamFailsAndChangesNothing) {
  ICacheRendererPtr source = NewRenderer();
  // The source shows its labels and the target hides its own, so a load that set labels while
  // still reading would be noticed at the later cuts, where whole entries precede the break.
  Show(source, ~0u);
  const std::vector<uint8_t> whole = SavedBytes(source);
  const std::vector<uint8_t> items = SavedItems(source);
  ICacheRendererPtr target = NewRenderer();
  Show(target, 0);
  const auto hidden = Visibility(target);
  // The cuts fall before the count, inside the four-byte count, inside the first name (which
  // starts at byte 8), halfway, and one byte short of the end.
  for (size_t keep : {size_t(0), size_t(3), size_t(9), whole.size() / 2, whole.size() - 1}) {
    EXPECT_TRUE(FAILED(LoadBytes(target, std::vector<uint8_t>(whole.begin(), whole.begin() + keep)))) << keep;
    EXPECT_EQ(hidden, Visibility(target)) << keep;
  }
  for (size_t keep : {size_t(0), items.size() / 2, items.size() - 1}) {
    EXPECT_TRUE(FAILED(LoadItems(target, std::vector<uint8_t>(items.begin(), items.begin() + keep)))) << keep;
    EXPECT_EQ(hidden, Visibility(target)) << keep;
  }
  EXPECT_TRUE(FAILED(LoadBytes(target, {0xFF, 0xFF, 0xFF, 0xFF})));  // a negative count
  // A count of zero is valid: the load succeeds and touches no label.
  EXPECT_EQ(S_OK, LoadBytes(target, {0, 0, 0, 0}));
  EXPECT_EQ(hidden, Visibility(target));
}

TEST_F(RendererPersistenceTest, AStreamThatRefusesWritesFailsTheSave) {
  ICacheRendererPtr renderer = NewRenderer();
  // The labels do not change between the saves, so the size measured here holds for the saves into
  // the limited streams.
  const size_t whole = SavedBytes(renderer).size();
  // Capacity 0 refuses the first write, 5 runs out inside the first name's length after the
  // four-byte count, and whole - 1 lacks room only for the last byte. The last case fails if the
  // result of the final write is dropped.
  for (ULONG capacity : {ULONG(0), ULONG(5), static_cast<ULONG>(whole - 1)}) {
    CComPtr<IStream> full = FullStream::Make(capacity);
    EXPECT_TRUE(FAILED(CComQIPtr<IPersistStream>(renderer.GetInterfacePtr())->Save(full, TRUE))) << capacity;
  }
}

TEST_F(RendererPersistenceTest, IdentitiesAndTextsOfBothRenderers) {
  struct Identity {
    const CLSID* clsid;
    const wchar_t* progId;
    const wchar_t* description;
  };
  for (const Identity& identity :
       {Identity{&CLSID_ForceElement2525BRenderer, L"vexoMarvenn.ForceElement2525BRenderer",
                 L"Default 2525B Force Element Renderer"},
        Identity{&CLSID_ForceElementAPP6ARenderer, L"vexoMarvenn.ForceElementAPP6ARenderer",
                 L"APP6A Force Element Renderer"}}) {
    ICacheRendererPtr renderer = NewRenderer(*identity.clsid);
    CComBSTR description;
    renderer->get_Description(&description);
    EXPECT_STREQ(identity.description, description);
    IUIDPtr clsid, extension, id;
    renderer->get_CLSID(&clsid);
    renderer->get_EXTCLSID(&extension);
    IPersistVariantPtr(renderer)->get_ID(&id);
    CComVariant clsidValue, extensionValue, idValue;
    clsid->get_Value(&clsidValue);
    extension->get_Value(&extensionValue);
    id->get_Value(&idValue);
    // A braced GUID takes 38 characters and a terminator, so 40 is enough.
    wchar_t braced[40] = {};
    StringFromGUID2(*identity.clsid, braced, 40);
    EXPECT_STREQ(braced, clsidValue.bstrVal);  // the ProgID, which the host resolves to the class identifier
    EXPECT_STREQ(L"quolClassExtensions.ForceElements", extensionValue.bstrVal);
    EXPECT_STREQ(braced, idValue.bstrVal);
    // IPersistStream gives the identifier in binary form; it must agree with the text forms
    // compared above.
    CLSID persisted{};
    CComQIPtr<IPersistStream>(renderer.GetInterfacePtr())->GetClassID(&persisted);
    EXPECT_EQ(*identity.clsid, persisted);
    CComBSTR progId;
    IClassIDPtr(renderer)->GetProgID(&progId);
    EXPECT_STREQ(identity.progId, progId);
    EXPECT_EQ(E_NOTIMPL, CComQIPtr<IPersistStream>(renderer.GetInterfacePtr())->IsDirty());
    ULARGE_INTEGER size{};
    EXPECT_EQ(E_NOTIMPL, CComQIPtr<IPersistStream>(renderer.GetInterfacePtr())->GetSizeMax(&size));
    // The null pointer is reported ahead of E_NOTIMPL, so the argument check comes first.
    EXPECT_EQ(E_POINTER, CComQIPtr<IPersistStream>(renderer.GetInterfacePtr())->GetSizeMax(nullptr));
  }
  CComBSTR name;
  NewRenderer()->get_Name(&name);
  EXPECT_STREQ(L"2525B Force Elements", name);
}

TEST_F(RendererPersistenceTest, StyleAndFieldNamesAreSharedAndReplaced) {
  IForceElementRendererPtr renderer(NewRenderer());
  IFEGraphicStylePtr style;
  renderer->get_Style(&style);
  ASSERT_TRUE(style);
  EXPECT_EQ(S_OK, renderer->putref_Style(style));
  IFEGraphicStylePtr same;
  renderer->get_Style(&same);
  // Compares object identity: the renderer hands out the style it was given, not a copy.
  EXPECT_EQ(style, same);
  // After a null style, graphics are made without one.
  renderer->putref_Style(nullptr);
  ICachedGraphicPtr graphic;
  renderer->GraphicByForceElement(Element(L"SFGPUCI----D---", 0, 0), &graphic);
  IFEGraphicStylePtr given;
  // The graphic is made after the style was set to null, so it shows what the renderer passes on
  // at creation.
  IFEGraphicPtr(graphic)->get_Style(&given);
  EXPECT_FALSE(given);
  // A null output pointer is reported even though the renderer holds no style at this point.
  EXPECT_EQ(E_POINTER, renderer->get_Style(nullptr));
}

}  // namespace
}  // namespace displaylisttest
