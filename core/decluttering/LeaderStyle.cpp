/*
 * Carries what the leader styles share: their symbols, custom properties, copying, persistence and
 * the helpers for building a figure. The class description in m_class decides whether a style has
 * a fill symbol and which properties it knows, and construction, copying, comparing and
 * persistence all go by it. ConstructStyle sets up the state and ReleaseStyle drops it; setters,
 * Assign and the loads replace it in between. The construction helpers raise errors instead of
 * returning them, so a style calls them inside ComInvoke, reading the leader first and filling the
 * emptied figure last.
 */
#include "core/decluttering/LeaderStyle.h"

#include <cwctype>
#include <string>
#include <vector>

#include "core/decluttering/LeaderStyleRecord.h"
#include "core/records/CloneHelpers.h"
#include "core/records/RecordAccessors.h"
#include "core/records/StreamItems.h"
#include "core/services/CoreGlobals.h"
#include "core/services/InternalHelper.h"
#include "core/style/HostObject.h"
#include "host/display/HostDisplay.h"
#include "platform/atl/ComCall.h"
#include "typelib/CoreClassIds.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/ServiceInterfaces.h"

namespace {

constexpr double kStyleLineWidth = 2.0;

std::wstring UpperCaseName(const BSTR text) {
  // A null text has length 0 and gives an empty name.
  std::wstring upper(text ? text : L"", SysStringLen(text));
  for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
  return upper;
}

// The value of a named property converted to `type`; none when the set lacks it or it does not convert.
std::optional<CComVariant> PropertyValueAs(IPropertySet* properties, const wchar_t* name, VARTYPE type) {
  CComVariant value;
  if (FAILED(properties->GetProperty(CComBSTR(name), &value))) return std::nullopt;
  CComVariant converted;
  // Converting into a second variant lets a value stored with another type still serve: an integer
  // 1 asked for as VT_BOOL comes out as VARIANT_TRUE.
  if (FAILED(VariantChangeType(&converted, &value, 0, type))) return std::nullopt;
  return converted;
}

}  // namespace

// Gives a new style its defaults: a black line two wide, a fill symbol where the class has one,
// and the property set filled from the class table.
HRESULT LeaderStyle::ConstructStyle() {
  return platform::ComInvoke([&] {
    CComPtr<IRgbColor> black = NewHostObject<IRgbColor>(CLSID_RgbColor);
    black->put_RGB(0);
    CComPtr<ILineSymbol> line = NewHostObject<ILineSymbol>(CLSID_SimpleLineSymbol);
    line->put_Width(kStyleLineWidth);
    line->put_Color(CComQIPtr<IColor>(black.p));
    m_ipLineSymbol = line;
    if (m_class.hasFillSymbol)
      platform::CreateAndRun(CLSID_SimpleFillSymbol, IID_IFillSymbol, reinterpret_cast<void**>(&m_ipFillSymbol));
    if (HasProperties()) {
      m_ipProperties = NewHostObject<IPropertySet>(CLSID_PropertySet);
      for (const LeaderStyleProperty& property : m_class.properties) {
        // The table keeps each default as a double. For a VT_BOOL property anything but 0 means
        // true, so -1.0 is stored as VARIANT_TRUE; other defaults are stored as doubles whatever
        // type they declare.
        CComVariant value = property.defaultType == VT_BOOL
                                ? CComVariant(property.defaultValue != 0)
                                : CComVariant(property.defaultValue);
        platform::ThrowIfFailed(m_ipProperties->SetProperty(CComBSTR(property.name), value));
      }
    }
    return S_OK;
  });
}

// After this the property set is null, and CustomValue raises E_POINTER.
void LeaderStyle::ReleaseStyle() {
  m_ipLineSymbol.Release();
  m_ipFillSymbol.Release();
  m_ipProperties.Release();
}

// Symbols.

STDMETHODIMP LeaderStyle::get_LineSymbol(ILineSymbol** lineSymbol) {
  if (!lineSymbol) return E_POINTER;
  return records::GetInterface(m_ipLineSymbol.p, lineSymbol);
}

