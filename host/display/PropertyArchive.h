// The one description of an object's persisted properties, run in four ways: saved to and loaded from an
// IStream (binary, little-endian, texts in the 16-bit counted form, nested objects as their class identifier
// followed by their own stream, null as the null identifier) and written to and read from XML through
// IXMLSerializeData (one element per property; missing elements keep the default). Failures are raised as
// ComError. A stream begins with the version of its form: an object writes the lowest that holds what it has,
// so that what older readers can read stays readable to them.
#pragma once

#include <vector>

#include "platform/Persist.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"

struct IFontDisp;
struct IXMLSerializeData;

namespace hostdisplay {

// The latest version of the stream form; XML, keyed by name, is read and written as of this version.
constexpr LONG kLatestPropertyVersion = 2;

class PropertyArchive {
 public:
  virtual ~PropertyArchive() = default;
  virtual bool IsLoading() const = 0;
  // The version of the form being written or read.
  LONG Version() const { return m_version; }
  void SetVersion(LONG version) { m_version = version; }
  virtual void Long(const wchar_t* name, LONG& value) = 0;
  virtual void Double(const wchar_t* name, double& value) = 0;
  virtual void Bool(const wchar_t* name, VARIANT_BOOL& value) = 0;
  virtual void Text(const wchar_t* name, CComBSTR& value) = 0;
  virtual void Bytes(const wchar_t* name, std::vector<uint8_t>& value) = 0;
  // Any object that persists itself (IPersistStream for streams, IXMLSerialize for XML), or null.
  virtual void Object(const wchar_t* name, CComPtr<IUnknown>& value) = 0;

  template <class E>
  void Enum(const wchar_t* name, E& value) {
    LONG number = static_cast<LONG>(value);
    Long(name, number);
    value = static_cast<E>(number);
  }
  template <class I>
  void Typed(const wchar_t* name, CComPtr<I>& value) {
    CComPtr<IUnknown> unknown;
    if (value) value->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown));
    Object(name, unknown);
    if (!IsLoading()) return;
    value.Release();
    if (unknown) unknown->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(&value));
  }
  // A font by its properties (face, size, weight, charset, style); null stays null.
  void Font(const wchar_t* name, CComPtr<IFontDisp>& font);

 private:
  LONG m_version = kLatestPropertyVersion;
};

// Runs `exchange` to save into or load from a stream (the stream form begins with a 4-byte version: the one
// given when saving; a stream of a version later than the latest is refused).
HRESULT SaveProperties(IStream* stream, void (*exchange)(void* self, PropertyArchive&), void* self, LONG version = 1);
HRESULT LoadProperties(IStream* stream, void (*exchange)(void* self, PropertyArchive&), void* self);
HRESULT SerializeProperties(IXMLSerializeData* data, void (*exchange)(void* self, PropertyArchive&), void* self);
HRESULT DeserializeProperties(IXMLSerializeData* data, void (*exchange)(void* self, PropertyArchive&), void* self);

// A new object of a class of this library (or, failing that, of the COM runtime).
HRESULT CreateLocalObject(REFCLSID clsid, REFIID iid, void** object);

}  // namespace hostdisplay
