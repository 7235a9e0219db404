/*
 * Decides whether a feature or element belongs to a family's catalogue and builds its graphic.
 * Both acceptance methods fetch a shape and an identifier from their source and end in Accepts,
 * which compares them with the rows parsed by the constructor and leaves the reason for a refusal
 * in m_eStatus. Both drawing methods end in BuildGraphic, where ProcessObject prepares the
 * graphic, the settings of this renderer are put in place and the family's Construct adds the
 * parts. Those settings live in members and in SymbolHelper statics, so they must be set before
 * each construction.
 */
#include "tacticalrenderers/framework/FamilyFrame.h"

#include <cwctype>

#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/SpatialReference.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "tacticalrenderers/framework/GuardedConstruction.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererIdentity.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "typelib/CoreClassIds.h"

namespace {

std::string Narrow(BSTR text) {
  std::string narrow;
  for (size_t i = 0; i < SysStringLen(text); ++i) narrow.push_back(static_cast<char>(text[i] & 0xFF));
  return narrow;
}

vexoGeometryType TypeOf(IGeometry* shape) {
  vexoGeometryType type = vexoGeometryNull;
  shape->get_GeometryType(&type);
  return type;
}

}  // namespace

void Construction::Add(IGeometry* part, IUnknown* symbol) const {
  // The two lists are matched by index, so constructions should add through this method and never
  // to one list alone.
  platform::ThrowIfFailed(Required(parts)->AddGeometry(part));
  platform::ThrowIfFailed(Required(symbols)->Add(symbol));
}

// The spec is kept by reference, so it must outlive the renderer.
FamilyFrame::FamilyFrame(const FamilySpec& spec) : TacticalGraphicRenderer(*spec.clsid), m_spec(spec) {
  m_bstrName = spec.name;
  m_bstrDescription = spec.description;
  m_bIsEnabled = VARIANT_TRUE;
  std::wstring extension(spec.extension, spec.extension + std::char_traits<char>::length(spec.extension));
  m_bstrExtCLSID = extension.c_str();
  m_bstrProgID = spec.progId;
  m_pGUID = *spec.clsid;
  m_ipTextFactory = RendererHelper::TextFactory();
  m_sLocation = L"";
  m_rows = ParseCatalogue(spec.catalogue);
  Required(m_ipDefSet);
  // Each row is also published as a definition in the renderer's set, in the order of the table;
  // Accepts works on the rows themselves.
  for (const CatalogueRow& row : m_rows) {
    CComPtr<IGraphicDef> definition =
        MakeDef(row.name.c_str(), row.description.c_str(), row.notes.c_str(), row.code.c_str(), row.hierarchy.c_str(),
                spec.extension, row.minPoints, row.maxPoints, row.scheme.c_str(), row.category.c_str());
    m_ipDefSet->Add(definition);
  }
}

bool FamilyFrame::AcceptsShape(IGeometry*, bool, quolRendererStatusEnum*) { return true; }

bool FamilyFrame::HasShape(IGeometry* shape) {
  if (shape) return true;
  // This call always throws when it is reached, so the refusal below is met only by families that
  // set refusesNoShape.
  if (!m_spec.refusesNoShape) platform::ThrowIfFailed(E_POINTER);
  m_eStatus = quolRendererStatusWrongGeometry;
  return false;
}

bool FamilyFrame::AcceptsFurther(const std::string&, IGeometry*, quolRendererStatusEnum*) { return true; }

bool FamilyFrame::AcceptsSource(const std::string&, IUnknown*, bool, quolRendererStatusEnum*) { return true; }

CComBSTR FamilyFrame::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                       IGraphicDef* definition) {
  return GetMessageString(affiliation, echelon, definition, "GP");
}