STDMETHODIMP LeaderStyle::putref_LineSymbol(ILineSymbol* lineSymbol) {
  // The caller's object itself is held, not a copy, so later changes to it show in the style too.
  if (lineSymbol != m_ipLineSymbol) m_ipLineSymbol = lineSymbol;
  return S_OK;
}

STDMETHODIMP LeaderStyle::get_FillSymbol(IFillSymbol** fillSymbol) {
  if (!fillSymbol) return E_POINTER;
  // A style without a fill symbol succeeds and leaves the caller's pointer untouched, so callers
  // should set it to null first.
  if (!m_class.hasFillSymbol) return S_OK;
  return records::GetInterface(m_ipFillSymbol.p, fillSymbol);
}

STDMETHODIMP LeaderStyle::putref_FillSymbol(IFillSymbol* fillSymbol) {
  if (m_class.hasFillSymbol && fillSymbol != m_ipFillSymbol) m_ipFillSymbol = fillSymbol;
  return S_OK;
}

// No marker symbol is kept here: the getter leaves the caller's pointer as it was and the setter
// ignores its argument.
STDMETHODIMP LeaderStyle::get_MarkerSymbol(IMarkerSymbol** markerSymbol) { return markerSymbol ? S_OK : E_POINTER; }

STDMETHODIMP LeaderStyle::putref_MarkerSymbol(IMarkerSymbol*) { return S_OK; }

STDMETHODIMP LeaderStyle::DrawThumbnail(IDispatch*) { return S_OK; }

// Texts for a user interface.

HRESULT LeaderStyle::Text(LONG number, BSTR* text) {
  if (!text) return E_POINTER;
  return platform::ComInvoke([&] {
    IQuolCoreHelperPtr helper = NewHostObject<IQuolCoreHelper>(CLSID_QuolCoreHelper).p;
    BSTR found = nullptr;
    // The result of the load is not looked at; when it delivers nothing, the caller gets a null
    // text with S_OK.
    helper->LoadDBString(number, &found);
    *text = found;
    return S_OK;
  });
}

STDMETHODIMP LeaderStyle::get_Name(BSTR* name) { return Text(m_class.nameNumber, name); }

// A description takes the number after its name, so a style whose name is 21012 needs its
// description at 21013.
STDMETHODIMP LeaderStyle::get_Description(BSTR* description) { return Text(m_class.nameNumber + 1, description); }

// The text handed out is the program identifier, not the class identifier in its braced form.
STDMETHODIMP LeaderStyle::get_CLSID(BSTR* clsid) { return records::GetProgId(m_class.progId, clsid); }

STDMETHODIMP LeaderStyle::get_Picture(BSTR* picture) {
  if (!picture) return E_POINTER;
  std::wstring path(InternalHelper::Home().m_str ? InternalHelper::Home().m_str : L"");
  // The file name is appended directly, so any separator has to come from the home path.
  path += m_class.pictureFile;
  *picture = SysAllocString(path.c_str());
  return *picture ? S_OK : E_OUTOFMEMORY;
}

// Custom properties.

STDMETHODIMP LeaderStyle::get_CustomPropertySet(IPropertySet** customPropertySet) {
  if (!customPropertySet) return E_POINTER;
  return records::GetInterface(m_ipProperties.p, customPropertySet);
}

STDMETHODIMP LeaderStyle::get_CustomPropertyName(SHORT index, BSTR* name) {
  // Indexes count from 1: with a single property, 1 is accepted while 0 and 2 give E_INVALIDARG.
  if (index < 1 || static_cast<size_t>(index) > m_class.properties.size()) return E_INVALIDARG;
  // GetProgId serves here simply to hand out a text as a BSTR.
  return records::GetProgId(m_class.properties[index - 1].name, name);
}

STDMETHODIMP LeaderStyle::get_CustomPropertyDescription(SHORT index, BSTR* description) {
  if (index < 1 || static_cast<size_t>(index) > m_class.properties.size()) return E_INVALIDARG;
  return records::GetProgId(m_class.properties[index - 1].description, description);
}

