/*
 * Writes a tactical-graphic layer as a layer of a chosen version would have been stored, so that
 * tests can load streams the present code no longer produces. The two WriteOldLayer overloads emit
 * the same layer, one as variant items and the other as raw bytes, and compare the version with
 * gates to decide which trailing fields exist. OldRendererData plays the stored renderers and
 * applies renderer gates of its own to the version given to Make. Fields carry no names, so their
 * order and width are the format. Failed writes and creations are mostly recorded as test failures
 * without stopping the writer.
 */
#include "tests/core/tacticallayer/TacticalLayerStreamWriter.h"

#include <gtest/gtest.h>

#include "host/display/DisplayClassIds.h"
#include "host/display/SymbolInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/StreamText.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "typelib/BridgeClassIds.h"

namespace tglayertest {

namespace {

// The last versions without the fields concerned: 9004 stores no colours and 9005 is the first
// that does. Both Save overloads share these gates, so the two forms of a renderer stay in step.
constexpr LONG kRendererColoursAfter = 9004;
constexpr LONG kRendererSizeAfter = 9007;

template <class I>
CComPtr<I> Made(REFCLSID clsid) {
  CComPtr<I> object;
  EXPECT_EQ(S_OK, platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object)));
  return object;
}

CComPtr<IUnknown> GreenColour() {
  CComPtr<IRgbColor> colour = Made<IRgbColor>(CLSID_RgbColor);
  colour->put_RGB(RGB(0, 255, 0));
  return CComPtr<IUnknown>(colour.p);
}

// Copies the value's memory as it is, so the argument's type fixes the field width. This is why
// callers write LONG{0} and not a plain 0.
template <class T>
void Raw(IStream* stream, const T& value) {
  EXPECT_EQ(S_OK, platform::WriteExact(stream, &value, sizeof value));
}

void Text(IStream* stream, const std::wstring& text) {
  EXPECT_EQ(S_OK, platform::WriteStreamText(stream, text.c_str(), text.size()));
}

// Borrows the stream without holding a reference, so a writer must not outlive it.
class ItemWriter {
 public:
  explicit ItemWriter(IVariantStream* stream) : m_stream(stream) {}
  void Put(const CComVariant& item) { EXPECT_EQ(S_OK, m_stream->Write(item)); }
  void Short(SHORT value) {
    CComVariant item;
    item.vt = VT_I2;
    item.iVal = value;
    Put(item);
  }
  void Long(LONG value) { Put(CComVariant(static_cast<int>(value), VT_I4)); }
  // VARIANT_BOOL is a short integer type, so the VT_BOOL tag is set by hand to keep the item
  // distinct from one written by Short.
  void Bool(VARIANT_BOOL value) {
    CComVariant item;
    item.vt = VT_BOOL;
    item.boolVal = value;
    Put(item);
  }
  void Object(IUnknown* object) { Put(CComVariant(object)); }

 private:
  IVariantStream* m_stream;
};

}  // namespace

// The new object starts with no references, and the returned pointer takes the first. The cast
// picks one of the object's several IUnknown bases.
CComPtr<IUnknown> OldRendererData::Make(REFCLSID clsid, LONG version, VARIANT_BOOL enabled, double textSize) {
  CComObject<OldRendererData>* data = nullptr;
  EXPECT_EQ(S_OK, CComObject<OldRendererData>::CreateInstance(&data));
  data->m_clsid = clsid;
  data->m_version = version;
  data->m_enabled = enabled;
  data->m_textSize = textSize;
  return CComPtr<IUnknown>(static_cast<IPersistStream*>(data));
}

// Gives the class passed to Make, which lets a stored renderer claim a class that is not
// registered.
STDMETHODIMP OldRendererData::GetClassID(CLSID* clsid) {
  *clsid = m_clsid;
  return S_OK;
}

STDMETHODIMP OldRendererData::Save(IStream* stream, BOOL) {
  Raw(stream, m_enabled);
  if (m_version > kRendererColoursAfter) {
    Raw(stream, VARIANT_TRUE);
    Raw(stream, m_textSize);
    CComPtr<IObjectStream> objects = Made<IObjectStream>(CLSID_ObjectStream);
    objects->putref_Stream(stream);
    // A null object still takes its place in the stream.
    objects->SaveObject(nullptr);
  }
  // With a text size of 0.3, version 9007 ends before this field and version 9008 adds 0.6.
  if (m_version > kRendererSizeAfter) Raw(stream, 2 * m_textSize);
  return S_OK;
}

STDMETHODIMP OldRendererData::get_ID(IUID** id) {
  CComPtr<IUID> uid = Made<IUID>(CLSID_UID);
  // A GUID in braces takes 38 characters and a terminator, which fits in 40.
  wchar_t text[40] = {};
  StringFromGUID2(m_clsid, text, 40);
  uid->put_Value(CComVariant(text));
  *id = uid.Detach();
  return S_OK;
}

STDMETHODIMP OldRendererData::Save(IVariantStream* stream) {
  ItemWriter items(stream);
  items.Bool(m_enabled);
  if (m_version > kRendererColoursAfter) {
    items.Bool(VARIANT_TRUE);
    items.Put(CComVariant(m_textSize));
    items.Object(nullptr);
  }
  if (m_version > kRendererSizeAfter) items.Put(CComVariant(2 * m_textSize));
  return S_OK;
}

