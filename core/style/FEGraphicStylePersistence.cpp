// The persisted forms, the copy and the comparisons of FEGraphicStyle.
#include "core/records/CloneHelpers.h"
#include "core/records/RecordAccessors.h"
#include "core/records/StreamItems.h"
#include "core/services/CoreGlobals.h"
#include "core/style/FEGraphicStyle.h"
#include "core/style/HostObject.h"
#include "core/style/ObjectStreams.h"
#include "platform/ComRuntime.h"
#include "platform/StreamText.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"

namespace {

// Versions of the layer stream after which the later items were written.
constexpr LONG kDirectionLineVersion = 8999;
// The gates compare with greater-than, so 9001 itself still lacks the font items and 9002 has
// them.
constexpr LONG kFontItemsVersion = 9001;
// The limits rise in the order the items are stored. Version 9100 thus reads the direction line,
// the fonts switch and the text symbol, but stops before the GDI switch.
constexpr LONG kUseGdiVersion = 9199;

constexpr const wchar_t* kProgId = L"vexoMarvenn.FEGraphicStyle";

// Copies the bytes of the value as they lie in memory, so it suits plain numbers only, and the
// type's size is part of the format: 4 bytes for a LONG, 2 for a VARIANT_BOOL.
template <class T>
void WriteRaw(IStream* stream, const T& value) {
  platform::WriteExact(stream, &value, sizeof(value));
}

// The type must have the same size as the one WriteRaw was given, or every later item is read from
// the wrong position.
template <class T>
void ReadRaw(IStream* stream, T& value) {
  platform::ReadExact(stream, &value, sizeof(value));
}

using records::BoolItem;
using records::LongItem;
using records::ObjectItem;

// The stream's object for a symbol of interface I, or none when the value is no object of that interface.
template <class I>
CComPtr<I> SymbolFromItem(const VARIANT& value) {
  // Reads the object pointer without looking at the variant's type, so callers check for
  // VT_UNKNOWN first.
  if (!value.punkVal) return nullptr;
  ComSmartPtr<I> symbol(value.punkVal);
  return CComPtr<I>(symbol.GetInterfacePtr());
}

// Reads one option item; a value of another type than VT_I4 leaves the option as it is.
template <class Enum>
HRESULT ReadOption(IVariantStream* stream, Enum& option) {
  CComVariant value;
  HRESULT hr = stream->Read(&value);
  // The number is cast without a range check, so an option may hold a value outside its
  // enumeration afterwards.
  if (SUCCEEDED(hr) && value.vt == VT_I4) option = static_cast<Enum>(value.lVal);
  return hr;
}

// Loads the next object record as I; keeps `member` when the record holds no object.
template <class I>
void LoadSymbol(IObjectStream* objects, CComPtr<I>& member) {
  CComPtr<IUnknown> object;
  objects->LoadObject(uuidof<I>(), nullptr, &object);
  if (!object) return;
  ComSmartPtr<I> symbol(object.p);
  member = symbol.GetInterfacePtr();
}

}  // namespace

// Describes one persisted symbol either as a fill or as a line: one member pointer and the getter
// matching it are set, the other two are null. Code walking the table tests fill to pick the
// branch. The members serve this style, the getters a foreign one that is reached only through
// IFEGraphicStyle.
struct FEGraphicStyle::SymbolItem {
  CComPtr<IFillSymbol> FEGraphicStyle::*fill;
  CComPtr<ILineSymbol> FEGraphicStyle::*line;
  HRESULT (IFEGraphicStyle::*getFill)(IFillSymbol**);
  HRESULT (IFEGraphicStyle::*getLine)(ILineSymbol**);

  // Both branches are cast to IUnknown to give the conditional one type. The pointer is borrowed,
  // and null when the style lacks that symbol.
  IUnknown* Member(const FEGraphicStyle& style) const {
    return fill ? static_cast<IUnknown*>((style.*fill).p) : static_cast<IUnknown*>((style.*line).p);
  }
};

