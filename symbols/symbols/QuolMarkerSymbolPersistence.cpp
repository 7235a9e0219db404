// The marker symbol's stream and XML forms, copies and comparison. A stream or document that cannot be read
// whole changes nothing: what is read is kept aside and taken only at the end.
#include <cmath>

#include "host/display/HostDisplay.h"
#include "host/geometry/GeometryClassIds.h"
#include "symbols/module/XmlNames.h"
#include "symbols/symbols/HelperBot.h"
#include "symbols/symbols/QuolMarkerSymbol.h"
#include "symbols/symbols/SymbolSharing.h"
#include "symbols/symbols/SymbolStream.h"
#include "symbols/symbols/SymbolXml.h"

namespace {

// Header and fixed fields with both string counts: 4 + 6 + 8 + 1 + 4 + 4 + 4 + 8 + 1 + 1 + 32 + 1.
constexpr ULONGLONG kMarkerFixedStreamBytes = 74;
// Taken by Deserialize when the size comes out as 0, whether the document says so or the element
// is absent and the symbol's own size was 0. Load has no such replacement.
constexpr double kMarkerDeserializedZeroSize = 36.0;
// Used for the height scale alone, which is a computed ratio; IsEqual compares its other numbers
// without giving a tolerance.
constexpr double kMarkerHeightScaleTolerance = 1e-9;

}  // namespace

STDMETHODIMP QuolMarkerSymbol::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_QuolMarkerSymbol;
  return S_OK;
}

// Both results are success codes, so a caller has to compare with S_OK; SUCCEEDED is true for a
// clean symbol too.
STDMETHODIMP QuolMarkerSymbol::IsDirty() { return m_IsDirty ? S_OK : S_FALSE; }

// The order and widths of these writes are the stream format. Load reads them back in the same
// order, and GetSizeMax counts them, so a field added, moved or widened here has to change in both
// of those as well.
STDMETHODIMP QuolMarkerSymbol::Save(IStream* stream, BOOL clearDirty) {
  return symbolstream::Guarded(stream, [&] {
    using namespace symbolstream;
    WriteHeader(stream);
    Write(stream, m_ShowFill);
    Write(stream, m_ShowFrame);
    Write(stream, m_ShowIcon);
    Write(stream, m_HeightScale);
    // An optional object is written with a mark that tells whether it is there, so the reader
    // knows whether an object follows. The clearDirty flag is passed on, letting the nested object
    // clear its own state.
    WriteOptionalObject(stream, m_Boundary, clearDirty);
    // The enumeration is written as a LONG, which fixes its width in the stream; Load reads a LONG
    // and casts it back.
    Write(stream, static_cast<LONG>(m_Style));
    WriteString(stream, m_SymbolID);
    WriteString(stream, m_UID);
    Write(stream, m_TextSize);
    WriteOptionalObject(stream, m_TextLabels, clearDirty);
    WriteOptionalObject(stream, m_UserData, clearDirty);
    Write(stream, m_Size);
    Write(stream, m_Angle);
    Write(stream, m_XOffset);
    Write(stream, m_YOffset);
    WriteOptionalObject(stream, m_CustomFillColor, clearDirty);
    // Comes after the last write, so a write that fails midway leaves the symbol marked as
    // changed.
    if (clearDirty == 1) m_IsDirty = false;
  });
}

