/*
 * Draws APP-6A tactical graphics by lending them to child renderers: an object's identifier is
 * translated to the form the children know, a child from the list for its shape type tests or
 * draws it, and the identifier is then put back. Symbols without a counterpart go to a private
 * catalogue handled by this class. FinalConstruct merges the children's rows and the private rows
 * into one definition set. The acceptance tests leave the chosen child in m_ipCurrentRenderer and
 * the next draw or sample call consumes it, so a test and the draw that follows must concern the
 * same object.
 */
#include "tacticalrenderers/app6a/TacticalGraphicAPP6ARenderer.h"

#include "tacticalrenderers/app6a/APP6AParts.h"

#include <string>
#include <string_view>

#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComCall.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/framework/RendererIdentity.h"
#include "typelib/CoreClassIds.h"

extern const std::string_view kTacticalGraphicAPP6ARendererCatalogue;

namespace app6arenderer {

constexpr wchar_t kName[] = L"All Tactical Graphics (APP-6A)";
constexpr wchar_t kDescription[] =
    L"Renders all tactical graphics, regardless of classifcation or core geometry type.  Compliance with APP-6A is "
    L"required.";
constexpr wchar_t kProgId[] = L"vexoMarvenn.TacticalGraphicAPP6ARenderer";
constexpr wchar_t kExtension[] = L"all";

// The children in creation order: the polygon list, then the line list, then the point list, each in asking
// order. No meteorological area child, and the fire-support and meteorological families of the first change
// are not asked.
using ChildList = AllGraphicsRenderer::ChildList;
constexpr AllGraphicsRenderer::Child kChildren[] = {
    {ChildList::Polygon, &CLSID_AreaObs2525BG},   {ChildList::Polygon, &CLSID_Areas2525B},
    {ChildList::Polygon, &CLSID_C2GMAreas2525B},  {ChildList::Polygon, &CLSID_CSSAreas2525B},
    {ChildList::Polygon, &CLSID_FSAreas2525B},    {ChildList::Polygon, &CLSID_MSAreas2525B},
    {ChildList::Polygon, &CLSID_TaskAreas2525B},  {ChildList::Line, &CLSID_Boundaries2525B},
    {ChildList::Line, &CLSID_C2GMLines2525B},     {ChildList::Line, &CLSID_CSSLines2525B},
    {ChildList::Line, &CLSID_FLOT2525B},          {ChildList::Line, &CLSID_FSLines2525B},
    {ChildList::Line, &CLSID_LineObs2525BG},      {ChildList::Line, &CLSID_Lines2525B},
    {ChildList::Line, &CLSID_METOCLines2525B},    {ChildList::Line, &CLSID_MSLines2525B},
    {ChildList::Line, &CLSID_MultipointArrows},   {ChildList::Line, &CLSID_OtherLines2525B},
    {ChildList::Line, &CLSID_TaskLines2525B},     {ChildList::Line, &CLSID_Arrows2525B},
    {ChildList::Point, &CLSID_C2GMPoints2525B},   {ChildList::Point, &CLSID_CSSPoints2525B},
    {ChildList::Point, &CLSID_FSPoints2525B},     {ChildList::Point, &CLSID_METOCPoints2525B},
    {ChildList::Point, &CLSID_MSPoints2525B},     {ChildList::Point, &CLSID_OtherPoints2525B},
    {ChildList::Point, &CLSID_PointObs2525BG},    {ChildList::Point, &CLSID_Points2525B},
    {ChildList::Point, &CLSID_TaskPoints2525B},
};

// UTF-8 text of the catalogue table as a wide string.
CComBSTR FromUtf8(const std::string& text) {
  std::wstring wide;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the number of continuation bytes, and the shifted mask strips its length
    // bits. For C3 A9, extra is 1, C3 & 1F is 3, and (3 << 6) | 29 gives E9, one wide character.
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    unsigned long code = extra == 0 ? c : c & (0x3F >> extra);
    // The test on i + k keeps a sequence cut off at the end of the text from reading past it; the
    // step below then ends the outer loop.
    for (int k = 1; k <= extra && i + k < text.size(); ++k) code = (code << 6) | (text[i + k] & 0x3F);
    wide.push_back(static_cast<wchar_t>(code));
    i += 1 + extra;
  }
  return CComBSTR(wide.c_str());
}

}  // namespace app6arenderer

