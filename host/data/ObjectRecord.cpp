#include "host/data/ObjectRecord.h"

#include <bit>
#include <cstring>

#include "host/base/HostBase.h"
#include "host/data/MemoryStream.h"
#include "host/data/VariantStream.h"
#include "platform/ComRuntime.h"
#include "platform/StreamText.h"
#include "platform/atl/ComError.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"

static_assert(std::endian::native == std::endian::little, "stream fields are copied as little-endian bytes");

namespace hostdata {

namespace {

constexpr const wchar_t* kSource = L"ObjectStream";
// Objects nested deeper than this are refused: a cycle (an object that holds itself) or a damaged stream.
constexpr int kMaxDepth = 64;
thread_local int t_depth = 0;

class DepthGuard {
 public:
  DepthGuard() { ++t_depth; }
  ~DepthGuard() { --t_depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  bool TooDeep() const { return t_depth > kMaxDepth; }
};

HRESULT Report(HRESULT hr, const std::wstring& message) {
  return platform::ReportErrorText(kSource, IID_NULL, hr, message.c_str());
}

std::wstring GuidText(const GUID& guid) {
  wchar_t text[40];
  StringFromGUID2(guid, text, 40);
  return text;
}

// The class of an object saved as variant items: its identity, else what IClassID names.
HRESULT ClassOfVariantObject(IPersistVariant* persist, CLSID* clsid) {
  CComPtr<IUID> id;
  HRESULT hr = persist->get_ID(&id);
  if (FAILED(hr) || !id) {
    CComQIPtr<IClassID> named(persist);
    if (named && SUCCEEDED(named->GetCLSID(clsid))) return S_OK;
  }
  if (FAILED(hr)) return hr;
  if (!id) return Report(E_INVALIDARG, L"The object to be saved gives no class identity.");
  CComVariant value;
  hr = id->get_Value(&value);
  if (FAILED(hr)) return hr;
  if (value.vt != VT_BSTR || !value.bstrVal) return Report(E_INVALIDARG, L"The object to be saved gives no class identity.");
  hr = platform::ClassIdFromText(value.bstrVal, clsid);
  if (FAILED(hr)) return Report(hr, std::wstring(L"The class \"") + value.bstrVal + L"\" of the object to be saved is unknown.");
  return S_OK;
}

// Copies `length` bytes from the stream into a new memory stream, chunk by chunk, so that a damaged length
// costs no more memory than the stream really holds.
HRESULT ReadPayload(ISequentialStream* stream, uint32_t length, IStream** payload) {
  CComPtr<IStream> memory;
  HRESULT hr = MemoryStream::Create(&memory);
  if (FAILED(hr)) return hr;
  uint8_t buffer[65536];
  for (uint32_t left = length; left > 0;) {
    ULONG chunk = left < sizeof buffer ? left : static_cast<ULONG>(sizeof buffer);
    hr = platform::ReadExact(stream, buffer, chunk);
    if (FAILED(hr)) return Report(hr, L"The stream ends inside an object record.");
    hr = platform::WriteExact(memory, buffer, chunk);
    if (FAILED(hr)) return hr;
    left -= chunk;
  }
  memory->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
  *payload = memory.Detach();
  return S_OK;
}

}  // namespace

void AppendBytes(std::vector<uint8_t>& bytes, const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  bytes.insert(bytes.end(), p, p + size);
}

void AppendU32(std::vector<uint8_t>& bytes, uint32_t value) { AppendBytes(bytes, &value, 4); }

void AppendGuid(std::vector<uint8_t>& bytes, const GUID& guid) {
  AppendU32(bytes, guid.Data1);
  AppendBytes(bytes, &guid.Data2, 2);
  AppendBytes(bytes, &guid.Data3, 2);
  AppendBytes(bytes, guid.Data4, 8);
}

HRESULT ReadU32(ISequentialStream* stream, uint32_t* value) { return platform::ReadExact(stream, value, 4); }

HRESULT ReadGuid(ISequentialStream* stream, GUID* guid) {
  uint8_t raw[16];
  HRESULT hr = platform::ReadExact(stream, raw, 16);
  if (FAILED(hr)) return hr;
  std::memcpy(&guid->Data1, raw, 4);
  std::memcpy(&guid->Data2, raw + 4, 2);
  std::memcpy(&guid->Data3, raw + 6, 2);
  std::memcpy(guid->Data4, raw + 8, 8);
  return S_OK;
}

HRESULT AppendObjectRecord(std::vector<uint8_t>& bytes, IUnknown* object, ObjectPersistence preferred) {
  if (!object) {
    AppendGuid(bytes, GUID_NULL);
    return S_OK;
  }
  DepthGuard depth;
  if (depth.TooDeep()) return Report(E_FAIL, L"Objects are nested too deeply to be saved (an object may hold itself).");
  CComQIPtr<IPersistStream> persistStream(object);
  CComQIPtr<IPersistVariant> persistVariant(object);
  if (!persistStream && !persistVariant)
    return Report(E_INVALIDARG, L"The object can be saved neither as variant items nor as a byte stream.");
  bool asVariant = persistVariant && (preferred == ObjectPersistence::Variant || !persistStream);

  CLSID clsid = CLSID_NULL;
  HRESULT hr = asVariant ? ClassOfVariantObject(persistVariant, &clsid) : persistStream->GetClassID(&clsid);
  if (FAILED(hr)) return hr;
  if (clsid == CLSID_NULL) return Report(E_INVALIDARG, L"The object to be saved gives no class identifier.");

  CComPtr<IStream> memory;
  MemoryStreamCore* core = nullptr;
  hr = MemoryStream::Create(&memory, &core);
  if (FAILED(hr)) return hr;
  if (asVariant) {
    CComPtr<IVariantStream> items;
    hr = VariantStream::Create(memory, &items);
    if (SUCCEEDED(hr)) hr = persistVariant->Save(items);
  } else {
    hr = persistStream->Save(memory, TRUE);
  }
  if (FAILED(hr)) return hr;

  const std::vector<uint8_t>& payload = core->Bytes();
  AppendGuid(bytes, clsid);
  bytes.push_back(static_cast<uint8_t>(asVariant ? ObjectPersistence::Variant : ObjectPersistence::Stream));
  AppendU32(bytes, static_cast<uint32_t>(payload.size()));
  AppendBytes(bytes, payload.data(), payload.size());
  return S_OK;
}

HRESULT ReadObjectRecord(ISequentialStream* stream, REFIID iid, IUnknown* outer, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!stream) return E_POINTER;
  CLSID clsid;
  HRESULT hr = ReadGuid(stream, &clsid);
  if (FAILED(hr)) return Report(hr, L"The stream ends where an object record was expected.");
  if (clsid == CLSID_NULL) return S_OK;