// Reads in the order Save writes. The values go into the members directly, not through the
// setters, so a stream can bring in values that a setter would refuse; Assign takes this into
// account.
STDMETHODIMP QuolMarkerSymbol::Load(IStream* stream) {
  return symbolstream::Guarded(stream, [&] {
    using namespace symbolstream;
    ReadHeader(stream);
    const VARIANT_BOOL showFill = Read<VARIANT_BOOL>(stream);
    const VARIANT_BOOL showFrame = Read<VARIANT_BOOL>(stream);
    const VARIANT_BOOL showIcon = Read<VARIANT_BOOL>(stream);
    const double heightScale = Read<double>(stream);
    IPolygonPtr boundary = ReadOptionalObject<IPolygon>(stream, CLSID_Polygon);
    const LONG style = Read<LONG>(stream);
    CComBSTR symbolId = ReadString(stream);
    CComBSTR uid = ReadString(stream);
    const double textSize = Read<double>(stream);
    IPropertySetPtr labels = ReadOptionalObject<IPropertySet>(stream, CLSID_PropertySet);
    IPropertySetPtr userData = ReadOptionalObject<IPropertySet>(stream, CLSID_PropertySet);
    const double size = Read<double>(stream);
    const double angle = Read<double>(stream);
    const double xOffset = Read<double>(stream);
    const double yOffset = Read<double>(stream);
    IRgbColorPtr colour = ReadOptionalObject<IRgbColor>(stream, CLSID_RgbColor);

    m_ShowFill = showFill;
    m_ShowFrame = showFrame;
    m_ShowIcon = showIcon;
    m_HeightScale = heightScale;
    // A stream without a boundary leaves the present outline in place.
    if (boundary) {
      // Into the polygon the symbol holds, which get_Boundary hands out.
      if (!m_Boundary || FAILED(IClonePtr(m_Boundary)->Assign(IClonePtr(boundary)))) m_Boundary = boundary;
    }
    m_Style = static_cast<quolSymbologyStyleEnum>(style);
    m_SymbolID = std::move(symbolId);
    m_UID = std::move(uid);
    m_TextSize = textSize;
    // Labels, user data and the custom colour are replaced when the stream holds them and
    // otherwise stay as they were. Loading into a symbol that is already in use can therefore keep
    // its earlier ones, unlike Deserialize, which clears absent labels and user data.
    if (labels) m_TextLabels = labels;
    if (userData) m_UserData = userData;
    m_Size = size;
    m_Angle = angle;
    m_XOffset = xOffset;
    m_YOffset = yOffset;
    if (colour) m_CustomFillColor = colour;
    // A graphic built earlier shows the old values, so it is dropped once the new ones are in
    // place.
    InvalidateQuolGraphic();
  });
}

STDMETHODIMP QuolMarkerSymbol::GetSizeMax(ULARGE_INTEGER* size) {
  return symbolstream::Guarded(size, [&] {
    using namespace symbolstream;
    // The fixed total of 74 includes a 4-byte count for each of the two strings, and StringBytes
    // brings its own count, so 8 come off first: 66 bytes plus the two strings. The marks of the
    // optional objects are in the 66 already, which is why an absent object adds nothing below.
    ULONGLONG bytes = kMarkerFixedStreamBytes - 2 * 4 + StringBytes(m_SymbolID) + StringBytes(m_UID);
    if (m_Boundary) bytes += ObjectBytes(m_Boundary);
    if (m_TextLabels) bytes += ObjectBytes(m_TextLabels);
    if (m_UserData) bytes += ObjectBytes(m_UserData);
    if (m_CustomFillColor) bytes += ObjectBytes(m_CustomFillColor);
    size->QuadPart = bytes;
  });
}

// The height scale and the boundary are not written, and Deserialize leaves both untouched, so
// they travel by stream but not by XML. Elements are found by name on reading, yet names and types
// have to agree with Deserialize.
STDMETHODIMP QuolMarkerSymbol::Serialize(IXMLSerializeData* data) {
  return symbolstream::Guarded(data, [&] {
    using symbolxml::Write;
    Write(data->put_TypeName(BSTR_XML_TYPE_QUOLMARKERSYMBOL));
    Write(data->put_TypeNamespaceURI(BSTR_XML_NS_VEXO));
    Write(data->AddBoolean(BSTR_XML_ELEMENT_SHOWFILL, m_ShowFill));
    Write(data->AddBoolean(BSTR_XML_ELEMENT_SHOWFRAME, m_ShowFrame));
    Write(data->AddBoolean(BSTR_XML_ELEMENT_SHOWICON, m_ShowIcon));
    Write(data->AddString(BSTR_XML_ELEMENT_STYLE, symbolxml::StyleText(m_Style)));
    Write(data->AddString(BSTR_XML_ELEMENT_SYMBOLID, m_SymbolID));
    // Absent labels and user data are left out, and so is an empty UID. Deserialize starts these
    // three empty, so leaving them out reads back as absent or empty.
    if (m_TextLabels) Write(data->AddObject(BSTR_XML_ELEMENT_QUOLTEXTLABELS, m_TextLabels));
    if (m_UserData) Write(data->AddObject(BSTR_XML_ELEMENT_USERDATA, m_UserData));
    if (m_UID && m_UID.Length() > 0) Write(data->AddString(BSTR_XML_ELEMENT_UID, m_UID));
    Write(data->AddDouble(BSTR_XML_ELEMENT_TEXTSIZE, m_TextSize));
    Write(data->AddDouble(BSTR_XML_ELEMENT_SIZE, m_Size));
    Write(data->AddDouble(BSTR_XML_ELEMENT_ANGLE, m_Angle));
    Write(data->AddDouble(BSTR_XML_ELEMENT_XOFFSET, m_XOffset));
    Write(data->AddDouble(BSTR_XML_ELEMENT_YOFFSET, m_YOffset));
    // Without a custom colour no element is written. Deserialize then keeps the colour the
    // receiving symbol already has, so the absence does not clear one.
    if (m_CustomFillColor) Write(data->AddObject(BSTR_XML_ELEMENT_CUSTOMFRAMECOLOR, m_CustomFillColor));
  });
}

