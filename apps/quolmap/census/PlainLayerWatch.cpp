/*
 * Takes the place of a plain layer's renderer, passes the calls on to the real one and judges each
 * feature as it goes by. For the geography phase Draw wraps the cursor, and the renderer's request
 * for the next feature is the sign that it is done with the one before, which Drawn then enters in
 * the ledger. Features that would draw nothing are taken out by LeftOut before the renderer sees
 * them. For graphics drawn through the tactical renderers, Refusal puts the same question to those
 * renderers again to learn whether one accepts and, if not, why.
 */
#include "apps/quolmap/census/PlainLayerWatch.h"

#include <cwctype>

#include "apps/quolmap/map/MetreSizes.h"
#include "apps/quolmap/census/LabelLetters.h"
#include "apps/quolmap/census/RendererRefusal.h"
#include "host/base/HostBase.h"
#include "host/data/DataInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/RendererInterfaces.h"
#include "typelib/ServiceInterfaces.h"
#include "typelib/SymbolInterfaces.h"

namespace quolmap {
namespace plainlayerwatch {

// The property under which Refusal writes the identifier into its copy of the labels.
constexpr wchar_t kSymbolIdLabel[] = L"Symbol_ID";

// Hands the renderer the features of a cursor and tells the watch of each feature once the renderer is done
// with it.
class WatchedCursor : public CComObjectRootEx<CComSingleThreadModel>, public IFeatureCursor {
 public:
  DECLARE_NOT_AGGREGATABLE(WatchedCursor)
  BEGIN_COM_MAP(WatchedCursor)
    COM_INTERFACE_ENTRY(IFeatureCursor)
  END_COM_MAP()

  static CComPtr<WatchedCursor> Make(IFeatureCursor* cursor, PlainLayerWatch* watch) {
    CComObject<WatchedCursor>* made = nullptr;
    if (FAILED(CComObject<WatchedCursor>::CreateInstance(&made))) return {};
    CComPtr<WatchedCursor> held(made);
    made->m_cursor = cursor;
    made->m_watch = watch;
    return held;
  }
  // Tells of the feature handed out last.
  void Finish() {
    // Works once for each feature: m_last is emptied afterwards, so a second call, as at the end
    // of Draw, tells nothing twice.
    if (m_last) m_watch->Drawn(m_last);
    m_last.Release();
  }

  STDMETHOD(get_Fields)(IFields** fields) override { return m_cursor->get_Fields(fields); }
  STDMETHOD(FindField)(BSTR name, LONG* index) override { return m_cursor->FindField(name, index); }
  STDMETHOD(NextFeature)(IFeature** feature) override {
    // Must come before the next feature is fetched, as m_last is overwritten below.
    Finish();
    for (;;) {
      const HRESULT hr = m_cursor->NextFeature(feature);
      if (hr != S_OK || !feature || !*feature) return hr;
      // With a point A, a line B that draws nothing and a point C, the first call returns A. The
      // second tells of A, enters B as failed, releases it and returns C. The third tells of C and
      // passes on the end of the cursor.
      if (!m_watch->LeftOut(*feature)) {
        // A reference of the cursor's own, since the renderer may release the feature before it
        // asks for the next.
        m_last = *feature;
        return hr;
      }
      (*feature)->Release();
      *feature = nullptr;
    }
  }
  STDMETHOD(UpdateFeature)(IFeature* feature) override { return m_cursor->UpdateFeature(feature); }
  STDMETHOD(DeleteFeature)() override { return m_cursor->DeleteFeature(); }