// The tests run in a fixed order and the first one that fails sets the status, so a shape of the
// wrong type is reported as such even when its identifier is bad too. Success does not touch
// m_eStatus; the callers set it to OK beforehand.
bool FamilyFrame::Accepts(IGeometry* given, BSTR symbolId, IUnknown* source, bool feature) {
  // Across the antimeridian a shape is judged the short way round, as it is drawn.
  const IGeometryPtr carried = RendererHelper::ShortWayCopy(given);
  // This is a borrowed pointer: `carried` keeps the shape alive until the method returns.
  IGeometry* shape = carried;
  if (m_spec.testsArc && RendererHelper::IsShapePartArc(shape)) {
    m_eStatus = quolRendererStatusArc;
    return false;
  }
  quolRendererStatusEnum shapeStatus = quolRendererStatusOK;
  if (!AcceptsShape(shape, feature, &shapeStatus)) {
    m_eStatus = shapeStatus;
    return false;
  }
  if (TypeOf(shape) != m_spec.geometryType) {
    m_eStatus = quolRendererStatusWrongGeometry;
    return false;
  }
  std::string id = Narrow(symbolId);
  // The length must be tested before the identifier is cut up below, since substr throws when it
  // starts beyond the end.
  if (id.size() < RendererHelper::kSymbolIdLength) {
    m_eStatus = quolRendererStatusSymbolIDField;
    return false;
  }
  // The tests below and the family's hooks see this upper-cased copy, so lower-case identifiers
  // match as well; the source keeps its own spelling. The cast to unsigned char keeps the argument
  // in the range toupper is defined for.
  for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // From GFGPABCDEF-H--X this takes scheme G, category G and code ABCDEF. The characters at places
  // 1 and 3 are not tested here.
  const std::string scheme = id.substr(0, 1), category = id.substr(2, 1), code = id.substr(4, 6);
  bool schemeKnown = false, categoryKnown = false, codeKnown = false;
  for (const CatalogueRow& row : m_rows) {
    // A code counts only in a row whose scheme matches and whose category does too, unless the
    // spec lifts the category test. The same code in a row of another scheme does not help.
    if (row.scheme != scheme) continue;
    schemeKnown = true;
    if (!m_spec.anyCategory && row.category != category) continue;
    categoryKnown = true;
    codeKnown |= row.code == code;
  }
  if (!schemeKnown || !categoryKnown || !codeKnown) {
    m_eStatus = quolRendererStatusSymbolID;
    return false;
  }
  quolRendererStatusEnum status = quolRendererStatusOK;
  // The source is looked at only after AcceptsFurther has agreed. A hook that refuses must set the
  // status, or the refusal is reported with the status OK.
  if (!AcceptsFurther(id, shape, &status) || !AcceptsSource(id, source, feature, &status)) {
    m_eStatus = status;
    return false;
  }
  return true;
}

STDMETHODIMP FamilyFrame::CanRender(IFeatureClass* featureClass, VARIANT_BOOL* canRender) {
  return platform::ComInvoke([&] { return TacticalGraphicRenderer::CanRender(featureClass, m_spec.geometryType, canRender); });
}

