/*
 * Passes each question to a child renderer and remembers which child answered. A feature or
 * element test resets m_eStatus and m_ipCurrentRenderer, then stores the first child that accepts;
 * the next draw or sample call takes that child out of the member and clears it. A feature-class
 * test only answers yes or no and stores no child. Symbol identifiers take another path: they are
 * matched against the children's catalogue rows and leave the stored child alone. As that child is
 * shared state, a draw must directly follow the test of the same feature or element.
 */
#include "tacticalrenderers/framework/TacticalGraphic2525BRenderer.h"

#include <string>

#include "host/geometry/GeometryInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererIdentity.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "typelib/CoreClassIds.h"

namespace {

constexpr wchar_t kName[] = L"All Tactical Graphics (2525B)";
constexpr wchar_t kDescription[] =
    L"Renders all tactical graphics, regardless of classifcation or core geometry type.  Compliance with 2525B is "
    L"required.";
constexpr wchar_t kProgId[] = L"vexoMarvenn.TacticalGraphic2525BRenderer";
constexpr wchar_t kExtension[] = L"all";

// The children in creation order: the polygon list, then the line list, then the point list, each in asking
// order.
using ChildList = AllGraphicsRenderer::ChildList;
// When two children of one list both accept a shape, the earlier entry draws it, so moving an
// entry within its list can change the picture.
constexpr AllGraphicsRenderer::Child kChildren[] = {
    {ChildList::Polygon, &CLSID_AreaObs2525BG},     {ChildList::Polygon, &CLSID_Areas2525B},
    {ChildList::Polygon, &CLSID_C2GMAreas2525B},    {ChildList::Polygon, &CLSID_CSSAreas2525B},
    {ChildList::Polygon, &CLSID_FSAreasChange1},    {ChildList::Polygon, &CLSID_MSAreas2525B},
    {ChildList::Polygon, &CLSID_TaskAreas2525B},    {ChildList::Polygon, &CLSID_METOCAreasChange1},
    {ChildList::Line, &CLSID_Boundaries2525B},      {ChildList::Line, &CLSID_C2GMLines2525B},
    {ChildList::Line, &CLSID_CSSLines2525B},        {ChildList::Line, &CLSID_FLOT2525B},
    {ChildList::Line, &CLSID_FSLinesChange1},       {ChildList::Line, &CLSID_LineObs2525BG},
    {ChildList::Line, &CLSID_Lines2525B},           {ChildList::Line, &CLSID_MSLines2525B},
    {ChildList::Line, &CLSID_OtherLines2525B},      {ChildList::Line, &CLSID_TaskLines2525B},
    {ChildList::Line, &CLSID_Arrows2525B},          {ChildList::Line, &CLSID_MultipointArrows},
    {ChildList::Line, &CLSID_METOCLinesChange1},    {ChildList::Point, &CLSID_C2GMPoints2525B},
    {ChildList::Point, &CLSID_CSSPoints2525B},      {ChildList::Point, &CLSID_FSPointsChange1},
    {ChildList::Point, &CLSID_MSPoints2525B},       {ChildList::Point, &CLSID_OtherPoints2525B},
    {ChildList::Point, &CLSID_PointObs2525BG},      {ChildList::Point, &CLSID_Points2525B},
    {ChildList::Point, &CLSID_TaskPoints2525B},     {ChildList::Point, &CLSID_METOCPointsChange1},
};

}  // namespace

// The base constructor receives the child table, so the lists are in place when this body walks
// them to gather the children's catalogue rows into one set.
TacticalGraphic2525BRenderer::TacticalGraphic2525BRenderer()
    : AllGraphicsRenderer(CLSID_TacticalGraphic2525BRenderer, kChildren) {
  m_bstrName = kName;
  m_bstrDescription = kDescription;
  m_bstrExtCLSID = kExtension;
  m_bstrProgID = kProgId;
  m_pGUID = CLSID_TacticalGraphic2525BRenderer;
  // Cleared first, so that the test after the creation sees this call's outcome and not a set made
  // earlier.
  m_ipDefSet = nullptr;
  platform::CreateAndRun(CLSID_Set, IID_ISet, reinterpret_cast<void**>(&m_ipDefSet));
  // Without the set there is no joint catalogue, but drawing does not need it, and
  // CanRenderSymbolID reads the children's own sets.
  if (!m_ipDefSet) return;
  for (IArray* list : Lists()) {
    WalkChildren<IGraphicDefSet>(list, [&](IGraphicDefSet* child) {
      CComPtr<ISet> rows;
      child->get_GraphicDefSet(&rows);
      if (!rows) return false;
      rows->Reset();
      CComPtr<IUnknown> row;
      while (rows->Next(&row) == S_OK) {
        m_ipDefSet->Add(row);
        row = nullptr;
      }
      // False lets the walk go on to the next child; gathering has no reason to stop early.
      return false;
    });
  }
}