#define FE_FILL_ITEM(member, getter) \
  { &FEGraphicStyle::member, nullptr, &IFEGraphicStyle::getter, nullptr }
#define FE_LINE_ITEM(member, getter) \
  { nullptr, &FEGraphicStyle::member, nullptr, &IFEGraphicStyle::getter }

// The order is the storage format of both forms, so moving an entry makes stored styles load into
// the wrong members. Four affiliations of five symbols make 20, and text fill, text line and
// callout line bring it to the 23 that are read for every version; the direction line at index 23
// is gated. An entry added at the end would sit before the fonts switch in the stream and be
// expected from every version above 8999.
const FEGraphicStyle::SymbolItem FEGraphicStyle::kSymbolItems[] = {
    FE_FILL_ITEM(m_ipFriendlyFill, get_FriendlyFill),
    FE_FILL_ITEM(m_ipFriendlyNoFill, get_FriendlyNoFill),
    FE_FILL_ITEM(m_ipFriendlyFutureFrameFill, get_FriendlyFutureFrameFill),
    FE_LINE_ITEM(m_ipFriendlyLine, get_FriendlyLine),
    FE_FILL_ITEM(m_ipFriendlyPresentFrameFill, get_FriendlyPresentFrameFill),
    FE_FILL_ITEM(m_ipHostileFill, get_HostileFill),
    FE_FILL_ITEM(m_ipHostileNoFill, get_HostileNoFill),
    FE_FILL_ITEM(m_ipHostileFutureFrameFill, get_HostileFutureFrameFill),
    FE_LINE_ITEM(m_ipHostileLine, get_HostileLine),
    FE_FILL_ITEM(m_ipHostilePresentFrameFill, get_HostilePresentFrameFill),
    FE_FILL_ITEM(m_ipNeutralFill, get_NeutralFill),
    FE_FILL_ITEM(m_ipNeutralNoFill, get_NeutralNoFill),
    FE_FILL_ITEM(m_ipNeutralFutureFrameFill, get_NeutralFutureFrameFill),
    FE_LINE_ITEM(m_ipNeutralLine, get_NeutralLine),
    FE_FILL_ITEM(m_ipNeutralPresentFrameFill, get_NeutralPresentFrameFill),
    FE_FILL_ITEM(m_ipUnknownFill, get_UnknownFill),
    FE_FILL_ITEM(m_ipUnknownNoFill, get_UnknownNoFill),
    FE_FILL_ITEM(m_ipUnknownFutureFrameFill, get_UnknownFutureFrameFill),
    FE_LINE_ITEM(m_ipUnknownLine, get_UnknownLine),
    FE_FILL_ITEM(m_ipUnknownPresentFrameFill, get_UnknownPresentFrameFill),
    FE_FILL_ITEM(m_ipTextFill, get_TextFill),
    FE_LINE_ITEM(m_ipTextLine, get_TextLine),
    FE_LINE_ITEM(m_ipCalloutLine, get_CalloutLineSymbol),
    FE_LINE_ITEM(m_ipDirectionLine, get_DirectionLineSymbol),
};
const size_t FEGraphicStyle::kSymbolItemCount = std::size(kSymbolItems);

#undef FE_FILL_ITEM
#undef FE_LINE_ITEM

// Variant form.

STDMETHODIMP FEGraphicStyle::get_ID(IUID** id) {
  if (!id) return E_POINTER;
  return platform::ComInvoke([&] {
    // A GUID in braces takes 38 characters plus the terminator, so 40 are enough.
    wchar_t text[40] = {};
    StringFromGUID2(CLSID_FEGraphicStyle, text, 40);
    CComPtr<IUID> uid = NewHostObject<IUID>(CLSID_UID);
    HRESULT hr = uid->put_Value(CComVariant(text));
    if (FAILED(hr)) return hr;
    // The parameter works in both directions: an object already there is released and replaced, so
    // the caller must pass null or a reference it owns. This happens only after the new id is
    // complete, so a failure leaves the caller's object in place.
    if (*id) (*id)->Release();
    *id = uid.Detach();
    return S_OK;
  });
}

