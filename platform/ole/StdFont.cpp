/*
 * Keeps a font's description in plain fields and builds the GDI font from them only when get_hFont
 * is asked for it. Each setter, SetRatio, SetFromDescription and Load end in Changed, which drops
 * the cached handle so that the next request builds a fresh one. Invoke routes property writes
 * through the same setters and reads the fields directly. Save and Load share one fixed field
 * order, which GetSizeMax has to match.
 */
#include "platform/ole/StdFont.h"

#include <algorithm>
#include <cmath>

#include "platform/Bstr.h"
#include "platform/Kernel.h"
#include "platform/StreamText.h"
#include "platform/Variant.h"
#include "platform/atl/DispatchImpl.h"
#include "platform/gdi/Gdi.h"

namespace {

constexpr SHORT kBoldWeight = 700;
constexpr SHORT kNormalWeight = 400;
// A weight counts as bold only above this value: 551 reads as bold, 550 does not.
constexpr SHORT kBoldThreshold = 550;

// Names for GetIDsOfNames; Invoke answers the properties itself.
const platform::DispatchMember kFontNames[] = {
    {DISPID_FONT_NAME, L"Name", DISPATCH_PROPERTYGET, nullptr},
    {DISPID_FONT_SIZE, L"Size", DISPATCH_PROPERTYGET, nullptr},
    {DISPID_FONT_BOLD, L"Bold", DISPATCH_PROPERTYGET, nullptr},
    {DISPID_FONT_ITALIC, L"Italic", DISPATCH_PROPERTYGET, nullptr},
    {DISPID_FONT_UNDER, L"Underline", DISPATCH_PROPERTYGET, nullptr},
    {DISPID_FONT_STRIKE, L"Strikethrough", DISPATCH_PROPERTYGET, nullptr},
    {DISPID_FONT_WEIGHT, L"Weight", DISPATCH_PROPERTYGET, nullptr},
    {DISPID_FONT_CHARSET, L"Charset", DISPATCH_PROPERTYGET, nullptr},
};

BOOL AsBool(bool value) { return value ? TRUE : FALSE; }

}  // namespace

// Runs when the last reference goes. The object owns m_hFont, so a handle obtained from get_hFont
// is no longer valid after this.
void StdFont::FinalRelease() {
  if (m_hFont) DeleteObject(m_hFont);
}

// A null face name keeps the current one, which is the default face on a new font. The other
// fields are taken over unconditionally.
void StdFont::SetFromDescription(const FONTDESC& description) {
  if (description.lpstrName) m_name = description.lpstrName;
  m_size = description.cySize.int64;
  m_weight = description.sWeight;
  m_charset = description.sCharset;
  m_italic = description.fItalic != 0;
  m_underline = description.fUnderline != 0;
  m_strikethrough = description.fStrikethrough != 0;
  Changed();
}

// Must follow every change to a field that get_hFont uses, or callers would go on getting a font
// with the old look. It also ends the life of handles given out earlier, so they have to be
// fetched again after a change.
void StdFont::Changed() {
  if (m_hFont) DeleteObject(m_hFont);
  m_hFont = 0;
}

