// The persisted forms and the class identity of TacticalGraphicStyle. Both forms hold the same 30 items; a
// loader stages every item it reads and changes the style only once the whole stream has been read, so a
// damaged stream fails with the stream's error and leaves the style as it was.
#include "core/tactical/TacticalGraphicStyle.h"

#include <limits>
#include <optional>
#include <vector>

#include "core/records/RecordAccessors.h"
#include "core/services/CoreGlobals.h"
#include "core/style/HostObject.h"
#include "core/style/ObjectStreams.h"
#include "platform/ComRuntime.h"
#include "platform/StreamText.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"

namespace {

// Writes and reads a style's values through one table, kItems, so that the variant stream and the
// binary stream agree on what is stored and in which order. Each table entry turns a member into a
// VARIANT and back; saving walks the table once, writing entry by entry. Loading walks it twice:
// the first pass reads into a staging vector and the second stores what was staged. How much a
// loader reads depends on the shared g_lVersionIn, which has to hold the version of the incoming
// layer before Load runs.
constexpr const wchar_t* kStyleProgId = L"vexoMarvenn.TacticalGraphicStyle";
// Marks an item that is read whatever the version. The loaders compare with it explicitly, since a
// plain version <= kAlways would still skip the item for a version equal to the smallest LONG.
constexpr LONG kAlways = std::numeric_limits<LONG>::min();
constexpr LONG kTacticalDirectionLineVersion = 9007;  // the direction line is read from later layer streams only
constexpr LONG kTacticalUseGdiVersion = 9199;         // UseGDI likewise

}  // namespace

// The kinds of persisted style items (named, since the style's item table holds them).
namespace tacticalstyleitems {
// The kind decides an item's VARIANT type and its bytes in the binary stream, so a new kind needs
// a case in VariantTypeOf and in the switches of both IStream methods.
enum class ItemKind { Name, Option, Object, Number, Switch };
}  // namespace tacticalstyleitems
using tacticalstyleitems::ItemKind;

namespace {

VARTYPE VariantTypeOf(ItemKind kind) {
  switch (kind) {
    case ItemKind::Name:
      return VT_BSTR;
    case ItemKind::Option:
      return VT_I4;
    case ItemKind::Object:
      return VT_UNKNOWN;
    case ItemKind::Number:
      return VT_R8;
    case ItemKind::Switch:
      return VT_BOOL;
  }
  return VT_EMPTY;
}

}  // namespace

// One persisted value: its kind, the layer-stream version after which it is read, the interface an object
// is held by, and the member's reading and writing as a VARIANT of the item's type.
struct TacticalGraphicStyle::Item {
  ItemKind kind;
  // An exclusive bound: 9007 means that version 9007 skips the item and 9008 is the first to read
  // it.
  LONG readAfterVersion;
  // Set for objects and null for the other kinds; the binary loader passes it to LoadObject, while
  // the variant loader leaves the interface check to SetObject.
  const IID* iid;
  CComVariant (*get)(const TacticalGraphicStyle&);
  // Stores a value of the item's type; an object is asked for the member's interface (none empties it).
  void (*set)(TacticalGraphicStyle&, const VARIANT&);

  template <CComBSTR TacticalGraphicStyle::*M>
  static CComVariant GetName(const TacticalGraphicStyle& style) {
    CComVariant value;
    value.vt = VT_BSTR;
    // Copy() makes a BSTR that the variant now owns and frees; setting the fields directly avoids
    // a second copy. A null m_str gives a null bstrVal under VT_BSTR.
    value.bstrVal = (style.*M).Copy();
    return value;
  }
  template <CComBSTR TacticalGraphicStyle::*M>
  static void SetName(TacticalGraphicStyle& style, const VARIANT& value) {
    records::PutString(style.*M, value.bstrVal);
  }
  template <quolTGStyleEnum TacticalGraphicStyle::*M>
  static CComVariant GetOption(const TacticalGraphicStyle& style) {
    return CComVariant(static_cast<int>(style.*M), VT_I4);
  }
  template <quolTGStyleEnum TacticalGraphicStyle::*M>
  static void SetOption(TacticalGraphicStyle& style, const VARIANT& value) {
    style.*M = static_cast<quolTGStyleEnum>(value.lVal);
  }
  template <double TacticalGraphicStyle::*M>
  static CComVariant GetNumber(const TacticalGraphicStyle& style) {
    return CComVariant(style.*M);
  }
  template <double TacticalGraphicStyle::*M>
  static void SetNumber(TacticalGraphicStyle& style, const VARIANT& value) {
    style.*M = value.dblVal;
  }
  template <VARIANT_BOOL TacticalGraphicStyle::*M>
  static CComVariant GetSwitch(const TacticalGraphicStyle& style) {
    CComVariant value;
    // VARIANT_BOOL is a short, so building the variant from the value would risk the type of a
    // 16-bit number, which Load refuses; the type is therefore set by hand.
    value.vt = VT_BOOL;
    value.boolVal = style.*M;
    return value;
  }
  template <VARIANT_BOOL TacticalGraphicStyle::*M>
  static void SetSwitch(TacticalGraphicStyle& style, const VARIANT& value) {
    style.*M = value.boolVal;
  }
  template <class I, CComPtr<I> TacticalGraphicStyle::*M>
  static CComVariant GetObject(const TacticalGraphicStyle& style) {
    return CComVariant(static_cast<IUnknown*>((style.*M).p));
  }
  template <class I, CComPtr<I> TacticalGraphicStyle::*M>
  static void SetObject(TacticalGraphicStyle& style, const VARIANT& value) {
    CComPtr<I> object;
    if (value.punkVal) {
      HRESULT hr = value.punkVal->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(&object));
      // An object without the wanted interface is treated like no object and empties the member;
      // other failures of QueryInterface are raised.
      if (FAILED(hr) && hr != E_NOINTERFACE) platform::ThrowComError(hr);
    }
    style.*M = object;
  }
};

