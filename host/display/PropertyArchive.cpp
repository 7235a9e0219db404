/*
 * Carries an object's properties to or from a stream or XML through one exchange function, which
 * passes each value by reference to an archive that either writes it or replaces it. The four
 * entry functions build the matching archive on the stack and run the exchange inside ComInvoke,
 * whose result they return. Streams are positional, so saving and loading must visit the same
 * properties in the same order. XML is looked up by name, so there the order is free and elements
 * may be missing.
 */
#include "host/display/PropertyArchive.h"

#include <cmath>
#include <cwchar>

#include "host/data/XmlInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/StreamText.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComModule.h"
#include "platform/ole/OleFont.h"

namespace hostdisplay {
namespace {

// Raises a failed result, so that an exchange stops at its first error without testing each call.
void Check(HRESULT hr) { platform::ThrowIfFailed(hr); }

// Ignores the names: only the order and size of the values tell a reader what they are. Changing
// either changes the stream form.
class StreamWriter final : public PropertyArchive {
 public:
  explicit StreamWriter(IStream* stream) : m_stream(stream) {}
  bool IsLoading() const override { return false; }
  void Long(const wchar_t*, LONG& value) override { Check(platform::WriteExact(m_stream, &value, sizeof(value))); }
  void Double(const wchar_t*, double& value) override { Check(platform::WriteExact(m_stream, &value, sizeof(value))); }
  void Bool(const wchar_t*, VARIANT_BOOL& value) override {
    Check(platform::WriteExact(m_stream, &value, sizeof(value)));
  }
  void Text(const wchar_t*, CComBSTR& value) override { Check(platform::WriteStreamText(m_stream, value.m_str)); }
  // A 4-byte count, then the bytes: three bytes take 7 in the stream, an empty vector just the 4
  // of its count.
  void Bytes(const wchar_t*, std::vector<uint8_t>& value) override {
    ULONG size = static_cast<ULONG>(value.size());
    Check(platform::WriteExact(m_stream, &size, sizeof(size)));
    if (size) Check(platform::WriteExact(m_stream, value.data(), size));
  }
  void Object(const wchar_t*, CComPtr<IUnknown>& value) override {
    CLSID clsid = GUID_NULL;
    CComPtr<IPersistStream> persist;
    if (value) {
      // An object that cannot persist itself raises here, before its identifier is written.
      Check(value->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist)));
      Check(persist->GetClassID(&clsid));
    }
    Check(platform::WriteExact(m_stream, &clsid, sizeof(clsid)));
    if (persist) Check(persist->Save(m_stream, FALSE));
  }

 private:
  // Borrowed without a reference; the caller's stream must outlive the archive, which lasts for
  // one entry call.
  IStream* m_stream;
};

// Mirrors StreamWriter call for call; a change to the layout of one must be made in the other.
class StreamReader final : public PropertyArchive {
 public:
  explicit StreamReader(IStream* stream) : m_stream(stream) {}
  bool IsLoading() const override { return true; }
  void Long(const wchar_t*, LONG& value) override { Check(platform::ReadExact(m_stream, &value, sizeof(value))); }
  void Double(const wchar_t*, double& value) override { Check(platform::ReadExact(m_stream, &value, sizeof(value))); }
  void Bool(const wchar_t*, VARIANT_BOOL& value) override { Check(platform::ReadExact(m_stream, &value, sizeof(value))); }
  void Text(const wchar_t*, CComBSTR& value) override {
    BSTR text = nullptr;
    Check(platform::ReadStreamText(m_stream, &text));
    // Attach takes over the string just read, without a copy.
    value.Attach(text);
  }
  void Bytes(const wchar_t*, std::vector<uint8_t>& value) override {
    ULONG size = 0;
    Check(platform::ReadExact(m_stream, &size, sizeof(size)));
    constexpr ULONG kMaxBytes = 1u << 28;
    // The count comes from the stream, so it is checked before memory is set aside for it: more
    // than 268,435,456 bytes is refused as a read fault.
    if (size > kMaxBytes) platform::ThrowComError(STG_E_READFAULT);
    // Read into a separate vector, so that a failed read leaves the old value whole.
    std::vector<uint8_t> bytes(size);
    if (size) Check(platform::ReadExact(m_stream, bytes.data(), size));
    value = std::move(bytes);
  }
  void Object(const wchar_t*, CComPtr<IUnknown>& value) override {
    CLSID clsid = GUID_NULL;
    Check(platform::ReadExact(m_stream, &clsid, sizeof(clsid)));
    // The old object goes before the new one is known: a null identifier leaves the property null,
    // and so does a failure from here on.
    value.Release();
    if (clsid == GUID_NULL) return;
    CComPtr<IPersistStream> persist;
    Check(CreateLocalObject(clsid, IID_IPersistStream, reinterpret_cast<void**>(&persist)));
    Check(persist->Load(m_stream));
    // Handed over only after Load has succeeded, so a half-loaded object is never seen by the
    // owner.
    Check(persist->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&value)));
  }

 private:
  IStream* m_stream;
};

