// The shared parts of the line and fill symbols' stream and XML forms, copies, comparison and exchange with
// cached graphics. Forms that cannot be read whole change nothing: their fields are read aside first.
#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "symbols/module/XmlNames.h"
#include "symbols/symbols/HelperBot.h"
#include "symbols/symbols/LineFillBase.h"
#include "symbols/symbols/SymbolStream.h"
#include "symbols/symbols/SymbolXml.h"
#include "typelib/RendererInterfaces.h"

namespace {

// Version, graphic size and style; the text size.
constexpr ULONGLONG kLineFillLeadingBytes = 4 + 8 + 4;
constexpr ULONGLONG kLineFillTextSizeBytes = 8;

// The last geometry as the form holds it: only a geometry of the symbol's own kind (a polygon for the fill
// symbol, a polyline for the line symbol) is written; another kind is written as absent.
IGeometryPtr StoredLastGeometry(IGeometryPtr last, REFIID kind) {
  if (!last) return nullptr;
  IUnknown* typed = nullptr;
  // The query serves only as a test of kind. Its reference is given back at once, and the caller's
  // smart pointer keeps the geometry alive.
  if (FAILED(last->QueryInterface(kind, reinterpret_cast<void**>(&typed))) || !typed) return nullptr;
  typed->Release();
  return last;
}

}  // namespace

void LineFillBase::SaveCommon(IStream* stream, BOOL clearDirty, REFIID lastGeometryKind) {
  using namespace symbolstream;
  // The labels are written without a presence byte, so a symbol without a set has no valid stream
  // form. Throwing here comes before the first byte is written.
  if (!m_TextLabels) platform::ThrowComError(E_POINTER);
  // The order of these writes is the format: LoadCommon reads the same fields in the same order,
  // and CommonBytes adds up the same parts. A field added to one must be added to all three.
  WriteHeader(stream);
  Write(stream, m_GraphicSize);
  Write(stream, static_cast<LONG>(m_Style));
  WriteString(stream, m_SymbolID);
  WriteString(stream, m_UID);
  WriteObject(stream, m_TextLabels, clearDirty);
  Write(stream, m_TextSize);
  WriteOptionalObject(stream, StoredLastGeometry(m_LastGeometry, lastGeometryKind), clearDirty);
  WriteOptionalObject(stream, m_UserData, clearDirty);
}

LineFillBase::CommonFields LineFillBase::LoadCommon(IStream* stream, REFCLSID lastGeometryClass) {
  using namespace symbolstream;
  // Everything read goes into the returned fields and no member is changed, so a throw halfway
  // leaves the symbol as it was. TakeCommon is the step that applies them.
  if (!m_TextLabels) platform::ThrowComError(E_POINTER);
  CommonFields fields;
  ReadHeader(stream);
  fields.graphicSize = Read<double>(stream);
  fields.style = Read<LONG>(stream);
  fields.symbolId = ReadString(stream);
  fields.uid = ReadString(stream);
  // Into a set of its own first; the symbol's set takes the labels once everything was read.
  fields.labels = IPropertySetPtr(CLSID_PropertySet);
  LoadObject(stream, fields.labels);
  fields.textSize = Read<double>(stream);
  // The class has to match the kind given to SaveCommon: the fill symbol pairs CLSID_Polygon with
  // IID_IPolygon, the line symbol CLSID_Polyline with IID_IPolyline.
  fields.lastGeometry = ReadOptionalObject<IGeometry>(stream, lastGeometryClass);
  fields.userData = ReadOptionalObject<IPropertySet>(stream, CLSID_PropertySet);
  return fields;
}

void LineFillBase::TakeCommon(CommonFields&& fields, bool replaceUserData) {
  m_GraphicSize = fields.graphicSize;
  m_Style = static_cast<quolSymbologyStyleEnum>(fields.style);
  m_SymbolID = std::move(fields.symbolId);
  m_UID = std::move(fields.uid);
  if (fields.labels) {
    // The labels are assigned into the existing set where possible, so others holding that set see
    // the new labels. The pointer is replaced only when there is no set or the assignment fails.
    if (!m_TextLabels || FAILED(IClonePtr(m_TextLabels)->Assign(IClonePtr(fields.labels)))) m_TextLabels = fields.labels;
  }
  m_TextSize = fields.textSize;
  // An absent geometry keeps the present one. Forms read by DeserializeCommon take this path, as
  // it never fills that field.
  if (fields.lastGeometry) m_LastGeometry = fields.lastGeometry;
  // Absent user data is ambiguous, so the caller decides: with replaceUserData it clears the
  // member, without it the present set stays.
  if (fields.userData || replaceUserData) m_UserData = fields.userData;
  InvalidateQuolGraphic();
}