#define TG_NAME(member) \
  { ItemKind::Name, kAlways, nullptr, &Item::GetName<&TacticalGraphicStyle::member>, &Item::SetName<&TacticalGraphicStyle::member> }
#define TG_OPTION(member)                                                          \
  {                                                                                \
    ItemKind::Option, kAlways, nullptr, &Item::GetOption<&TacticalGraphicStyle::member>, \
        &Item::SetOption<&TacticalGraphicStyle::member>                            \
  }
#define TG_OBJECT(I, member, after)                                                               \
  {                                                                                               \
    ItemKind::Object, after, &uuidof<I>(), &Item::GetObject<I, &TacticalGraphicStyle::member>,    \
        &Item::SetObject<I, &TacticalGraphicStyle::member>                                        \
  }
#define TG_NUMBER(member)                                                          \
  {                                                                                \
    ItemKind::Number, kAlways, nullptr, &Item::GetNumber<&TacticalGraphicStyle::member>, \
        &Item::SetNumber<&TacticalGraphicStyle::member>                            \
  }
#define TG_SWITCH(member, after)                                                                          \
  {                                                                                                       \
    ItemKind::Switch, after, nullptr, &Item::GetSwitch<&TacticalGraphicStyle::member>,                    \
        &Item::SetSwitch<&TacticalGraphicStyle::member>                                                   \
  }