STDMETHODIMP FEGraphicStyle::Save(IVariantStream* stream) {
  if (!stream) return E_POINTER;
  VARIANT name;
  name.vt = VT_BSTR;
  name.bstrVal = m_sName.Copy();
  // A name that could not be copied is marked as an error instead of passing for an empty one.
  // Load accepts only a string here and would keep the name it has.
  if (m_sName.m_str && !name.bstrVal) {
    name.vt = VT_ERROR;
    name.scode = E_OUTOFMEMORY;
  }
  HRESULT hr = stream->Write(name);
  // Frees the copied name before the result is examined, so a failed write does not leak it.
  VariantClear(&name);
  if (FAILED(hr)) return hr;
  for (LONG option :
       {static_cast<LONG>(m_lLineOption), static_cast<LONG>(m_lFillOption), static_cast<LONG>(m_lFrameOption)}) {
    hr = stream->Write(LongItem(option));
    if (FAILED(hr)) return hr;
  }
  // Writes the complete table and the items after it whatever version was loaded last, so the full
  // set is read back only with a version above 9199.
  for (const SymbolItem& item : kSymbolItems) {
    hr = stream->Write(ObjectItem(item.Member(*this)));
    if (FAILED(hr)) return hr;
  }
  hr = stream->Write(BoolItem(m_bUseFonts));
  if (FAILED(hr)) return hr;
  hr = stream->Write(ObjectItem(m_ipTextSymbol));
  if (FAILED(hr)) return hr;
  return stream->Write(BoolItem(m_bUseGDI));
}

STDMETHODIMP FEGraphicStyle::Load(IVariantStream* stream) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    // One reading of the global decides every gate of this load, even if it changes while the
    // symbols are being read.
    const LONG version = g_lVersionIn;
    CComVariant value;
    HRESULT hr = stream->Read(&value);
    if (FAILED(hr)) return hr;
    if (value.vt == VT_BSTR) records::PutString(m_sName, value.bstrVal);
    // The options go directly into the members, not through their setters, because the stored
    // symbols already carry their colours and styles and a setter would overwrite them.
    if (FAILED(hr = ReadOption(stream, m_lLineOption))) return hr;
    if (FAILED(hr = ReadOption(stream, m_lFillOption))) return hr;
    if (FAILED(hr = ReadOption(stream, m_lFrameOption))) return hr;
    const size_t symbols = version > kDirectionLineVersion ? kSymbolItemCount : kAlwaysReadSymbols;
    for (size_t i = 0; i < symbols; ++i) {
      const SymbolItem& item = kSymbolItems[i];
      hr = stream->Read(&value);
      if (FAILED(hr)) return hr;
      // The item has been consumed, so the following ones stay aligned; the member just keeps its
      // present symbol.
      if (value.vt != VT_UNKNOWN) continue;
      if (item.fill)
        this->*item.fill = SymbolFromItem<IFillSymbol>(value);
      else
        this->*item.line = SymbolFromItem<ILineSymbol>(value);
    }
    // For an older version nothing is read, and the switch and text symbol stay as they were,
    // which on a new style means the defaults.
    if (version > kFontItemsVersion) {
      hr = stream->Read(&value);
      if (FAILED(hr)) return hr;
      if (value.vt == VT_BOOL) m_bUseFonts = value.boolVal;
      hr = stream->Read(&value);
      if (FAILED(hr)) return hr;
      if (value.vt == VT_UNKNOWN) m_ipTextSymbol = SymbolFromItem<ITextSymbol>(value);
    }
    if (version > kUseGdiVersion) {
      hr = stream->Read(&value);
      if (FAILED(hr)) return hr;
      if (value.vt == VT_BOOL) m_bUseGDI = value.boolVal;
    }
    return S_OK;
  });
}

// Stream form.

