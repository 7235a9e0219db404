/*
 * A map layer over one feature class: it draws the class through a renderer, searches and selects
 * in it, and remembers where the class came from so that it can be opened again. The settings hold
 * that source with the display choices, and their setters mark the layer dirty; the open class and
 * its selection are kept beside them. Bind replaces class, selection and settings together, while
 * Disconnect drops the first two and leaves the source for Reopen. Drawing, searching and
 * selecting each narrow their query by the definition expression.
 */
#include "host/carto/FeatureLayer.h"
#include "host/carto/ProjectingFeatureCursor.h"
#include "host/carto/CartoValues.h"
#include "host/carto/DocumentOpening.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "host/data/DataInterfaces.h"
#include "host/display/HostDisplay.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/KindClassNames.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/Guid.h"
#include "platform/atl/ComBSTR.h"
#include "platform/TextArray.h"
#include "platform/atl/ComVariant.h"

namespace hostcarto {

namespace {

constexpr wchar_t kProgId[] = L"vexoCarto.FeatureLayer";

// The workspace at the path as OpenFromFile opens it (a server's through its connection file), read-only when
// asked.
HRESULT OpenWorkspace(IWorkspaceFactory* factory, bool server, const std::wstring& path, bool readOnly,
                      IWorkspace** workspace) {
  const CComBSTR location(path.c_str());
  if (!readOnly) return factory->OpenFromFile(location, 0, workspace);
  // The read-only wish can only travel in a property set, so this way goes through Open and not
  // OpenFromFile. A server's set starts with what its connection file says and also names that
  // file; another workspace is named by its path alone.
  CComPtr<IPropertySet> properties;
  HRESULT hr = server ? factory->ReadConnectionPropertiesFromFile(location, &properties)
                      : Make(CLSID_PropertySet, &properties);
  if (SUCCEEDED(hr))
    hr = properties->SetProperty(CComBSTR(server ? L"CONNECTIONFILE" : L"DATABASE"), CComVariant(location));
  if (SUCCEEDED(hr)) hr = properties->SetProperty(CComBSTR(L"READONLY"), CComVariant(L"TRUE"));
  return FAILED(hr) ? hr : factory->Open(properties, 0, workspace);
}

// Whether two names of classes or tables are the same in any case, as the workspaces find them.
bool SameName(const std::wstring& a, const std::wstring& b) {
  // The sizes must be compared first, because this form of std::equal reads as many characters of
  // b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

// The kind of shapes of a feature class: points (of points or multipoints), lines or areas; 0 for none.
LONG KindOfClass(IFeatureClass* featureClass) {
  LONG type = vexoGeometryNull;
  // A null class and a class that cannot tell its type both count as unknown, and so does a type
  // outside the three kinds below.
  if (!featureClass || FAILED(featureClass->get_ShapeType(&type))) return 0;
  type = hostgeodatabase::KindOfShapeType(type);
  return type == vexoGeometryPoint || type == vexoGeometryPolyline || type == vexoGeometryPolygon ? type : 0;
}

}  // namespace

// Builds a bit mask of the kinds of shapes that the table behind the class holds now, by going
// through the workspace's list of feature classes and picking the names that belong to the same
// table. Kind n sets bit n, so kinds 1 and 3 would give 2 + 8 = 10. The mask is 0 when the class
// is no dataset or its workspace cannot be reached or listed.
LONG TableKindsOf(IFeatureClass* featureClass) {
  CComQIPtr<IDataset> dataset(featureClass);
  CComPtr<IWorkspace> workspace;
  CComBSTR name;
  CComVariant names;
  if (!dataset || FAILED(dataset->get_Name(&name)) || FAILED(dataset->get_Workspace(&workspace)) || !workspace ||
      FAILED(workspace->get_DatasetNames(vexoDTFeatureClass, &names)))
    return 0;
  std::wstring table;
  LONG kind = 0;
  // A name that does not split into table and kind is itself the name of the table.
  if (!hostgeodatabase::SplitKindClassName(TextOf(name), &table, &kind)) table = TextOf(name);
  LONG kinds = 0;
  for (const std::wstring& listed : platform::TextsOf(names)) {
    std::wstring of;
    // A listed name that carries a kind tells it directly. A plain table name tells none, so the
    // kind of the given class stands in; if that is unknown, its 0 sets bit 0.
    if (hostgeodatabase::SplitKindClassName(listed, &of, &kind) && SameName(of, table))
      kinds |= 1 << hostgeodatabase::KindOfShapeType(kind);
    else if (SameName(listed, table))
      kinds |= 1 << KindOfClass(featureClass);
  }
  return kinds;
}

namespace {

// The name that opens the class a layer's settings keep: its name, and for a known kind the name of that
// kind of the name's table, which the workspace opens whether the table is read as one class or as a class
// of each kind it holds since.
std::wstring ClassNameOfKind(const FeatureLayer::Settings& source) {
  if (!source.shapeKind) return source.className;
  std::wstring table;
  LONG kind = 0;
  // The table's name is taken out of the stored name first, so that a name already carrying a kind
  // does not get a second one.
  if (!hostgeodatabase::SplitKindClassName(source.className, &table, &kind)) table = source.className;
  return hostgeodatabase::KindClassName(table, source.shapeKind);
}

// The caller's filter scoped by the definition expression; restores the caller's where clause on leaving.
class FilterScope {
 public:
  FilterScope() = default;
  FilterScope(const FilterScope&) = delete;
  FilterScope& operator=(const FilterScope&) = delete;
  // Writes to the filter only when Open changed the caller's clause. A filter that was made here,
  // or left alone because there is no definition, needs nothing put back.
  ~FilterScope() {
    if (m_restore) m_filter->put_WhereClause(m_previous);
  }