TacticalGraphic2525BRenderer::~TacticalGraphic2525BRenderer() = default;

// Acceptance.

template <class I, class Test>
HRESULT TacticalGraphic2525BRenderer::ChooseChild(IUnknown* source, IGeometry* shape, Test&& test,
                                                  VARIANT_BOOL* canRender) {
  if (!canRender) return E_POINTER;
  *canRender = VARIANT_FALSE;
  m_eStatus = quolRendererStatusOK;
  // Forgetting the old child before the test means that a refusal or a failure cannot leave the
  // child of an earlier shape to draw this one.
  m_ipCurrentRenderer = nullptr;
  return platform::ComInvoke([&] {
    // The geometry type picks the list, so a polygon is never offered to the point children. A
    // null source skips the search and ends as an ordinary refusal with the status NoneCanRender.
    if (source) m_ipCurrentRenderer = FirstAccepting<I>(ListFor(ShapeTypeOf(shape)), test);
    const VARIANT_BOOL answer = m_ipCurrentRenderer ? VARIANT_TRUE : VARIANT_FALSE;
    if (answer != VARIANT_TRUE) m_eStatus = quolRendererStatusNoneCanRender;
    *canRender = answer;
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphic2525BRenderer::CanRenderFeature(IFeature* feature, VARIANT_BOOL* canRender) {
  IGeometryPtr shape;
  if (feature) feature->get_Shape(&shape);
  return ChooseChild<ICacheRenderer>(feature, shape, [&](ICacheRenderer* child) {
    // The child finds the identifier field through this renderer's field names, as it does when it draws.
    child->putref_FieldNameSet(m_ipFieldSet);
    // The child's HRESULT is not looked at. Starting from VARIANT_FALSE makes a child that fails
    // without writing an answer count as a refusal, and the search moves on.
    VARIANT_BOOL answer = VARIANT_FALSE;
    child->CanRenderFeature(feature, &answer);
    return answer;
  }, canRender);
}

// Works like CanRenderFeature, but asks through ITacticalGraphicRenderer and does not pass on the
// field-name set; GraphicByTacticalElement does that just before drawing.
STDMETHODIMP TacticalGraphic2525BRenderer::CanRenderTacticalElement(ITacticalElement* element, VARIANT_BOOL* canRender) {
  IGeometryPtr shape;
  if (element) element->get_Shape(&shape);
  return ChooseChild<ITacticalGraphicRenderer>(element, shape, [&](ITacticalGraphicRenderer* child) {
    VARIANT_BOOL answer = VARIANT_FALSE;
    child->CanRenderTacticalElement(element, &answer);
    return answer;
  }, canRender);
}

// Tests a whole feature class. The stored child is cleared and not replaced, so a GraphicByFeature
// call after this one runs its own test for the feature.
STDMETHODIMP TacticalGraphic2525BRenderer::CanRender(IFeatureClass* featureClass, VARIANT_BOOL* canRender) {
  if (!canRender) return E_POINTER;
  *canRender = VARIANT_FALSE;
  m_eStatus = quolRendererStatusOK;
  m_ipCurrentRenderer = nullptr;
  return platform::ComInvoke([&] {
    // The standard is checked before any child is asked, so a class of another standard is
    // reported as WrongStandard and not as NoneCanRender. The call itself still succeeds.
    if (RecordedForAnotherStandard(featureClass)) {
      m_eStatus = quolRendererStatusWrongStandard;
      return S_OK;
    }
    VARIANT_BOOL answer = VARIANT_FALSE;
    if (featureClass) {
      // Stays vexoGeometryNull if the class does not report its shape type.
      LONG shapeType = vexoGeometryNull;
      featureClass->get_ShapeType(&shapeType);
      WalkChildren<ICacheRenderer>(ListFor(shapeType), [&](ICacheRenderer* child) {
        child->putref_FieldNameSet(m_ipFieldSet);
        child->CanRender(featureClass, &answer);
        // The walk ends at the first acceptance, so answer holds the reply that decided it.
        return answer == VARIANT_TRUE;
      });
    }
    if (answer != VARIANT_TRUE) m_eStatus = quolRendererStatusNoneCanRender;
    *canRender = answer;
    return S_OK;
  });
}

// Drawing: the child of the last test, which is then forgotten.

STDMETHODIMP TacticalGraphic2525BRenderer::GraphicByFeature(IDisplay* display, IFeature* feature, ICachedGraphic** graphic) {
  if (!graphic) return E_POINTER;
  *graphic = nullptr;
  HRESULT result = S_OK;
  // A child stored by an earlier test is used without checking that it accepted this feature. With
  // none stored, the test runs here, and a plain refusal returns S_OK with a null graphic, so
  // callers must look at the graphic too.
  if (!m_ipCurrentRenderer) {
    VARIANT_BOOL accepted = VARIANT_FALSE;
    result = CanRenderFeature(feature, &accepted);
    if (accepted != VARIANT_TRUE) {
      m_ipCurrentRenderer = nullptr;
      return result;
    }
  }
  CComPtr<ICacheRenderer> child = m_ipCurrentRenderer;
  // The member is emptied before the child draws, so a failed drawing also leaves nothing behind;
  // the local pointer keeps the child alive during the call.
  m_ipCurrentRenderer = nullptr;
  child->putref_FieldNameSet(m_ipFieldSet);
  return child->GraphicByFeature(display, feature, graphic);
}

STDMETHODIMP TacticalGraphic2525BRenderer::GraphicByTacticalElement(IDisplay* display, ITacticalElement* element,
                                                                   ICachedGraphic** graphic) {
  if (!graphic) return E_POINTER;
  *graphic = nullptr;
  HRESULT result = E_FAIL;
  if (!m_ipCurrentRenderer) {
    VARIANT_BOOL accepted = VARIANT_FALSE;
    result = CanRenderTacticalElement(element, &accepted);
  }
  CComPtr<ICacheRenderer> child = m_ipCurrentRenderer;
  m_ipCurrentRenderer = nullptr;
  // A refused element ends here with the result of the test, which for a plain refusal is S_OK.
  if (!child) return result;
  // Children are stored by their ICacheRenderer face, but elements are drawn through another
  // interface, which has to be asked for.
  CComPtr<ITacticalGraphicRenderer> tactical = Face<ITacticalGraphicRenderer>(child);
  if (!tactical) return E_FAIL;
  child->putref_FieldNameSet(m_ipFieldSet);
  return tactical->GraphicByTacticalElement(display, element, graphic);
}

STDMETHODIMP TacticalGraphic2525BRenderer::ReturnSampleElement(quol2525BAffiliationsEnum affiliation,
                                                              quol2525BEchelonsEnum echelon, IGraphicDef* graphicDef,
                                                              IEnvelope* referenceBounds, IPoint* location,
                                                              VARIANT_BOOL hasZ, ITacticalElement** element) {
  if (!element) return E_POINTER;
  *element = nullptr;
  CComPtr<ICacheRenderer> child = m_ipCurrentRenderer;
  m_ipCurrentRenderer = nullptr;
  platform::ComInvoke([&] {
    // The child of the last test comes first, whatever graphicDef says; the other two ways are
    // tried only while no maker is found.
    CComPtr<IConstructTacticalElement> maker = Face<IConstructTacticalElement>(child);
    // A row of the catalogue goes to the child that lists it; another definition to the child its identifier
    // finds.
    if (!maker) maker = ChildHolding(graphicDef);
    if (!maker && graphicDef) {
      CComBSTR code, scheme;
      graphicDef->get_FunctionCode(&code);
      if (CComPtr<IGraphicDef2> full = Face<IGraphicDef2>(graphicDef)) full->get_CodingScheme(&scheme);
      // A coding scheme counts only if it is exactly one character long; otherwise the identifier
      // is built as a "G" one.
      const std::wstring letter = scheme.Length() == 1 ? std::wstring(scheme.m_str, 1) : L"G";
      // Puts the code at index 4, where CanRenderSymbolID reads six characters. With no scheme,
      // code "ABC" gives "GFGPABC-----", read back as "ABC---". An empty code gives only nine
      // characters, which is below the minimum of ten, so no child is found.
      std::wstring id = letter + L"FGP" + std::wstring(code.m_str ? code.m_str : L"", code.Length()) + L"-----";
      SHORT type = 0;
      CComPtr<ITacticalGraphicRenderer> found;
      CComPtr<IGraphicDef> row;
      VARIANT_BOOL known = VARIANT_FALSE;
      CanRenderSymbolID(CComBSTR(id.c_str()), &type, &found, &row, &known);
      maker = Face<IConstructTacticalElement>(found);
    }
    if (maker) maker->ReturnSampleElement(affiliation, echelon, graphicDef, referenceBounds, location, hasZ, element);
    return S_OK;
  });
  // S_OK is returned whether or not a sample was made; only a non-null *element tells.
  return S_OK;
}

// The child and row of an identifier's coding scheme and function code: the first child of the first list
// (points, lines, polygons) that holds it, or rather the first whose row is of the identifier's category.

STDMETHODIMP TacticalGraphic2525BRenderer::CanRenderSymbolID(BSTR symbolId, SHORT* geometryType,
                                                            ITacticalGraphicRenderer** renderer,
                                                            IGraphicDef** graphicDef, VARIANT_BOOL* canRender) {
  if (!geometryType || !renderer || !graphicDef || !canRender) return E_POINTER;
  // Both pointers are in-out: a non-null value is released here, so callers must pass either null
  // or a reference they own, never an uninitialised variable.
  if (*renderer) (*renderer)->Release();
  if (*graphicDef) (*graphicDef)->Release();
  *renderer = nullptr;
  *graphicDef = nullptr;
  *canRender = VARIANT_FALSE;
  *geometryType = 0;
  const std::wstring id(symbolId ? symbolId : L"", SysStringLen(symbolId));
  // The code occupies indexes 4 to 9, hence the minimum of ten characters. A null, short or
  // otherwise unsuited identifier is a refusal, not an error.
  if (id.size() < 10 || (id[0] != L'G' && id[0] != L'W')) return S_OK;
  const std::wstring scheme = id.substr(0, 1), code = id.substr(4, 6);
  return platform::ComInvoke([&] {
    const std::pair<IArray*, SHORT> lists[] = {{m_ipPointRenderers, static_cast<SHORT>(vexoGeometryPoint)},
                                               {m_ipLineRenderers, static_cast<SHORT>(vexoGeometryPolyline)},
                                               {m_ipPolyRenderers, static_cast<SHORT>(vexoGeometryPolygon)}};
    // first keeps the earliest row with the right scheme and code, and same the earliest that also
    // fits the category.
    struct Match {
      CComPtr<IGraphicDefSet> child;
      CComPtr<IGraphicDef> row;
      SHORT type = 0;
    } first, same;
    for (auto [list, type] : lists) {
      // type is copied by an init-capture because a structured binding cannot be captured directly
      // before C++20.
      WalkChildren<IGraphicDefSet>(list, [&, type = type](IGraphicDefSet* child) {
        CComPtr<ISet> rows;
        child->get_GraphicDefSet(&rows);
        if (!rows) return false;
        // An earlier search may have returned in the middle of this set, so reading has to start
        // over.
        rows->Reset();
        CComPtr<IUnknown> row;
        while (rows->Next(&row) == S_OK) {
          CComPtr<IGraphicDef> definition = Face<IGraphicDef>(row);
          row = nullptr;
          if (!IsRowOf(definition, scheme, code)) continue;
          if (!first.row) first = {child, definition, type};
          // A category mismatch ends the search of this child's rows, but the walk goes on to
          // later children and lists.
          if (!IsOfCategory(definition, id)) return false;
          same = {child, definition, type};
          return true;
        }
        return false;
      });
      // Only a category match stops the search over the lists. If a point row fits by code alone
      // and a line row also fits the category, the line row wins.
      if (same.row) break;
    }
    const Match& chosen = same.row ? same : first;
    // Detach passes one reference of each object to the caller, who must release it.
    if (chosen.row) {
      *geometryType = chosen.type;
      *canRender = VARIANT_TRUE;
      *renderer = Face<ITacticalGraphicRenderer>(chosen.child).Detach();
      *graphicDef = CComPtr<IGraphicDef>(chosen.row).Detach();
    }
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphic2525BRenderer::get_UseSwoopyArrows(VARIANT_BOOL* useSwoopyArrows) {
  return GetUseSwoopyArrows(useSwoopyArrows);
}

STDMETHODIMP TacticalGraphic2525BRenderer::put_UseSwoopyArrows(VARIANT_BOOL useSwoopyArrows) {
  return PutUseSwoopyArrows(useSwoopyArrows);
}

// The family base answers E_NOTIMPL here; a real class identifier lets a stream record which class
// to create on loading.
STDMETHODIMP TacticalGraphic2525BRenderer::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_TacticalGraphic2525BRenderer;
  return S_OK;
}

STDMETHODIMP TacticalGraphic2525BRenderer::get_ID(IUID** id) { return HandOutClassUid(CLSID_TacticalGraphic2525BRenderer, id); }