  DepthGuard depth;
  if (depth.TooDeep()) return Report(E_FAIL, L"Objects are nested too deeply in the stream.");
  uint8_t kind = 0;
  uint32_t length = 0;
  hr = platform::ReadExact(stream, &kind, 1);
  if (SUCCEEDED(hr)) hr = ReadU32(stream, &length);
  if (FAILED(hr)) return Report(hr, L"The stream ends inside an object record.");
  if (kind != static_cast<uint8_t>(ObjectPersistence::Stream) && kind != static_cast<uint8_t>(ObjectPersistence::Variant))
    return Report(E_FAIL, L"The stream holds no object record at this position.");

  CComPtr<IStream> payload;
  hr = ReadPayload(stream, length, &payload);
  if (FAILED(hr)) return hr;

  CComPtr<IUnknown> created;
  hr = CoCreateInstance(clsid, outer, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&created));
  if (FAILED(hr)) return Report(hr, L"The class " + GuidText(clsid) + L" of a stored object cannot be created.");
  hr = OleRun(created);
  if (FAILED(hr)) return hr;
  if (kind == static_cast<uint8_t>(ObjectPersistence::Variant)) {
    CComQIPtr<IPersistVariant> persist(created);
    if (!persist) return Report(E_NOINTERFACE, L"The class " + GuidText(clsid) + L" does not load from variant items.");
    CComPtr<IVariantStream> items;
    hr = VariantStream::Create(payload, &items);
    if (SUCCEEDED(hr)) hr = persist->Load(items);
  } else {
    CComQIPtr<IPersistStream> persist(created);
    if (!persist) return Report(E_NOINTERFACE, L"The class " + GuidText(clsid) + L" does not load from a byte stream.");
    hr = persist->Load(payload);
  }
  if (FAILED(hr)) return hr;
  return created->QueryInterface(iid, object);
}

HRESULT AppendObjectList(std::vector<uint8_t>& bytes, const std::vector<CComPtr<IUnknown>>& objects) {
  size_t mark = bytes.size();
  AppendU32(bytes, static_cast<uint32_t>(objects.size()));
  for (const CComPtr<IUnknown>& object : objects) {
    HRESULT hr = AppendObjectRecord(bytes, object, ObjectPersistence::Stream);
    if (FAILED(hr)) {
      bytes.resize(mark);
      return hr;
    }
  }
  return S_OK;
}

HRESULT ReadObjectList(ISequentialStream* stream, std::vector<CComPtr<IUnknown>>* objects) {
  uint32_t count = 0;
  HRESULT hr = ReadU32(stream, &count);
  if (FAILED(hr)) return Report(hr, L"The stream ends where a list of objects was expected.");
  std::vector<CComPtr<IUnknown>> loaded;
  for (uint32_t i = 0; i < count; ++i) {
    CComPtr<IUnknown> object;
    hr = ReadObjectRecord(stream, IID_IUnknown, nullptr, reinterpret_cast<void**>(&object));
    if (FAILED(hr)) return hr;
    loaded.push_back(std::move(object));
  }
  *objects = std::move(loaded);
  return S_OK;
}

}  // namespace hostdata
