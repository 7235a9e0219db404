// What ForceElementLayer's streams carry after the shared items: its symbology standard and the visibility
// of each of its attribute labels by name.
#include <cstdlib>

#include "core/layers/ForceElementLayer.h"
#include "core/layers/LayerStreamItems.h"
#include "core/records/StreamItems.h"
#include "platform/StreamText.h"
#include "platform/atl/ComCall.h"

namespace {

// Both gates are exclusive: a stream of version 9008 has no standard and 9009 has one; labels are
// missing at 9299 and present from 9300.
constexpr LONG kExtrasGateStandard = 9008;
constexpr LONG kExtrasGateLabels = 9299;

}  // namespace

// Writes the standard, the label count and then a name and a flag for each label. The variant
// LoadExtras reads the items in this order and checks their types, so the standard must stay a
// SHORT (VT_I2).
void ForceElementLayer::SaveExtras(IVariantStream* stream) {
  records::WriteItem(stream, CComVariant(static_cast<SHORT>(m_eSymbologyStandard)));
  if (!m_ipAttributeLabels) platform::ThrowComError(E_POINTER);
  // NextLabel goes on from where the enumeration stands, so it is set back to the start before the
  // labels are written.
  Reset();
  LONG count = 0;
  get_Count(&count);
  records::WriteItem(stream, records::LongItem(count));
  CComPtr<IAttributeLabel> label;
  while (NextLabel(&label) == S_OK && label) {
    CComBSTR name;
    VARIANT_BOOL visible = VARIANT_FALSE;
    label->get_Name(&name);
    label->get_IsVisible(&visible);
    records::WriteItem(stream, CComVariant(name));
    records::WriteItem(stream, records::BoolItem(visible));
    // Emptied before the next round, because NextLabel writes a new reference into the same
    // pointer.
    label.Release();
  }
}

// The byte form has no type tags, so widths must match the reader exactly: the standard and the
// count take four bytes each, the flag the two of a VARIANT_BOOL. get_DrawingState hashes these
// bytes too, so whatever is added here also changes the drawing state.
void ForceElementLayer::SaveExtras(IStream* stream) {
  records::WriteRaw(stream, static_cast<int32_t>(m_eSymbologyStandard));
  if (!m_ipAttributeLabels) platform::ThrowComError(E_POINTER);
  Reset();
  LONG count = 0;
  get_Count(&count);
  records::WriteRaw(stream, static_cast<int32_t>(count));
  CComPtr<IAttributeLabel> label;
  while (NextLabel(&label) == S_OK && label) {
    CComBSTR name;
    VARIANT_BOOL visible = VARIANT_FALSE;
    label->get_Name(&name);
    label->get_IsVisible(&visible);
    platform::ThrowIfFailed(platform::WriteStreamText(stream, name));
    records::WriteRaw(stream, visible);
    label.Release();
  }
}

void ForceElementLayer::LoadExtras(IVariantStream* stream, LONG version) {
  if (version > kExtrasGateStandard) {
    CComVariant item = layerstream::ReadItem(stream);
    if (item.vt == VT_I2) m_eSymbologyStandard = static_cast<quolSymbologyStandardEnum>(item.iVal);
  }
  if (version <= kExtrasGateLabels) return;
  CComVariant item = layerstream::ReadItem(stream);
  // A count item of any type but VT_I4 is taken as no labels.
  const LONG count = layerstream::CheckedCount(item.vt == VT_I4 ? item.lVal : 0);
  for (LONG i = 0; i < count; ++i) {
    CComVariant name = layerstream::ReadItem(stream);
    if (name.vt != VT_BSTR) continue;
    CComVariant visible = layerstream::ReadItem(stream);
    CComPtr<IAttributeLabel> label;
    // Labels are matched by name, not by position; a name this layer does not have is passed over,
    // its flag having been read already.
    FindLabel(name.bstrVal, &label);
    if (label && visible.vt == VT_BOOL) label->put_IsVisible(visible.boolVal);
  }
}

void ForceElementLayer::LoadExtras(IStream* stream, LONG version) {
  // A negative version asks for a parse of the fields that changes nothing.
  const bool apply = version >= 0;
  // Only the sign carries the request, so -9300 goes through the same gates as 9300.
  version = std::labs(version);
  if (version > kExtrasGateStandard) {
    int32_t standard = 0;
    records::ReadRaw(stream, standard);
    if (apply) m_eSymbologyStandard = static_cast<quolSymbologyStandardEnum>(standard);
  }
  if (version <= kExtrasGateLabels) return;
  int32_t count = 0;
  records::ReadRaw(stream, count);
  layerstream::CheckedCount(count);
  for (int32_t i = 0; i < count; ++i) {
    CComBSTR name;
    platform::ThrowIfFailed(platform::ReadStreamText(stream, &name));
    VARIANT_BOOL visible = VARIANT_FALSE;
    records::ReadRaw(stream, visible);
    // Skipped only after both the name and the flag are read, so a parse without changes leaves
    // the stream at the same place as a real load.
    if (!apply) continue;
    CComPtr<IAttributeLabel> label;
    FindLabel(name, &label);
    if (label) label->put_IsVisible(visible);
  }
}
