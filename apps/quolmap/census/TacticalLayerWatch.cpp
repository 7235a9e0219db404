#include "apps/quolmap/census/TacticalLayerWatch.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "apps/common/ErrorReport.h"
#include "apps/quolmap/map/MapProjection.h"
#include "apps/quolmap/data/FeatureFacts.h"
#include "apps/quolmap/map/FeaturePlaces.h"
#include "apps/quolmap/census/GatedDisplayList.h"
#include "apps/quolmap/census/RendererRefusal.h"
#include "apps/quolmap/data/LayerCensus.h"
#include "host/display/DisplayInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryVertices.h"
#include "host/geometry/HostGeometry.h"
#include "host/geometry/VertexCollector.h"
#include "platform/Automation.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/LayerInterfaces.h"
#include "typelib/ViewReach.h"

namespace quolmap {

CComPtr<ICacheRenderer> TacticalLayerWatch::Make(std::vector<CComPtr<ICacheRenderer>> renderers,
                                                 const std::wstring& field, IFeatureClass* featureClass,
                                                 std::shared_ptr<CensusLedger> ledger) {
  CComObject<TacticalLayerWatch>* made = nullptr;
  if (FAILED(CComObject<TacticalLayerWatch>::CreateInstance(&made))) return {};
  CComPtr<ICacheRenderer> held(static_cast<ICacheRenderer*>(made));
  made->m_renderers = std::move(renderers);
  made->m_featureClass = featureClass;
  made->m_identifiers = FieldTextReader(field);
  made->m_ledger = std::move(ledger);
  return held;
}

void TacticalLayerWatch::HandOver(ICacheRenderer* renderer) const {
  CComPtr<IPropertySet> held;
  renderer->get_FieldNameSet(&held);
  if (!platform::IsSameObject(held, m_fieldNames)) renderer->putref_FieldNameSet(m_fieldNames);
  CComQIPtr<ITacticalGraphicRenderer> tactical(renderer);
  if (!tactical) return;
  CComPtr<ITacticalGraphicStyle> style;
  tactical->get_Style(&style);
  if (!platform::IsSameObject(style, m_style)) tactical->putref_Style(m_style);
}

STDMETHODIMP TacticalLayerWatch::CanRenderFeature(IFeature* feature, VARIANT_BOOL* canRender) {
  if (!canRender) return E_POINTER;
  *canRender = VARIANT_FALSE;
  m_chosen.Release();
  if (!feature) return S_OK;
  const std::wstring identifier = m_identifiers.Read(feature);
  m_ledger->Offer(ObjectIdOf(feature), identifier, HasShape(feature));
  std::string described;
  for (const CComPtr<ICacheRenderer>& renderer : m_renderers) {
    HandOver(renderer);
    SetErrorInfo(0, nullptr);
    VARIANT_BOOL accepts = VARIANT_FALSE;
    const HRESULT hr = renderer->CanRenderFeature(feature, &accepts);
    if (SUCCEEDED(hr) && accepts == VARIANT_TRUE) {
      m_chosen = renderer;
      m_ledger->Accept();
      *canRender = VARIANT_TRUE;
      return S_OK;
    }
    // A refusal is an answer, not a failure: only a failed call's error information says why.
    if (FAILED(hr) && described.empty()) described = quolapp::TakeErrorDescription();
  }
  if (described.empty()) {
    CComPtr<IGeometry> shape;
    feature->get_Shape(&shape);
    // A layer holds no renderer when the list's all refused its class as it was bound: they tell why.
    if (!m_standard) m_standard = DrawnStandardOf(m_featureClass, StandardOfRenderers(m_renderers));
    described = m_renderers.empty()
                    ? RefusalReason(TacticalRendererList(), identifier, shape, m_featureClass, m_fieldNames)
                    : RefusalReason(std::vector<CComPtr<IUnknown>>(m_renderers.begin(), m_renderers.end()), identifier,
                                    shape, nullptr, nullptr, &*m_standard);
  }
  m_ledger->Refuse(described);
  return S_OK;
}

namespace {

// The reason of an error's description as a clause of a census line: its words before the first colon (what
// follows tells of one feature, "vertex 2 of 2 comes out as ..."), without the full stop, in lower case.
std::string ReasonOf(std::string description) {
  if (const size_t colon = description.find(": "); colon != std::string::npos) description.resize(colon);
  if (!description.empty() && description.back() == '.') description.pop_back();
  if (!description.empty())
    description[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(description[0])));
  return description;
}

constexpr char kMoreThanTheGlobeTakes[] =
    "more of its vertices in view than the globe draws of a layer in 3D (at most 400000: zoom in on it, or give it "
    "fewer vertices)";
static_assert(viewreach::kMostVertices == 400000, "the reason names the bound");
constexpr char kMorePartsThanTheGlobeTakes[] =
    "more parts of lines and areas in view than the globe draws of a layer in 3D (at most 40000: a boundary's every "
    "segment is one; zoom in on it, or give it fewer vertices)";
static_assert(viewreach::kMostParts == 40000, "the reason names the bound");

// The reach of the view of the display when it is one of no coordinate system (the globe's 3D pass, in
// degrees); none for any other.
std::optional<viewreach::Box> ReachOf3DPass(IDisplay* display) {
  CComPtr<IDisplayTransformation> transformation;
  CComPtr<ISpatialReference> reference;
  CComPtr<IEnvelope> visible;
  if (!display || FAILED(display->get_DisplayTransformation(&transformation)) || !transformation ||
      FAILED(transformation->get_SpatialReference(&reference)) || reference)
    return std::nullopt;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  VARIANT_BOOL empty = VARIANT_TRUE;
  if (SUCCEEDED(transformation->get_VisibleBounds(&visible)) && visible && SUCCEEDED(visible->get_IsEmpty(&empty)) &&
      !empty && SUCCEEDED(visible->QueryCoords(&xMin, &yMin, &xMax, &yMax)))
    return viewreach::ReachOf(xMin, yMin, xMax, yMax);
  return viewreach::Box{};
}

// What of the shape, in longitude and latitude, reaches the view: the vertices and parts the 3D display builds
// of it (of an area, at least one part when any of it does). False when its vertices cannot be read.
bool ShapeInReach(IGeometry* degrees, const viewreach::Box& reach, viewreach::Reached* reached) {
  CComQIPtr<IGeometryVertices> vertices(degrees);
  VertexCollector collected;
  if (!vertices || FAILED(vertices->QueryVertices(0, &collected))) return false;
  const bool area = static_cast<bool>(CComQIPtr<IPolygon>(degrees));
  size_t areaParts = 0;
  for (LONG part = 0; part < collected.PartCount(); ++part) {
    const VertexZ* first = collected.points.data() + collected.partStarts[part];
    const viewreach::Reached path = viewreach::InReach(
        reach, static_cast<size_t>(collected.partStarts[part + 1] - collected.partStarts[part]),
        [first](size_t i, double* lon, double* lat) { *lon = first[i].x, *lat = first[i].y; });
    reached->vertices += path.vertices;
    if (area)
      areaParts = std::max<size_t>(areaParts, path.parts > 0 ? 1 : 0);
    else
      reached->parts += path.parts;
  }
  reached->parts += areaParts;
  return true;
}

// Whether the feature's shape brings more vertices into the reach of the view than the 3D display takes of a
// layer. Only a shape of more vertices in all is looked at, in longitude and latitude.
bool MoreVerticesInViewThanTheGlobeTakes(IFeature* feature, const viewreach::Box& reach) {
  CComPtr<IGeometry> shape;
  if (FAILED(feature->get_Shape(&shape)) || !shape) return false;
  CComQIPtr<IPointCollection> points(shape);
  LONG count = 0;
  if (!points || FAILED(points->get_PointCount(&count)) || count <= static_cast<LONG>(viewreach::kMostVertices))
    return false;
  CComPtr<IGeometry> degrees = shape;
  CComPtr<ISpatialReference> own;
  shape->get_SpatialReference(&own);
  if (own && !IsGeographic(own)) {
    CComPtr<IClone> copy;
    if (FAILED(CComQIPtr<IClone>(shape)->Clone(&copy)) || !copy) return false;
    degrees = CComQIPtr<IGeometry>(copy);
    if (!degrees || FAILED(degrees->Project(Wgs84()))) return false;
  }
  viewreach::Reached reached;
  return ShapeInReach(degrees, reach, &reached) && reached.vertices > viewreach::kMostVertices;
}

// Why the 3D display would leave out the whole of the graphic, built in degrees: the parts or the vertices of its
// lines and areas that reach the view are more than it takes of a layer; null when they are not. Only a graphic
// of more of them in all is looked at.
const char* WhyTheGlobeLeavesOut(ICachedGraphic* graphic, const viewreach::Box& reach) {
  CComQIPtr<ITacticalGraphic> tactical(graphic);
  CComPtr<IGeometryBag> bag;
  if (!tactical || FAILED(tactical->get_Geometries(&bag)) || !bag) return nullptr;
  CComQIPtr<IGeometryCollection> geometries(bag);
  LONG count = 0;
  if (!geometries || FAILED(geometries->get_GeometryCount(&count))) return nullptr;
  std::vector<CComPtr<IGeometry>> shapes;
  size_t parts = 0, vertices = 0;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGeometry> geometry;
    if (FAILED(geometries->get_Geometry(i, &geometry)) || !geometry ||
        !(CComQIPtr<IPolyline>(geometry) || CComQIPtr<IPolygon>(geometry)))
      continue;
    LONG shapeParts = 0, shapeVertices = 0;
    if (CComQIPtr<IGeometryCollection> within(geometry); within) within->get_GeometryCount(&shapeParts);
    if (CComQIPtr<IPointCollection> points(geometry); points) points->get_PointCount(&shapeVertices);
    parts += static_cast<size_t>(std::max<LONG>(shapeParts, 0));
    vertices += static_cast<size_t>(std::max<LONG>(shapeVertices, 0));
    shapes.push_back(geometry);
  }
  if (parts <= viewreach::kMostParts && vertices <= viewreach::kMostVertices) return nullptr;
  viewreach::Reached reached;
  for (const CComPtr<IGeometry>& shape : shapes) ShapeInReach(shape, reach, &reached);
  if (reached.parts > viewreach::kMostParts) return kMorePartsThanTheGlobeTakes;
  return reached.vertices > viewreach::kMostVertices ? kMoreThanTheGlobeTakes : nullptr;
}