 private:
  CComPtr<IFeatureCursor> m_cursor;
  PlainLayerWatch* m_watch = nullptr;  // outlives the cursor: it holds the draw that made it
  CComPtr<IFeature> m_last;
};

bool IsForceElementScheme(const std::wstring& identifier) {
  // Only the first character counts, in either case; an empty identifier is no force element.
  const wchar_t scheme = identifier.empty() ? L'\0' : static_cast<wchar_t>(std::towupper(identifier[0]));
  return scheme == L'S' || scheme == L'O';
}

}  // namespace plainlayerwatch

using namespace plainlayerwatch;

CComPtr<PlainLayerWatch> PlainLayerWatch::Make(IFeatureRenderer* renderer, const std::wstring& field,
                                               std::shared_ptr<CensusLedger> ledger) {
  CComObject<PlainLayerWatch>* made = nullptr;
  if (!renderer || FAILED(CComObject<PlainLayerWatch>::CreateInstance(&made))) return {};
  CComPtr<PlainLayerWatch> held(made);
  made->m_renderer = renderer;
  made->m_identifiers = FieldTextReader(field);
  made->m_ledger = std::move(ledger);
  made->m_tacticalRenderers = TacticalRendererList();
  return held;
}

// Builds a tactical element like the one the symbol hands its renderers and asks them about it. An
// empty answer means that one accepts, or that the question could not be put because no element or
// shape was to be had; Drawn treats both as no refusal.
std::string PlainLayerWatch::Refusal(IUnknown* symbol, IFeature* feature, const std::wstring& identifier) {
  CComQIPtr<IQuolSymbol> quol(symbol);
  quolSymbologyStyleEnum style = quolSS2525B;
  CComPtr<IPropertySet> labels;
  if (quol) {
    quol->get_Style(&style);
    if (CComPtr<IPropertySet> given; SUCCEEDED(quol->get_TextLabels(&given)) && given)
      if (CComQIPtr<IClone> original{given}) {
        // The labels are copied because the identifier is written into them below; without the
        // copy that would change the symbol the renderer draws with.
        CComPtr<IClone> copy;
        if (SUCCEEDED(original->Clone(&copy))) labels = CComQIPtr<IPropertySet>(copy);
      }
  }
  CComPtr<ITacticalElement> element;
  CComPtr<IGeometry> shape;
  if (FAILED(platform::CreateAndRun(CLSID_TacticalElement, IID_ITacticalElement, reinterpret_cast<void**>(&element))) ||
      FAILED(feature->get_ShapeCopy(&shape)) || !shape)
    return std::string();
  // A marker symbol is drawn at each point of a multipoint, as at a point.
  vexoGeometryType type = vexoGeometryNull;
  shape->get_GeometryType(&type);
  if (CComQIPtr<IPointCollection> points{shape}; type == vexoGeometryMultipoint && points) {
    CComPtr<IPoint> first;
    // The first point answers for all of them, since identifier and labels are the same at each. A
    // multipoint with no points has nothing to ask about.
    if (FAILED(points->get_Point(0, &first)) || !first) return std::string();
    shape = CComQIPtr<IGeometry>(first);
  }
  element->put_MessageString(CComBSTR(identifier.c_str()));
  element->putref_Shape(shape);
  if (labels) {
    labels->SetProperty(CComBSTR(kSymbolIdLabel), CComVariant(identifier.c_str()));
    element->putref_PropertySet(labels);
  }
  // The symbols ask the renderers of the list that serve their standard, in order, and take the first that
  // accepts the element.
  const quolSymbologyStandardEnum standard =
      style == quolSSAPP6A ? quolSymbologyStandardAPP6A : quolSymbologyStandard2525B;
  // Collects the renderers that were asked and refused, so that the reason is sought among those
  // alone and not among the ones that serve another standard.
  std::vector<CComPtr<IUnknown>> asked;
  for (const CComPtr<IUnknown>& entry : m_tacticalRenderers) {
    if (!ServesStandard(entry, standard)) continue;
    CComQIPtr<ITacticalGraphicRenderer2> renderer(entry);
    VARIANT_BOOL accepts = VARIANT_FALSE;
    if (!renderer) continue;
    asked.push_back(entry);
    if (SUCCEEDED(renderer->CanRenderTacticalElement(element, &accepts)) && accepts == VARIANT_TRUE)
      return std::string();
  }
  // Looked up from the feature's class at the first refusal and kept for the later ones, so that
  // the lookup is not made again for each feature.
  if (!m_standard) {
    CComPtr<IObjectClass> featureClass;
    feature->get_Class(&featureClass);
    m_standard = DrawnStandardOf(CComQIPtr<IFeatureClass>(featureClass));
    m_standard->standard = standard;
  }
  return RefusalReason(asked, identifier, shape, nullptr, nullptr, &*m_standard);
}

// Tells from the kind of graphic the symbol exports for this point: true only if it is a
// force-element graphic. A symbol that cannot be exported counts as false.
bool PlainLayerWatch::DrawsAsForceElement(IUnknown* symbol, IGeometry* point) {
  CComQIPtr<IQuolSymbolImportExport> quol(symbol);
  CComPtr<IUnknown> graphic;
  if (!quol || FAILED(quol->ToCachedGraphic(point, &graphic)) || !graphic) return false;
  // Clears error information the export may have left on the thread, so that this trial build is
  // not taken for a failure of the drawing.
  SetErrorInfo(0, nullptr);
  return CComQIPtr<IFEGraphic>(graphic) != nullptr;
}

// Takes out lines and areas whose shape has a problem that keeps them from drawing. Points,
// multipoints and features whose shape is missing or unreadable are let through, and Drawn deals
// with them.
bool PlainLayerWatch::LeftOut(IFeature* feature) {
  CComPtr<IGeometry> shape;
  vexoGeometryType type = vexoGeometryNull;
  if (!HasShape(feature) || FAILED(feature->get_Shape(&shape)) || !shape || FAILED(shape->get_GeometryType(&type)) ||
      type == vexoGeometryPoint || type == vexoGeometryMultipoint)
    return false;
  // An area is judged as the data hold it: the layer hands the shape projected into the map, where points in
  // a row bend apart.
  CComPtr<IObjectClass> objects;
  CComPtr<IFeature> stored;
  // The stored feature is fetched only for a shape that may be an area of no extent, which spares
  // the rest a read. If the fetch fails, the shape handed in is judged instead.
  if (MayBeAnAreaOfNoExtent(shape) && SUCCEEDED(feature->get_Class(&objects)) && objects)
    if (CComQIPtr<IFeatureClass> features{objects}) features->GetFeature(ObjectIdOf(feature), &stored);
  const std::string problem = stored ? ShapeProblem(stored.p) : ShapeProblem(shape.p);
  if (problem.empty()) return false;
  // The renderer never receives this feature, so Drawn will not run for it; it has to be offered
  // and failed here to be counted, and is counted once.
  m_ledger->Offer(ObjectIdOf(feature), m_identifiers.Read(feature), true);
  m_ledger->Fail("draws nothing: " + problem);
  return true;
}

// Enters the feature first and its outcome after, as the outcome calls name no feature. One
// without a shape ends with the offer alone. The identifier offered is the one in the data, which
// may differ from the one the symbol holds, used for all that follows.
void PlainLayerWatch::Drawn(IFeature* feature) {
  const std::wstring read = m_identifiers.Read(feature);
  const bool hasShape = HasShape(feature);
  m_ledger->Offer(ObjectIdOf(feature), read, hasShape);
  if (!hasShape) return;
  CComPtr<ISymbol> symbol;
  // The same renderer that drew the feature is asked for its symbol, so the verdict rests on the
  // symbol it uses.
  if (FAILED(m_renderer->get_SymbolByFeature(feature, &symbol)) || !symbol) {
    m_ledger->Fail("the renderer has no military symbol for its kind of shape");
    return;
  }
  // The symbol draws the identifier it holds: a default one for a feature without a whole identifier.
  CComBSTR held;
  if (CComQIPtr<IQuolSymbol> quol{symbol}) quol->get_SymbolID(&held);
  const std::wstring identifier(held.View());
  CComPtr<IGeometry> shape;
  feature->get_Shape(&shape);
  vexoGeometryType type = vexoGeometryNull;
  shape->get_GeometryType(&type);
  const bool point = type == vexoGeometryPoint || type == vexoGeometryMultipoint;
  // A symbol drawn as asked whose labels hold a letter no installed font has is drawn wrongly all the same.
  const std::string letters = SymbolLabelLetterProblem(symbol);
  // A force element at a point needs no question to the tactical renderers: it counts as accepted,
  // with the identifier really drawn noted beside it. A label problem then adds to that and does
  // not replace it.
  if (point && IsForceElementScheme(identifier)) {
    m_ledger->Accept();
    m_ledger->DrawnAs(identifier);
    if (!letters.empty()) m_ledger->InPart(letters);
    return;
  }
  const std::string why = Refusal(symbol, feature, identifier);
  // The first matching case wins, so the order matters. A graphic accepted but sized in metres is
  // told as such even if its labels have bad letters too; the letters count only when nothing
  // weightier applies. A refusal with a reason falls through to the last branch, where the wording
  // depends on whether the shape is a point.
  if (why.empty() && point && IsSizedInMetres(identifier) && DrawsAsForceElement(symbol, shape))
    // The renderer took it and made nothing of the fields the symbol holds (the quick renderer gives it none).
    m_ledger->Refuse("drawn as an unknown force element: its renderer made no graphic of the fields the military "
                     "renderers give the symbols, which draw no radius, range or width on the ground (draw it "
                     "without --renderer)");
  else if (why.empty() && IsSizedInMetres(identifier))
    // The symbols draw in a space of their own, where no length on the ground has a size.
    m_ledger->Refuse("drawn without what its fields size in metres: the military renderers draw no radius, "
                     "range or width on the ground (draw it without --renderer)");
  else if (why.empty() && !letters.empty()) m_ledger->InPart(letters);
  else if (why.empty()) m_ledger->Accept();
  else m_ledger->Refuse(std::string(point ? "drawn as an unknown force element" : "drawn as a bare magenta outline") +
                        ": " + why);
}

STDMETHODIMP PlainLayerWatch::Draw(IFeatureCursor* cursor, vexoDrawPhase phase, IDisplay* display,
                                   ITrackCancel* cancel) {
  // Other phases go straight through: watching them too would enter the same features again. A
  // null cursor has nothing to wrap.
  if (phase != vexoDPGeography || !cursor) return m_renderer->Draw(cursor, phase, display, cancel);
  CComPtr<WatchedCursor> watched = WatchedCursor::Make(cursor, this);
  // Without the wrapper nothing is drawn, so no feature goes by uncounted.
  if (!watched) return E_OUTOFMEMORY;
  const HRESULT hr = m_renderer->Draw(watched, phase, display, cancel);
  // Needed when the renderer stops without asking for a further feature, for instance after a
  // cancel; the last one handed out would otherwise be missing from the ledger. After a full read
  // it does nothing.
  watched->Finish();
  return hr;
}

STDMETHODIMP PlainLayerWatch::CanRender(IFeatureClass* featureClass, IDisplay* display, VARIANT_BOOL* canRender) {
  return m_renderer->CanRender(featureClass, display, canRender);
}

STDMETHODIMP PlainLayerWatch::PrepareFilter(IFeatureClass* featureClass, IQueryFilter* filter) {
  return m_renderer->PrepareFilter(featureClass, filter);
}

STDMETHODIMP PlainLayerWatch::get_SymbolByFeature(IFeature* feature, ISymbol** symbol) {
  return m_renderer->get_SymbolByFeature(feature, symbol);
}

STDMETHODIMP PlainLayerWatch::get_RenderPhase(vexoDrawPhase phase, VARIANT_BOOL* renders) {
  // The real renderer decides on the phases, so the watch neither adds a drawing pass nor drops
  // one.
  return m_renderer->get_RenderPhase(phase, renders);
}

STDMETHODIMP PlainLayerWatch::putref_ExclusionSet(IFeatureIDSet* excluded) {
  return m_renderer->putref_ExclusionSet(excluded);
}

}  // namespace quolmap