STDMETHODIMP LeaderStyle::IsValidValue(BSTR property, VARIANT value, VARIANT_BOOL* isValid) {
  if (!isValid) return E_POINTER;
  *isValid = VARIANT_FALSE;
  // Names are compared without regard to case. An unknown name is no error; the answer just stays
  // false.
  const std::wstring name = UpperCaseName(property);
  CComVariant copy;
  if (FAILED(copy.Copy(&value))) return S_OK;
  for (const LeaderStyleProperty& known : m_class.properties) {
    if (name != UpperCaseName(CComBSTR(known.name))) continue;
    // The type must match exactly, with no conversion: where only VT_BOOL is admitted, an integer
    // 1 is refused here although CustomValue would convert it. VT_EMPTY entries are passed over,
    // so an empty value is not valid.
    for (VARTYPE type : known.admittedTypes)
      if (type != VT_EMPTY && copy.vt == type) *isValid = VARIANT_TRUE;
  }
  return S_OK;
}

// Looks in the leader's own property set first and falls back to the style's when the leader has
// no set, lacks the property or holds a value that does not convert. The result is empty when the
// style's set fails in the same way, so callers must check it before use.
std::optional<CComVariant> LeaderStyle::CustomValue(IGraphicLeader* leader, const wchar_t* name, VARTYPE type) const {
  if (!m_ipProperties) platform::ThrowComError(E_POINTER);
  ICustomPropertiesPtr custom(leader);
  if (!custom) platform::ThrowComError(E_POINTER);
  CComPtr<IPropertySet> own;
  custom->get_CustomPropertySet(&own);
  if (own) {
    if (std::optional<CComVariant> value = PropertyValueAs(own, name, type)) return value;
  }
  return PropertyValueAs(m_ipProperties, name, type);
}

// Copies and comparisons.

STDMETHODIMP LeaderStyle::Clone(IClone** clone) {
  if (!clone) return E_POINTER;
  return platform::ComInvoke([&] {
    // Creating the copy from the class identifier gives an object of the concrete style, which
    // then takes over the state through Assign.
    CComPtr<IClone> copy = NewHostObject<IClone>(*m_class.clsid);
    HRESULT hr = copy->Assign(this);
    if (FAILED(hr)) return hr;
    // Whatever the caller's pointer held is released, so it must come in as null or as a reference
    // the caller owns. This happens only after Assign succeeded; a failure before that leaves it
    // alone.
    if (*clone) (*clone)->Release();
    *clone = nullptr;
    return copy->QueryInterface(IID_IClone, reinterpret_cast<void**>(clone));
  });
}

STDMETHODIMP LeaderStyle::Assign(IClone* source) {
  return platform::ComInvoke([&] {
    // The query only tests whether the source is the same kind of style. A null source or another
    // class changes nothing and still returns S_OK.
    CComPtr<IUnknown> sameClass;
    if (!source || FAILED(source->QueryInterface(*m_class.identity, reinterpret_cast<void**>(&sameClass))))
      return S_OK;
    IGraphicLeaderStylePtr style(source);
    CComPtr<ILineSymbol> line;
    style->get_LineSymbol(&line);
    // Symbols and properties are cloned, so that changing one style afterwards does not alter the
    // other.
    m_ipLineSymbol = GetClonedPtr<ILineSymbol>(line);
    if (m_class.hasFillSymbol) {
      CComPtr<IFillSymbol> fill;
      style->get_FillSymbol(&fill);
      m_ipFillSymbol = GetClonedPtr<IFillSymbol>(fill);
    }
    if (HasProperties()) {
      CComPtr<IPropertySet> properties;
      ICustomPropertiesPtr(source)->get_CustomPropertySet(&properties);
      m_ipProperties = GetClonedPtr<IPropertySet>(properties);
    }
    return S_OK;
  });
}