// Whether the display takes the shapes' coordinates as they stand: one of no coordinate system (the globe's 3D
// pass, in degrees) or one in longitude and latitude. There a renderer draws parts of a shape that lies beyond
// the bounds of the earth (the labels of a line to a longitude of 1e308, the wall of a line past the pole),
// where a projection refuses the shape whole.
bool TakesCoordinatesAsTheyStand(IDisplay* display) {
  CComPtr<IDisplayTransformation> transformation;
  CComPtr<ISpatialReference> reference;
  if (display) display->get_DisplayTransformation(&transformation);
  if (transformation) transformation->get_SpatialReference(&reference);
  return !reference || IsGeographic(reference);
}

}  // namespace

STDMETHODIMP TacticalLayerWatch::RenderFeature(IDisplay* display, IFeature* feature, IDisplayList* displayList) {
  if (!m_chosen) return E_FAIL;
  // A feature whose shape leaves nothing to draw, or has no place in the display or none on the earth, is
  // left out whole, as the census tells it: no graphic is built of it (an area of no extent would draw a line
  // with the area's labels).
  if (const std::string problem = ShapeOrPlaceProblem(
          feature, TakesCoordinatesAsTheyStand(display) ? PlaceProblem(feature, display) : EarthProblem(feature));
      !problem.empty()) {
    m_ledger->Unbuilt(problem);
    return S_OK;
  }
  const std::optional<viewreach::Box> reach = ReachOf3DPass(display);
  if (reach && MoreVerticesInViewThanTheGlobeTakes(feature, *reach)) {
    LeaveOutIn3D(kMoreThanTheGlobeTakes);
    return S_OK;
  }
  // On the 3D pass a graphic that brings more than the 3D display takes of a layer is left out as it is built,
  // before its 3D graphics are (a boundary of 20,000 vertices, each segment with its marker, took 28 s and 1 GB
  // only to lose 19,997 of its parts).
  const char* leftOut = nullptr;
  const CComPtr<IDisplayList> gated =
      reach ? GatedDisplayList::Make(displayList,
                                     [&](ICachedGraphic* graphic) {
                                       leftOut = WhyTheGlobeLeavesOut(graphic, *reach);
                                       return !leftOut;
                                     })
            : CComPtr<IDisplayList>(displayList);
  SetErrorInfo(0, nullptr);
  const HRESULT hr = m_chosen->RenderFeature(display, feature, gated ? gated.p : displayList);
  if (SUCCEEDED(hr) && leftOut) {
    SetErrorInfo(0, nullptr);
    LeaveOutIn3D(leftOut);
    return S_OK;
  }
  GUID kind = GUID_NULL;
  const std::string why = quolapp::TakeErrorDescription(&kind);
  const bool inPart = SUCCEEDED(hr) && kind == GUID_GraphicDrawnInPart;
  if (FAILED(hr))
    m_ledger->Fail("the renderer that took it failed to draw it" + (why.empty() ? std::string() : ": " + why));
  else if (inPart)
    m_ledger->InPart("drawn in part: " + ReasonOf(why));
  else if (!why.empty())
    // A graphic the renderer could not build is left off the display list, and the call still succeeds: the
    // build's reason stands on the thread. It is told only should the feature draw nothing.
    m_ledger->Unbuilt(ReasonOf(why));
  return hr;
}