STDMETHODIMP QuolMarkerSymbol::Deserialize(IXMLSerializeData* data) {
  return symbolstream::Guarded(data, [&] {
    using namespace symbolxml;
    // The identifier, labels, UID and user data start empty and the standard as 2525B; an element that is
    // there replaces its value.
    VARIANT_BOOL showFill = m_ShowFill, showFrame = m_ShowFrame, showIcon = m_ShowIcon;
    quolSymbologyStyleEnum style = quolSS2525B;
    CComBSTR symbolId, uid;
    IPropertySetPtr labels, userData;
    // Numbers, switches and the custom colour start from the symbol's present values, so an
    // element that is missing leaves them unchanged.
    double textSize = m_TextSize, size = m_Size, angle = m_Angle, xOffset = m_XOffset, yOffset = m_YOffset;
    IRgbColorPtr colour = m_CustomFillColor;
    ReadBoolean(data, BSTR_XML_ELEMENT_SHOWFILL, showFill);
    ReadBoolean(data, BSTR_XML_ELEMENT_SHOWFRAME, showFrame);
    ReadBoolean(data, BSTR_XML_ELEMENT_SHOWICON, showIcon);
    ReadStyle(data, BSTR_XML_ELEMENT_STYLE, style);
    ReadString(data, BSTR_XML_ELEMENT_SYMBOLID, symbolId);
    CComBSTR propertySetType(L"PropertySet"), rgbColorType(L"RgbColor");
    ReadObject(data, BSTR_XML_ELEMENT_QUOLTEXTLABELS, propertySetType, labels);
    ReadObject(data, BSTR_XML_ELEMENT_USERDATA, propertySetType, userData);
    ReadString(data, BSTR_XML_ELEMENT_UID, uid);
    ReadDouble(data, BSTR_XML_ELEMENT_TEXTSIZE, textSize);
    ReadDouble(data, BSTR_XML_ELEMENT_SIZE, size);
    ReadDouble(data, BSTR_XML_ELEMENT_ANGLE, angle);
    ReadDouble(data, BSTR_XML_ELEMENT_XOFFSET, xOffset);
    ReadDouble(data, BSTR_XML_ELEMENT_YOFFSET, yOffset);
    // The colour is read into a separate pointer, so an element that yields no RGB colour does not
    // wipe out the present one.
    if (symbolxml::Find(data, BSTR_XML_ELEMENT_CUSTOMFRAMECOLOR) >= 0) {
      IRgbColorPtr read;
      ReadObject(data, BSTR_XML_ELEMENT_CUSTOMFRAMECOLOR, rgbColorType, read);
      if (read) colour = read;
    }
    // Applied after all reading, so it also covers a size carried over from the symbol. A negative
    // size passes through.
    if (size == 0) size = kMarkerDeserializedZeroSize;

    m_ShowFill = showFill;
    m_ShowFrame = showFrame;
    m_ShowIcon = showIcon;
    m_Style = style;
    m_SymbolID = std::move(symbolId);
    // Assigned even when null: a document without labels or user data removes those the symbol
    // had.
    m_TextLabels = labels;
    m_UserData = userData;
    m_UID = std::move(uid);
    m_TextSize = textSize;
    m_Size = size;
    m_Angle = angle;
    m_XOffset = xOffset;
    m_YOffset = yOffset;
    m_CustomFillColor = colour;
    InvalidateQuolGraphic();
  });
}

STDMETHODIMP QuolMarkerSymbol::Clone(IClone** clone) {
  return CloneSymbol(static_cast<IClone*>(this), HelperBot::s_LegendMarker, CLSID_QuolMarkerSymbol, clone);
}

