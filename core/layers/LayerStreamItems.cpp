#include "core/layers/LayerStreamItems.h"

#include "core/services/InternalHelper.h"
#include "platform/atl/ComError.h"

namespace layerstream {

namespace {

constexpr wchar_t kCurrentPrefix[] = L"vexoMarvenn.";

// Replaces the first occurrence of `old` by the current prefix; false when there is none.
bool ReplacePrefix(std::wstring& name, const std::wstring& original, const wchar_t* old) {
  const size_t at = original.find(old);
  if (at == std::wstring::npos) return false;
  name = original;
  name.replace(at, std::wstring(old).size(), kCurrentPrefix);
  return true;
}

}  // namespace

LONG CheckedCount(LONG count) {
  if (count < 0 || count > kMaxListedItems)
    platform::ThrowComError(platform::ReportErrorText(L"ForceElementLayer", GUID_NULL, E_INVALIDARG,
                                                      L"The layer stream lists an impossible number of items."));
  return count;
}

CComVariant ReadItem(IVariantStream* stream) {
  CComVariant item;
  platform::ThrowIfFailed(stream->Read(&item));
  return item;
}

LONG ReadLong(IVariantStream* stream, LONG fallback) {
  CComVariant item = ReadItem(stream);
  return item.vt == VT_I4 ? item.lVal : fallback;
}

std::wstring RewriteClassName(std::wstring name, NameKind kind) {
  const std::wstring original = name;
  if (kind == NameKind::Rule) {
    if (!ReplacePrefix(name, original, L"quolCoreRules.")) ReplacePrefix(name, original, L"QuolCoreRules2.");
    return name;
  }
  // Both tests look at the name as read; the second prefix wins when both stand in it.
  ReplacePrefix(name, original, L"quolCore.");
  ReplacePrefix(name, original, L"QuolCore2.");
  return name;
}

IUnknownPtr ObjectOf(IVariantStream* stream, const CComVariant& item, NameKind kind) {
  if (item.vt == VT_UNKNOWN || item.vt == VT_DISPATCH) return IUnknownPtr(item.punkVal);
  if (item.vt != VT_BSTR) return {};
  const std::wstring name = RewriteClassName(item.bstrVal ? item.bstrVal : L"", kind);
  CComPtr<IUnknown> object = InternalHelper::CreateNamedClass(CComBSTR(name.c_str()));
  IPersistVariantPtr persist(object.p);
  if (!persist) platform::ThrowComError(E_POINTER);
  persist->Load(stream);
  return IUnknownPtr(object.p);
}

IUnknownPtr ReadObjectOrNamed(IVariantStream* stream, NameKind kind) {
  return ObjectOf(stream, ReadItem(stream), kind);
}

StreamPosition::StreamPosition(IStream* stream) : m_stream(stream) {
  m_valid = stream && SUCCEEDED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &m_position));
}

void StreamPosition::Return() const {
  if (!m_valid) return;
  LARGE_INTEGER to{};
  to.QuadPart = static_cast<LONGLONG>(m_position.QuadPart);
  m_stream->Seek(to, STREAM_SEEK_SET, nullptr);
}

}  // namespace layerstream