using namespace app6arenderer;
using app6a::TextOf;

// The geometry extension of a private row by its function code (TacticalGraphicAPP6ARendererPrivate.cpp).
const char* PrivateExtensionOf(const std::string& code);

// Sets identity strings and ids only. Creating the converter, the sets and the definitions can
// fail, so that waits for FinalConstruct, which can return an HRESULT.
TacticalGraphicAPP6ARenderer::TacticalGraphicAPP6ARenderer()
    : AllGraphicsRenderer(CLSID_TacticalGraphicAPP6ARenderer, kChildren) {
  m_bstrName = kName;
  m_bstrDescription = kDescription;
  m_bstrExtCLSID = kExtension;
  m_bstrProgID = kProgId;
  m_pGUID = CLSID_TacticalGraphicAPP6ARenderer;
}

// Builds two sets: m_ipDefSet with all the rows on offer, and m_ipPrivateDefSet with the rows this
// class handles itself. The converter comes first, and the lists are checked with Required before
// one is walked.
HRESULT TacticalGraphicAPP6ARenderer::FinalConstruct() {
  return platform::ComInvoke([&] {
    platform::CreateAndRun(CLSID_ConvertSymbolID, IID_IConvertSymbolID, reinterpret_cast<void**>(&m_ipConvert));
    m_ipPrivateDefSet = NewObject<ISet>(CLSID_Set);
    for (IArray* list : Lists()) Required(list);
    m_ipDefSet = NewObject<ISet>(CLSID_Set);
    // The children's rows in APP-6A form; a row without counterpart stays with its child alone.
    for (IArray* list : Lists()) {
      // The callback's result tells the walk whether to stop; false on all paths here means that
      // the remaining children are visited too, even after one without a set.
      WalkChildren<IGraphicDefSet>(list, [&](IGraphicDefSet* child) {
        CComPtr<ISet> rows;
        child->get_GraphicDefSet(&rows);
        if (!rows) return false;
        // The set enumerates through a cursor of its own, so it is rewound in case an earlier
        // reader left it part way.
        rows->Reset();
        CComPtr<IUnknown> row;
        while (rows->Next(&row) == S_OK) {
          CComPtr<IGraphicDef> definition = Face<IGraphicDef>(row);
          // Direction 0 turns the row into APP-6A form and 0 as result means it has a counterpart;
          // direction 1, used in ReturnSampleElement, goes the other way. The object added is the
          // one the child handed out, not a copy.
          if (definition && TranslateGraphicDef(definition, 0) == 0) m_ipDefSet->Add(row);
          // The pointer is emptied before its address goes to Next again; otherwise the reference
          // it holds would be overwritten without a release.
          row = nullptr;
        }
        return false;
      });
    }
    for (const CatalogueRow& row : ParseCatalogue(kTacticalGraphicAPP6ARendererCatalogue)) {
      CComPtr<IGraphicDef> definition =
          MakeDef(row.name.c_str(), row.description.c_str(), row.notes.c_str(), row.code.c_str(),
                  row.hierarchy.c_str(), PrivateExtensionOf(row.code), row.minPoints, row.maxPoints,
                  row.scheme.c_str(), row.category.c_str());
      // Description and hierarchy are put again as decoded UTF-8, so that a letter outside ASCII
      // becomes one character, however MakeDef widens the bytes.
      definition->put_Description(FromUtf8(row.description));
      definition->put_Hierarchy(FromUtf8(row.hierarchy));
      m_ipDefSet->Add(definition);
      // The second set lets CanRenderSymbolID search the private rows apart from the children's,
      // after no child was found.
      m_ipPrivateDefSet->Add(definition);
    }
    m_ipTextFactory = RendererHelper::TextFactory();
    return S_OK;
  });
}

TacticalGraphicAPP6ARenderer::~TacticalGraphicAPP6ARenderer() {
  // The set is tested because FinalConstruct may have failed before creating it.
  if (m_ipPrivateDefSet) m_ipPrivateDefSet->RemoveAll();
  m_ipConvert = nullptr;
  m_ipTextFactory = nullptr;
}

// COM promises a stable pointer only for IUnknown obtained through QueryInterface; two interface
// pointers of one object may differ. Both sides are therefore asked for IUnknown before the
// comparison. Null is not self.
bool TacticalGraphicAPP6ARenderer::IsSelf(IUnknown* renderer) {
  if (!renderer) return false;
  CComPtr<IUnknown> self, other;
  QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&self));
  renderer->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&other));
  return self == other;
}