STDMETHODIMP StdFont::get_Name(BSTR* name) {
  if (!name) return E_POINTER;
  *name = SysAllocString(m_name.c_str());
  return *name ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP StdFont::put_Name(BSTR name) {
  if (!name) return E_INVALIDARG;
  m_name = name;
  Changed();
  return S_OK;
}

STDMETHODIMP StdFont::get_Size(CY* size) {
  if (!size) return E_POINTER;
  size->int64 = m_size;
  return S_OK;
}

STDMETHODIMP StdFont::put_Size(CY size) {
  // Zero is accepted; get_hFont then raises the height to one pixel.
  if (size.int64 < 0) return E_INVALIDARG;
  m_size = size.int64;
  Changed();
  return S_OK;
}

STDMETHODIMP StdFont::get_Bold(BOOL* bold) {
  if (!bold) return E_POINTER;
  *bold = AsBool(m_weight > kBoldThreshold);
  return S_OK;
}

// Bold has no field of its own and is expressed through the weight. Setting it overwrites a finer
// weight: put_Bold(TRUE) on a font of weight 900 leaves 700, and put_Bold(FALSE) on one of 300
// leaves 400.
STDMETHODIMP StdFont::put_Bold(BOOL bold) {
  m_weight = bold ? kBoldWeight : kNormalWeight;
  Changed();
  return S_OK;
}

STDMETHODIMP StdFont::get_Italic(BOOL* italic) {
  if (!italic) return E_POINTER;
  *italic = AsBool(m_italic);
  return S_OK;
}

STDMETHODIMP StdFont::put_Italic(BOOL italic) {
  m_italic = italic != 0;
  Changed();
  return S_OK;
}

STDMETHODIMP StdFont::get_Underline(BOOL* underline) {
  if (!underline) return E_POINTER;
  *underline = AsBool(m_underline);
  return S_OK;
}

STDMETHODIMP StdFont::put_Underline(BOOL underline) {
  m_underline = underline != 0;
  Changed();
  return S_OK;
}

STDMETHODIMP StdFont::get_Strikethrough(BOOL* strikethrough) {
  if (!strikethrough) return E_POINTER;
  *strikethrough = AsBool(m_strikethrough);
  return S_OK;
}

STDMETHODIMP StdFont::put_Strikethrough(BOOL strikethrough) {
  m_strikethrough = strikethrough != 0;
  Changed();
  return S_OK;
}

STDMETHODIMP StdFont::get_Weight(SHORT* weight) {
  if (!weight) return E_POINTER;
  *weight = m_weight;
  return S_OK;
}

STDMETHODIMP StdFont::put_Weight(SHORT weight) {
  m_weight = weight;
  Changed();
  return S_OK;
}

STDMETHODIMP StdFont::get_Charset(SHORT* charset) {
  if (!charset) return E_POINTER;
  *charset = m_charset;
  return S_OK;
}

STDMETHODIMP StdFont::put_Charset(SHORT charset) {
  m_charset = charset;
  Changed();
  return S_OK;
}

// Builds the font on the first call after a change and returns the same handle until the next one.
// With the default size 80000 and ratio 96 / 2540, the sum is 8 / 72 × 96 = 10.67 pixels, which
// rounds to 11 and is passed as -11.
STDMETHODIMP StdFont::get_hFont(HFONT* font) {
  if (!font) return E_POINTER;
  if (!m_hFont) {
    // Points to pixels: points / 72 inches, at `logical` pixels per `himetric` hundredths of a millimetre.
    double pixels = m_size / 10000.0 / 72.0 * 2540.0 * m_ratioLogical / m_ratioHimetric;
    // A negative height asks GDI for the character height without internal leading. The minimum of
    // 1 matters because GDI reads a height of 0 as a request for its default size.
    LONG height = -std::max<LONG>(1, std::lround(pixels));
    m_hFont = CreateFontW(height, 0, 0, 0, m_weight, m_italic, m_underline, m_strikethrough,
                          static_cast<DWORD>(m_charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH, m_name.c_str());
  }
  *font = m_hFont;
  return m_hFont ? S_OK : E_FAIL;
}

// Copies the description and the ratio but not m_hFont: each object deletes its own handle, so a
// shared one would be deleted twice. The clone builds its font when first asked.
STDMETHODIMP StdFont::Clone(IFont** clone) {
  if (!clone) return E_POINTER;
  *clone = nullptr;
  CComObject<StdFont>* copy = nullptr;
  HRESULT hr = CComObject<StdFont>::CreateInstance(&copy);
  if (FAILED(hr)) return hr;
  copy->m_name = m_name;
  copy->m_size = m_size;
  copy->m_weight = m_weight;
  copy->m_charset = m_charset;
  copy->m_italic = m_italic;
  copy->m_underline = m_underline;
  copy->m_strikethrough = m_strikethrough;
  copy->m_ratioLogical = m_ratioLogical;
  copy->m_ratioHimetric = m_ratioHimetric;
  // The copy has no reference yet; this query gives it its first, which belongs to the caller.
  return copy->QueryInterface(IID_IFont, reinterpret_cast<void**>(clone));
}

// Works through the other font's public getters, so it accepts any IFont implementation. Face
// names are compared without regard to case, and the ratio takes no part: two fonts that differ
// only in SetRatio are equal.
STDMETHODIMP StdFont::IsEqual(IFont* other) {
  if (!other) return E_POINTER;
  BSTR name = nullptr;
  CY size{};
  SHORT weight = 0, charset = 0;
  BOOL italic = FALSE, underline = FALSE, strike = FALSE;
  if (FAILED(other->get_Name(&name)) || FAILED(other->get_Size(&size)) || FAILED(other->get_Weight(&weight)) ||
      FAILED(other->get_Charset(&charset)) || FAILED(other->get_Italic(&italic)) ||
      FAILED(other->get_Underline(&underline)) || FAILED(other->get_Strikethrough(&strike))) {
    // The name may already be allocated when a later getter fails. SysFreeString accepts null, so
    // the case where get_Name itself failed needs no test.
    SysFreeString(name);
    return E_FAIL;
  }
  bool equal = name && lstrcmpiW(name, m_name.c_str()) == 0 && size.int64 == m_size && weight == m_weight &&
               charset == m_charset && (italic != 0) == m_italic && (underline != 0) == m_underline &&
               (strike != 0) == m_strikethrough;
  SysFreeString(name);
  return equal ? S_OK : S_FALSE;
}

STDMETHODIMP StdFont::SetRatio(LONG logical, LONG himetric) {
  // The himetric value is a divisor in get_hFont, and a negative ratio would turn the height's
  // sign, so both must be positive.
  if (logical <= 0 || himetric <= 0) return E_INVALIDARG;
  m_ratioLogical = logical;
  m_ratioHimetric = himetric;
  Changed();
  return S_OK;
}

STDMETHODIMP StdFont::QueryTextMetrics(TEXTMETRICOLE* metrics) {
  if (!metrics) return E_POINTER;
  HFONT font = 0;
  HRESULT hr = get_hFont(&font);
  if (FAILED(hr)) return hr;
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ previous = SelectObject(dc, font);
  BOOL ok = GetTextMetricsW(dc, metrics);
  // The font is taken out of the DC before the DC goes, because it outlives this call and GDI does
  // not delete a font that is still selected.
  SelectObject(dc, previous);
  DeleteDC(dc);
  return ok ? S_OK : E_FAIL;
}

// No count is kept for handles: this and ReleaseHfont only tell whether the handle is the cached
// one. An AddRefHfont does not keep the font alive across a change of property.
STDMETHODIMP StdFont::AddRefHfont(HFONT font) { return font && font == m_hFont ? S_OK : S_FALSE; }
STDMETHODIMP StdFont::ReleaseHfont(HFONT font) { return font && font == m_hFont ? S_OK : S_FALSE; }
STDMETHODIMP StdFont::SetHdc(HDC) { return S_OK; }

STDMETHODIMP StdFont::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  return platform::DispatchIdsOfNames({kFontNames, std::size(kFontNames)}, names, count, ids);
}

STDMETHODIMP StdFont::Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                             EXCEPINFO*, UINT* argError) {
  const bool get = (flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) != 0;
  const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
  // A write is tested first, so flags that combine put and get are handled as a put.
  if (put) {
    if (!params || params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
    const VARIANT& value = params->rgvarg[0];
    VARIANT converted;
    VariantInit(&converted);
    VARTYPE wanted = VT_BOOL;
    // Picks the type the argument is converted to; the four style properties keep VT_BOOL.
    // Identifier 1 lies inside the range but names no property, so it is refused with those
    // outside it. Nothing has been converted at that point, so there is nothing to free.
    if (dispid == DISPID_FONT_NAME) wanted = VT_BSTR;
    else if (dispid == DISPID_FONT_SIZE) wanted = VT_CY;
    else if (dispid == DISPID_FONT_WEIGHT || dispid == DISPID_FONT_CHARSET) wanted = VT_I2;
    else if (dispid < DISPID_FONT_NAME || dispid > DISPID_FONT_CHARSET || dispid == 1) return DISP_E_MEMBERNOTFOUND;
    // Sizes come as any number of points.
    if (FAILED(VariantChangeType(&converted, &value, 0, wanted == VT_CY ? static_cast<VARTYPE>(VT_R8) : wanted))) {
      if (argError) *argError = 0;
      return DISP_E_TYPEMISMATCH;
    }
    HRESULT hr = E_FAIL;
    switch (dispid) {
      case DISPID_FONT_NAME: hr = put_Name(converted.bstrVal); break;
      case DISPID_FONT_SIZE: {
        CY size;
        // Points become currency units: 8.25 gives 82500. Rounding keeps a value that binary
        // floating point holds slightly too low from losing a unit.
        size.int64 = std::llround(converted.dblVal * 10000.0);
        hr = put_Size(size);
        break;
      }
      case DISPID_FONT_BOLD: hr = put_Bold(converted.boolVal != 0); break;
      case DISPID_FONT_ITALIC: hr = put_Italic(converted.boolVal != 0); break;
      case DISPID_FONT_UNDER: hr = put_Underline(converted.boolVal != 0); break;
      case DISPID_FONT_STRIKE: hr = put_Strikethrough(converted.boolVal != 0); break;
      case DISPID_FONT_WEIGHT: hr = put_Weight(converted.iVal); break;
      case DISPID_FONT_CHARSET: hr = put_Charset(converted.iVal); break;
    }
    // Frees the converted string of a Name write; put_Name has made its own copy in m_name.
    VariantClear(&converted);
    return hr;
  }
  if (!get) return DISP_E_MEMBERNOTFOUND;
  if (params && params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
  VARIANT out;
  VariantInit(&out);
  switch (dispid) {
    case DISPID_FONT_NAME:
      out.vt = VT_BSTR;
      out.bstrVal = SysAllocString(m_name.c_str());
      break;
    case DISPID_FONT_SIZE:
      out.vt = VT_CY;
      out.cyVal.int64 = m_size;
      break;
    case DISPID_FONT_BOLD: out.vt = VT_BOOL; out.boolVal = m_weight > kBoldThreshold ? VARIANT_TRUE : VARIANT_FALSE; break;
    case DISPID_FONT_ITALIC: out.vt = VT_BOOL; out.boolVal = m_italic ? VARIANT_TRUE : VARIANT_FALSE; break;
    case DISPID_FONT_UNDER: out.vt = VT_BOOL; out.boolVal = m_underline ? VARIANT_TRUE : VARIANT_FALSE; break;
    case DISPID_FONT_STRIKE: out.vt = VT_BOOL; out.boolVal = m_strikethrough ? VARIANT_TRUE : VARIANT_FALSE; break;
    case DISPID_FONT_WEIGHT: out.vt = VT_I2; out.iVal = m_weight; break;
    case DISPID_FONT_CHARSET: out.vt = VT_I2; out.iVal = m_charset; break;
    default: return DISP_E_MEMBERNOTFOUND;
  }
  // The bitwise copy hands the name string over to the caller, so `out` is not cleared in that
  // case. Without a result pointer the string has no other owner and is freed here.
  if (result) {
    VariantClear(result);
    *result = out;
  } else {
    VariantClear(&out);
  }
  return S_OK;
}

namespace {

// Limit for the face name in the byte form, shared by Save, Load and GetSizeMax. Save cuts longer
// names to it, since Load refuses a larger count.
constexpr uint32_t kMaxFaceUnits = 256;

}  // namespace

STDMETHODIMP StdFont::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_StdFont;
  return S_OK;
}

// Writes the fields one by one, so no structure padding reaches the stream. The first failure
// skips the remaining writes and is returned; what was written before it stays in the stream.
STDMETHODIMP StdFont::Save(IStream* stream, BOOL) {
  if (!stream) return E_POINTER;
  std::u16string face(m_name.begin(), m_name.end());
  if (face.size() > kMaxFaceUnits) face.resize(kMaxFaceUnits);
  const uint32_t units = static_cast<uint32_t>(face.size());
  const uint8_t flags[3] = {m_italic, m_underline, m_strikethrough};
  HRESULT hr = platform::WriteExact(stream, &units, 4);
  if (SUCCEEDED(hr) && units) hr = platform::WriteExact(stream, face.data(), units * 2);
  if (SUCCEEDED(hr)) hr = platform::WriteExact(stream, &m_size, 8);
  if (SUCCEEDED(hr)) hr = platform::WriteExact(stream, &m_weight, 2);
  if (SUCCEEDED(hr)) hr = platform::WriteExact(stream, &m_charset, 2);
  if (SUCCEEDED(hr)) hr = platform::WriteExact(stream, flags, 3);
  return hr;
}

STDMETHODIMP StdFont::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  uint32_t units = 0;
  HRESULT hr = platform::ReadExact(stream, &units, 4);
  if (FAILED(hr)) return hr;
  // The count comes from the stream, so it is bounded before it sets the size of a buffer.
  if (units > kMaxFaceUnits) return E_FAIL;
  std::u16string face(units, u'\0');
  LONGLONG size = 0;
  SHORT weight = 0, charset = 0;
  uint8_t flags[3] = {};
  if (units) hr = platform::ReadExact(stream, face.data(), units * 2);
  if (SUCCEEDED(hr)) hr = platform::ReadExact(stream, &size, 8);
  if (SUCCEEDED(hr)) hr = platform::ReadExact(stream, &weight, 2);
  if (SUCCEEDED(hr)) hr = platform::ReadExact(stream, &charset, 2);
  if (SUCCEEDED(hr)) hr = platform::ReadExact(stream, flags, 3);
  // Everything has been read into locals up to here, so a short or failing stream leaves the font
  // as it was, though the stream position has moved.
  if (FAILED(hr)) return hr;
  m_name.assign(face.begin(), face.end());
  m_size = size;
  m_weight = weight;
  m_charset = charset;
  m_italic = flags[0] != 0;
  m_underline = flags[1] != 0;
  m_strikethrough = flags[2] != 0;
  Changed();
  return S_OK;
}

STDMETHODIMP StdFont::GetSizeMax(ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  // The terms follow the order of Save: count, units, size, weight, charset and three flags. The
  // 13 letters of "MS Sans Serif" give 4 + 26 + 15 = 45 bytes.
  size->QuadPart = 4 + 2 * std::min<size_t>(m_name.size(), kMaxFaceUnits) + 8 + 2 + 2 + 3;
  return S_OK;
}