  HRESULT Open(IQueryFilter* filter, const std::wstring& definition) {
    m_filter = filter;
    // Without a definition the caller's filter passes through untouched, and Filter() is null when
    // the caller gave none.
    if (definition.empty()) return S_OK;
    if (!m_filter) {
      HRESULT hr = Make(CLSID_QueryFilter, &m_filter);
      if (FAILED(hr)) return hr;
      return m_filter->put_WhereClause(CComBSTR(definition.c_str()));
    }
    // The caller's own filter is changed in place, so its clause is read first for the destructor
    // to put back.
    HRESULT hr = m_filter->get_WhereClause(&m_previous);
    if (FAILED(hr)) return hr;
    std::wstring where = TextOf(m_previous);
    // The parentheses keep an OR on either side from escaping the AND: definition POP > 100 with
    // clause A = 1 OR B = 2 gives (POP > 100) AND (A = 1 OR B = 2). Without them, rows with B = 2
    // would come through whatever their POP.
    std::wstring scoped = where.empty() ? definition : L"(" + definition + L") AND (" + where + L")";
    hr = m_filter->put_WhereClause(CComBSTR(scoped.c_str()));
    if (SUCCEEDED(hr)) m_restore = true;
    return hr;
  }
  IQueryFilter* Filter() const { return m_filter; }

 private:
  CComPtr<IQueryFilter> m_filter;
  CComBSTR m_previous;
  bool m_restore = false;
};

// Installs a transparency filter of the opacity on the display for the life of the object.
class TransparencyScope {
 public:
  TransparencyScope(const TransparencyScope&) = delete;
  TransparencyScope& operator=(const TransparencyScope&) = delete;
  // Holds the display without a reference, so the display must outlive the scope.
  explicit TransparencyScope(IDisplay* display) : m_display(display) {}
  ~TransparencyScope() {
    if (m_installed) m_display->putref_Filter(m_previous);
  }
  HRESULT Install(SHORT opacity) {
    CComPtr<ITransparencyDisplayFilter> filter;
    HRESULT hr = Make(CLSID_TransparencyDisplayFilter, &filter);
    if (SUCCEEDED(hr)) hr = filter->put_Transparency(opacity);
    // The filter in place is read before it is replaced. Only when both steps succeed is the scope
    // marked as installed, so the destructor never puts back a filter that it did not displace.
    if (SUCCEEDED(hr)) hr = m_display->get_Filter(&m_previous);
    if (SUCCEEDED(hr)) hr = m_display->putref_Filter(filter);
    m_installed = SUCCEEDED(hr);
    return hr;
  }