STDMETHODIMP FEGraphicStyle::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_FEGraphicStyle;
  return S_OK;
}

// The style keeps no record of changes, so it cannot answer this, and the stream Save ignores its
// clear-dirty flag for the same reason.
STDMETHODIMP FEGraphicStyle::IsDirty() { return E_NOTIMPL; }

STDMETHODIMP FEGraphicStyle::GetSizeMax(ULARGE_INTEGER* size) { return size ? E_NOTIMPL : E_POINTER; }

// Raw values and object records alternate on one stream with no tags between them, so this
// sequence and that of the stream Load must be changed together.
STDMETHODIMP FEGraphicStyle::Save(IStream* stream, BOOL) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    platform::WriteStreamText(stream, m_sName);
    WriteRaw(stream, static_cast<LONG>(m_lLineOption));
    WriteRaw(stream, static_cast<LONG>(m_lFillOption));
    WriteRaw(stream, static_cast<LONG>(m_lFrameOption));
    CComPtr<IObjectStream> objects = NewObjectStream(stream);
    for (const SymbolItem& item : kSymbolItems) objects->SaveObject(item.Member(*this));
    WriteRaw(stream, m_bUseFonts);
    objects->SaveObject(m_ipTextSymbol);
    WriteRaw(stream, m_bUseGDI);
    return S_OK;
  });
}

STDMETHODIMP FEGraphicStyle::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    const LONG version = g_lVersionIn;
    // The reader is given the address of the bare string, so the old name is freed first.
    m_sName.Empty();
    platform::ReadStreamText(stream, &m_sName);
    // Save wrote the options as LONG while they are read here at the size of the enumeration,
    // which works because both take 4 bytes on this platform.
    ReadRaw(stream, m_lLineOption);
    ReadRaw(stream, m_lFillOption);
    ReadRaw(stream, m_lFrameOption);
    CComPtr<IObjectStream> objects = NewObjectStream(stream);
    const size_t symbols = version > kDirectionLineVersion ? kSymbolItemCount : kAlwaysReadSymbols;
    for (size_t i = 0; i < symbols; ++i) {
      const SymbolItem& item = kSymbolItems[i];
      if (item.fill)
        LoadSymbol(objects, this->*item.fill);
      else
        LoadSymbol(objects, this->*item.line);
    }
    if (version > kFontItemsVersion) {
      // Nothing in the stream marks a skipped item. With version 9001 reading ends after the
      // direction line, and the stream is left standing there.
      ReadRaw(stream, m_bUseFonts);
      LoadSymbol(objects, m_ipTextSymbol);
    }
    if (version > kUseGdiVersion) ReadRaw(stream, m_bUseGDI);
    return S_OK;
  });
}

// Copy and comparisons.

STDMETHODIMP FEGraphicStyle::Clone(IClone** clone) {
  if (!clone) return E_POINTER;
  return platform::ComInvoke([&] {
    // The copy is created by class id and starts out with a full set of defaults, which Assign
    // then replaces.
    CComPtr<IClone> copy = NewHostObject<IClone>(CLSID_FEGraphicStyle);
    copy->Assign(this);
    *clone = copy.Detach();
    return S_OK;
  });
}

