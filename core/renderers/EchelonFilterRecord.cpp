/*
 * Converts an echelon filter record to and from a byte stream or a stream of variants. Nothing in
 * either form names an item, so each Save and its Load must keep the same order of calls. A failed
 * read raises in mid-record and leaves the items before it filled, so a caller takes values from
 * the record only after Load has returned.
 */
#include "core/renderers/EchelonFilterRecord.h"

#include "core/records/StreamItems.h"
#include "platform/StreamText.h"
#include "platform/atl/ComVariant.h"

namespace {

// A text without a string is written as "", so the item still goes out as a string.
void WriteEchelonText(IVariantStream* stream, const CComBSTR& text) {
  records::WriteItem(stream, CComVariant(text.m_str ? text.m_str : L""));
}

// The string that was read passes to `text`, which frees it from then on.
void ReadEchelonText(IStream* stream, CComBSTR& text) {
  BSTR read = nullptr;
  platform::ThrowIfFailed(platform::ReadStreamText(stream, &read));
  text.Attach(read);
}

// The next item; absent when it has another type than `type`.
template <class T, class Take>
void ReadEchelonItem(IVariantStream* stream, VARTYPE type, EchelonFilterRecord::Item<T>& item, Take&& take) {
  // The item is consumed whatever its type, so the next read stays in step. Nothing is converted:
  // a VT_I4 item where VT_R8 is expected counts as absent and leaves the value at 0.
  CComVariant value;
  platform::ThrowIfFailed(stream->Read(&value));
  item.present = value.vt == type;
  if (item.present) take(value, item.value);
}

}  // namespace

void EchelonFilterRecord::Save(IStream* stream) const {
  platform::ThrowIfFailed(platform::WriteStreamText(stream, name.value));
  records::WriteRaw(stream, isEnabled.value);
  records::WriteRaw(stream, maxScale.value);
  records::WriteRaw(stream, minScale.value);
  platform::ThrowIfFailed(platform::WriteStreamText(stream, maxValue.value));
  platform::ThrowIfFailed(platform::WriteStreamText(stream, minValue.value));
  records::WriteRaw(stream, size.value);
  records::WriteRaw(stream, sizeIsRatio.value);
}

void EchelonFilterRecord::Save(IVariantStream* stream) const {
  WriteEchelonText(stream, name.value);
  records::WriteItem(stream, records::BoolItem(isEnabled.value));
  records::WriteItem(stream, records::DoubleItem(maxScale.value));
  records::WriteItem(stream, records::DoubleItem(minScale.value));
  WriteEchelonText(stream, maxValue.value);
  WriteEchelonText(stream, minValue.value);
  records::WriteItem(stream, records::DoubleItem(size.value));
  records::WriteItem(stream, records::BoolItem(sizeIsRatio.value));
}

// This form has no type marks to check, so `present` stays true for each item.
void EchelonFilterRecord::Load(IStream* stream) {
  ReadEchelonText(stream, name.value);
  records::ReadRaw(stream, isEnabled.value);
  records::ReadRaw(stream, maxScale.value);
  records::ReadRaw(stream, minScale.value);
  ReadEchelonText(stream, maxValue.value);
  ReadEchelonText(stream, minValue.value);
  records::ReadRaw(stream, size.value);
  records::ReadRaw(stream, sizeIsRatio.value);
}

void EchelonFilterRecord::Load(IVariantStream* stream) {
  // The assignment copies the string, because the variant it comes from frees its own when the
  // item has been read.
  auto text = [](const CComVariant& v, CComBSTR& out) { out = v.bstrVal; };
  auto flag = [](const CComVariant& v, VARIANT_BOOL& out) { out = v.boolVal; };
  auto number = [](const CComVariant& v, double& out) { out = v.dblVal; };
  ReadEchelonItem(stream, VT_BSTR, name, text);
  ReadEchelonItem(stream, VT_BOOL, isEnabled, flag);
  ReadEchelonItem(stream, VT_R8, maxScale, number);
  ReadEchelonItem(stream, VT_R8, minScale, number);
  ReadEchelonItem(stream, VT_BSTR, maxValue, text);
  ReadEchelonItem(stream, VT_BSTR, minValue, text);
  ReadEchelonItem(stream, VT_R8, size, number);
  ReadEchelonItem(stream, VT_BOOL, sizeIsRatio, flag);
}