// Six items per group, in the order fill, line, marker, colour, line width, marker size; token
// pasting makes TG_GROUP(Hostile) start with m_ipHostileFill and end with m_iHostileMarkerSize.
#define TG_GROUP(Group)                                                                               \
  TG_OBJECT(IFillSymbol, m_ip##Group##Fill, kAlways), TG_OBJECT(ILineSymbol, m_ip##Group##Line, kAlways), \
      TG_OBJECT(IMarkerSymbol, m_ip##Group##Marker, kAlways), TG_OBJECT(IColor, m_ip##Group##Color, kAlways), \
      TG_NUMBER(m_i##Group##LineWidth), TG_NUMBER(m_i##Group##MarkerSize)

// The order is the stream layout: neither stream form names its items, so moving, inserting or
// removing an entry shifts everything read after it. The two entries with version bounds stand at
// the end: version 9007 reads 28 items, 9100 reads 29 and 9200 reads all 30.
const TacticalGraphicStyle::Item TacticalGraphicStyle::kItems[] = {
    TG_NAME(m_sName),
    TG_OPTION(m_lStyle),
    TG_GROUP(Friendly),
    TG_GROUP(Hostile),
    TG_GROUP(Neutral),
    TG_GROUP(Unknown),
    TG_SWITCH(m_bUseFonts, kAlways),
    TG_OBJECT(ITextSymbol, m_ipTextSymbol, kAlways),
    TG_OBJECT(ILineSymbol, m_ipDirectionLine, kTacticalDirectionLineVersion),
    TG_SWITCH(m_bUseGDI, kTacticalUseGdiVersion),
};
const size_t TacticalGraphicStyle::kItemCount = std::size(kItems);

#undef TG_GROUP
#undef TG_SWITCH
#undef TG_NUMBER
#undef TG_OBJECT
#undef TG_OPTION
#undef TG_NAME

// Variant form.

STDMETHODIMP TacticalGraphicStyle::get_ID(IUID** id) {
  if (!id) return E_POINTER;
  return platform::ComInvoke([&] {
    // The braced text of a GUID takes 38 characters and a terminator, 39 in all, so
    // StringFromGUID2 fits it into 40.
    wchar_t text[40] = {};
    StringFromGUID2(CLSID_TacticalGraphicStyle, text, 40);
    CComPtr<IUID> uid = NewHostObject<IUID>(CLSID_UID);
    HRESULT hr = uid->put_Value(CComVariant(text));
    if (FAILED(hr)) return hr;
    if (*id) (*id)->Release();
    *id = uid.Detach();
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphicStyle::Save(IVariantStream* stream) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    for (const Item& item : kItems) {
      CComVariant value = item.get(*this);
      // A set name without a copy means that Copy() ran out of memory. The value is written as
      // VT_ERROR instead of as an empty name, and since that is not VT_BSTR, a later Load keeps
      // the name it has.
      if (item.kind == ItemKind::Name && m_sName.m_str && !value.bstrVal) {
        value.vt = VT_ERROR;
        value.scode = E_OUTOFMEMORY;
      }
      HRESULT hr = stream->Write(value);
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphicStyle::Load(IVariantStream* stream) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    const LONG version = g_lVersionIn;
    std::vector<std::optional<CComVariant>> staged(kItemCount);
    for (size_t i = 0; i < kItemCount; ++i) {
      const Item& item = kItems[i];
      // A skipped item is taken to be absent from the stream, so nothing may be read for it; a
      // read here would consume the data that follows.
      if (item.readAfterVersion != kAlways && version <= item.readAfterVersion) continue;
      CComVariant value;
      HRESULT hr = stream->Read(&value);
      if (FAILED(hr)) return hr;
      // A value of another type, such as VT_EMPTY, is consumed but not staged, so its member keeps
      // its value. VT_UNKNOWN with a null pointer does pass and empties the member.
      if (value.vt == VariantTypeOf(item.kind)) staged[i] = std::move(value);
    }
    for (size_t i = 0; i < kItemCount; ++i)
      if (staged[i]) kItems[i].set(*this, *staged[i]);
    return S_OK;
  });
}

// Stream form.

STDMETHODIMP TacticalGraphicStyle::GetClassID(CLSID* clsid) { return records::GetClassId(CLSID_TacticalGraphicStyle, clsid); }

STDMETHODIMP TacticalGraphicStyle::IsDirty() { return E_NOTIMPL; }

STDMETHODIMP TacticalGraphicStyle::GetSizeMax(ULARGE_INTEGER* size) { return size ? E_NOTIMPL : E_POINTER; }

STDMETHODIMP TacticalGraphicStyle::Save(IStream* stream, BOOL) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    CComPtr<IObjectStream> objects;
    for (const Item& item : kItems) {
      CComVariant value = item.get(*this);
      switch (item.kind) {
        case ItemKind::Name:
          platform::ThrowIfFailed(platform::WriteStreamText(stream, value.bstrVal));
          break;
        case ItemKind::Option:
          platform::ThrowIfFailed(platform::WriteExact(stream, &value.lVal, sizeof(LONG)));
          break;
        case ItemKind::Object:
          // Made at the first object and then used for the later ones, on the same underlying
          // stream as the plain values, so objects and raw bytes follow each other in table order.
          if (!objects) objects = NewObjectStream(stream);
          platform::ThrowIfFailed(objects->SaveObject(value.punkVal));
          break;
        case ItemKind::Number:
          platform::ThrowIfFailed(platform::WriteExact(stream, &value.dblVal, sizeof(double)));
          break;
        case ItemKind::Switch:
          platform::ThrowIfFailed(platform::WriteExact(stream, &value.boolVal, sizeof(VARIANT_BOOL)));
          break;
      }
    }
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphicStyle::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    const LONG version = g_lVersionIn;
    std::vector<std::optional<CComVariant>> staged(kItemCount);
    CComPtr<IObjectStream> objects;
    for (size_t i = 0; i < kItemCount; ++i) {
      const Item& item = kItems[i];
      if (item.readAfterVersion != kAlways && version <= item.readAfterVersion) continue;
      CComVariant value;  // its type is set once its value has been read
      switch (item.kind) {
        case ItemKind::Name:
          value.bstrVal = nullptr;
          platform::ThrowIfFailed(platform::ReadStreamText(stream, &value.bstrVal));
          break;
        case ItemKind::Option:
          platform::ThrowIfFailed(platform::ReadExact(stream, &value.lVal, sizeof(LONG)));
          break;
        case ItemKind::Object: {
          if (!objects) objects = NewObjectStream(stream);
          CComPtr<IUnknown> object;
          platform::ThrowIfFailed(objects->LoadObject(*item.iid, nullptr, &object));
          if (!object) continue;  // no object stored: the member keeps its value
          // Detach hands the reference to the variant without another AddRef. The null case above
          // differs from the variant form, where a stored null object empties the member.
          value.punkVal = object.Detach();
          break;
        }
        case ItemKind::Number:
          platform::ThrowIfFailed(platform::ReadExact(stream, &value.dblVal, sizeof(double)));
          break;
        case ItemKind::Switch:
          platform::ThrowIfFailed(platform::ReadExact(stream, &value.boolVal, sizeof(VARIANT_BOOL)));
          break;
      }
      // Until here the variant is VT_EMPTY, so a read that fails leaves its destructor nothing to
      // free. With the type set it owns its text or object, and a load abandoned later releases
      // both.
      value.vt = VariantTypeOf(item.kind);
      staged[i] = std::move(value);
    }
    for (size_t i = 0; i < kItemCount; ++i)
      if (staged[i]) kItems[i].set(*this, *staged[i]);
    return S_OK;
  });
}

// Class identity.

STDMETHODIMP TacticalGraphicStyle::GetCLSID(CLSID* clsid) { return GetClassID(clsid); }

STDMETHODIMP TacticalGraphicStyle::GetProgID(BSTR* progId) { return records::GetProgId(kStyleProgId, progId); }
