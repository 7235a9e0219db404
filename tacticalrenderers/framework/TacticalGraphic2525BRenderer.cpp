#include "tacticalrenderers/framework/TacticalGraphic2525BRenderer.h"

#include <memory>
#include <string>

#include "host/geometry/GeometryInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererIdentity.h"
#include "tacticalrenderers/framework/RendererStreams.h"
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
enum class ChildList { Polygon, Line, Point };
struct Child {
  ChildList list;
  const CLSID* clsid;
};
constexpr Child kChildren[] = {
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

template <class I>
CComPtr<I> Face(IUnknown* object) {
  CComPtr<I> face;
  if (object) object->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(&face));
  return face;
}

LONG ShapeTypeOf(IGeometry* shape) {
  vexoGeometryType type = vexoGeometryNull;
  if (shape) shape->get_GeometryType(&type);
  return type;
}

}  // namespace

TacticalGraphic2525BRenderer::TacticalGraphic2525BRenderer()
    : TacticalGraphicRenderer(CLSID_TacticalGraphic2525BRenderer) {
  m_bstrName = kName;
  m_bstrDescription = kDescription;
  m_bstrExtCLSID = kExtension;
  m_bstrProgID = kProgId;
  m_pGUID = CLSID_TacticalGraphic2525BRenderer;
  m_bIsEnabled = VARIANT_TRUE;
  m_bUseSwoopy = VARIANT_FALSE;
  for (CComPtr<IArray>* list : {std::addressof(m_ipPointRenderers), std::addressof(m_ipLineRenderers), std::addressof(m_ipPolyRenderers)})
    platform::CreateAndRun(CLSID_Array, IID_IArray, reinterpret_cast<void**>(list));
  platform::CreateAndRun(CLSID_SwoopArrows, IID_ICacheRenderer, reinterpret_cast<void**>(&m_ipSwoopRenderer));
  for (const Child& child : kChildren) {
    CComPtr<ICacheRenderer> renderer;
    platform::CreateAndRun(*child.clsid, IID_ICacheRenderer, reinterpret_cast<void**>(&renderer));
    IArray* list = child.list == ChildList::Point  ? m_ipPointRenderers.p
                   : child.list == ChildList::Line ? m_ipLineRenderers.p
                                                   : m_ipPolyRenderers.p;
    if (list) list->Add(renderer);  // an empty entry when the child could not be made
  }
  m_ipDefSet = nullptr;
  platform::CreateAndRun(CLSID_Set, IID_ISet, reinterpret_cast<void**>(&m_ipDefSet));
  if (!m_ipDefSet) return;
  for (IArray* list : {m_ipPointRenderers.p, m_ipLineRenderers.p, m_ipPolyRenderers.p}) {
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
      return false;
    });
  }
}

TacticalGraphic2525BRenderer::~TacticalGraphic2525BRenderer() {
  for (IArray* list : {m_ipPointRenderers.p, m_ipLineRenderers.p, m_ipPolyRenderers.p})
    if (list) list->RemoveAll();
  if (m_ipDefSet) m_ipDefSet->RemoveAll();
  m_ipPointRenderers = nullptr;
  m_ipLineRenderers = nullptr;
  m_ipPolyRenderers = nullptr;
  m_ipCurrentRenderer = nullptr;
  m_ipSwoopRenderer = nullptr;
  m_ipStyle = nullptr;
}

template <class I, class Visit>
bool TacticalGraphic2525BRenderer::WalkChildren(IArray* list, Visit&& visit) {
  if (!list) return false;
  LONG count = 0;
  list->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> entry;
    list->get_Element(i, &entry);
    CComPtr<I> child = Face<I>(entry);
    if (child && visit(child.p)) return true;
  }
  return false;
}