// Acceptance: the translated identifier asks the children of the shape's list; one without counterpart the
// private table. The identifier is back in the object on every way out.

template <class I, class Test>
HRESULT TacticalGraphicAPP6ARenderer::ChooseChild(IUnknown* source, IGeometry* shape, bool feature, Test&& test,
                                                  VARIANT_BOOL* canRender) {
  // A null result pointer is refused before any state changes, so the choice of an earlier test
  // survives such a call.
  if (!canRender) return E_POINTER;
  *canRender = VARIANT_FALSE;
  // The former choice is dropped first: a test that fails or throws must not leave a child that
  // accepted some other object.
  m_eStatus = quolRendererStatusOK;
  m_ipCurrentRenderer = nullptr;
  m_bCurrentIsSelf = false;
  HRESULT hr = platform::ComInvoke([&] {
    bool answer = false;
    // A null source, or a shape type without a list, skips translation and ends as not accepted.
    IArray* list = source ? ListFor(ShapeTypeOf(shape)) : nullptr;
    if (list) {
      m_iTranslationStatus = TranslateSymbolID(source);
      // Status -1 means no counterpart, so the private test reads the identifier in its APP-6A
      // form. Status 1 means that the object was changed and must be restored.
      if (m_iTranslationStatus == -1) {
        answer = feature ? PrivateCanRenderFeature(IFeaturePtr(source))
                         : PrivateCanRenderTacticalElement(ITacticalElementPtr(source));
      } else {
        // The guard's destructor restores the identifier even when a child's test throws. It sits
        // in this branch because the private branch has nothing to put back.
        struct Restore {
          TacticalGraphicAPP6ARenderer* self;
          IUnknown* source;
          ~Restore() {
            if (self->m_iTranslationStatus == 1) self->RestoreSymbolID(source);
          }
        } restore{this, source};
        m_ipCurrentRenderer = FirstAccepting<I>(list, test);
        answer = m_ipCurrentRenderer != nullptr;
      }
    }
    *canRender = answer ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
  // This stands outside the guarded call so that a failure also sets the status; hr still carries
  // the error itself.
  if (*canRender != VARIANT_TRUE) m_eStatus = quolRendererStatusNoneCanRender;
  return hr;
}

STDMETHODIMP TacticalGraphicAPP6ARenderer::CanRenderFeature(IFeature* feature, VARIANT_BOOL* canRender) {
  IGeometryPtr shape;
  if (feature) feature->get_Shape(&shape);
  return ChooseChild<ICacheRenderer>(feature, shape, true, [&](ICacheRenderer* child) {
    // The child gets this renderer's field names before the test, so that it looks for the
    // identifier in the same fields; the draw methods hand them over again.
    child->putref_FieldNameSet(m_ipFieldSet);
    VARIANT_BOOL answer = VARIANT_FALSE;
    child->CanRenderFeature(feature, &answer);
    return answer;
  }, canRender);
}

STDMETHODIMP TacticalGraphicAPP6ARenderer::CanRenderTacticalElement(ITacticalElement* element, VARIANT_BOOL* canRender) {
  IGeometryPtr shape;
  if (element) element->get_Shape(&shape);
  return ChooseChild<ITacticalGraphicRenderer>(element, shape, false, [&](ITacticalGraphicRenderer* child) {
    VARIANT_BOOL answer = VARIANT_FALSE;
    child->CanRenderTacticalElement(element, &answer);
    return answer;
  }, canRender);
}

// Judges a whole feature class, so there is no single identifier to translate, and no child is
// kept: a later draw makes its own test.
STDMETHODIMP TacticalGraphicAPP6ARenderer::CanRender(IFeatureClass* featureClass, VARIANT_BOOL* canRender) {
  if (!canRender) return E_POINTER;
  *canRender = VARIANT_FALSE;
  m_eStatus = quolRendererStatusOK;
  m_ipCurrentRenderer = nullptr;
  m_bCurrentIsSelf = false;
  return platform::ComInvoke([&] {
    // The standard is checked ahead of the children, since the flag raised below would lift their
    // own test of it. This outcome has its own status, distinct from no child accepting.
    if (RecordedForAnotherStandard(featureClass, quolSymbologyStandardAPP6A)) {
      m_eStatus = quolRendererStatusWrongStandard;
      return S_OK;
    }
    VARIANT_BOOL answer = VARIANT_FALSE;
    if (featureClass) {
      LONG shapeType = vexoGeometryNull;
      featureClass->get_ShapeType(&shapeType);
      // The children judge an APP-6A class: the flag lifts their standard test, and is lowered on every way out.
      struct Allow {
        // The flag is static and thus shared by all renderers, not just this one's children;
        // holding it in a scope object limits it to this walk, even when a child throws.
        Allow() { RendererHelper::s_vbAllowAPP6ASupport = VARIANT_TRUE; }
        ~Allow() { RendererHelper::s_vbAllowAPP6ASupport = VARIANT_FALSE; }
      } allow;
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

// Drawing: the current renderer of the last test (or a test made here), with the identifier translated while
// a child draws; the APP-6A identifier, the support flag and the current renderer are reset on every way out.

template <class Draw>
HRESULT TacticalGraphicAPP6ARenderer::DrawTranslated(IUnknown* source, Draw&& draw) {
  // Declared outside the guarded call, so its destructor runs after drawing has succeeded or
  // failed. Restore starts false: if translation itself throws, no identifier is put back.
  struct Reset {
    TacticalGraphicAPP6ARenderer* self;
    IUnknown* source;
    bool restore = false;
    ~Reset() {
      RendererHelper::s_vbAllowAPP6ASupport = VARIANT_FALSE;
      if (restore) self->RestoreSymbolID(source);
    }
  } reset{this, source};
  return platform::ComInvoke([&] {
    // The flag goes up before the child draws, because a child may test the standard again while
    // drawing.
    RendererHelper::s_vbAllowAPP6ASupport = VARIANT_TRUE;
    m_iTranslationStatus = TranslateSymbolID(source);
    reset.restore = m_iTranslationStatus == 1;
    return draw();
  });
}

STDMETHODIMP TacticalGraphicAPP6ARenderer::GraphicByTacticalElement(IDisplay* display, ITacticalElement* element,
                                                                   ICachedGraphic** graphic) {
  if (!graphic) return E_POINTER;
  *graphic = nullptr;
  // Neither a child nor this renderer itself is marked as chosen, so no test is pending and one is
  // made here.
  if (!m_ipCurrentRenderer && !m_bCurrentIsSelf) {
    VARIANT_BOOL accepted = VARIANT_FALSE;
    CanRenderTacticalElement(element, &accepted);
    if (accepted != VARIANT_TRUE) m_ipCurrentRenderer = nullptr;
  }
  // The choice moves to a local and the members are cleared before drawing, so it serves one draw
  // and cannot leak to the next element, even if this one fails.
  CComPtr<ICacheRenderer> current = m_ipCurrentRenderer;
  m_ipCurrentRenderer = nullptr;
  m_bCurrentIsSelf = false;
  // The private drawing runs outside DrawTranslated and sees the APP-6A identifier. It is also
  // reached when the test just made accepted nothing.
  if (!current) return PrivateGraphic(display, element, graphic);
  // Children are kept as ICacheRenderer, which serves features; drawing an element needs this
  // second interface, and a child without it ends in E_FAIL.
  CComPtr<ITacticalGraphicRenderer> child = Face<ITacticalGraphicRenderer>(current);
  if (!child) return E_FAIL;
  return DrawTranslated(element, [&] {
    current->putref_FieldNameSet(m_ipFieldSet);
    return child->GraphicByTacticalElement(display, element, graphic);
  });
}

STDMETHODIMP TacticalGraphicAPP6ARenderer::GraphicByFeature(IDisplay* display, IFeature* feature, ICachedGraphic** graphic) {
  if (!graphic) return E_POINTER;
  *graphic = nullptr;
  if (!m_ipCurrentRenderer && !m_bCurrentIsSelf) {
    m_bRemembered = false;
    VARIANT_BOOL accepted = VARIANT_FALSE;
    CanRenderFeature(feature, &accepted);
    if (accepted != VARIANT_TRUE) m_ipCurrentRenderer = nullptr;
  }
  // Taken and cleared as for elements. The child already has the interface that draws features, so
  // no further query is needed.
  CComPtr<ICacheRenderer> current = m_ipCurrentRenderer;
  m_ipCurrentRenderer = nullptr;
  m_bCurrentIsSelf = false;
  if (!current) return PrivateGraphic(display, feature, graphic);
  return DrawTranslated(feature, [&] {
    current->putref_FieldNameSet(m_ipFieldSet);
    return current->GraphicByFeature(display, feature, graphic);
  });
}

// The renderer and row of an identifier's coding scheme and function code: the first child whose row is of the
// identifier's category, else the last child of the first list (points, lines, polygons) that holds it, else
// the private catalogue.

STDMETHODIMP TacticalGraphicAPP6ARenderer::CanRenderSymbolID(BSTR symbolId, SHORT* geometryType,
                                                            ITacticalGraphicRenderer** renderer,
                                                            IGraphicDef** graphicDef, VARIANT_BOOL* canRender) {
  if (!geometryType || !renderer || !graphicDef || !canRender) return E_POINTER;
  *renderer = nullptr;
  *graphicDef = nullptr;
  *canRender = VARIANT_FALSE;
  *geometryType = 0;
  const std::wstring id = TextOf(symbolId);
  // Another scheme or an empty identifier is an answer, not an error: S_OK with canRender false
  // and null results.
  if (id.empty() || (id[0] != L'G' && id[0] != L'W')) return S_OK;
  // In GFGPABCDEF-----, the scheme is G and the code ABCDEF, the six characters from index 4. With
  // four characters or fewer the code is empty.
  const std::wstring scheme = id.substr(0, 1), code = id.size() > 4 ? id.substr(4, 6) : L"";
  // Returns the first row matching scheme and code. A match leaves the set's cursor part way,
  // hence the rewind at each start.
  auto rowOf = [&](ISet* rows) -> CComPtr<IGraphicDef> {
    if (!rows) return nullptr;
    rows->Reset();
    CComPtr<IUnknown> row;
    while (rows->Next(&row) == S_OK) {
      CComPtr<IGraphicDef> definition = Face<IGraphicDef>(row);
      row = nullptr;
      if (IsRowOf(definition, scheme, code)) return definition;
    }
    return nullptr;
  };
  return platform::ComInvoke([&] {
    // Runs parallel to Lists(), by index: both must keep the same order, and a further list would
    // need an entry here.
    const SHORT types[] = {vexoGeometryPoint, vexoGeometryPolyline, vexoGeometryPolygon};
    CComPtr<ITacticalGraphicRenderer> found;
    CComPtr<IGraphicDef> foundRow;
    SHORT foundType = 0;
    bool ofCategory = false;
    for (size_t i = 0; i < Lists().size() && !ofCategory; ++i) {
      WalkChildren<IGraphicDefSet>(Lists()[i], [&](IGraphicDefSet* child) {
        CComPtr<ISet> rows;
        child->get_GraphicDefSet(&rows);
        CComPtr<IGraphicDef> definition = rowOf(rows);
        if (!definition) return false;
        // Suppose two point children and then two line children hold the code, and only the last
        // row has the right category. The second point child replaces the first, the first line
        // child is passed over, and the last one wins and ends both loops.
        ofCategory = IsOfCategory(definition, id);
        // A later list's row stands only for the identifier's category.
        if (!found || foundType == types[i] || ofCategory) {
          found = Face<ITacticalGraphicRenderer>(child);
          foundRow = definition;
          foundType = types[i];
        }
        return ofCategory;
      });
    }
    if (!found) {
      // The renderer handed out here is this object, which IsSelf recognises later. The geometry
      // type comes from the row's limits and stays 0 if it has none.
      if (CComPtr<IGraphicDef> definition = rowOf(m_ipPrivateDefSet)) {
        QueryInterface(IID_ITacticalGraphicRenderer, reinterpret_cast<void**>(&found));
        foundRow = definition;
        if (CComPtr<IGeometryLimits> limits = Face<IGeometryLimits>(definition)) limits->get_GeometryType(&foundType);
      }
    }
    if (found) {
      *geometryType = foundType;
      *canRender = VARIANT_TRUE;
      *renderer = found.Detach();
      *graphicDef = foundRow.Detach();
    }
    return S_OK;
  });
}

// Sample elements: a child's row goes to the child listing it, in 2525B form, and comes back in APP-6A form; a
// private row is made here.

STDMETHODIMP TacticalGraphicAPP6ARenderer::ReturnSampleElement(quol2525BAffiliationsEnum affiliation,
                                                              quol2525BEchelonsEnum echelon, IGraphicDef* graphicDef,
                                                              IEnvelope* referenceBounds, IPoint* location,
                                                              VARIANT_BOOL hasZ, ITacticalElement** element) {
  // Makes a sample through the child chosen by a pending test, else the child holding the row,
  // else whatever CanRenderSymbolID finds. When no renderer is found the result is S_OK with a
  // null element, so callers must look at the element too.
  if (!element) return E_POINTER;
  *element = nullptr;
  CComPtr<ICacheRenderer> held = m_ipCurrentRenderer;
  m_ipCurrentRenderer = nullptr;
  m_bCurrentIsSelf = false;
  return platform::ComInvoke([&] {
    Required(graphicDef);
    // Translation rewrites a definition in place, so it works on a copy and the caller's row keeps
    // its APP-6A form. The copy carries just function code, scheme and category.
    CComPtr<IGraphicDef> copy = NewObject<IGraphicDef>(CLSID_GraphicDef);
    CComBSTR code, scheme, category;
    graphicDef->get_FunctionCode(&code);
    CComPtr<IGraphicDef2> full = Face<IGraphicDef2>(graphicDef);
    Required(full)->get_CodingScheme(&scheme);
    full->get_Category(&category);
    CComPtr<IGraphicDef2> copyFull = Face<IGraphicDef2>(copy);
    copy->put_FunctionCode(code);
    Required(copyFull)->put_CodingScheme(scheme);
    copyFull->put_Category(category);
    TranslateGraphicDef(copy, 1);

    if (held) {
      CComPtr<IConstructTacticalElement> maker = Face<IConstructTacticalElement>(held);
      Required(maker)->ReturnSampleElement(affiliation, echelon, copy, referenceBounds, location, hasZ, element);
      return S_OK;
    }
    // A child's row of the catalogue goes to that child; another definition to the renderer its identifier
    // finds.
    CComPtr<IConstructTacticalElement> maker = ChildHolding(graphicDef);
    // ChildHolding was asked with the caller's own definition, not the translated copy, because
    // the catalogue rows are in APP-6A form.
    if (!maker) {
      // Builds an identifier that CanRenderSymbolID can take apart: scheme G, category G and code
      // ABCDEF give GFGPABCDEF-----, with the code again at index 4.
      const std::wstring id = TextOf(scheme) + L"F" + TextOf(category) + L"P" + TextOf(code) + L"-----";
      SHORT type = 0;
      CComPtr<ITacticalGraphicRenderer> found;
      CComPtr<IGraphicDef> row;
      VARIANT_BOOL known = VARIANT_FALSE;
      CanRenderSymbolID(CComBSTR(id.c_str()), &type, &found, &row, &known);
      if (!found) return S_OK;
      // Without this test the call below would come back into this same method with the same kind
      // of definition and recurse. The private sample takes the untranslated row.
      if (IsSelf(found))
        return PrivateSample(affiliation, echelon, graphicDef, referenceBounds, location, hasZ, element);
      maker = Face<IConstructTacticalElement>(found);
    }
    if (Required(maker)->ReturnSampleElement(affiliation, echelon, copy, referenceBounds, location, hasZ, element) ==
            S_OK &&
        *element) {
      CComBSTR made, translated;
      (*element)->get_MessageString(&made);
      // The child wrote its message string in 2525B form; it is converted back to match the APP-6A
      // row asked for. If conversion yields nothing, the child's string stays.
      if (m_ipConvert) m_ipConvert->MILSTDToNATO(made, &translated);
      if (translated.m_str) (*element)->put_MessageString(translated);
    }
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphicAPP6ARenderer::get_UseSwoopyArrows(VARIANT_BOOL* useSwoopyArrows) {
  return GetUseSwoopyArrows(useSwoopyArrows);
}

STDMETHODIMP TacticalGraphicAPP6ARenderer::put_UseSwoopyArrows(VARIANT_BOOL useSwoopyArrows) {
  return PutUseSwoopyArrows(useSwoopyArrows);
}

// Gives the same class id as the constructor and get_ID, so that a stored renderer is created
// again as this class.
STDMETHODIMP TacticalGraphicAPP6ARenderer::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_TacticalGraphicAPP6ARenderer;
  return S_OK;
}

STDMETHODIMP TacticalGraphicAPP6ARenderer::get_ID(IUID** id) { return HandOutClassUid(CLSID_TacticalGraphicAPP6ARenderer, id); }