ULONGLONG LineFillBase::CommonBytes(REFIID lastGeometryKind) {
  using namespace symbolstream;
  if (!m_TextLabels) platform::ThrowComError(E_POINTER);
  // The fixed part is 16 + 8 = 24 bytes; the strings and objects come on top. The geometry passes
  // through the same filter as in SaveCommon, so one of another kind is counted as absent here
  // too.
  return kLineFillLeadingBytes + StringBytes(m_SymbolID) + StringBytes(m_UID) + ObjectBytes(m_TextLabels) +
         kLineFillTextSizeBytes + OptionalObjectBytes(StoredLastGeometry(m_LastGeometry, lastGeometryKind)) +
         OptionalObjectBytes(m_UserData);
}

HRESULT LineFillBase::GetPersistClassID(REFCLSID clsid, CLSID* given) {
  if (!given) return E_POINTER;
  *given = clsid;
  return S_OK;
}

void LineFillBase::SerializeCommon(IXMLSerializeData* data, BSTR typeName) {
  using symbolxml::Write;
  // Unlike the stream, the XML form does not carry the last geometry, and it accepts a symbol
  // without labels by leaving the element out.
  Write(data->put_TypeName(typeName));
  Write(data->put_TypeNamespaceURI(BSTR_XML_NS_VEXO));
  Write(data->AddDouble(BSTR_XML_ELEMENT_GRAPHICSIZE, m_GraphicSize));
  Write(data->AddString(BSTR_XML_ELEMENT_STYLE, symbolxml::StyleText(m_Style)));
  Write(data->AddString(BSTR_XML_ELEMENT_SYMBOLID, m_SymbolID));
  if (m_TextLabels) Write(data->AddObject(BSTR_XML_ELEMENT_QUOLTEXTLABELS, m_TextLabels));
  if (m_UserData) Write(data->AddObject(BSTR_XML_ELEMENT_USERDATA, m_UserData));
  // An empty UID gets no element; DeserializeCommon starts from an empty one, so both sides agree.
  if (m_UID.Length() > 0) Write(data->AddString(BSTR_XML_ELEMENT_UID, m_UID));
  Write(data->AddDouble(BSTR_XML_ELEMENT_TEXTSIZE, m_TextSize));
}

LineFillBase::CommonFields LineFillBase::DeserializeCommon(IXMLSerializeData* data) {
  using namespace symbolxml;
  CommonFields fields;
  // The sizes start from the symbol's present values and the style from quolSS2525B, so a read
  // that leaves its argument alone yields these. The identifier and UID start empty instead.
  fields.graphicSize = m_GraphicSize;
  fields.textSize = m_TextSize;
  fields.style = quolSS2525B;
  ReadDouble(data, BSTR_XML_ELEMENT_GRAPHICSIZE, fields.graphicSize);
  quolSymbologyStyleEnum style = quolSS2525B;
  ReadStyle(data, BSTR_XML_ELEMENT_STYLE, style);
  fields.style = style;
  ReadString(data, BSTR_XML_ELEMENT_SYMBOLID, fields.symbolId);
  CComBSTR propertySetType(L"PropertySet");
  ReadObject(data, BSTR_XML_ELEMENT_QUOLTEXTLABELS, propertySetType, fields.labels);
  ReadObject(data, BSTR_XML_ELEMENT_USERDATA, propertySetType, fields.userData);
  ReadString(data, BSTR_XML_ELEMENT_UID, fields.uid);
  ReadDouble(data, BSTR_XML_ELEMENT_TEXTSIZE, fields.textSize);
  // A document without labels leaves an empty set, never none: drawing and saving need one.
  if (!fields.labels) fields.labels = IPropertySetPtr(CLSID_PropertySet);
  return fields;
}