// Copies property by property, mostly through the setters. A getter that fails on the source
// leaves that property of this symbol as it was, and the call still returns S_OK. A source that is
// not a marker symbol of this kind is refused before anything changes.
STDMETHODIMP QuolMarkerSymbol::Assign(IClone* source) {
  if (!source) return E_INVALIDARG;
  return platform::ComInvoke([&] {
    IQuolMarkerSymbolPtr marker(source);
    if (!marker) return E_INVALIDARG;
    VARIANT_BOOL flag = VARIANT_FALSE;
    if (SUCCEEDED(marker->get_ShowFill(&flag))) put_ShowFill(flag);
    if (SUCCEEDED(marker->get_ShowFrame(&flag))) put_ShowFrame(flag);
    if (SUCCEEDED(marker->get_ShowIcon(&flag))) put_ShowIcon(flag);
    // Written straight into the member.
    marker->get_HeightScale(&m_HeightScale);
    // A copy of the source's boundary: the two symbols keep outlines of their own.
    IPolygon* rawBoundary = nullptr;
    marker->get_Boundary(&rawBoundary);
    IPolygonPtr sourceBoundary(rawBoundary, false);
    // A source without a boundary gives no copy, and this symbol then keeps the outline it had.
    if (IPolygonPtr copy = HelperBot::CloneIt(IClonePtr(sourceBoundary))) m_Boundary = copy;

    // The identifier and the numbers are copied as the source holds them, also where the setters refuse or
    // change them (a stream holds any: an identifier in lower case or of another length, a NaN).
    auto take = [&](double value, HRESULT (QuolMarkerSymbol::*put)(double), double& member) {
      // An accepted value needs nothing more. For a refused one, the lines below store it and mark
      // the symbol changed and its graphic outdated, which the refusing setter cannot be relied on
      // to have done.
      if (SUCCEEDED((this->*put)(value))) return;
      member = value;
      m_IsDirty = true;
      InvalidateQuolGraphic();
    };
    if (IQuolSymbolPtr symbol = source) {
      quolSymbologyStyleEnum style = quolSS2525B;
      if (SUCCEEDED(symbol->get_Style(&style))) put_Style(style);
      CComBSTR text;
      // The identifier bypasses its setter altogether. It is compared first, so an equal one
      // neither marks the symbol as changed nor throws away a graphic that is still right.
      if (SUCCEEDED(symbol->get_SymbolID(&text)) && !HelperBot::CompareBSTR(text, m_SymbolID)) {
        m_SymbolID = std::move(text);
        m_IsDirty = true;
        InvalidateQuolGraphic();
      }
      IPropertySet* rawSet = nullptr;
      if (SUCCEEDED(symbol->get_TextLabels(&rawSet))) put_TextLabels(IPropertySetPtr(rawSet, false));
      CComBSTR uid;
      if (SUCCEEDED(symbol->get_UID(&uid))) put_UID(uid);
      double textSize = 0;
      if (SUCCEEDED(symbol->get_TextSize(&textSize))) take(textSize, &QuolMarkerSymbol::put_TextSize, m_TextSize);
      // Reset before its second use, so the pointer handed over above, which the smart pointer has
      // released, is not seen again.
      rawSet = nullptr;
      if (SUCCEEDED(symbol->get_UserData(&rawSet))) put_UserData(IPropertySetPtr(rawSet, false));
    }
    if (IMarkerSymbolPtr host = source) {
      // One variable serves four getters. Each value is used after its own getter succeeded, so a
      // failing one does not pass on the number read before it.
      double value = 0;
      if (SUCCEEDED(host->get_Angle(&value))) take(value, &QuolMarkerSymbol::put_Angle, m_Angle);
      if (SUCCEEDED(host->get_Size(&value))) take(value, &QuolMarkerSymbol::put_Size, m_Size);
      if (SUCCEEDED(host->get_XOffset(&value))) take(value, &QuolMarkerSymbol::put_XOffset, m_XOffset);
      if (SUCCEEDED(host->get_YOffset(&value))) take(value, &QuolMarkerSymbol::put_YOffset, m_YOffset);
      IColor* rawColour = nullptr;
      if (SUCCEEDED(host->get_Color(&rawColour))) {
        const IColorPtr colour(rawColour, false);
        put_Color(colour);
        // The setter passes white over, which a stream may hold as the custom colour: taken as it is then.
        IColor* rawOwn = nullptr;
        get_Color(&rawOwn);
        const IRgbColorPtr rgb(colour);
        // What the symbol now draws with is compared with the source's colour. If the source holds
        // white and the setter passed it over, the two differ and a copy of the white goes into
        // m_CustomFillColor. A colour that is not RGB is left to the setter alone.
        if (rgb && !HelperBot::ColorsEqual(IColorPtr(rawOwn, false), colour)) {
          m_CustomFillColor = IRgbColorPtr(HelperBot::CloneIt(IClonePtr(rgb)));
          m_IsDirty = true;
          InvalidateQuolGraphic();
        }
      }
    }
    return S_OK;
  });
}