TacticalLayerWatch* TacticalLayerWatch::Of(ILayer* layer) {
  CComQIPtr<ICacheRendererCollection> collection(layer);
  CComPtr<ICacheRenderer> first;
  LONG count = 0;
  if (!collection || FAILED(collection->get_RendererCount(&count)) || count < 1 ||
      FAILED(collection->Renderer(0, &first)) || !first)
    return nullptr;
  return dynamic_cast<TacticalLayerWatch*>(first.p);
}

void TacticalLayerWatch::LeaveOutIn3D(const char* reason) {
  m_ledger->Unbuilt(reason);
  auto kind = std::find_if(m_leftOutIn3D.begin(), m_leftOutIn3D.end(),
                           [reason](const LeftOutIn3DFor& each) { return each.reason == reason; });
  if (kind == m_leftOutIn3D.end()) kind = m_leftOutIn3D.insert(m_leftOutIn3D.end(), LeftOutIn3DFor{reason, 0, {}});
  if (const CensusLedger::Entry* entry = m_ledger->Current(); entry && ++kind->count <= LayerCensus::kExamples) {
    const std::wstring& identifier = m_ledger->Identifier(entry->identifier);
    kind->examples.push_back(FeatureExample(entry->oid, identifier.empty() ? nullptr : &identifier, ""));
  }
}

