/*
 * Builds the items that go into a variant stream and converts what comes back. Writers and readers
 * raise failures as exceptions, so they belong inside a body run by WithStream, while
 * ClassIdentity reports through its HRESULT.
 */
#include "core/records/StreamItems.h"

#include "platform/Guid.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"

namespace records {

VARIANT ObjectItem(IUnknown* object) {
  VARIANT item;
  item.vt = VT_UNKNOWN;
  // No AddRef is taken, so the caller must keep the object alive while the item is in use and must
  // not pass the item to VariantClear.
  item.punkVal = object;
  return item;
}

VARIANT BoolItem(VARIANT_BOOL value) {
  VARIANT item;
  item.vt = VT_BOOL;
  item.boolVal = value;
  return item;
}

VARIANT LongItem(LONG value) {
  VARIANT item;
  item.vt = VT_I4;
  item.lVal = value;
  return item;
}

VARIANT DoubleItem(double value) {
  VARIANT item;
  item.vt = VT_R8;
  item.dblVal = value;
  return item;
}

HRESULT ClassIdentity(REFCLSID clsid, IUID** id) {
  if (!id) return E_POINTER;
  // A braced GUID has 38 characters plus the terminator, 39 in all, so 40 is enough.
  wchar_t text[40] = {};
  StringFromGUID2(clsid, text, 40);
  CComPtr<IUID> uid;
  HRESULT hr = platform::CreateAndRun(CLSID_UID, IID_IUID, reinterpret_cast<void**>(&uid));
  if (FAILED(hr)) return hr;
  if (!uid) return E_POINTER;
  hr = uid->put_Value(CComVariant(text));
  if (FAILED(hr)) return hr;
  // The old object is released only once the new one is complete, so a failure leaves *id as it
  // was.
  if (*id) (*id)->Release();
  *id = uid.Detach();
  return S_OK;
}

void WriteItem(IVariantStream* stream, const VARIANT& item) { platform::ThrowIfFailed(stream->Write(item)); }

void ReadItemAs(IVariantStream* stream, VARTYPE type, VARIANT* value) {
  CComVariant item;
  platform::ThrowIfFailed(stream->Read(&item));
  // The target must be an initialised VARIANT, since its old content is freed here.
  VariantClear(value);
  // Empty items are refused up front because VariantChangeType would turn them into 0, and objects
  // because it would try their default property. Other types convert: a VT_I4 of 5 read as VT_R8
  // gives 5.0.
  HRESULT hr = item.vt == VT_EMPTY || item.vt == VT_NULL || item.vt == VT_UNKNOWN || item.vt == VT_DISPATCH
                   ? DISP_E_TYPEMISMATCH
                   : VariantChangeType(value, &item, 0, type);
  platform::ThrowIfFailed(hr);
}

double ReadDoubleItem(IVariantStream* stream) {
  CComVariant value;
  ReadItemAs(stream, VT_R8, &value);
  return value.dblVal;
}

LONG ReadLongItem(IVariantStream* stream) {
  CComVariant value;
  ReadItemAs(stream, VT_I4, &value);
  return value.lVal;
}

bool HasMoreToRead(IStream* stream) {
  if (!stream) return false;
  ULARGE_INTEGER position{};
  // Seeking by zero from the current position reports it without moving. At position 40 of 40 the
  // result is false, at 39 it is true.
  if (FAILED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &position))) return true;
  STATSTG status{};
  if (FAILED(stream->Stat(&status, STATFLAG_NONAME))) return true;
  return position.QuadPart < status.cbSize.QuadPart;
}

bool HasMoreToRead(IVariantStream* stream) {
  CComQIPtr<IVariantStreamIO> io(stream);
  if (!io) return true;
  CComPtr<IStream> bytes;
  if (FAILED(io->get_Stream(&bytes)) || !bytes) return true;
  return HasMoreToRead(bytes);
}

}  // namespace records