IArray* TacticalGraphic2525BRenderer::ListFor(LONG geometryType) const {
  switch (geometryType) {
    case vexoGeometryPoint:
      return m_ipPointRenderers;
    case vexoGeometryPolyline:
      return m_ipLineRenderers;
    case vexoGeometryPolygon:
      return m_ipPolyRenderers;
    default:
      return nullptr;
  }
}

// Acceptance.

template <class I, class Test>
HRESULT TacticalGraphic2525BRenderer::ChooseChild(IUnknown* source, IGeometry* shape, Test&& test,
                                                  VARIANT_BOOL* canRender) {
  if (!canRender) return E_POINTER;
  *canRender = VARIANT_FALSE;
  m_eStatus = quolRendererStatusOK;
  m_ipCurrentRenderer = nullptr;
  return platform::ComInvoke([&] {
    VARIANT_BOOL answer = VARIANT_FALSE;
    if (source) {
      WalkChildren<I>(ListFor(ShapeTypeOf(shape)), [&](I* child) {
        answer = test(child);
        if (answer != VARIANT_TRUE) return false;
        if (m_bUseSwoopy != VARIANT_TRUE || !Face<IMultipointArrows>(child)) {
          m_ipCurrentRenderer = Face<ICacheRenderer>(child);
          return true;
        }
        // A multipoint arrow with curved arrows on: theirs when they accept it, else drawn straight (a shape
        // that cannot be curved is not lost).
        CComPtr<I> swoop = Face<I>(m_ipSwoopRenderer);
        const bool curved = swoop && test(swoop.p) == VARIANT_TRUE;
        m_ipCurrentRenderer = curved ? m_ipSwoopRenderer : Face<ICacheRenderer>(child);
        answer = VARIANT_TRUE;
        return true;
      });
    }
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
    VARIANT_BOOL answer = VARIANT_FALSE;
    child->CanRenderFeature(feature, &answer);
    return answer;
  }, canRender);
}

STDMETHODIMP TacticalGraphic2525BRenderer::CanRenderTacticalElement(ITacticalElement* element, VARIANT_BOOL* canRender) {
  IGeometryPtr shape;
  if (element) element->get_Shape(&shape);
  return ChooseChild<ITacticalGraphicRenderer>(element, shape, [&](ITacticalGraphicRenderer* child) {
    VARIANT_BOOL answer = VARIANT_FALSE;
    child->CanRenderTacticalElement(element, &answer);
    return answer;
  }, canRender);
}