std::string TacticalLayerWatch::LeftOutIn3D() const {
  std::string lines;
  for (const LeftOutIn3DFor& kind : m_leftOutIn3D) {
    std::string line = std::to_string(kind.count) + " of its lines and areas left out of the globe in 3D, " +
                       kind.reason + ":";
    for (size_t i = 0; i < kind.examples.size(); ++i) line += (i ? ", " : " ") + kind.examples[i];
    if (kind.count > kind.examples.size()) line += ", ...";
    lines += (lines.empty() ? "" : "; ") + line;
  }
  return lines;
}

STDMETHODIMP TacticalLayerWatch::get_Name(BSTR* name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  return m_renderers.empty() ? S_OK : m_renderers.front()->get_Name(name);
}

STDMETHODIMP TacticalLayerWatch::get_Description(BSTR* description) {
  if (!description) return E_POINTER;
  *description = nullptr;
  return m_renderers.empty() ? S_OK : m_renderers.front()->get_Description(description);
}

STDMETHODIMP TacticalLayerWatch::CanRender(IFeatureClass* featureClass, VARIANT_BOOL* canRender) {
  if (!canRender) return E_POINTER;
  *canRender = VARIANT_FALSE;
  for (const CComPtr<ICacheRenderer>& renderer : m_renderers)
    if (SUCCEEDED(renderer->CanRender(featureClass, canRender)) && *canRender == VARIANT_TRUE) return S_OK;
  return S_OK;
}

STDMETHODIMP TacticalLayerWatch::GraphicByFeature(IDisplay* display, IFeature* feature, ICachedGraphic** graphic) {
  if (!graphic) return E_POINTER;
  *graphic = nullptr;
  VARIANT_BOOL accepts = VARIANT_FALSE;
  CanRenderFeature(feature, &accepts);
  return m_chosen ? m_chosen->GraphicByFeature(display, feature, graphic) : S_OK;
}

STDMETHODIMP TacticalLayerWatch::RenderCursor(IDisplay* display, IFeatureCursor* cursor, IDisplayList* displayList) {
  if (!cursor) return E_POINTER;
  CComPtr<IFeature> feature;
  while (cursor->NextFeature(&feature) == S_OK && feature) {
    VARIANT_BOOL accepts = VARIANT_FALSE;
    CanRenderFeature(feature, &accepts);
    if (accepts == VARIANT_TRUE) RenderFeature(display, feature, displayList);
    feature.Release();
  }
  return S_OK;
}