 private:
  IDisplay* m_display;
  CComPtr<IDisplayFilter> m_previous;
  bool m_installed = false;
};

}  // namespace

// Gives a copy, which Bind can change freely and hand to Apply only once everything else has
// succeeded.
FeatureLayer::Settings FeatureLayer::Current() const { return m_settings; }

void FeatureLayer::Apply(Settings&& settings) {
  m_settings = std::move(settings);
  m_dirty = true;
}

// --- ILayer ---------------------------------------------------------------------------------------------

HRESULT FeatureLayer::get_LayerName(BSTR* name) { return GiveText(m_settings.name, name); }

STDMETHODIMP FeatureLayer::put_Name(BSTR name) {
  m_settings.name = TextOf(name);
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP FeatureLayer::get_SavedTableKinds(LONG* kinds) { return Give<LONG>(m_settings.tableKinds, kinds); }

// Valid means connected: it tells whether a class is held now, and does not try to open one.
STDMETHODIMP FeatureLayer::get_Valid(VARIANT_BOOL* valid) { return Give<VARIANT_BOOL>(m_class ? VARIANT_TRUE : VARIANT_FALSE, valid); }

STDMETHODIMP FeatureLayer::get_AreaOfInterest(IEnvelope** area) {
  if (!area) return E_POINTER;
  *area = nullptr;
  // A layer without data answers null with S_OK here, where get_Extent would report an error.
  if (!m_class) return S_OK;
  return get_Extent(area);
}

STDMETHODIMP FeatureLayer::get_MinimumScale(double* scale) { return Give(m_settings.minimumScale, scale); }
STDMETHODIMP FeatureLayer::put_MinimumScale(double scale) {
  m_settings.minimumScale = scale;
  m_dirty = true;
  return S_OK;
}
STDMETHODIMP FeatureLayer::get_MaximumScale(double* scale) { return Give(m_settings.maximumScale, scale); }
STDMETHODIMP FeatureLayer::put_MaximumScale(double scale) {
  m_settings.maximumScale = scale;
  m_dirty = true;
  return S_OK;
}
STDMETHODIMP FeatureLayer::get_Visible(VARIANT_BOOL* visible) { return Give(m_settings.visible, visible); }
STDMETHODIMP FeatureLayer::put_Visible(VARIANT_BOOL visible) {
  m_settings.visible = visible ? VARIANT_TRUE : VARIANT_FALSE;
  m_dirty = true;
  return S_OK;
}
STDMETHODIMP FeatureLayer::get_ShowTips(VARIANT_BOOL* show) { return Give(m_settings.showTips, show); }
STDMETHODIMP FeatureLayer::put_ShowTips(VARIANT_BOOL show) {
  m_settings.showTips = show ? VARIANT_TRUE : VARIANT_FALSE;
  m_dirty = true;
  return S_OK;
}

// Finds the first feature near the point and gives the value of its display field as text. Nothing
// near, no usable field and a null value all give a null text with S_OK.
STDMETHODIMP FeatureLayer::get_TipText(double x, double y, double tolerance, BSTR* text) {
  if (!text) return E_POINTER;
  *text = nullptr;
  if (!m_class) return S_OK;
  CComPtr<IEnvelope> box;
  CComPtr<ISpatialFilter> filter;
  HRESULT hr = Make(CLSID_Envelope, &box);
  // The tolerance reaches out on each side: the point 10, 20 with tolerance 2 searches from 8, 18
  // to 12, 22.
  if (SUCCEEDED(hr)) hr = box->PutCoords(x - tolerance, y - tolerance, x + tolerance, y + tolerance);
  if (SUCCEEDED(hr)) hr = Make(CLSID_SpatialFilter, &filter);
  if (SUCCEEDED(hr)) hr = filter->putref_Geometry(box);
  if (SUCCEEDED(hr)) hr = filter->put_SpatialRel(vexoSpatialRelIntersects);
  CComPtr<IFeatureCursor> cursor;
  // Goes through the layer's own Search, so features outside the definition expression give no
  // tip.
  if (SUCCEEDED(hr)) hr = Search(filter, VARIANT_FALSE, &cursor);
  CComPtr<IFeature> feature;
  if (SUCCEEDED(hr) && cursor->NextFeature(&feature) != S_OK) return S_OK;
  if (FAILED(hr)) return hr;
  CComBSTR field;
  hr = get_DisplayField(&field);
  LONG index = -1;
  if (SUCCEEDED(hr) && field) hr = m_class->FindField(field, &index);
  if (FAILED(hr) || index < 0) return FAILED(hr) ? hr : S_OK;
  CComVariant value;
  hr = feature->get_Value(index, &value);
  // A null value is not converted and so fails the VT_BSTR test below, which ends without text.
  if (SUCCEEDED(hr) && value.vt != VT_NULL) hr = value.ChangeType(VT_BSTR);
  if (FAILED(hr) || value.vt != VT_BSTR) return FAILED(hr) ? hr : S_OK;
  *text = SysAllocString(value.bstrVal);
  return S_OK;
}

STDMETHODIMP FeatureLayer::get_Cached(VARIANT_BOOL* cached) { return Give(m_cached, cached); }
STDMETHODIMP FeatureLayer::put_Cached(VARIANT_BOOL cached) {
  // Kept outside the settings, so changing it does not mark the layer dirty.
  m_cached = cached ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP FeatureLayer::get_SupportedDrawPhases(LONG* phases) { return Give<LONG>(vexoDPGeography | vexoDPSelection, phases); }

STDMETHODIMP FeatureLayer::putref_SpatialReference(ISpatialReference* reference) {
  // This is the reference of the map, into which DrawFeatures projects. It does not alter what
  // get_SpatialReference gives, which comes from the class.
  m_mapReference = reference;
  return S_OK;
}

STDMETHODIMP FeatureLayer::Draw(vexoDrawPhase phase, IDisplay* display, ITrackCancel* cancel) {
  if (!display) return E_POINTER;
  IFeatureRenderer* renderer = m_settings.renderer;
  // A hidden layer, or one without data or renderer, has nothing to draw, and that is success.
  if (m_settings.visible != VARIANT_TRUE || !m_class || !renderer) return S_OK;
  CComPtr<IDisplayTransformation> transformation;
  HRESULT hr = display->get_DisplayTransformation(&transformation);
  if (FAILED(hr)) return hr;
  double scale = 0.0;
  if (transformation && FAILED(hr = transformation->get_ScaleRatio(&scale))) return hr;
  // A limit of 0 means no limit, and the limits themselves still draw. With minimum 50000 and
  // maximum 1000, a scale of 60000 or 500 draws nothing, while 50000 and 1000 do.
  const bool beyondMinimum = m_settings.minimumScale != 0.0 && scale > m_settings.minimumScale;
  const bool beyondMaximum = m_settings.maximumScale != 0.0 && scale < m_settings.maximumScale;
  if (beyondMinimum || beyondMaximum) return S_OK;
  VARIANT_BOOL renders = VARIANT_FALSE;
  // The renderer can decline twice, first the phase and then the class on this display. Declining
  // ends the drawing with S_OK; only a failed question is passed on as an error.
  if (FAILED(hr = renderer->get_RenderPhase(phase, &renders)) || renders != VARIANT_TRUE) return FAILED(hr) ? hr : S_OK;
  VARIANT_BOOL canRender = VARIANT_FALSE;
  if (FAILED(hr = renderer->CanRender(m_class, display, &canRender)) || canRender != VARIANT_TRUE) return FAILED(hr) ? hr : S_OK;
  // Lives until the features are drawn, so the display gets its former filter back on every way
  // out from here, failures included.
  TransparencyScope transparency(display);
  if (m_settings.transparency != 0) {
    // Turns percent transparent into an opacity from 255 down to 0: 30 percent gives 255 - 76.5 =
    // 178.5, cut to 178, and 100 percent gives 0.
    const double opacity = 255.0 - m_settings.transparency / 100.0 * 255.0;
    hr = transparency.Install(static_cast<SHORT>(std::trunc(opacity)));
    if (FAILED(hr)) return hr;
  }
  return DrawFeatures(phase, display, cancel);
}

// Draws one phase: the selection phase reads its rows from the selection set, any other phase from
// the class. Draw has already made sure that class and renderer are there.
HRESULT FeatureLayer::DrawFeatures(vexoDrawPhase phase, IDisplay* display, ITrackCancel* cancel) {
  CComPtr<IQueryFilter> filter;
  HRESULT hr = Make(CLSID_QueryFilter, &filter);
  // The definition goes in before PrepareFilter, so the renderer is handed a filter that already
  // carries the layer's clause.
  if (SUCCEEDED(hr) && !m_settings.definition.empty()) hr = filter->put_WhereClause(CComBSTR(m_settings.definition.c_str()));
  if (SUCCEEDED(hr)) hr = m_settings.renderer->PrepareFilter(m_class, filter);
  if (FAILED(hr)) return hr;
  CComPtr<IFeatureCursor> cursor;
  if (phase == vexoDPSelection) {
    LONG selected = 0;
    // A selection that is missing, empty or cannot be counted leaves nothing to draw in this
    // phase.
    if (!m_selection || FAILED(m_selection->get_Count(&selected)) || selected == 0) return S_OK;
    CComPtr<ICursor> rows;
    hr = m_selection->Search(filter, VARIANT_FALSE, &rows);
    // The selection set hands out plain rows, but the renderer's path needs features, so the
    // cursor is asked for its feature interface.
    if (SUCCEEDED(hr)) hr = rows->QueryInterface(IID_IFeatureCursor, reinterpret_cast<void**>(&cursor));
  } else {
    hr = m_class->Search(filter, VARIANT_FALSE, &cursor);
  }
  if (FAILED(hr)) return hr;
  // Features of another coordinate system are drawn projected into the map's.
  CComPtr<ProjectingFeatureCursor> projected;
  hr = ProjectingFeatureCursor::Wrap(cursor, m_mapReference, &projected);
  if (FAILED(hr)) return hr;
  hr = m_settings.renderer->Draw(projected, phase, display, cancel);
  // Rows that could not be read leave the layer drawn in part, whatever the renderer made of the failure.
  if (FAILED(projected->Failure())) return projected->Failure();
  return hr;
}

// --- IFeatureLayer, IGeoFeatureLayer ------------------------------------------------------------------

STDMETHODIMP FeatureLayer::get_FeatureClass(IFeatureClass** featureClass) {
  if (!featureClass) return E_POINTER;
  return m_class.CopyTo(featureClass);
}

STDMETHODIMP FeatureLayer::putref_FeatureClass(IFeatureClass* featureClass) { return Bind(featureClass, false); }

// Connects the layer to a class, or to none when given null. With keepSource the stored source
// stays as it is, which suits Reopen, since it found the class through that source; otherwise the
// source is read anew from the class's dataset and workspace. A failure leaves class, selection
// and settings as they were.
HRESULT FeatureLayer::Bind(IFeatureClass* featureClass, bool keepSource) {
  Settings next = Current();
  if (featureClass && !keepSource) {
    CComQIPtr<IDataset> dataset(featureClass);
    if (!dataset) return Error(L"The feature class does not name itself as a dataset.", IID_IFeatureLayer, E_INVALIDARG);
    CComBSTR className, path;
    CComPtr<IWorkspace> workspace;
    CComPtr<IWorkspaceFactory> factory;
    HRESULT hr = dataset->get_Name(&className);
    if (SUCCEEDED(hr)) hr = dataset->get_Workspace(&workspace);
    if (SUCCEEDED(hr) && workspace) hr = workspace->get_PathName(&path);
    if (SUCCEEDED(hr) && workspace) hr = workspace->get_WorkspaceFactory(&factory);
    if (FAILED(hr)) return hr;
    CComQIPtr<IPersist> factoryClass(factory);
    // Stays GUID_NULL when there is no workspace or its factory cannot tell its class; Reopen
    // refuses such a source, so the layer then works only while it stays connected.
    next.factory = GUID_NULL;
    if (factoryClass && FAILED(hr = factoryClass->GetClassID(&next.factory))) return hr;
    next.className = TextOf(className);
    next.shapeKind = KindOfClass(featureClass);
    next.workspacePath = TextOf(path);
    // Only a layer without a name takes that of the class; a name given earlier survives a change
    // of data.
    if (next.name.empty()) next.name = next.className;
  } else if (!featureClass) {
    next.factory = GUID_NULL;
    next.className.clear();
    next.shapeKind = 0;
    next.workspacePath.clear();
  }
  CComPtr<ISelectionSet> selection;
  CComPtr<IFeatureClass> previous = m_class;
  // EmptySelection asks m_class, so the new class must be in place before the call. The former one
  // is kept in `previous` to be put back if the call fails.
  m_class = featureClass;
  HRESULT hr = EmptySelection(&selection);
  if (FAILED(hr)) {
    m_class = previous;
    return hr;
  }
  m_selection = selection;
  Apply(std::move(next));
  return S_OK;
}

// Opens the class again from the stored source, step by step from factory to workspace to class,
// and ends in Bind. Each step runs only if the one before it succeeded. A failure on the way is
// told to the document being opened, if there is one, and returned.
HRESULT FeatureLayer::Reopen() {
  const Settings& source = m_settings;
  if (source.factory == GUID_NULL || source.className.empty()) return E_FAIL;
  CComPtr<IWorkspaceFactory> factory;
  CComPtr<IWorkspace> workspace;
  CComPtr<IFeatureClass> featureClass;
  std::wstring earlier;
  // A failure already noted for this path fails hr at once, so neither factory nor workspace is
  // tried again.
  HRESULT hr = DocumentOpening::EarlierFailure(source.workspacePath, &earlier);
  if (SUCCEEDED(hr)) hr = Make(source.factory, &factory);
  if (SUCCEEDED(hr)) hr = OpenWorkspace(factory, source.factory == CLSID_KvxWorkspaceFactory, source.workspacePath,
                                        source.readOnly, &workspace);
  CComQIPtr<IFeatureWorkspace> features(workspace);
  if (SUCCEEDED(hr) && !features) hr = E_NOINTERFACE;
  // Taken between opening the workspace and opening the class, so that a workspace that cannot be
  // reached is told apart from one that lacks the class.
  const bool found = SUCCEEDED(hr);  // the data are there
  if (SUCCEEDED(hr)) hr = features->OpenFeatureClass(CComBSTR(ClassNameOfKind(source).c_str()), &featureClass);
  if (FAILED(hr)) {
    CComPtr<IErrorInfo> info;
    CComBSTR why;
    // GetErrorInfo takes the error object away from the thread, so it is set again below for the
    // caller to read. After an earlier failure nothing was tried, and the noted words serve
    // instead.
    if (earlier.empty() && GetErrorInfo(0, &info) == S_OK && info) info->GetDescription(&why);
    const std::wstring words = !earlier.empty() ? earlier : why.Length() > 0 ? std::wstring(why.View()) : L"it cannot be opened.";
    // Only a workspace that did not open is noted against its path. A missing class says nothing
    // about the other classes there, which later layers may still open.
    if (!found && earlier.empty()) DocumentOpening::NoteFailure(source.workspacePath, hr, words);
    DocumentOpening::TellDataProblem(L"class \"" + source.className + L"\" of \"" + source.workspacePath + L"\": " + words,
                                     hr, found);
    if (info) SetErrorInfo(0, info);
    return hr;
  }
  // The class as it is named now.
  if (CComQIPtr<IDataset> dataset{featureClass}) {
    CComBSTR name;
    // Has to come before Bind, which starts from a copy of the settings and, told to keep the
    // source, does not read the name itself.
    if (SUCCEEDED(dataset->get_Name(&name))) m_settings.className = TextOf(name);
  }
  return Bind(featureClass, true);
}

STDMETHODIMP FeatureLayer::get_DisplayField(BSTR* field) {
  if (!field) return E_POINTER;
  *field = nullptr;
  // A field that was set wins. Otherwise the first text field of the class is looked up on each
  // call and not stored, so the default follows a change of class; a class without text fields
  // gives null and S_OK.
  if (!m_settings.displayField.empty() || !m_class) return GiveText(m_settings.displayField, field);
  CComPtr<IFields> fields;
  LONG count = 0;
  HRESULT hr = m_class->get_Fields(&fields);
  if (SUCCEEDED(hr)) hr = fields->get_FieldCount(&count);
  for (LONG i = 0; SUCCEEDED(hr) && i < count; ++i) {
    CComPtr<IField> candidate;
    vexoFieldType type = vexoFieldTypeInteger;
    hr = fields->get_Field(i, &candidate);
    if (SUCCEEDED(hr)) hr = candidate->get_Type(&type);
    if (SUCCEEDED(hr) && type == vexoFieldTypeString) return candidate->get_Name(field);
  }
  return hr;
}

STDMETHODIMP FeatureLayer::put_DisplayField(BSTR field) {
  m_settings.displayField = TextOf(field);
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP FeatureLayer::get_Selectable(VARIANT_BOOL* selectable) { return Give(m_settings.selectable, selectable); }
STDMETHODIMP FeatureLayer::put_Selectable(VARIANT_BOOL selectable) {
  m_settings.selectable = selectable ? VARIANT_TRUE : VARIANT_FALSE;
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP FeatureLayer::Search(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) {
  if (!cursor) return E_POINTER;
  *cursor = nullptr;
  if (!m_class) return Error(L"The layer has no feature class.", IID_IFeatureLayer, E_FAIL);
  // Puts the caller's where clause back on return, so that using one filter for several searches
  // does not pile the definition up in it.
  FilterScope scope;
  HRESULT hr = scope.Open(filter, m_settings.definition);
  return FAILED(hr) ? hr : m_class->Search(scope.Filter(), recycling, cursor);
}

STDMETHODIMP FeatureLayer::get_Renderer(IFeatureRenderer** renderer) {
  if (!renderer) return E_POINTER;
  return m_settings.renderer.CopyTo(renderer);
}

STDMETHODIMP FeatureLayer::putref_Renderer(IFeatureRenderer* renderer) {
  // Null is accepted and leaves the layer drawing nothing.
  m_settings.renderer = renderer;
  m_dirty = true;
  return S_OK;
}

// --- ILayerEffects --------------------------------------------------------------------------------------

STDMETHODIMP FeatureLayer::get_SupportsTransparency(VARIANT_BOOL* supported) { return Give<VARIANT_BOOL>(VARIANT_TRUE, supported); }
STDMETHODIMP FeatureLayer::get_SupportsContrastChange(VARIANT_BOOL* supported) { return Give<VARIANT_BOOL>(VARIANT_FALSE, supported); }
STDMETHODIMP FeatureLayer::get_SupportsBrightnessChange(VARIANT_BOOL* supported) { return Give<VARIANT_BOOL>(VARIANT_FALSE, supported); }
STDMETHODIMP FeatureLayer::put_SupportsInteractive(VARIANT_BOOL supported) {
  m_interactive = supported ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}
STDMETHODIMP FeatureLayer::get_SupportsInteractive(VARIANT_BOOL* supported) { return Give(m_interactive, supported); }
STDMETHODIMP FeatureLayer::get_Transparency(SHORT* percent) { return Give(m_settings.transparency, percent); }

STDMETHODIMP FeatureLayer::put_Transparency(SHORT percent) {
  // The range keeps the opacity that Draw computes from this value between 0 and 255.
  if (percent < 0 || percent > 100)
    return Error(L"A transparency is a percentage from 0 to 100.", IID_ILayerEffects, E_INVALIDARG);
  m_settings.transparency = percent;
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP FeatureLayer::get_Contrast(SHORT* contrast) { return Give(m_contrast, contrast); }
STDMETHODIMP FeatureLayer::put_Contrast(SHORT contrast) {
  // Only stored and given back: drawing does not use it, in line with get_SupportsContrastChange,
  // and the layer is not marked dirty. The same goes for the brightness below.
  m_contrast = contrast;
  return S_OK;
}
STDMETHODIMP FeatureLayer::get_Brightness(SHORT* brightness) { return Give(m_brightness, brightness); }
STDMETHODIMP FeatureLayer::put_Brightness(SHORT brightness) {
  m_brightness = brightness;
  return S_OK;
}

// --- ILayerExtensions -----------------------------------------------------------------------------------

STDMETHODIMP FeatureLayer::get_ExtensionCount(LONG* count) { return Give(static_cast<LONG>(m_extensions.size()), count); }

STDMETHODIMP FeatureLayer::get_Extension(LONG index, IUnknown** extension) {
  if (!extension) return E_POINTER;
  *extension = nullptr;
  // An index outside the list gives null with S_OK, unlike RemoveExtension, which refuses it.
  if (index < 0 || index >= static_cast<LONG>(m_extensions.size())) return S_OK;
  return m_extensions[index].CopyTo(extension);
}

STDMETHODIMP FeatureLayer::AddExtension(IUnknown* extension) {
  if (!extension) return E_POINTER;
  // Appended without a look for duplicates, so an extension added twice is held twice.
  m_extensions.emplace_back(extension);
  return S_OK;
}

STDMETHODIMP FeatureLayer::RemoveExtension(LONG index) {
  if (index < 0 || index >= static_cast<LONG>(m_extensions.size()))
    return Error(L"There is no extension at that index.", IID_ILayerExtensions, E_INVALIDARG);
  // The extensions behind the removed one move down by one index, so remove from the end when
  // removing several.
  m_extensions.erase(m_extensions.begin() + index);
  return S_OK;
}

// --- IFeatureLayerDefinition ------------------------------------------------------------------------------

STDMETHODIMP FeatureLayer::get_DefinitionExpression(BSTR* expression) { return GiveText(m_settings.definition, expression); }

STDMETHODIMP FeatureLayer::put_DefinitionExpression(BSTR expression) {
  m_settings.definition = TextOf(expression);
  m_dirty = true;
  // Fired after the text is stored, so a sink that reads the expression gets the new one. It is
  // fired even when the text is the same as before.
  FireDefinitionChanged();
  return S_OK;
}

void FeatureLayer::FireDefinitionChanged() {
  using Point = IConnectionPointImpl<FeatureLayer, &IID_IDefinitionExpressionEvents>;
  // Works on a snapshot, so a sink may disconnect during its call without upsetting the loop. Each
  // pointer in it carries a reference, released after the call.
  for (IUnknown* sink : Point::GetConnectionPoint()->SnapshotSinks()) {
    static_cast<IDefinitionExpressionEvents*>(sink)->DefinitionExpressionChanged(GetControllingUnknown());
    sink->Release();
  }
}

// --- IFeatureSelection ----------------------------------------------------------------------------------

HRESULT FeatureLayer::EmptySelection(ISelectionSet** selection) {
  *selection = nullptr;
  // Without a class there is no selection to make: the result is null with S_OK, and callers have
  // to allow for that.
  if (!m_class) return S_OK;
  return m_class->Select(nullptr, vexoSelectionTypeIDSet, vexoSelectionOptionEmpty, nullptr, selection);
}

// Selects in two steps: the class gives the features that match filter and definition, then
// Combine joins them with the present selection as `method` says. The layer takes the combined set
// only when both steps succeeded, and no event is fired here.
STDMETHODIMP FeatureLayer::SelectFeatures(IQueryFilter* filter, vexoSelectionResultEnum method, VARIANT_BOOL justOne) {
  if (!m_class) return Error(L"The layer has no feature class to select from.", IID_IFeatureSelection, E_FAIL);
  CComPtr<ISelectionSet> found, combined;
  HRESULT hr = S_OK;
  {
    // The block ends the scope early, so the caller's filter has its own clause back before the
    // sets are combined.
    FilterScope scope;
    hr = scope.Open(filter, m_settings.definition);
    if (SUCCEEDED(hr))
      hr = m_class->Select(scope.Filter(), vexoSelectionTypeIDSet,
                           justOne == VARIANT_TRUE ? vexoSelectionOptionOnlyOne : vexoSelectionOptionNormal, nullptr, &found);
  }
  if (SUCCEEDED(hr) && !m_selection) hr = EmptySelection(&m_selection);
  if (SUCCEEDED(hr)) hr = m_selection->Combine(found, method, &combined);
  if (FAILED(hr)) return hr;
  m_selection = combined;
  return S_OK;
}

STDMETHODIMP FeatureLayer::Add(IFeature* feature) {
  if (!feature) return E_POINTER;
  if (!m_class) return Error(L"The layer has no feature class.", IID_IFeatureSelection, E_FAIL);
  CComPtr<IObjectClass> owner;
  LONG oid = -1;
  HRESULT hr = feature->get_Class(&owner);
  // An identifier has meaning only within its class; that of a feature from another class could
  // select an unrelated row here.
  if (SUCCEEDED(hr) && !platform::IsSameObject(owner, m_class))
    return Error(L"The feature belongs to another class than the layer's.", IID_IFeatureSelection, E_INVALIDARG);
  if (SUCCEEDED(hr)) hr = feature->get_OID(&oid);
  if (SUCCEEDED(hr) && !m_selection) hr = EmptySelection(&m_selection);
  return FAILED(hr) ? hr : m_selection->Add(oid);
}

STDMETHODIMP FeatureLayer::get_SelectionSet(ISelectionSet** selection) {
  if (!selection) return E_POINTER;
  *selection = nullptr;
  if (!m_selection) {
    HRESULT hr = EmptySelection(&m_selection);
    if (FAILED(hr)) return hr;
  }
  return m_selection.CopyTo(selection);
}

STDMETHODIMP FeatureLayer::putref_SelectionSet(ISelectionSet* selection) {
  if (selection) {
    m_selection = selection;
    return S_OK;
  }
  return EmptySelection(&m_selection);
}

STDMETHODIMP FeatureLayer::SelectionChanged() {
  // The methods that change the selection do not tell the sinks. A caller makes its changes and
  // then calls this once for all of them.
  FireSelectionChanged();
  return S_OK;
}

void FeatureLayer::FireSelectionChanged() {
  using Point = IConnectionPointImpl<FeatureLayer, &IID_IFeatureLayerSelectionEvents>;
  for (IUnknown* sink : Point::GetConnectionPoint()->SnapshotSinks()) {
    static_cast<IFeatureLayerSelectionEvents*>(sink)->FeatureLayerSelectionChanged();
    sink->Release();
  }
}

STDMETHODIMP FeatureLayer::Clear() { return EmptySelection(&m_selection); }

// --- IDataLayer, IDataLayer2 ------------------------------------------------------------------------------

STDMETHODIMP FeatureLayer::get_DataSourceName(IName** name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  if (!m_class) return Error(L"The layer is not connected to its data.", IID_IDataLayer, E_FAIL);
  return get_FullName(name);
}

STDMETHODIMP FeatureLayer::putref_DataSourceName(IName* name) {
  if (!name) return E_POINTER;
  CComPtr<IUnknown> opened;
  HRESULT hr = name->Open(&opened);
  if (FAILED(hr)) return hr;
  CComQIPtr<IFeatureClass> featureClass(opened);
  if (!featureClass) return Error(L"The name does not name a feature class.", IID_IDataLayer, E_INVALIDARG);
  // Takes the source from the opened class, so a later Reopen goes to the new data.
  return Bind(featureClass, false);
}

// Reports the outcome through `valid` and gives S_OK even when connecting failed. A repair name
// replaces the class, connected or not; without one, only a disconnected layer is opened again. A
// repair that fails gives false, even though the layer still holds its former class.
STDMETHODIMP FeatureLayer::Connect(IName* repairName, VARIANT_BOOL* valid) {
  if (!valid) return E_POINTER;
  HRESULT hr = S_OK;
  if (repairName) hr = putref_DataSourceName(repairName);
  else if (!m_class) hr = Reopen();
  *valid = SUCCEEDED(hr) && m_class ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Lets go of the data but keeps the settings, so that Connect without a repair name can open the
// same class again. The selection goes too, since it belongs to the class.
STDMETHODIMP FeatureLayer::Disconnect() {
  m_class.Release();
  m_selection.Release();
  return S_OK;
}

STDMETHODIMP FeatureLayer::InWorkspace(IWorkspace* workspace, VARIANT_BOOL* inWorkspace) {
  if (!inWorkspace) return E_POINTER;
  *inWorkspace = VARIANT_FALSE;
  if (!workspace) return S_OK;
  CComPtr<IWorkspace> own;
  HRESULT hr = get_Workspace(&own);
  // A disconnected layer lies in no workspace, which is the answer false and not an error.
  if (FAILED(hr)) return S_OK;
  CComBSTR ownPath, path;
  // Two objects may stand for one workspace, so when identity fails the paths decide. They must
  // match exactly and not be empty, or two workspaces without a path would pass as the same.
  bool same = platform::IsSameObject(own, workspace);
  if (!same && SUCCEEDED(own->get_PathName(&ownPath)) && SUCCEEDED(workspace->get_PathName(&path)))
    same = ownPath.Length() > 0 && ownPath == path;
  *inWorkspace = same ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// --- IGeoDataset, IDataset --------------------------------------------------------------------------------

STDMETHODIMP FeatureLayer::get_Extent(IEnvelope** extent) {
  if (!extent) return E_POINTER;
  *extent = nullptr;
  // The query gives null both without a class and for a class that lacks the interface, so one
  // test covers the two cases.
  CComQIPtr<IGeoDataset> dataset(m_class);
  if (!dataset) return Error(L"The layer has no feature class.", IID_IGeoDataset, E_FAIL);
  return dataset->get_Extent(extent);
}

STDMETHODIMP FeatureLayer::get_SpatialReference(ISpatialReference** reference) {
  if (!reference) return E_POINTER;
  *reference = nullptr;
  CComQIPtr<IGeoDataset> dataset(m_class);
  if (!dataset) return Error(L"The layer has no feature class.", IID_IGeoDataset, E_FAIL);
  return dataset->get_SpatialReference(reference);
}

// Comes from the settings and not from the class, so a disconnected layer can still name its data.
HRESULT FeatureLayer::get_DatasetName(BSTR* name) { return GiveText(m_settings.className, name); }

STDMETHODIMP FeatureLayer::get_Type(vexoDatasetType* type) { return Give(vexoDTFeatureClass, type); }

STDMETHODIMP FeatureLayer::get_FullName(IName** fullName) {
  if (!fullName) return E_POINTER;
  *fullName = nullptr;
  CComQIPtr<IDataset> dataset(m_class);
  if (!dataset) return Error(L"The layer has no feature class.", IID_IDataset, E_FAIL);
  return dataset->get_FullName(fullName);
}

STDMETHODIMP FeatureLayer::get_Workspace(IWorkspace** workspace) {
  if (!workspace) return E_POINTER;
  *workspace = nullptr;
  CComQIPtr<IDataset> dataset(m_class);
  if (!dataset) return Error(L"The layer has no feature class.", IID_IDataset, E_FAIL);
  return dataset->get_Workspace(workspace);
}

// --- IClassID ---------------------------------------------------------------------------------------------

STDMETHODIMP FeatureLayer::GetCLSID(CLSID* clsid) { return Give(CLSID_FeatureLayer, clsid); }
STDMETHODIMP FeatureLayer::GetProgID(BSTR* progId) { return GiveText(kProgId, progId); }

}  // namespace hostcarto