void LineFillBase::AssignCommon(IQuolSymbol* source, double graphicSize) {
  // The sizes and the identifier are copied as the source holds them, also those the setters pass over or
  // change (a stream holds any: a NaN, an identifier in lower case or of another length).
  m_GraphicSize = graphicSize;
  // Each property is taken only if its getter succeeds; a failing one leaves this symbol's own
  // value in place.
  quolSymbologyStyleEnum style = quolSS2525B;
  if (SUCCEEDED(source->get_Style(&style))) put_Style(style);
  CComBSTR text;
  if (SUCCEEDED(source->get_SymbolID(&text)) && !HelperBot::CompareBSTR(text, m_SymbolID)) {
    m_SymbolID = std::move(text);
    InvalidateQuolGraphic();
  }
  IPropertySet* rawSet = nullptr;
  // The false makes the smart pointer take over the reference the getter returned without adding
  // another, so it is released exactly once.
  if (SUCCEEDED(source->get_TextLabels(&rawSet))) put_TextLabels(IPropertySetPtr(rawSet, false));
  CComBSTR uid;
  if (SUCCEEDED(source->get_UID(&uid))) put_UID(uid);
  double textSize = 0;
  if (SUCCEEDED(source->get_TextSize(&textSize))) m_TextSize = textSize;
  rawSet = nullptr;
  if (SUCCEEDED(source->get_UserData(&rawSet))) put_UserData(IPropertySetPtr(rawSet, false));
  InvalidateQuolGraphic();
  m_IsDirty = true;
}

bool LineFillBase::EqualsCommon(IQuolSymbol* other, double graphicSize) {
  // Plain values are compared before the property sets, so a differing size or style ends the
  // comparison early. The last geometry takes no part: symbols that differ only in it are equal.
  if (!HelperBot::SameNumber(graphicSize, m_GraphicSize)) return false;
  quolSymbologyStyleEnum style = quolSS2525B;
  other->get_Style(&style);
  if (style != m_Style) return false;
  IPropertySet* rawSet = nullptr;
  other->get_TextLabels(&rawSet);
  if (!HelperBot::CompareClone(IClonePtr(m_TextLabels), IClonePtr(IPropertySetPtr(rawSet, false)))) return false;
  // Must be cleared before reuse: the getter's result is not checked, and the old pointer was
  // already released by the smart pointer above.
  rawSet = nullptr;
  other->get_UserData(&rawSet);
  if (!HelperBot::CompareClone(IClonePtr(m_UserData), IClonePtr(IPropertySetPtr(rawSet, false)))) return false;
  CComBSTR symbolId, uid;
  other->get_SymbolID(&symbolId);
  other->get_UID(&uid);
  if (!HelperBot::CompareBSTR(m_SymbolID, symbolId) || !HelperBot::CompareBSTR(m_UID, uid)) return false;
  double textSize = 0;
  other->get_TextSize(&textSize);
  return HelperBot::SameNumber(textSize, m_TextSize);
}

HRESULT LineFillBase::TakeFromCachedGraphic(IUnknown* graphic) {
  return platform::ComInvoke([&] {
    // The smart pointer queries for the interface and stays null if the object does not offer it,
    // so a foreign object ends in E_POINTER here. The graphic and renderer queries below work the
    // same way.
    ICachedGraphicPtr cached(graphic);
    if (!cached) return E_POINTER;
    ISet* rawLabels = nullptr;
    platform::ThrowIfFailed(cached->get_AttributeLabels(&rawLabels));
    ISetPtr labels(rawLabels, false);
    platform::ThrowIfFailed(put_TextLabels(ConvertAttributeLabelsToPropertySet(labels)));
    ITacticalGraphic2Ptr tactical(cached);
    if (!tactical) return E_POINTER;
    CComBSTR symbolId, uid;
    platform::ThrowIfFailed(tactical->get_SymbolID(&symbolId));
    platform::ThrowIfFailed(tactical->get_UID(&uid));
    // A null identifier keeps the symbol's own, while the UID is passed on even when null.
    if (symbolId) put_SymbolID(symbolId);
    put_UID(uid);
    ITacticalGraphicRenderer* rawRenderer = nullptr;
    platform::ThrowIfFailed(tactical->get_Renderer(&rawRenderer));
    ITacticalGraphicRenderer2Ptr renderer(ITacticalGraphicRendererPtr(rawRenderer, false));
    if (!renderer) return E_POINTER;
    double textSize = 0, size = 0;
    // Both sizes are read before either is set, so a failure in one read leaves both as they were.
    platform::ThrowIfFailed(renderer->get_TextSize(&textSize));
    platform::ThrowIfFailed(renderer->get_Size(&size));
    put_TextSize(textSize);
    PutGraphicSize(size);
    return S_OK;
  });
}

HRESULT LineFillBase::MakeCachedGraphicFor(IGeometry* geometry, IUnknown** graphic) {
  if (!graphic || !geometry) return E_POINTER;
  *graphic = nullptr;
  return platform::ComInvoke([&] {
    ICachedGraphicPtr made = MakeCurrentTGCachedGraphic(geometry);
    // The query gives the caller a reference of its own, independent of the local pointer. When no
    // graphic was made the result is still S_OK with a null graphic, so callers have to test the
    // pointer as well.
    if (made) made->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(graphic));
    return S_OK;
  });
}