STDMETHODIMP TacticalLayerWatch::get_IsEnabled(VARIANT_BOOL* isEnabled) {
  if (!isEnabled) return E_POINTER;
  *isEnabled = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP TacticalLayerWatch::put_IsEnabled(VARIANT_BOOL) { return S_OK; }

STDMETHODIMP TacticalLayerWatch::get_EXTCLSID(IUID** extensionClsid) {
  if (!extensionClsid) return E_POINTER;
  *extensionClsid = nullptr;
  return m_renderers.empty() ? S_OK : m_renderers.front()->get_EXTCLSID(extensionClsid);
}

STDMETHODIMP TacticalLayerWatch::get_CLSID(IUID** clsid) {
  if (!clsid) return E_POINTER;
  *clsid = nullptr;
  return m_renderers.empty() ? S_OK : m_renderers.front()->get_CLSID(clsid);
}

STDMETHODIMP TacticalLayerWatch::get_FieldNameSet(IPropertySet** fieldNameSet) {
  if (!fieldNameSet) return E_POINTER;
  *fieldNameSet = m_fieldNames;
  if (*fieldNameSet) (*fieldNameSet)->AddRef();
  return S_OK;
}

STDMETHODIMP TacticalLayerWatch::putref_FieldNameSet(IPropertySet* fieldNameSet) {
  m_fieldNames = fieldNameSet;
  return S_OK;
}

STDMETHODIMP TacticalLayerWatch::get_IsOK(VARIANT_BOOL* isOk) {
  if (!isOk) return E_POINTER;
  *isOk = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP TacticalLayerWatch::get_TextSize(double* textSize) {
  if (!textSize) return E_POINTER;
  *textSize = m_textSize;
  return S_OK;
}

STDMETHODIMP TacticalLayerWatch::put_TextSize(double textSize) {
  m_textSize = textSize;
  CComQIPtr<ITacticalGraphicRenderer> chosen(m_chosen);
  return chosen ? chosen->put_TextSize(textSize) : S_OK;
}

STDMETHODIMP TacticalLayerWatch::get_UsesAffiliationColor(VARIANT_BOOL* usesAffiliationColor) {
  if (!usesAffiliationColor) return E_POINTER;
  *usesAffiliationColor = m_usesAffiliationColor;
  return S_OK;
}

STDMETHODIMP TacticalLayerWatch::put_UsesAffiliationColor(VARIANT_BOOL usesAffiliationColor) {
  m_usesAffiliationColor = usesAffiliationColor;
  CComQIPtr<ITacticalGraphicRenderer> chosen(m_chosen);
  return chosen ? chosen->put_UsesAffiliationColor(usesAffiliationColor) : S_OK;
}

STDMETHODIMP TacticalLayerWatch::get_Style(ITacticalGraphicStyle** style) {
  if (!style) return E_POINTER;
  *style = m_style;
  if (*style) (*style)->AddRef();
  return S_OK;
}

STDMETHODIMP TacticalLayerWatch::putref_Style(ITacticalGraphicStyle* style) {
  m_style = style;
  return S_OK;
}

STDMETHODIMP TacticalLayerWatch::GraphicByTacticalElement(IDisplay* display, ITacticalElement* element,
                                                          ICachedGraphic** graphic) {
  if (!graphic) return E_POINTER;
  *graphic = nullptr;
  for (const CComPtr<ICacheRenderer>& renderer : m_renderers) {
    CComQIPtr<ITacticalGraphicRenderer> tactical(renderer);
    VARIANT_BOOL accepts = VARIANT_FALSE;
    if (tactical && SUCCEEDED(tactical->CanRenderTacticalElement(element, &accepts)) && accepts == VARIANT_TRUE)
      return tactical->GraphicByTacticalElement(display, element, graphic);
  }
  return S_OK;
}

STDMETHODIMP TacticalLayerWatch::CanRenderTacticalElement(ITacticalElement* element, VARIANT_BOOL* canRender) {
  if (!canRender) return E_POINTER;
  *canRender = VARIANT_FALSE;
  for (const CComPtr<ICacheRenderer>& renderer : m_renderers) {
    CComQIPtr<ITacticalGraphicRenderer> tactical(renderer);
    if (tactical && SUCCEEDED(tactical->CanRenderTacticalElement(element, canRender)) && *canRender == VARIANT_TRUE)
      return S_OK;
  }
  return S_OK;
}

STDMETHODIMP TacticalLayerWatch::get_Size(double* size) {
  if (!size) return E_POINTER;
  *size = m_size;
  return S_OK;
}

STDMETHODIMP TacticalLayerWatch::put_Size(double size) {
  m_size = size;
  CComQIPtr<ITacticalGraphicRenderer2> chosen(m_chosen);
  return chosen ? chosen->put_Size(size) : S_OK;
}

}  // namespace quolmap