STDMETHODIMP FamilyFrame::CanRenderTacticalElement(ITacticalElement* element, VARIANT_BOOL* canRender) {
  if (!canRender) return E_POINTER;
  return platform::ComInvoke([&] {
    *canRender = VARIANT_FALSE;
    m_eStatus = quolRendererStatusOK;
    IGeometryPtr shape;
    Required(element)->get_Shape(&shape);
    if (!HasShape(shape)) return S_OK;
    CComBSTR id;
    element->get_MessageString(&id);
    *canRender = Accepts(shape, id, element, false) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}

STDMETHODIMP FamilyFrame::CanRenderFeature(IFeature* feature, VARIANT_BOOL* canRender) {
  if (!canRender) return E_POINTER;
  return platform::ComInvoke([&] {
    *canRender = VARIANT_FALSE;
    m_eStatus = quolRendererStatusOK;
    // The flag starts as false, so a feature whose call fails is refused like one without an
    // object id.
    VARIANT_BOOL hasOid = VARIANT_FALSE;
    Required(feature)->get_HasOID(&hasOid);
    if (hasOid != VARIANT_TRUE) {
      m_eStatus = quolRendererStatusWrongGeometry;
      return S_OK;
    }
    IGeometryPtr shape;
    feature->get_Shape(&shape);
    if (!HasShape(shape)) return S_OK;
    const LONG index = GetFieldNumber(feature);
    if (index == -1) {
      m_eStatus = quolRendererStatusSymbolIDField;
      return S_OK;
    }
    CComVariant value;
    feature->get_Value(index, &value);
    // A value that is not a string, such as a null or a number, becomes an empty identifier.
    // Accepts then refuses it for its length, provided the shape passed the earlier tests.
    CComBSTR id(value.vt == VT_BSTR ? value.bstrVal : L"");
    *canRender = Accepts(shape, id, feature, true) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}

STDMETHODIMP FamilyFrame::GraphicByFeature(IDisplay* display, IFeature* feature, ICachedGraphic** graphic) {
  if (!graphic) return E_POINTER;
  *graphic = nullptr;
  return platform::ComInvoke([&] { return BuildGraphic(display, feature, graphic); });
}

STDMETHODIMP FamilyFrame::GraphicByTacticalElement(IDisplay* display, ITacticalElement* element,
                                                   ICachedGraphic** graphic) {
  if (!graphic) return E_POINTER;
  *graphic = nullptr;
  return platform::ComInvoke([&] { return BuildGraphic(display, element, graphic); });
}

// There are two ways of not getting a graphic: a refusal by ProcessObject gives S_OK with a null
// pointer, while a failed creation or an exception is an error. The graphic reaches the caller
// only at the end, so a half-built one is never handed out.
HRESULT FamilyFrame::BuildGraphic(IDisplay* display, IUnknown* source, ICachedGraphic** graphic) {
  GraphicTexts texts;
  CComPtr<ICachedGraphic> made;
  HRESULT hr = platform::CreateAndRun(CLSID_TacticalGraphic, IID_ICachedGraphic, reinterpret_cast<void**>(&made));
  if (FAILED(hr)) return hr;
  FiniteShape::RequireOfSource(source);
  if (FAILED(RendererHelper::ProcessObject(display, source, m_ipFieldSet, m_ipStyle,
                                           static_cast<ITacticalGraphicRenderer*>(this), made, texts)))
    return S_OK;  // not drawn
  auto [shape, parts, symbols] = RendererHelper::PartsOf(made);
  // These members describe the graphic in hand and are overwritten by the next one, so a
  // construction must not expect them to last.
  m_dProjectedSize = m_dSize;
  m_dProjectedTextSize = m_dTextSize;
  m_sLocation = texts.location;
  // The switches are static and so shared by all renderers; another one may have left its own
  // value there. The green switch is cleared for the same reason, unless the family relies on it
  // being kept.
  SymbolHelper::s_bUseAffiliationColor = m_bUseAffiliationColor;
  if (!m_spec.keepsGreen) SymbolHelper::s_bUseGreenForBlack = VARIANT_FALSE;
  // The construction holds bare pointers and a reference to the local texts, so it is valid only
  // during this call and must not be stored.
  const Construction construction{display, source, shape, texts.symbolId, texts, parts, symbols, made};
  // A null function text is replaced by an empty string, because a std::wstring must not be built
  // from a null pointer.
  const std::wstring function(texts.function.m_str ? texts.function.m_str : L"", texts.function.Length());
  GuardedConstruction(display, shape, [&] {
    DigitisedRings::Construct(m_spec.vertexRoles, function, construction,
                              [&](const Construction& c) { Construct(function, c); });
  });
  // This must follow the construction, since it works on the parts that the family has added.
  RendererHelper::SpatRefIt(parts, display);
  *graphic = made.Detach();
  return S_OK;
}

STDMETHODIMP FamilyFrame::ReturnSampleElement(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                              IGraphicDef* graphicDef, IEnvelope* referenceBounds, IPoint* location,
                                              VARIANT_BOOL hasZ, ITacticalElement** element) {
  if (!element) return E_POINTER;
  *element = nullptr;
  return platform::ComInvoke([&] {
    CComPtr<IGeometry> sample = SampleGeometry(graphicDef, referenceBounds, location);
    Required(sample);
    ISpatialReferencePtr reference;
    // Without reference bounds the sample gets a null spatial reference.
    if (referenceBounds) referenceBounds->get_SpatialReference(&reference);
    sample->putref_SpatialReference(reference);
    // The sample is finished, Z values included, before the element receives it, so this does not
    // depend on whether the element keeps the shape or a copy.
    if (hasZ == VARIANT_TRUE) RendererHelper::MakeZAware(sample);
    CComPtr<ITacticalElement> made = NewObject<ITacticalElement>(CLSID_TacticalElement);
    made->put_MessageString(SampleIdentifier(affiliation, echelon, graphicDef));
    made->putref_Shape(sample);
    *element = made.Detach();
    return S_OK;
  });
}

STDMETHODIMP FamilyFrame::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = *m_spec.clsid;
  return S_OK;
}

STDMETHODIMP FamilyFrame::get_ID(IUID** id) { return HandOutClassUid(*m_spec.clsid, id); }