// Asks whether both are the same COM object, not whether their values agree; two equal copies give
// VARIANT_FALSE. Null or a foreign object gives VARIANT_FALSE with S_OK.
STDMETHODIMP QuolMarkerSymbol::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  if (!identical) return E_POINTER;
  *identical = VARIANT_FALSE;
  return platform::ComInvoke([&] {
    IQuolMarkerSymbolPtr marker(other);
    if (marker && IsSameComObject(marker, GetUnknown())) *identical = VARIANT_TRUE;
    return S_OK;
  });
}

// Compares what the other symbol hands out through its getters with this symbol's members. The
// answer is VARIANT_FALSE from the start and each mismatch returns early with S_OK, so the TRUE at
// the end is reached when every comparison has passed. A new persistent property needs a
// comparison here, or symbols that differ in it count as equal.
STDMETHODIMP QuolMarkerSymbol::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  if (!equal) return E_POINTER;
  *equal = VARIANT_FALSE;
  return platform::ComInvoke([&] {
    IQuolMarkerSymbolPtr marker(other);
    IQuolSymbolPtr symbol(other);
    IMarkerSymbolPtr host(other);
    // An object lacking one of the three interfaces is unequal, not an error.
    if (!marker || !symbol || !host) return S_OK;
    VARIANT_BOOL showFill = 0, showFrame = 0, showIcon = 0;
    marker->get_ShowFill(&showFill);
    marker->get_ShowFrame(&showFrame);
    marker->get_ShowIcon(&showIcon);
    if (showFill != m_ShowFill || showFrame != m_ShowFrame || showIcon != m_ShowIcon) return S_OK;
    double heightScale = 0;
    marker->get_HeightScale(&heightScale);
    if (!HelperBot::SameNumber(heightScale, m_HeightScale, kMarkerHeightScaleTolerance)) return S_OK;
    IPolygon* rawBoundary = nullptr;
    marker->get_Boundary(&rawBoundary);
    // Compared by content through CompareClone, because Assign gives each symbol a boundary object
    // of its own and the pointers would differ.
    if (!HelperBot::CompareClone(IClonePtr(m_Boundary), IClonePtr(IPolygonPtr(rawBoundary, false)))) return S_OK;
    quolSymbologyStyleEnum style = quolSS2525B;
    symbol->get_Style(&style);
    if (style != m_Style) return S_OK;
    IPropertySet* rawSet = nullptr;
    symbol->get_TextLabels(&rawSet);
    if (!HelperBot::CompareClone(IClonePtr(m_TextLabels), IClonePtr(IPropertySetPtr(rawSet, false)))) return S_OK;
    rawSet = nullptr;
    symbol->get_UserData(&rawSet);
    if (!HelperBot::CompareClone(IClonePtr(m_UserData), IClonePtr(IPropertySetPtr(rawSet, false)))) return S_OK;
    CComBSTR symbolId, uid;
    symbol->get_SymbolID(&symbolId);
    symbol->get_UID(&uid);
    // Whole texts as the getters hand them out, embedded NULs included; an unset one as an empty one.
    const auto handedOut = [](const CComBSTR& text) { return CComBSTR(text.Length(), text ? text.m_str : L""); };
    // This symbol's text is brought into the form the getter gives, so an identifier that was
    // never set equals one the other symbol hands out as empty.
    if (!HelperBot::CompareBSTR(handedOut(m_SymbolID), symbolId)) return S_OK;
    if (!HelperBot::CompareBSTR(handedOut(m_UID), uid)) return S_OK;
    double textSize = 0;
    symbol->get_TextSize(&textSize);
    if (!HelperBot::SameNumber(textSize, m_TextSize)) return S_OK;
    // The colours each symbol draws with: its custom colour, else its default fill colour.
    IColor* rawOwn = nullptr;
    IColor* rawOther = nullptr;
    // Here both sides go through get_Color, unlike the other properties, since the member alone
    // does not show the default colour used when there is no custom one.
    get_Color(&rawOwn);
    host->get_Color(&rawOther);
    if (!HelperBot::ColorsEqual(IColorPtr(rawOwn, false), IColorPtr(rawOther, false))) return S_OK;
    double angle = 0, size = 0, xOffset = 0, yOffset = 0;
    host->get_Angle(&angle);
    host->get_Size(&size);
    host->get_XOffset(&xOffset);
    host->get_YOffset(&yOffset);
    // These use the comparison without the tolerance given for the height scale.
    if (!HelperBot::SameNumber(angle, m_Angle) || !HelperBot::SameNumber(size, m_Size) ||
        !HelperBot::SameNumber(xOffset, m_XOffset) || !HelperBot::SameNumber(yOffset, m_YOffset))
      return S_OK;
    *equal = VARIANT_TRUE;
    return S_OK;
  });
}
