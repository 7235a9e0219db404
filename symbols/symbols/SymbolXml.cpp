/*
 * Reads optional XML elements into members and translates the symbology standard to and from its
 * text. Each reader looks the element up with Find, leaves the member alone when it is absent, and
 * otherwise reads into a local before assigning, so a failed read also leaves the old value.
 */
#include "symbols/symbols/SymbolXml.h"

#include "symbols/module/XmlNames.h"

namespace symbolxml {

namespace {

constexpr const wchar_t* kStyleText2525B = L"quolSS2525B";
constexpr const wchar_t* kStyleTextAPP6A = L"quolSSAPP6A";

}  // namespace

LONG Find(IXMLSerializeData* data, BSTR name) {
  LONG index = -1;
  // Other success codes such as S_FALSE also count as "not found", whatever they left in the
  // index.
  if (data->Find(name, &index) != S_OK) return -1;
  return index;
}

// The strings live as long as the process and are shared by all calls; the caller borrows the
// result and must not free it.
BSTR StyleText(quolSymbologyStyleEnum style) {
  static CComBSTR app6a(kStyleTextAPP6A);
  static CComBSTR b2525(kStyleText2525B);
  return style == quolSSAPP6A ? app6a : b2525;
}

quolSymbologyStyleEnum StyleFromText(BSTR text) {
  // Case and length must match exactly, and a null text gives 2525B.
  return text && std::wstring_view(text, SysStringLen(text)) == kStyleTextAPP6A ? quolSSAPP6A : quolSS2525B;
}

void ReadString(IXMLSerializeData* data, BSTR name, CComBSTR& value) {
  const LONG index = Find(data, name);
  if (index < 0) return;
  CComBSTR read;
  platform::ThrowIfFailed(data->GetString(index, &read));
  value = std::move(read);
}

void ReadDouble(IXMLSerializeData* data, BSTR name, double& value) {
  const LONG index = Find(data, name);
  if (index < 0) return;
  double read = 0;
  platform::ThrowIfFailed(data->GetDouble(index, &read));
  value = read;
}

void ReadBoolean(IXMLSerializeData* data, BSTR name, VARIANT_BOOL& value) {
  const LONG index = Find(data, name);
  if (index < 0) return;
  VARIANT_BOOL read = VARIANT_FALSE;
  platform::ThrowIfFailed(data->GetBoolean(index, &read));
  value = read;
}

void ReadStyle(IXMLSerializeData* data, BSTR name, quolSymbologyStyleEnum& style) {
  const LONG index = Find(data, name);
  if (index < 0) return;
  CComBSTR text;
  platform::ThrowIfFailed(data->GetString(index, &text));
  style = StyleFromText(text);
}

void Write(HRESULT hr) { platform::ThrowIfFailed(hr); }

}  // namespace symbolxml