STDMETHODIMP FEGraphicStyle::Assign(IClone* source) {
  return platform::ComInvoke([&] {
    // Working through the interface lets any implementation of IFEGraphicStyle be the source, not
    // just this class. A null source ends up as a null pointer too and is refused.
    IFEGraphicStylePtr style(source);
    if (!style) return E_INVALIDARG;
    CComBSTR name;
    style->get_Name(&name);
    m_sName = std::move(name);
    // Filling the members directly avoids the recolouring of the setters; the cloned symbols bring
    // the right colours along. The colour members are not copied, as each style builds them from
    // the same constants.
    style->get_LineColorOption(&m_lLineOption);
    style->get_FillOption(&m_lFillOption);
    style->get_FrameOption(&m_lFrameOption);
    for (const SymbolItem& item : kSymbolItems) {
      if (item.fill) {
        CComPtr<IFillSymbol> symbol;
        (style.GetInterfacePtr()->*item.getFill)(&symbol);
        // Cloning keeps the two styles apart: a later option change on one does not recolour the
        // other.
        this->*item.fill = GetClonedPtr<IFillSymbol>(symbol);
      } else {
        CComPtr<ILineSymbol> symbol;
        (style.GetInterfacePtr()->*item.getLine)(&symbol);
        this->*item.line = GetClonedPtr<ILineSymbol>(symbol);
      }
    }
    CComPtr<ITextSymbol> textSymbol;
    style->get_TextSymbol(&textSymbol);
    m_ipTextSymbol = GetClonedPtr<ITextSymbol>(textSymbol);
    style->get_UseFonts(&m_bUseFonts);
    // The GDI switch lives on a second interface, which the source must offer as well; without it
    // the call ends in an error, after everything else has been copied.
    ICachedGraphicStylePtr(style)->get_UseGDI(&m_bUseGDI);
    return S_OK;
  });
}

STDMETHODIMP FEGraphicStyle::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  // The answer is set to false before anything can fail, so each early return below means not
  // equal. A null or foreign object is a valid question with that answer, not an error.
  if (!equal) return E_POINTER;
  *equal = VARIANT_FALSE;
  return platform::ComInvoke([&] {
    IFEGraphicStylePtr style(other);
    if (!style) return S_OK;
    quolStyleLineColorEnum lineOption = quolStyleLineColorBlack;
    quolStyleFillEnum fillOption = quolStyleFillSolid;
    quolStyleFrameEnum frameOption = quolStyleFrameOn;
    style->get_LineColorOption(&lineOption);
    style->get_FillOption(&fillOption);
    style->get_FrameOption(&frameOption);
    // Comparing three numbers first spares the symbol comparisons for styles that differ in an
    // option.
    if (lineOption != m_lLineOption || fillOption != m_lFillOption || frameOption != m_lFrameOption) return S_OK;
    for (const SymbolItem& item : kSymbolItems) {
      VARIANT_BOOL same = VARIANT_FALSE;
      if (item.fill) {
        CComPtr<IFillSymbol> symbol;
        (style.GetInterfacePtr()->*item.getFill)(&symbol);
        same = IsCloneEqual<IFillSymbol>(this->*item.fill, symbol);
      } else {
        CComPtr<ILineSymbol> symbol;
        (style.GetInterfacePtr()->*item.getLine)(&symbol);
        same = IsCloneEqual<ILineSymbol>(this->*item.line, symbol);
      }
      if (!same) return S_OK;
    }
    CComPtr<ITextSymbol> textSymbol;
    style->get_TextSymbol(&textSymbol);
    if (!IsCloneEqual<ITextSymbol>(m_ipTextSymbol, textSymbol)) return S_OK;
    VARIANT_BOOL useFonts = VARIANT_FALSE;
    style->get_UseFonts(&useFonts);
    // The name and the GDI switch take no part in the comparison: two styles differing in these
    // alone count as equal.
    if (useFonts != m_bUseFonts) return S_OK;
    *equal = VARIANT_TRUE;
    return S_OK;
  });
}

STDMETHODIMP FEGraphicStyle::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  // Asks whether both are the same COM object, not whether they have the same content. The extra
  // test makes null answer false whatever the helper returns for it.
  if (!identical) return E_POINTER;
  *identical = platform::IsSameObject(GetControllingUnknown(), other) && other ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Class identity.

STDMETHODIMP FEGraphicStyle::GetCLSID(CLSID* clsid) { return GetClassID(clsid); }

STDMETHODIMP FEGraphicStyle::GetProgID(BSTR* progId) {
  // The string is allocated for the caller, who frees it with SysFreeString.
  if (!progId) return E_POINTER;
  *progId = SysAllocString(kProgId);
  return *progId ? S_OK : E_OUTOFMEMORY;
}