void WriteOldLayer(IVariantStream* stream, const OldLayer& layer) {
  ItemWriter items(stream);
  const LONG v = layer.version;
  items.Short(static_cast<SHORT>(v));
  items.Put(CComVariant(layer.name.c_str()));
  items.Put(CComVariant(0.0));
  items.Put(CComVariant(0.0));
  items.Bool(VARIANT_TRUE);
  items.Bool(VARIANT_FALSE);
  items.Bool(VARIANT_FALSE);
  items.Long(0);
  items.Object(layer.featureLayer);
  items.Long(static_cast<LONG>(layer.renderers.size()));
  for (const CComPtr<IUnknown>& renderer : layer.renderers) {
    if (layer.rendererClassName.empty()) {
      items.Object(renderer);
    } else {
      // The named variant stores the class name as an item and then the renderer's items directly
      // in the layer's stream, with no object item around them.
      items.Put(CComVariant(layer.rendererClassName.c_str()));
      CComQIPtr<IPersistVariant>(renderer)->Save(stream);
    }
  }
  items.Bool(VARIANT_FALSE);
  items.Object(GreenColour());
  items.Object(Made<IUnknown>(CLSID_SimpleFillSymbol));
  items.Bool(VARIANT_FALSE);
  items.Long(0);
  // Version 2001 gets the text size and the colour flag but neither the field-name set nor the
  // transparency.
  if (v >= 2000) items.Put(CComVariant(layer.textSize));
  if (v >= 2001) items.Bool(layer.affiliationColor);
  if (v >= 2002) items.Object(layer.fieldNameSet);
  if (v >= 2003) items.Short(layer.transparency);
  if (v >= 9001) items.Long(0);
  if (v >= 9005) {
    items.Long(static_cast<LONG>(layer.styles.size()));
    for (const CComPtr<ITacticalGraphicStyle>& style : layer.styles) items.Object(style);
    items.Put(CComVariant(layer.currentStyle.c_str()));
  }
  if (v >= 9006) {
    items.Put(CComVariant(layer.uid.c_str()));
    items.Long(layer.displayOption);
    // Differs from the 5000 that the gate test expects of a layer stored without this block, so a
    // skipped read shows.
    items.Put(CComVariant(1234.0));
    items.Long(64);
    items.Bool(VARIANT_FALSE);
    items.Object(Made<IUnknown>(CLSID_SimpleLineSymbol));
  }
  if (v >= 9007) items.Bool(VARIANT_FALSE);
  if (v >= 9008) items.Put(CComVariant(layer.size));
  if (v >= 9009) items.Short(layer.standard);
}

void WriteOldLayer(IStream* stream, const OldLayer& layer) {
  CComPtr<IObjectStream> objects = Made<IObjectStream>(CLSID_ObjectStream);
  objects->putref_Stream(stream);
  auto object = [&](IUnknown* value) { EXPECT_EQ(S_OK, objects->SaveObject(value)); };
  const LONG v = layer.version;
  // A full LONG here, where the variant form stores the version as a short item.
  Raw(stream, v);
  Text(stream, layer.name);
  Raw(stream, 0.0);
  Raw(stream, 0.0);
  Raw(stream, VARIANT_TRUE);
  Raw(stream, VARIANT_FALSE);
  Raw(stream, VARIANT_FALSE);
  Raw(stream, LONG{0});
  object(layer.featureLayer);
  Raw(stream, static_cast<LONG>(layer.renderers.size()));
  for (const CComPtr<IUnknown>& renderer : layer.renderers) object(renderer);
  Raw(stream, VARIANT_FALSE);
  object(GreenColour());
  object(Made<IUnknown>(CLSID_SimpleFillSymbol));
  Raw(stream, VARIANT_FALSE);
  Raw(stream, LONG{0});
  // No gates on these four fields, unlike the variant form: the byte form holds them whatever the
  // version.
  Raw(stream, layer.textSize);
  Raw(stream, layer.affiliationColor);
  object(layer.fieldNameSet);
  Raw(stream, layer.transparency);
  if (v > 9000) Raw(stream, LONG{0});
  if (v > 9004) {
    // The current style's name comes before the count and the styles, the reverse of the variant
    // form.
    Text(stream, layer.currentStyle);
    Raw(stream, static_cast<LONG>(layer.styles.size()));
    for (const CComPtr<ITacticalGraphicStyle>& style : layer.styles) object(style);
  }
  if (v > 9005) {
    Text(stream, layer.uid);
    Raw(stream, layer.displayOption);
    Raw(stream, 1234.0);
    Raw(stream, LONG{64});
    Raw(stream, VARIANT_FALSE);
    object(Made<IUnknown>(CLSID_SimpleLineSymbol));
  }
  if (v > 9006) {
    // Both settings objects save straight into the stream, not through the object stream, and
    // their order matters. The variant form has a single false flag at this point.
    for (REFCLSID clsid : {CLSID_OrvelSettings, CLSID_StatefulRenderOptions}) {
      CComPtr<IPersistStream> data = Made<IPersistStream>(clsid);
      EXPECT_EQ(S_OK, data->Save(stream, FALSE));
    }
  }
  if (v > 9007) Raw(stream, layer.size);
  if (v > 9008) Raw(stream, static_cast<LONG>(layer.standard));
}

}  // namespace tglayertest
