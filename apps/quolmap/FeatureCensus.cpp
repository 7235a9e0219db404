/*
 * Counts which features of a layer are drawn as asked, drawn otherwise or left out, by reading the
 * features themselves. Count finds the host layer behind the given one, runs its definition
 * expression and gives each feature one verdict: first on its shape, then on its identifier, then,
 * for force elements and tactical graphics, on what the renderers make of that identifier. Those
 * last verdicts are kept by identifier, so a value shared by many features is judged once. Note
 * gathers the verdicts by reason, and Lines turns them into text.
 */
#include "apps/quolmap/FeatureCensus.h"

#include <algorithm>
#include <cwctype>

#include "apps/common/ErrorReport.h"
#include "apps/quolmap/SymbolRenderer.h"
#include "host/carto/HostCarto.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/LayerInterfaces.h"
#include "typelib/RendererInterfaces.h"
#include "typelib/TacticalRendererClassIds.h"

namespace quolmap {
namespace featurecensus {

constexpr wchar_t kSymbolIdKey[] = L"Symbol_ID";
constexpr size_t kIdentifierLength = 15;
constexpr size_t kQuotedValue = 40;
constexpr std::wstring_view kTacticalSchemes = L"GW";

std::string Narrow(const std::wstring& text) { return platform::NarrowUtf8(text); }

// The identifier field a layer of the core library was given, else the request's.
std::wstring FieldOf(ILayer* layer, const std::string& field) {
  // A cached layer's own field name wins if every step to it succeeds and it is not empty;
  // otherwise the request's field is used, then the default. SysStringLen gives 0 for a null
  // string, so that case falls through too.
  if (CComQIPtr<ICachedGraphicFeatureLayer> cached{layer}) {
    CComPtr<IPropertySet> names;
    CComVariant value;
    if (SUCCEEDED(cached->get_FieldNameSet(&names)) && names &&
        SUCCEEDED(names->GetProperty(CComBSTR(kSymbolIdKey), &value)) && value.vt == VT_BSTR &&
        SysStringLen(value.bstrVal) > 0)
      return std::wstring(value.bstrVal, SysStringLen(value.bstrVal));
  }
  return field.empty() ? std::wstring(kSymbolIdKey) : platform::WidenUtf8(field);
}

// Null when the layer neither wraps a host feature layer nor is one itself.
CComPtr<IGeoFeatureLayer> HostLayerOf(ILayer* layer) {
  CComPtr<IGeoFeatureLayer> host;
  if (CComQIPtr<ICachedGraphicFeatureLayer> cached{layer}) cached->get_FeatureLayer(&host);
  else host = CComQIPtr<IGeoFeatureLayer>(layer);
  return host;
}

bool HasShape(IFeature* feature) {
  CComPtr<IGeometry> shape;
  if (FAILED(feature->get_Shape(&shape)) || !shape) return false;
  // Starts as true, so a failed call cannot pass for a shape; any failure here counts as having
  // none.
  VARIANT_BOOL empty = VARIANT_TRUE;
  return SUCCEEDED(shape->get_IsEmpty(&empty)) && empty == VARIANT_FALSE;
}

// With a value and a detail the text reads: object id 7 ("ABC": detail). Without a value it is the
// object id alone, which stays -1 when it cannot be read.
std::string Example(IFeature* feature, const std::wstring* value, const std::string& detail) {
  LONG id = -1;
  feature->get_OID(&id);
  std::string text = "object id " + std::to_string(id);
  if (value) {
    std::string quoted = Narrow(*value);
    if (quoted.size() > kQuotedValue) quoted = quoted.substr(0, kQuotedValue) + "...";
    text += " (\"" + quoted + "\"" + (detail.empty() ? "" : ": " + detail) + ")";
  }
  return text;
}

// Features share a reason when both the text and the drawn flag match; the detail goes into the
// example only, so differing details do not split a reason.
void Note(LayerCensus* census, const std::string& why, bool drawn, const std::string& example) {
  auto found = std::find_if(census->reasons.begin(), census->reasons.end(),
                            [&](const CensusReason& reason) { return reason.why == why && reason.drawn == drawn; });
  // Continues with the iterator that insert returns, as growing the vector may invalidate the old
  // one.
  if (found == census->reasons.end()) found = census->reasons.insert(census->reasons.end(), CensusReason{why, drawn, 0, {}});
  ++found->count;
  // The count goes on rising after the examples are full, which is how Lines knows that there are
  // more.
  if (found->examples.size() < FeatureCensus::kExamples) found->examples.push_back(example);
}

// Whether an all-graphics renderer has a renderer for the identifier.
template <class AllGraphics>
bool Knows(AllGraphics* all, const std::wstring& identifier) {
  SHORT type = 0;
  CComPtr<ITacticalGraphicRenderer> renderer;
  CComPtr<IGraphicDef> definition;
  VARIANT_BOOL known = VARIANT_FALSE;
  // A renderer that could not be created is null and knows nothing. The call's success is not the
  // answer: that comes back in known.
  return all &&
         SUCCEEDED(all->CanRenderSymbolID(CComBSTR(identifier.c_str()), &type, &renderer, &definition, &known)) &&
         known == VARIANT_TRUE;
}

}  // namespace featurecensus

using namespace featurecensus;

// With 5 features as asked, 2 with a default icon and 1 without a shape, this gives 7.
long LayerCensus::Drawn() const {
  long drawn = drawnAsAsked;
  for (const CensusReason& reason : reasons)
    if (reason.drawn) drawn += reason.count;
  return drawn;
}

// Four features without an identifier in a layer of ten give: Units: 4 of 10 features left out, no
// symbol identifier: object id 1, object id 2, object id 3, ...
std::vector<std::string> LayerCensus::Lines() const {
  std::vector<std::string> lines;
  for (const CensusReason& reason : reasons) {
    std::string line = layer + ": " + std::to_string(reason.count) + " of " + std::to_string(features) +
                       (features == 1 ? " feature " : " features ") + (reason.drawn ? "drawn wrongly" : "left out") +
                       ", " + reason.why + ":";
    for (size_t i = 0; i < reason.examples.size(); ++i) line += (i ? ", " : " ") + reason.examples[i];
    if (reason.count > static_cast<long>(reason.examples.size())) line += ", ...";
    lines.push_back(line);
  }
  return lines;
}

// Keeps a reference to the renderer, which must outlive the census. The results of the two
// creations are not looked at; a pointer left null is handled in Knows.
FeatureCensus::FeatureCensus(SymbolRenderer& renderer) : m_renderer(renderer) {
  platform::CreateAndRun(CLSID_TacticalGraphic2525BRenderer, IID_ITacticalGraphic2525BRenderer,
                         reinterpret_cast<void**>(&m_tactical));
  platform::CreateAndRun(CLSID_TacticalGraphicAPP6ARenderer, IID_ITacticalGraphicAPP6ARenderer,
                         reinterpret_cast<void**>(&m_app6a));
}

FeatureCensus::~FeatureCensus() = default;

// Judges by building the symbol: a refusal means left out, while a symbol built with a nonzero
// engine status is drawn, but not as asked. The status is read right after Prepare, before another
// symbol can replace it.
const FeatureCensus::Verdict& FeatureCensus::JudgeForceElement(const std::wstring& identifier) {
  auto found = m_forceVerdicts.find(identifier);
  if (found != m_forceVerdicts.end()) return found->second;
  Verdict verdict;
  PreparedSymbol symbol;
  std::string why;
  if (!m_renderer.Prepare(Narrow(identifier), {}, &symbol, &why)) {
    verdict = {"not a valid force-element identifier", why, false};
  } else if (const EngineStatus status = m_renderer.LastStatus(); status.number != 0) {
    verdict = {"drawn with a default icon or frame", "engine status " + std::to_string(status.number), true};
  }
  return m_forceVerdicts.emplace(identifier, verdict).first->second;
}

const FeatureCensus::Verdict& FeatureCensus::JudgeTacticalGraphic(const std::wstring& identifier) {
  auto found = m_tacticalVerdicts.find(identifier);
  if (found == m_tacticalVerdicts.end()) {
    Verdict verdict;
    // The length is tested first, which makes identifier[0] valid below. The limit of 128 keeps
    // out letters that iswalnum may accept in some locales, and towupper lets a lower-case g or w
    // pass as the scheme.
    const bool wellFormed =
        identifier.size() == kIdentifierLength &&
        std::all_of(identifier.begin(), identifier.end(),
                    [](wchar_t c) { return (c < 128 && std::iswalnum(c)) || c == L'-' || c == L'*'; }) &&
        kTacticalSchemes.find(static_cast<wchar_t>(std::towupper(identifier[0]))) != std::wstring_view::npos;
    if (!wellFormed) {
      verdict = {"not a valid tactical-graphic identifier (15 letters, digits, \"-\" or \"*\", coding scheme G or W)",
                 "", false};
    } else if (!Knows(m_tactical.p, identifier) && !Knows(m_app6a.p, identifier)) {
      // Needs both renderers to decline; one that knows the identifier is enough for the empty
      // verdict, which means drawn as asked.
      verdict = {"drawn as the default renderer's magenta stand-in: no graphic renderer draws the identifier", "",
                 true};
    }
    found = m_tacticalVerdicts.emplace(identifier, verdict).first;
  }
  return found->second;
}

// A layer without a host layer, feature class or cursor yields a census with its name and zero
// counts, not an error.
LayerCensus FeatureCensus::Count(ILayer* layer, const std::string& field) {
  LayerCensus census;
  CComBSTR name;
  layer->get_Name(&name);
  census.layer = Narrow(std::wstring(name.View()));
  CComPtr<IGeoFeatureLayer> host = HostLayerOf(layer);
  CComPtr<IFeatureClass> featureClass;
  if (!host || FAILED(host->get_FeatureClass(&featureClass)) || !featureClass) return census;
  // Stays -1 when the field is not found; no value is then read, and each feature with a shape is
  // noted as having no symbol identifier.
  LONG index = -1;
  featureClass->FindField(CComBSTR(FieldOf(layer, field).c_str()), &index);
  CComPtr<IQueryFilter> filter;
  platform::CreateAndRun(CLSID_QueryFilter, IID_IQueryFilter, reinterpret_cast<void**>(&filter));
  // The layer's own expression restricts the search, so features it filters out are neither
  // counted nor noted as left out.
  CComBSTR where;
  if (CComQIPtr<IFeatureLayerDefinition> definition{host}; definition && filter &&
                                                             SUCCEEDED(definition->get_DefinitionExpression(&where)) &&
                                                             where.Length() > 0)
    filter->put_WhereClause(where);
  CComPtr<IFeatureCursor> cursor;
  if (FAILED(featureClass->Search(filter, VARIANT_FALSE, &cursor)) || !cursor) return census;
  // Asked of the layer as given, not of the host layer found behind it.
  const bool tactical = CComQIPtr<ITacticalGraphicLayer>(layer) != nullptr;
  const bool forceElements = CComQIPtr<IForceElementLayer>(layer) != nullptr;
  CComPtr<IFeature> feature;
  // Compared with S_OK because a cursor's end may be told by a success code; a failed fetch ends
  // the count as well.
  while (cursor->NextFeature(&feature) == S_OK && feature) {
    ++census.features;
    CComVariant value;
    if (index >= 0) feature->get_Value(index, &value);
    const bool hasText = value.vt == VT_BSTR && SysStringLen(value.bstrVal) > 0;
    const std::wstring identifier = hasText ? std::wstring(value.bstrVal, SysStringLen(value.bstrVal)) : L"";
    Verdict verdict;
    // The first match decides, so a feature lacking both shape and identifier is counted once, as
    // having no shape. In a layer of neither kind, one that has both keeps the empty verdict and
    // counts as drawn as asked.
    if (!HasShape(feature)) verdict.why = "no shape";
    else if (!hasText) verdict.why = "no symbol identifier";
    else if (tactical) verdict = JudgeTacticalGraphic(identifier);
    else if (forceElements) verdict = JudgeForceElement(identifier);
    if (verdict.why.empty()) ++census.drawnAsAsked;
    else Note(&census, verdict.why, verdict.drawn, Example(feature, hasText ? &identifier : nullptr, verdict.detail));
    // Empties the pointer before NextFeature writes the next feature into it.
    feature.Release();
  }
  return census;
}

}  // namespace quolmap