STDMETHODIMP TacticalGraphic2525BRenderer::CanRender(IFeatureClass* featureClass, VARIANT_BOOL* canRender) {
  if (!canRender) return E_POINTER;
  *canRender = VARIANT_FALSE;
  m_eStatus = quolRendererStatusOK;
  m_ipCurrentRenderer = nullptr;
  return platform::ComInvoke([&] {
    if (RecordedForAnotherStandard(featureClass)) {
      m_eStatus = quolRendererStatusWrongStandard;
      return S_OK;
    }
    VARIANT_BOOL answer = VARIANT_FALSE;
    if (featureClass) {
      LONG shapeType = vexoGeometryNull;
      featureClass->get_ShapeType(&shapeType);
      WalkChildren<ICacheRenderer>(ListFor(shapeType), [&](ICacheRenderer* child) {
        child->putref_FieldNameSet(m_ipFieldSet);
        child->CanRender(featureClass, &answer);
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
  if (!m_ipCurrentRenderer) {
    VARIANT_BOOL accepted = VARIANT_FALSE;
    result = CanRenderFeature(feature, &accepted);
    if (accepted != VARIANT_TRUE) {
      m_ipCurrentRenderer = nullptr;
      return result;
    }
  }
  CComPtr<ICacheRenderer> child = m_ipCurrentRenderer;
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
  if (!child) return result;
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
    CComPtr<IConstructTacticalElement> maker = Face<IConstructTacticalElement>(child);
    if (!maker && graphicDef) {
      CComBSTR code;
      graphicDef->get_FunctionCode(&code);
      std::wstring id = L"GFGP" + std::wstring(code.m_str ? code.m_str : L"", code.Length()) + L"-----";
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
  return S_OK;
}

// The child and row of an identifier's function code.

STDMETHODIMP TacticalGraphic2525BRenderer::CanRenderSymbolID(BSTR symbolId, SHORT* geometryType,
                                                            ITacticalGraphicRenderer** renderer,
                                                            IGraphicDef** graphicDef, VARIANT_BOOL* canRender) {
  if (!geometryType || !renderer || !graphicDef || !canRender) return E_POINTER;
  if (*renderer) (*renderer)->Release();
  if (*graphicDef) (*graphicDef)->Release();
  *renderer = nullptr;
  *graphicDef = nullptr;
  *canRender = VARIANT_FALSE;
  *geometryType = 0;
  const std::wstring id(symbolId ? symbolId : L"", SysStringLen(symbolId));
  if (id.size() < 10 || (id[0] != L'G' && id[0] != L'W')) return S_OK;
  const std::wstring code = id.substr(4, 6);
  return platform::ComInvoke([&] {
    const std::pair<IArray*, SHORT> lists[] = {{m_ipPointRenderers, static_cast<SHORT>(vexoGeometryPoint)},
                                               {m_ipLineRenderers, static_cast<SHORT>(vexoGeometryPolyline)},
                                               {m_ipPolyRenderers, static_cast<SHORT>(vexoGeometryPolygon)}};
    for (auto [list, type] : lists) {
      // The first child of the list that holds the code answers.
      const bool found = WalkChildren<IGraphicDefSet>(list, [&, type = type](IGraphicDefSet* child) {
        CComPtr<ISet> rows;
        child->get_GraphicDefSet(&rows);
        if (!rows) return false;
        rows->Reset();
        CComPtr<IUnknown> row;
        while (rows->Next(&row) == S_OK) {
          CComPtr<IGraphicDef> definition = Face<IGraphicDef>(row);
          row = nullptr;
          CComBSTR rowCode;
          if (definition) definition->get_FunctionCode(&rowCode);
          if (!definition || std::wstring(rowCode.m_str ? rowCode.m_str : L"", rowCode.Length()) != code) continue;
          *geometryType = type;
          *canRender = VARIANT_TRUE;
          *renderer = Face<ITacticalGraphicRenderer>(child).Detach();
          *graphicDef = definition.Detach();
          return true;
        }
        return false;
      });
      if (found) break;
    }
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphic2525BRenderer::get_UseSwoopyArrows(VARIANT_BOOL* useSwoopyArrows) {
  if (!useSwoopyArrows) return E_POINTER;
  *useSwoopyArrows = m_bUseSwoopy;
  return S_OK;
}

STDMETHODIMP TacticalGraphic2525BRenderer::put_UseSwoopyArrows(VARIANT_BOOL useSwoopyArrows) {
  m_bUseSwoopy = useSwoopyArrows;
  return S_OK;
}

// Settings: kept here and handed to the curved arrows and to every child.

template <class I, class Apply>
HRESULT TacticalGraphic2525BRenderer::HandToChildren(Apply&& apply) {
  if (CComPtr<I> swoop = Face<I>(m_ipSwoopRenderer)) apply(swoop.p);
  for (IArray* list : {m_ipPointRenderers.p, m_ipLineRenderers.p, m_ipPolyRenderers.p}) {
    if (!list) return E_FAIL;
    WalkChildren<I>(list, [&](I* child) {
      apply(child);
      return false;
    });
  }
  return S_OK;
}

STDMETHODIMP TacticalGraphic2525BRenderer::put_TextSize(double textSize) {
  m_dTextSize = textSize;
  return HandToChildren<ITacticalGraphicRenderer>([&](ITacticalGraphicRenderer* child) { child->put_TextSize(textSize); });
}

STDMETHODIMP TacticalGraphic2525BRenderer::put_UsesAffiliationColor(VARIANT_BOOL usesAffiliationColor) {
  m_bUseAffiliationColor = usesAffiliationColor;
  return HandToChildren<ITacticalGraphicRenderer>(
      [&](ITacticalGraphicRenderer* child) { child->put_UsesAffiliationColor(usesAffiliationColor); });
}

STDMETHODIMP TacticalGraphic2525BRenderer::putref_Style(ITacticalGraphicStyle* style) {
  m_ipStyle = style;
  return HandToChildren<ITacticalGraphicRenderer>([&](ITacticalGraphicRenderer* child) { child->putref_Style(style); });
}

STDMETHODIMP TacticalGraphic2525BRenderer::put_Size(double size) {
  m_dSize = size;
  return HandToChildren<ITacticalGraphicRenderer2>([&](ITacticalGraphicRenderer2* child) { child->put_Size(size); });
}

// Persistence: enabled, swoopy, colour switch, text size, style, size; no version gate. Loads are staged.

using namespace rendererstream;

STDMETHODIMP TacticalGraphic2525BRenderer::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_TacticalGraphic2525BRenderer;
  return S_OK;
}

STDMETHODIMP TacticalGraphic2525BRenderer::get_ID(IUID** id) { return HandOutClassUid(CLSID_TacticalGraphic2525BRenderer, id); }

void TacticalGraphic2525BRenderer::ApplyLoaded(VARIANT_BOOL colours, double textSize, ITacticalGraphicStyle* style,
                                               bool styleLoaded, double size) {
  put_UsesAffiliationColor(colours);
  put_TextSize(textSize);
  if (styleLoaded) putref_Style(style);
  put_Size(size);
}

STDMETHODIMP TacticalGraphic2525BRenderer::Save(IStream* stream, BOOL) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    WriteBool(stream, m_bIsEnabled);
    WriteBool(stream, m_bUseSwoopy);
    WriteBool(stream, m_bUseAffiliationColor);
    WriteDouble(stream, m_dTextSize);
    WriteStyle(stream, m_ipStyle);
    WriteDouble(stream, m_dSize);
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphic2525BRenderer::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    const VARIANT_BOOL enabled = ReadBool(stream);
    const VARIANT_BOOL swoopy = ReadBool(stream);
    const VARIANT_BOOL colours = ReadBool(stream);
    const double textSize = ReadDouble(stream);
    bool loaded = false;
    CComPtr<ITacticalGraphicStyle> style = ReadStyle(stream, &loaded);
    const double size = ReadDouble(stream);
    m_bIsEnabled = enabled;
    m_bUseSwoopy = swoopy;
    ApplyLoaded(colours, textSize, style, loaded, size);
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphic2525BRenderer::Save(IVariantStream* stream) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    WriteItem(stream, BoolItem(m_bIsEnabled));
    WriteItem(stream, BoolItem(m_bUseSwoopy));
    WriteItem(stream, BoolItem(m_bUseAffiliationColor));
    WriteItem(stream, CComVariant(m_dTextSize));
    WriteItem(stream, CComVariant(static_cast<IUnknown*>(m_ipStyle.p)));
    WriteItem(stream, CComVariant(m_dSize));
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphic2525BRenderer::Load(IVariantStream* stream) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    CComVariant items[6];
    for (CComVariant& item : items) item = ReadItem(stream);
    if (items[0].vt == VT_BOOL) m_bIsEnabled = items[0].boolVal;
    if (items[1].vt == VT_BOOL) m_bUseSwoopy = items[1].boolVal;
    if (items[2].vt == VT_BOOL) put_UsesAffiliationColor(items[2].boolVal);
    if (items[3].vt == VT_R8) put_TextSize(items[3].dblVal);
    if (items[4].vt == VT_UNKNOWN) putref_Style(StyleOfItem(items[4]));
    if (items[5].vt == VT_R8) put_Size(items[5].dblVal);
    return S_OK;
  });
}