class XmlWriter final : public PropertyArchive {
 public:
  explicit XmlWriter(IXMLSerializeData* data) : m_data(data) {}
  bool IsLoading() const override { return false; }
  void Long(const wchar_t* name, LONG& value) override { Check(m_data->AddInteger(CComBSTR(name), value)); }
  void Double(const wchar_t* name, double& value) override { Check(m_data->AddDouble(CComBSTR(name), value)); }
  void Bool(const wchar_t* name, VARIANT_BOOL& value) override { Check(m_data->AddBoolean(CComBSTR(name), value)); }
  void Text(const wchar_t* name, CComBSTR& value) override { Check(m_data->AddString(CComBSTR(name), value)); }
  // Two upper-case hexadecimal digits a byte, high half first: the byte 175 becomes AF.
  void Bytes(const wchar_t* name, std::vector<uint8_t>& value) override {
    static const wchar_t kHex[] = L"0123456789ABCDEF";
    std::wstring text;
    text.reserve(value.size() * 2);
    for (uint8_t b : value) {
      text += kHex[b >> 4];
      text += kHex[b & 15];
    }
    Check(m_data->AddString(CComBSTR(name), CComBSTR(text.c_str())));
  }
  void Object(const wchar_t* name, CComPtr<IUnknown>& value) override { Check(m_data->AddObject(CComBSTR(name), value)); }

 private:
  IXMLSerializeData* m_data;
};

// A property whose element is not found keeps the value it had on entry, so the owner's defaults
// must be set before the exchange runs.
class XmlReader final : public PropertyArchive {
 public:
  explicit XmlReader(IXMLSerializeData* data) : m_data(data) {}
  bool IsLoading() const override { return true; }
  void Long(const wchar_t* name, LONG& value) override {
    LONG index;
    if (Find(name, &index)) Check(m_data->GetInteger(index, &value));
  }
  void Double(const wchar_t* name, double& value) override {
    LONG index;
    if (Find(name, &index)) Check(m_data->GetDouble(index, &value));
  }
  void Bool(const wchar_t* name, VARIANT_BOOL& value) override {
    LONG index;
    if (Find(name, &index)) Check(m_data->GetBoolean(index, &value));
  }
  void Text(const wchar_t* name, CComBSTR& value) override {
    LONG index;
    if (!Find(name, &index)) return;
    BSTR text = nullptr;
    Check(m_data->GetString(index, &text));
    value.Attach(text);
  }
  // Takes the digits in either case. An odd number of them, or any other character, raises a type
  // mismatch and leaves the value as it was.
  void Bytes(const wchar_t* name, std::vector<uint8_t>& value) override {
    CComBSTR text;
    Text(name, text);
    if (!text.m_str) return;
    size_t length = text.Length();
    if (length % 2) platform::ThrowComError(DISP_E_TYPEMISMATCH);
    auto digit = [](wchar_t c) -> int {
      if (c >= L'0' && c <= L'9') return c - L'0';
      if (c >= L'A' && c <= L'F') return c - L'A' + 10;
      if (c >= L'a' && c <= L'f') return c - L'a' + 10;
      platform::ThrowComError(DISP_E_TYPEMISMATCH);
    };
    std::vector<uint8_t> bytes(length / 2);
    // Each pair gives one byte: A5 is 10 * 16 + 5 = 165.
    for (size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = static_cast<uint8_t>(digit(text.m_str[2 * i]) * 16 + digit(text.m_str[2 * i + 1]));
    value = std::move(bytes);
  }
  void Object(const wchar_t* name, CComPtr<IUnknown>& value) override {
    LONG index;
    if (!Find(name, &index)) return;
    // The call below writes straight into the pointer, so the old object is released first.
    value.Release();
    Check(m_data->GetObject(index, nullptr, nullptr, &value));
  }

 private:
  // Only S_OK with an index of zero or more counts as found; a failed search is taken as a missing
  // element, not raised.
  bool Find(const wchar_t* name, LONG* index) {
    return m_data->Find(CComBSTR(name), index) == S_OK && *index >= 0;
  }
  IXMLSerializeData* m_data;
};

// Runs the exchange without a version property, for XML; the archive's version stays at
// kLatestPropertyVersion.
HRESULT Run(PropertyArchive& archive, void (*exchange)(void*, PropertyArchive&), void* self) {
  return platform::ComInvoke([&] {
    exchange(self, archive);
    return S_OK;
  });
}

}  // namespace