STDMETHODIMP LeaderStyle::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  if (!equal) return E_POINTER;
  *equal = VARIANT_FALSE;
  return platform::ComInvoke([&] {
    // A null object or another class is simply unequal, not an error. After that the line, the
    // fill and the properties are compared in turn, the last two only where the class has them,
    // and the first difference ends the comparison with false.
    CComPtr<IUnknown> sameClass;
    if (!other || FAILED(other->QueryInterface(*m_class.identity, reinterpret_cast<void**>(&sameClass))))
      return S_OK;
    IGraphicLeaderStylePtr style(other);
    CComPtr<ILineSymbol> line;
    style->get_LineSymbol(&line);
    if (!IsCloneEqual<ILineSymbol>(m_ipLineSymbol, line)) return S_OK;
    if (m_class.hasFillSymbol) {
      CComPtr<IFillSymbol> fill;
      style->get_FillSymbol(&fill);
      if (!IsCloneEqual<IFillSymbol>(m_ipFillSymbol, fill)) return S_OK;
    }
    if (HasProperties()) {
      CComPtr<IPropertySet> properties;
      ICustomPropertiesPtr(other)->get_CustomPropertySet(&properties);
      if (!IsCloneEqual<IPropertySet>(m_ipProperties, properties)) return S_OK;
    }
    *equal = VARIANT_TRUE;
    return S_OK;
  });
}

STDMETHODIMP LeaderStyle::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  if (!identical) return E_POINTER;
  *identical = other == static_cast<IClone*>(this) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Persistence. A load reads every item its version opens before it changes anything.

LeaderStyleRecord LeaderStyle::Record() const {
  LeaderStyleRecord record = EmptyRecord();
  // The record shares the style's objects instead of copying them, which suffices because it is
  // written out at once.
  record.line = m_ipLineSymbol;
  record.fill = m_ipFillSymbol;
  record.properties = m_ipProperties;
  return record;
}

// Replaces only what the load marked as found, so a style keeps its present symbol or property set
// where the stream had none.
void LeaderStyle::TakeOver(const LeaderStyleRecord& record) {
  if (record.hasLine) m_ipLineSymbol = record.line;
  if (record.hasFill) m_ipFillSymbol = record.fill;
  if (record.hasProperties) m_ipProperties = record.properties;
}

STDMETHODIMP LeaderStyle::get_ID(IUID** id) { return records::ClassIdentity(*m_class.clsid, id); }

STDMETHODIMP LeaderStyle::Save(IVariantStream* stream) {
  return records::WithStream(stream, [this](IVariantStream* items) { Record().Save(items); });
}

STDMETHODIMP LeaderStyle::Load(IVariantStream* stream) {
  return records::WithStream(stream, [this](IVariantStream* items) {
    LeaderStyleRecord record = EmptyRecord();
    // The version comes from a global and not from this stream, so it has to be set before the
    // style is loaded.
    record.Load(items, g_lVersionIn);
    TakeOver(record);
  });
}

STDMETHODIMP LeaderStyle::GetClassID(CLSID* clsid) { return records::GetClassId(*m_class.clsid, clsid); }

STDMETHODIMP LeaderStyle::IsDirty() { return E_NOTIMPL; }

STDMETHODIMP LeaderStyle::GetSizeMax(ULARGE_INTEGER* size) { return size ? E_NOTIMPL : E_POINTER; }

STDMETHODIMP LeaderStyle::Save(IStream* stream, BOOL) {
  return records::WithStream(stream, [this](IStream* bytes) { Record().Save(bytes); });
}

STDMETHODIMP LeaderStyle::Load(IStream* stream) {
  return records::WithStream(stream, [this](IStream* bytes) {
    LeaderStyleRecord record = EmptyRecord();
    record.Load(bytes, g_lVersionIn);
    TakeOver(record);
  });
}

// Tells the record which optional items this class has. Save and Load both start from here, so
// they agree on the items expected in the stream.
LeaderStyleRecord LeaderStyle::EmptyRecord() const {
  LeaderStyleRecord record;
  record.withFill = m_class.hasFillSymbol;
  record.withProperties = HasProperties();
  return record;
}

STDMETHODIMP LeaderStyle::GetCLSID(CLSID* clsid) { return records::GetClassId(*m_class.clsid, clsid); }

STDMETHODIMP LeaderStyle::GetProgID(BSTR* progId) { return records::GetProgId(m_class.progId, progId); }

// Construction helpers.

CComPtr<IPoint> LeaderStyle::NewPoint(double x, double y) {
  CComPtr<IPoint> point = NewHostObject<IPoint>(CLSID_Point);
  point->PutCoords(x, y);
  return point;
}

// Reads the leader's start, elbow, size and member count, and also stores the quadrant derived
// from them in the leader. It returns false, with the layout and the leader untouched, when the
// leader's geometry is no line; callers must then not use the layout.
bool LeaderStyle::ReadLeader(IGraphicLeader* leader, LeaderLayout* layout) {
  ICachedGraphicPtr cached(leader);
  if (!cached) platform::ThrowComError(E_POINTER);
  IGeometryPtr geometry;
  cached->get_Geometry(&geometry);
  CComQIPtr<ILine> line(geometry.GetInterfacePtr());
  if (!line) return false;
  // Both points are made first because the line's query methods fill existing points.
  CComPtr<IPoint> start = NewHostObject<IPoint>(CLSID_Point);
  CComPtr<IPoint> elbow = NewHostObject<IPoint>(CLSID_Point);
  line->QueryFromPoint(start);
  line->QueryToPoint(elbow);
  cached->get_Size(&layout->size);
  start->QueryCoords(&layout->startX, &layout->startY);
  elbow->QueryCoords(&layout->elbowX, &layout->elbowY);
  // The signs point from the start to the elbow, and equal coordinates count as right and up.
  // Start (0, 0) and elbow (10, 5) give 1 and 1, the upper right; the reverse gives -1 and -1, the
  // lower left.
  layout->xSign = layout->startX > layout->elbowX ? -1.0 : 1.0;
  layout->ySign = layout->startY > layout->elbowY ? -1.0 : 1.0;
  if (layout->xSign > 0)
    layout->quadrant = layout->ySign > 0 ? quolQuadrantUR : quolQuadrantLR;
  else
    layout->quadrant = layout->ySign > 0 ? quolQuadrantUL : quolQuadrantLL;
  leader->put_Quadrant(layout->quadrant);
  layout->count = 0;
  leader->get_Count(&layout->count);
  return true;
}

// The order changes in the leader itself, so members fetched by index before the sort may stand
// elsewhere afterwards.
void LeaderStyle::SortMembers(IGraphicLeader* leader, bool byParentEchelon, bool ascending) {
  if (byParentEchelon)
    InternalHelper::SortGroupByParentEchelons(leader, ascending);
  else
    InternalHelper::SortGroupByEchelons(leader, ascending);
}

// Hands back the very bag the leader gave, emptied. HBarLeaderStyle adds its lines to it without
// setting it on the leader again, so a copy would not do.
IGeometryCollectionPtr LeaderStyle::EmptiedFigure(IGraphicLeader* leader) {
  CComPtr<IGeometryBag> bag;
  leader->get_Geometry(&bag);
  IGeometryCollectionPtr figure(bag.p);
  if (!figure) platform::ThrowComError(E_POINTER);
  LONG parts = 0;
  figure->get_GeometryCount(&parts);
  if (parts > 0) figure->RemoveGeometries(0, parts);
  return figure;
}

IGeometryPtr LeaderStyle::NewPath(std::initializer_list<std::pair<double, double>> points) {
  CComPtr<IPointCollection> path = NewHostObject<IPointCollection>(CLSID_Path);
  // The points are joined in the order given: two make a straight line, three a line bent at the
  // second.
  for (const auto& [x, y] : points) path->AddPoint(NewPoint(x, y));
  return IGeometryPtr(path.p);
}

// Gives the member a new point of its own as anchor, so members placed this way do not share one.
// An index that yields no member, or a member without a callout, raises E_POINTER.
void LeaderStyle::PlaceMember(IGraphicLeader* leader, LONG index, double x, double y) {
  CComPtr<ILeaderable> member;
  leader->Item(index, &member);
  IGraphicCalloutPtr callout(member.p);
  if (!callout) platform::ThrowComError(E_POINTER);
  callout->putref_AnchorPoint(NewPoint(x, y));
}

double LeaderStyle::SideToCenterDistance(IGraphicLeader* leader, LONG index) {
  CComPtr<ILeaderable> member;
  leader->Item(index, &member);
  if (!member) platform::ThrowComError(E_POINTER);
  // Stays 0 when the member sets no distance, since the call's result is not looked at.
  double distance = 0;
  member->get_SideToCenterDistance(&distance);
  return distance;
}