// Built from the archive's basic calls under names that start with `name`, so it serves all four
// archives. The flag and the seven properties below it are part of the stream form: their order
// must stay as it is.
void PropertyArchive::Font(const wchar_t* name, CComPtr<IFontDisp>& font) {
  std::wstring prefix = name;
  VARIANT_BOOL present = font ? VARIANT_TRUE : VARIANT_FALSE;
  // When loading, the flag read replaces the one worked out from the current font; if its XML
  // element is missing, the current state stands.
  Bool((prefix + L"Present").c_str(), present);
  if (!present) {
    if (IsLoading()) font.Release();
    return;
  }
  CComPtr<IFont> properties;
  // Also done when loading: the current font's properties are then what missing XML elements fall
  // back on.
  if (font) font->QueryInterface(IID_IFont, reinterpret_cast<void**>(&properties));
  CComBSTR face;
  CY size{};
  SHORT weight = 400, charset = 0;
  BOOL italic = FALSE, underline = FALSE, strike = FALSE;
  if (properties) {
    properties->get_Name(&face);
    properties->get_Size(&size);
    properties->get_Weight(&weight);
    properties->get_Charset(&charset);
    properties->get_Italic(&italic);
    properties->get_Underline(&underline);
    properties->get_Strikethrough(&strike);
  }
  // CY counts ten-thousandths: 82500 is 8.25 points, and the loading side turns 8.25 back into
  // 82500.
  double points = static_cast<double>(size.int64) / 10000.0;
  LONG weightValue = weight, charsetValue = charset;
  VARIANT_BOOL italicValue = italic ? VARIANT_TRUE : VARIANT_FALSE;
  VARIANT_BOOL underlineValue = underline ? VARIANT_TRUE : VARIANT_FALSE;
  VARIANT_BOOL strikeValue = strike ? VARIANT_TRUE : VARIANT_FALSE;
  Text((prefix + L"Name").c_str(), face);
  Double((prefix + L"Size").c_str(), points);
  Long((prefix + L"Weight").c_str(), weightValue);
  Long((prefix + L"Charset").c_str(), charsetValue);
  Bool((prefix + L"Italic").c_str(), italicValue);
  Bool((prefix + L"Underline").c_str(), underlineValue);
  Bool((prefix + L"Strikethrough").c_str(), strikeValue);
  // Saving ends here; what follows makes a new font from the values read, as the old one may be
  // shared with others.
  if (!IsLoading()) return;
  FONTDESC description{sizeof(FONTDESC), face.m_str ? face.m_str : const_cast<LPOLESTR>(L"Arial"), {},
                       static_cast<SHORT>(weightValue), static_cast<SHORT>(charsetValue), italicValue != 0,
                       underlineValue != 0, strikeValue != 0};
  // Rounded, not cut off, so that a product a hair below a whole number does not lose a unit.
  description.cySize.int64 = std::llround(points * 10000.0);
  font.Release();
  Check(OleCreateFontIndirect(&description, IID_IFontDisp, reinterpret_cast<void**>(&font)));
}

// The stream form starts with the version; a stream of a later version is refused.
HRESULT Versioned(PropertyArchive& archive, void (*exchange)(void*, PropertyArchive&), void* self, LONG version) {
  return platform::ComInvoke([&] {
    // Saving writes the version given; loading replaces it with the one in the stream, so the
    // range check below serves both.
    archive.Long(L"Version", version);
    if (version < 1 || version > kLatestPropertyVersion) return E_FAIL;
    // Set before the exchange, which may ask Version() to decide which properties the form holds.
    archive.SetVersion(version);
    exchange(self, archive);
    return S_OK;
  });
}

HRESULT SaveProperties(IStream* stream, void (*exchange)(void*, PropertyArchive&), void* self, LONG version) {
  if (!stream) return E_POINTER;
  StreamWriter writer(stream);
  return Versioned(writer, exchange, self, version);
}

HRESULT LoadProperties(IStream* stream, void (*exchange)(void*, PropertyArchive&), void* self) {
  if (!stream) return E_POINTER;
  StreamReader reader(stream);
  // The 0 is only a starting value, overwritten by the version read.
  return Versioned(reader, exchange, self, 0);
}

HRESULT SerializeProperties(IXMLSerializeData* data, void (*exchange)(void*, PropertyArchive&), void* self) {
  if (!data) return E_POINTER;
  XmlWriter writer(data);
  return Run(writer, exchange, self);
}

HRESULT DeserializeProperties(IXMLSerializeData* data, void (*exchange)(void*, PropertyArchive&), void* self) {
  if (!data) return E_POINTER;
  XmlReader reader(data);
  return Run(reader, exchange, self);
}

// Asks this module's own class factories first and the COM runtime only when they do not have the
// class. Once a factory is found its result is final: a failed CreateInstance is not tried again
// through COM.
HRESULT CreateLocalObject(REFCLSID clsid, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  CComPtr<IClassFactory> factory;
  if (SUCCEEDED(platform::ThisModule().DllGetClassObject(clsid, IID_IClassFactory,
                                                         reinterpret_cast<void**>(&factory))))
    return factory->CreateInstance(nullptr, iid, object);
  return CoCreateInstance(clsid, nullptr, CLSCTX_ALL, iid, object);
}

}  // namespace hostdisplay
