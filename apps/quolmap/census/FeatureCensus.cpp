/*
 * Counts what became of the features of map layers while they were drawn. Watch puts a watch in
 * place of, or in front of, a layer's renderers, and the watch writes to a ledger shared with the
 * census; Unwatch puts the layer's own renderers back. Count then walks each ledger, compares it
 * with the layer's display list where the layer has one, and sorts each feature into drawn as
 * asked, drawn with a remark, or left out with a reason. Settle fixes a layer's count early, and
 * Count returns that figure until Restart. Counting must come before Unwatch, which drops the
 * ledgers.
 */
#include "apps/quolmap/census/FeatureCensus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cwctype>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "apps/quolmap/data/LayerData.h"
#include "apps/quolmap/data/MixedTables.h"
#include "apps/quolmap/output/SymbolIdentifiers.h"
#include "apps/quolmap/output/SymbolRenderer.h"
#include "apps/quolmap/layers/TacticalGraphicList.h"
#include "apps/quolmap/layers/MapLabelFields.h"
#include "apps/quolmap/census/CensusLedger.h"
#include "apps/quolmap/data/FeatureFacts.h"
#include "apps/quolmap/map/FeaturePlaces.h"
#include "apps/quolmap/census/ForceElementLayerWatch.h"
#include "apps/quolmap/census/LabelLetters.h"
#include "apps/quolmap/census/PlainLayerWatch.h"
#include "apps/quolmap/census/RendererRefusal.h"
#include "apps/quolmap/census/TacticalLayerWatch.h"
#include "host/carto/HostCarto.h"
#include "host/data/DataInterfaces.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/LayerInterfaces.h"
#include "typelib/SymbolDispatch.h"

namespace quolmap {
namespace featurecensus {

// The renderers read the first 15 characters of a longer identifier, and draw them with no word.
constexpr char kDrawnFromPart[] = "drawn from the first 15 characters of its identifier";
// The force-element renderer draws a symbol at one point; a multipoint's points are features apart once
// the layer's table is translated with its collections exploded.
constexpr char kMultipointUnit[] = "its shape is a multipoint, and a force element stands at one point";
// The last resort among the reasons for an empty graphic, given when neither the shape, the place
// nor the build explains it.
constexpr char kEmptyGraphic[] =
    "its graphic is empty; the distances, angles or speeds it is drawn from may be missing or not numbers (see the "
    "fields in map --help)";

std::string Narrow(const std::wstring& text) { return platform::NarrowUtf8(text); }

std::wstring Upper(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

// Calls `visit` with each member of the set.
template <class Visit>
void ForEach(ISet* set, Visit&& visit) {
  // A null set has no members to visit. The set keeps its own read position, so it is rewound
  // first, and each member is released before the next is fetched into the same pointer. `visit`
  // gets a borrowed pointer and must take its own reference to keep the member.
  if (!set) return;
  set->Reset();
  for (CComPtr<IUnknown> member; set->Next(&member) == S_OK; member.Release()) visit(member.p);
}

// Whether a graphic's extent leaves nothing to see: empty, not finite, or (for a line or area) a point.
bool DrawsNothing(ICachedGraphic* graphic, bool pointGraphic) {
  std::array<double, 4> b{};
  if (!GraphicExtent(graphic, &b)) return true;
  return !pointGraphic && b[2] - b[0] == 0 && b[3] - b[1] == 0;
}

// The translation of a layer's table that makes a feature of each point of its multipoints, where GDAL's
// translator reads the data: "; ogr2ogr ... makes a feature of each of its points", else "".
std::string MultipointRemedy(ILayer* layer) {
  LayerTable source;
  if (!TableOfLayer(layer, &source)) return std::string();
  const std::string command = ExplodeCommand(source.data, source.table.empty() ? source.featureClass : source.table);
  // The leading "; " lets the text be appended straight to a reason, and an empty command appends
  // nothing.
  return command.empty() ? command : "; " + command + " makes a feature of each of its points";
}

// The remedy of the layer's multipoints, found once for its census.
class MultipointRemedyOf {
 public:
  explicit MultipointRemedyOf(ILayer* layer) : m_layer(layer) {}
  const std::string& Text() {
    // A flag of its own marks the search as done, because an empty text is a valid answer and must
    // not start the search again for each multipoint.
    if (!m_found) m_text = MultipointRemedy(m_layer), m_found = true;
    return m_text;
  }

 private:
  ILayer* m_layer;
  bool m_found = false;
  std::string m_text;
};

std::string LayerName(ILayer* layer) {
  CComBSTR name;
  layer->get_Name(&name);
  return Narrow(std::wstring(name.View()));
}

// Why a force element that was drawn is not drawn as asked ("" when it is), and what of its value is wrong:
// `read` is the identifier of the feature, `drawn` the one it was drawn as, `warning` that of its build.
std::string JudgeDrawnForceElement(const std::wstring& read, const std::wstring& drawn, const std::string& warning,
                                   std::string* detail) {
  // An identifier without a letter or digit left: a graphic of no frame or icon.
  const bool blank = std::none_of(drawn.begin(), drawn.end(), [](wchar_t c) { return std::iswalnum(c); });
  // An empty `drawn` counts as blank too, since none_of holds for an empty range.
  const std::string drawnAs = blank ? "drawn without a frame or icon" : "drawn as " + Narrow(drawn);
  // The checks run from the feature's own value to its build, and the first that applies gives the
  // reason: no identifier, an invalid one, then a warning. `detail` is written only when a reason
  // is returned.
  if (read.empty()) {
    *detail = drawnAs;
    return "no symbol identifier";
  }
  // What was drawn is added only when it differs from what was read, apart from case: "abc" drawn
  // as "ABC" gives the problem alone.
  if (const std::string problem = SymbolIdentifiers::CheckIdentifier(Narrow(read)); !problem.empty()) {
    *detail = Upper(read) == Upper(drawn) ? problem : problem + "; " + drawnAs;
    return "not a valid force-element identifier";
  }
  if (!warning.empty()) {
    *detail = warning;
    return "drawn with a default icon or frame";
  }
  return std::string();
}

// The features of a tactical-graphic or plain layer drawn without a label their rows hold in another of its
// fields than the one the layer reads (a layer of a document saved before each took its own): why, by object
// id. The label is read through the layer's field-name set, or the military renderer's label columns.
std::map<LONG, std::string> UnreadLabelsOf(ILayer* layer, IFeatureRenderer* renderer) {
  CComPtr<IFeatureClass> featureClass = FeatureClassOf(layer);
  if (!featureClass) return {};
  CComPtr<IPropertySet> names;
  if (CComQIPtr<ICachedGraphicFeatureLayer> cached{layer}) cached->get_FieldNameSet(&names);
  CComQIPtr<ILabeledQuolRenderer> labelled(renderer);
  CComPtr<IFields> fields;
  featureClass->get_Fields(&fields);
  CComBSTR where;
  if (CComPtr<IQueryFilter> definition = DefinitionFilter(layer)) definition->get_WhereClause(&where);
  // The callback names the field a label is read from at present, so that LabelsUnread can compare
  // it with the fields of the row. It tries the layer's field-name set first, then the renderer's
  // label column, and returns an empty name when neither gives one.
  return LabelsUnread(featureClass, Narrow(std::wstring(where.View())), [&](const LabelFields& label) {
    CComVariant named;
    if (names && SUCCEEDED(names->GetProperty(CComBSTR(label.key.c_str()), &named)) && named.vt == VT_BSTR)
      return std::wstring(named.bstrVal, SysStringLen(named.bstrVal));
    // Stays -1 without a labelled renderer, without fields or for a label with no simple-label
    // number, and the field lookup below is then skipped.
    LONG column = -1;
    for (const MapLabel& each : MapLabels())
      if (labelled && fields && each.simpleLabel >= 0 && platform::WidenUtf8(each.name.property) == label.key) {
        labelled->GetLabelColumn(static_cast<quolTextLabelEnum>(each.simpleLabel), &column);
        // A renderer with no column set for the label falls back to the field that bears the
        // label's key as its name.
        if (column < 0) fields->FindField(CComBSTR(label.key.c_str()), &column);
      }
    CComPtr<IField> field;
    CComBSTR name;
    if (column >= 0 && SUCCEEDED(fields->get_Field(column, &field)) && field && SUCCEEDED(field->get_Name(&name)))
      return std::wstring(name.View());
    return std::wstring();
  });
}

// Counts a feature drawn as asked, unless it is drawn without a label its row holds.
void CountDrawn(LayerCensus* census, const std::map<LONG, std::string>& unread, LONG oid, const std::wstring* value) {
  // The unread-label reason takes the place of the count, so a feature is never both noted here
  // and counted as drawn as asked.
  if (auto found = unread.find(oid); found != unread.end()) census->Note(found->second, true, FeatureExample(oid, value, ""));
  else ++census->drawnAsAsked;
}

}  // namespace featurecensus

using namespace featurecensus;

// Chosen in Watch by the interfaces a layer offers; it decides how the watch is taken off again
// and which count is used.
enum class WatchKind { kForceElements, kTacticalGraphics, kPlain };

// What the census holds for one layer between Watch and Unwatch. The ledger is shared with the
// layer's watch, which fills it during drawing. Of the three watch pointers, the one that matches
// `kind` is set.
struct FeatureCensus::Watched {
  CComPtr<ILayer> layer;
  WatchKind kind = WatchKind::kPlain;
  std::shared_ptr<CensusLedger> ledger;
  std::wstring field;
  CComPtr<ICacheRenderer> tacticalWatch;                  // tactical-graphic layers
  std::vector<CComPtr<ICacheRenderer>> ownRenderers;      // tactical-graphic layers
  CComPtr<ForceElementLayerWatch> forceElementWatch;      // force-element layers
  CComPtr<PlainLayerWatch> plainWatch;                    // plain feature layers
  std::shared_ptr<LayerCensus> settled;                    // the count kept once the layer's drawing is done
};

FeatureCensus::FeatureCensus(SymbolRenderer& renderer) : m_renderer(renderer) {}

// Puts the renderers back even when the caller did not, so that the layers do not go on drawing
// through the watches after the census is gone.
FeatureCensus::~FeatureCensus() { Unwatch(); }

// Installs a watch on each layer that can take one. A layer whose watch cannot be made or put in
// place is passed over with `continue` and never enters m_watched, so it is missing from the
// counts and Unwatch leaves it alone.
void FeatureCensus::Watch(const std::vector<CComPtr<ILayer>>& layers, const std::string& field) {
  for (const CComPtr<ILayer>& layer : layers) {
    Watched watched;
    watched.layer = layer;
    watched.ledger = std::make_shared<CensusLedger>();
    watched.field = IdentifierFieldOf(layer, field);
    CComQIPtr<ICacheRendererCollection> collection(layer);
    // The more specific interfaces are asked for first; a layer that answers neither of them, or
    // has no renderer collection, is tried as a plain feature layer.
    if (CComQIPtr<ITacticalGraphicLayer>(layer) && collection) {
      watched.kind = WatchKind::kTacticalGraphics;
      LONG count = 0;
      collection->get_RendererCount(&count);
      // The layer's own renderers are gathered in order before the collection is cleared: the
      // watch is built from them, and Unwatch needs them to restore the layer.
      for (LONG i = 0; i < count; ++i) {
        CComPtr<ICacheRenderer> renderer;
        if (SUCCEEDED(collection->Renderer(i, &renderer)) && renderer) watched.ownRenderers.push_back(renderer);
      }
      watched.tacticalWatch =
          TacticalLayerWatch::Make(watched.ownRenderers, watched.field, FeatureClassOf(layer), watched.ledger);
      // The watch is made before the clearing, so a failed Make leaves the collection as it was.
      if (!watched.tacticalWatch || FAILED(collection->ClearRendererCollection())) continue;
      if (FAILED(collection->AddRenderer(&watched.tacticalWatch.p, -1))) {
        // The collection is empty at this point, so the layer's own renderers go back in their
        // first order before the layer is given up.
        for (CComPtr<ICacheRenderer>& own : watched.ownRenderers) collection->AddRenderer(&own.p, -1);
        continue;
      }
    } else if (CComQIPtr<IForceElementLayer>(layer) && collection) {
      watched.kind = WatchKind::kForceElements;
      CComQIPtr<ICachedGraphicLayer2> callbacks(layer);
      CComPtr<ICallBack> previous;
      // The callback already on the layer is handed to the watch, which takes its place; Unwatch
      // reads it back through Previous().
      if (callbacks) callbacks->get_CallBack(&previous);
      watched.forceElementWatch = ForceElementLayerWatch::Make(watched.field, watched.ledger, previous);
      CComPtr<ICacheRenderer> asRenderer(static_cast<ICacheRenderer*>(watched.forceElementWatch.p));
      // Here the watch goes in at position 0 and the layer's own renderers stay in the collection,
      // unlike the tactical-graphic case, where it replaces them.
      if (!watched.forceElementWatch || FAILED(collection->AddRenderer(&asRenderer.p, 0))) continue;
      if (callbacks) callbacks->putref_CallBack(static_cast<ICallBack*>(watched.forceElementWatch.p));
    } else if (CComQIPtr<IGeoFeatureLayer> plain{layer}) {
      CComPtr<IFeatureRenderer> renderer;
      if (FAILED(plain->get_Renderer(&renderer)) || !renderer) continue;
      // The plain watch wraps the layer's one renderer and keeps it, which is how Unwatch and
      // CountPlainLayer get at it later.
      watched.plainWatch = PlainLayerWatch::Make(renderer, watched.field, watched.ledger);
      if (!watched.plainWatch || FAILED(plain->putref_Renderer(watched.plainWatch))) continue;
    } else {
      continue;
    }
    m_watched.push_back(std::move(watched));
  }
}

// Undoes Watch by kind: tactical-graphic layers get their list of renderers back, force-element
// layers lose the added one and regain their callback, and plain layers get the wrapped renderer
// back.
void FeatureCensus::Unwatch() {
  for (Watched& watched : m_watched) {
    CComQIPtr<ICacheRendererCollection> collection(watched.layer);
    if (watched.kind == WatchKind::kTacticalGraphics && collection) {
      collection->ClearRendererCollection();
      for (CComPtr<ICacheRenderer>& own : watched.ownRenderers) collection->AddRenderer(&own.p, -1);
    } else if (watched.kind == WatchKind::kForceElements && collection) {
      LONG count = 0;
      collection->get_RendererCount(&count);
      for (LONG i = 0; i < count; ++i) {
        CComPtr<ICacheRenderer> renderer;
        // The watch is looked for by object identity, not by the position it was given, and the
        // loop stops once it is removed because the later positions have shifted.
        if (SUCCEEDED(collection->Renderer(i, &renderer)) &&
            platform::IsSameObject(renderer, static_cast<ICacheRenderer*>(watched.forceElementWatch.p))) {
          collection->RemoveRenderer(i);
          break;
        }
      }
      if (CComQIPtr<ICachedGraphicLayer2> callbacks{watched.layer})
        callbacks->putref_CallBack(watched.forceElementWatch->Previous());
    } else if (CComQIPtr<IGeoFeatureLayer> plain{watched.layer}; plain && watched.plainWatch) {
      plain->putref_Renderer(watched.plainWatch->Renderer());
    }
  }
  // Dropping the entries makes a second call do nothing, as when the destructor runs after an
  // explicit Unwatch. It also drops the ledgers and settled counts.
  m_watched.clear();
}

void FeatureCensus::OnEachFeature(const std::function<void()>& offered) {
  // Reaches just the layers watched so far, so it has to be called after Watch.
  for (Watched& watched : m_watched) watched.ledger->OnOffer(offered);
}

size_t FeatureCensus::FeatureTotal() const {
  size_t total = 0;
  for (const Watched& watched : m_watched) {
    LONG count = 0;
    // Counts under the layer's definition filter, so rows the layer does not show are not
    // expected. A layer without a feature class, or whose count fails, adds nothing.
    if (CComPtr<IFeatureClass> featureClass = FeatureClassOf(watched.layer);
        featureClass && SUCCEEDED(featureClass->FeatureCount(DefinitionFilter(watched.layer), &count)) && count > 0)
      total += static_cast<size_t>(count);
  }
  return total;
}

size_t FeatureCensus::Offered() const {
  size_t offered = 0;
  // A ledger has one entry per object id, so a feature offered again in a second build does not
  // raise this figure.
  for (const Watched& watched : m_watched) offered += watched.ledger->Entries().size();
  return offered;
}

void FeatureCensus::Restart() {
  for (Watched& watched : m_watched) {
    // Both have to go: a settled count left behind would be returned by Count in place of the new
    // drawing's. Interned texts and build warnings stay in the ledger.
    watched.ledger->Forget();
    watched.settled.reset();
  }
}

std::vector<LayerCensus> FeatureCensus::Count(IDisplay* display) {
  std::vector<LayerCensus> censuses;
  // A settled layer is copied from its kept count; the others are counted from their ledgers and
  // display lists as they stand now.
  for (const Watched& watched : m_watched)
    censuses.push_back(watched.settled ? *watched.settled : CountLayer(watched, display));
  return censuses;
}

// Counts the given layers at once and keeps the result, so that later changes to their display
// lists do not alter it. Layers are matched by pointer, so the caller must pass the same ILayer
// pointers that Watch received.
void FeatureCensus::Settle(const std::vector<ILayer*>& layers, IDisplay* display) {
  for (Watched& watched : m_watched)
    if (std::find(layers.begin(), layers.end(), watched.layer.p) != layers.end())
      watched.settled = std::make_shared<LayerCensus>(CountLayer(watched, display, true));
}

// `drawnIn3D` matters to force-element layers alone, where it decides whether graphics still to be
// built are judged for their labels.
LayerCensus FeatureCensus::CountLayer(const Watched& watched, IDisplay* display, bool drawnIn3D) {
  switch (watched.kind) {
    case WatchKind::kForceElements: return CountForceElements(watched, display, drawnIn3D);
    case WatchKind::kTacticalGraphics: return CountTacticalGraphics(watched, display);
    case WatchKind::kPlain: break;
  }
  return CountPlainLayer(watched);
}

// Prepares the symbol once per identifier and keeps the answer, an empty one included, so a layer
// with many features of the same symbol asks the engine once. A symbol that cannot be prepared
// leaves no warning.
const std::string& FeatureCensus::BuildWarning(const std::wstring& identifier) {
  auto found = m_buildWarnings.find(identifier);
  if (found != m_buildWarnings.end()) return found->second;
  std::string warning;
  PreparedSymbol symbol;
  std::string why;
  if (m_renderer.Prepare(Narrow(identifier), {}, &symbol, &why)) {
    const EngineStatus status = m_renderer.LastStatus();
    // A status number other than 0 marks a warning even when the engine gives no message, hence
    // the stand-by text.
    if (status.number != 0) warning = status.message.empty() ? "the engine substituted a default part" : status.message;
  }
  return m_buildWarnings.emplace(identifier, warning).first->second;
}

// Reads the display list into lookups by object id, then walks the ledger. Each entry ends in
// exactly one of LeaveOut, Note or drawnAsAsked, so those three add up to `features`.
LayerCensus FeatureCensus::CountForceElements(const Watched& watched, IDisplay* display, bool drawnIn3D) {
  LayerCensus census;
  census.layer = LayerName(watched.layer);
  // What the display list holds: the identifier each feature was drawn with, and the features whose graphics
  // stayed unbuilt (outside the view, or with no place in the map).
  std::unordered_map<LONG, std::wstring> drawn;
  std::unordered_set<LONG> unbuilt;
  std::unordered_map<LONG, std::string> letters;  // a label letter no installed font has
  // A label its row holds that the graphic lacks; one left to be built again is judged when the 3D bridge drew
  // it as it stands, and is not drawn on a map.
  std::unordered_map<LONG, std::string> labelsLeftOff;
  const std::vector<LabelFields> severalFields = LabelsOfSeveralFields(FeatureClassOf(watched.layer));
  CComPtr<IForceElementDisplayList> list;
  CComPtr<ISet> graphics;
  if (CComQIPtr<IForceElementLayer> layer{watched.layer}; layer && SUCCEEDED(layer->get_DisplayList(&list)) && list &&
                                                            SUCCEEDED(list->get_AllForceElements(&graphics)))
    ForEach(graphics, [&](IUnknown* member) {
      CComQIPtr<IFeatureGraphic> featureGraphic(member);
      CComQIPtr<IFEGraphic> graphic(member);
      LONG oid = 0;
      CComBSTR identifier;
      // A member that is not a feature's force element, or cannot give its id or identifier, is
      // skipped; its feature then counts as having no graphic.
      if (!featureGraphic || !graphic || FAILED(featureGraphic->get_OID(&oid)) ||
          FAILED(graphic->get_SymbolID(&identifier)))
        return;
      drawn[oid] = std::wstring(identifier.View());
      if (std::string problem = LabelLetterProblem(member); !problem.empty()) letters[oid] = std::move(problem);
      VARIANT_BOOL dirty = VARIANT_FALSE;
      if (CComQIPtr<ICachedGraphic> cached{member}; cached && SUCCEEDED(cached->get_IsDirty(&dirty)) && dirty)
        unbuilt.insert(oid);
      CComPtr<IFeature> feature;
      // A graphic still marked dirty may yet gain its label, so it is judged only when it was
      // drawn in 3D as it stands.
      if (!severalFields.empty() && (!dirty || drawnIn3D) && SUCCEEDED(featureGraphic->get_Feature(&feature)))
        if (std::string why = LabelLeftOff(feature, member, severalFields); !why.empty())
          labelsLeftOff[oid] = std::move(why);
    });
  const bool placed = ClassHasPlace(watched.layer, display);
  // Opening the feature class is put off when no graphic is unbuilt and the class has a place in
  // the map; the branches below fetch it if a feature needs it after all.
  CComPtr<IFeatureClass> featureClass = unbuilt.empty() && placed ? nullptr : FeatureClassOf(watched.layer);
  const CensusLedger& ledger = *watched.ledger;
  MultipointRemedyOf multipoints(watched.layer);
  for (const CensusLedger::Entry& entry : ledger.Entries()) {
    ++census.features;
    const std::wstring& read = ledger.Identifier(entry.identifier);
    // A reported failure is settled before the display list is consulted, so a graphic found there
    // cannot turn it into a drawn feature.
    if (entry.fate == CensusLedger::Fate::kFailed) {
      census.LeaveOut(ledger.Reason(entry.reason), entry.oid,
                      FeatureExample(entry.oid, read.empty() ? nullptr : &read, ""));
      continue;
    }
    auto found = drawn.find(entry.oid);
    if (found == drawn.end()) {
      std::string detail;
      std::string why = "the force-element renderer made no graphic of it";
      CComPtr<IFeature> feature;
      if (entry.hasShape && (featureClass || (featureClass = FeatureClassOf(watched.layer))))
        featureClass->GetFeature(entry.oid, &feature);
      // The first cause that applies is given: a feature with neither shape nor identifier is
      // reported as "no shape", and a multipoint is named before any fault of its identifier.
      if (!entry.hasShape) why = "no shape";
      else if (HasMultipoint(feature)) why = kMultipointUnit + multipoints.Text();
      else if (read.empty()) why = "no symbol identifier";
      else if (std::string problem = SymbolIdentifiers::CheckIdentifier(Narrow(read)); !problem.empty())
        why = "not a valid force-element identifier", detail = problem;
      census.LeaveOut(why, entry.oid, FeatureExample(entry.oid, read.empty() ? nullptr : &read, detail));
      continue;
    }
    // A graphic of a shape beyond the bounds of longitude and latitude is built, and drawn nowhere on earth.
    if (unbuilt.count(entry.oid) > 0 || !placed) {
      CComPtr<IFeature> feature;
      if (!featureClass) featureClass = FeatureClassOf(watched.layer);
      if (featureClass) featureClass->GetFeature(entry.oid, &feature);
      // With no place problem found, the feature falls through and is judged as drawn, even though
      // its graphic was still unbuilt.
      if (const std::string problem = PlaceProblem(feature, display); !problem.empty()) {
        census.LeaveOut("draws nothing: " + problem, entry.oid,
                        FeatureExample(entry.oid, read.empty() ? nullptr : &read, ""));
        continue;
      }
    }
    std::string detail;
    // The warning is looked up under the identifier the feature was drawn as, not the one its row
    // holds, because the two can differ.
    std::string why = JudgeDrawnForceElement(read, found->second, ledger.BuildWarning(found->second), &detail);
    // A missing letter and then a label left off are given only when nothing earlier was found, so
    // a feature gets one remark.
    if (const auto letter = letters.find(entry.oid); why.empty() && letter != letters.end()) why = letter->second;
    if (const auto left = labelsLeftOff.find(entry.oid); why.empty() && left != labelsLeftOff.end()) why = left->second;
    if (why.empty()) ++census.drawnAsAsked;
    else census.Note(why, true, FeatureExample(entry.oid, read.empty() ? nullptr : &read, detail));
  }
  return census;
}

// Compares the ledger with the display list as for force elements, but also tests whether each
// graphic has anything to show, and at the end adds the rows that never reached the renderers.
LayerCensus FeatureCensus::CountTacticalGraphics(const Watched& watched, IDisplay* display) {
  LayerCensus census;
  census.layer = LayerName(watched.layer);
  CComPtr<IFeatureClass> featureClass = FeatureClassOf(watched.layer);
  LONG shapeType = 0;
  if (featureClass) featureClass->get_ShapeType(&shapeType);
  // For point classes a graphic of zero extent is still a drawn symbol, so DrawsNothing must know
  // the kind of shape.
  const bool points = shapeType == vexoGeometryPoint || shapeType == vexoGeometryMultipoint;
  // What the display list holds, and which of its graphics draw nothing.
  std::unordered_map<LONG, bool> drawn;  // object id: draws something
  std::unordered_map<LONG, std::string> letters;  // a label letter no installed font has
  VisitTacticalGraphics(watched.layer, [&](LONG oid, ICachedGraphic* graphic) {
    drawn[oid] = !DrawsNothing(graphic, points);
    if (std::string problem = LabelLetterProblem(graphic); !problem.empty()) letters[oid] = std::move(problem);
  });
  auto featureOf = [&](LONG oid) {
    CComPtr<IFeature> feature;
    if (featureClass) featureClass->GetFeature(oid, &feature);
    return feature;
  };
  const bool placed = ClassHasPlace(watched.layer, display);
  const CensusLedger& ledger = *watched.ledger;
  MultipointRemedyOf multipoints(watched.layer);
  // No renderer is passed, so the label fields are taken from the layer's field-name set alone.
  const std::map<LONG, std::string> unread = UnreadLabelsOf(watched.layer, nullptr);
  for (const CensusLedger::Entry& entry : ledger.Entries()) {
    ++census.features;
    const std::wstring& identifier = ledger.Identifier(entry.identifier);
    const std::wstring* value = identifier.empty() ? nullptr : &identifier;
    const std::string& reason = ledger.Reason(entry.reason);
    auto found = drawn.find(entry.oid);
    const bool inList = found != drawn.end();
    // Only when the class as a whole has no place is each feature's own place checked, which
    // spares fetching the features of a well-placed layer.
    if (inList && found->second && !placed && !PlaceProblem(featureOf(entry.oid), display).empty()) {
      census.LeaveOut("draws nothing: " + PlaceProblem(featureOf(entry.oid), display), entry.oid,
                  FeatureExample(entry.oid, value, ""));
      continue;
    }
    // Something is in view, so the feature is at worst noted. The refusal or partial drawing the
    // watch reported outranks what can be read from the identifier, and the label checks come
    // last.
    if (inList && found->second) {
      if (entry.fate == CensusLedger::Fate::kRefused)
        census.Note("drawn as the default renderer's magenta stand-in: " + reason +
                        (HasMultipoint(featureOf(entry.oid)) ? multipoints.Text() : std::string()),
                    true, FeatureExample(entry.oid, value, ""));
      else if (entry.fate == CensusLedger::Fate::kInPart)
        census.Note(reason, true, FeatureExample(entry.oid, value, ""));
      else if (const std::string length = SymbolIdentifiers::LengthProblem(identifier); !length.empty())
        census.Note(kDrawnFromPart, true, FeatureExample(entry.oid, value, length));
      else if (const std::string letter = TacticalLetterProblem(identifier); !letter.empty())
        census.Note(letter, true, FeatureExample(entry.oid, value, ""));
      else if (const auto label = letters.find(entry.oid); label != letters.end())
        census.Note(label->second, true, FeatureExample(entry.oid, value, ""));
      else
        CountDrawn(&census, unread, entry.oid, value);
      continue;
    }
    // A renderer that took the feature and made no graphic of it, or an empty one, was given nothing to draw:
    // what in the shape or its place in the map leaves nothing, else the reason the graphic's build left.
    std::string why = reason;
    // Reached when the graphic is empty or absent. A refusal or failure that left a reason and no
    // graphic keeps that reason as it is; the other cases are explained by the shape or place.
    if (inList || why.empty() || entry.fate == CensusLedger::Fate::kUnbuilt) {
      const CComPtr<IFeature> feature = featureOf(entry.oid);
      std::string problem = ShapeOrPlaceProblem(feature, PlaceProblem(feature, display));
      // The build's own reason serves only when shape and place are in order: an unbuilt feature
      // with reason R gives "draws nothing: R", while an empty graphic in the list gets the
      // general text.
      if (problem.empty() && !inList && entry.fate == CensusLedger::Fate::kUnbuilt) problem = reason;
      why = "draws nothing: " + (problem.empty() ? std::string(kEmptyGraphic) : problem);
    }
    census.LeaveOut(why, entry.oid, FeatureExample(entry.oid, value, ""));
  }
  // The layer hands a feature to its renderers only when its shape can be read and is not empty.
  LONG total = 0;
  CComPtr<IQueryFilter> filter = DefinitionFilter(watched.layer);
  // The table is read again only if it has more rows than the ledger has entries. With 10 rows and
  // 8 entries, the loop passes over the 8 held ones and adds the other 2 as left out.
  if (featureClass && SUCCEEDED(featureClass->FeatureCount(filter, &total)) && total > census.features) {
    CComPtr<IFeatureCursor> cursor;
    if (SUCCEEDED(featureClass->Search(filter, VARIANT_FALSE, &cursor)) && cursor) {
      FieldTextReader identifiers(watched.field);
      // The feature is released after each round, `continue` included, before the cursor writes
      // the next one into the same pointer.
      for (CComPtr<IFeature> feature; cursor->NextFeature(&feature) == S_OK && feature; feature.Release()) {
        const LONG oid = ObjectIdOf(feature);
        if (ledger.Holds(oid)) continue;
        ++census.features;
        const std::string problem = ShapeProblem(feature.p);
        const std::wstring identifier = identifiers.Read(feature);
        census.LeaveOut(problem.empty() ? "its shape cannot be read" : problem, oid,
                    FeatureExample(oid, identifier.empty() ? nullptr : &identifier, ""));
      }
    }
  }
  return census;
}

// Judges from the ledger alone, with no display list to consult. It relies on plainWatch being
// set, which Watch ensures before it keeps a layer of this kind.
LayerCensus FeatureCensus::CountPlainLayer(const Watched& watched) {
  LayerCensus census;
  census.layer = LayerName(watched.layer);
  const CensusLedger& ledger = *watched.ledger;
  const std::map<LONG, std::string> unread = UnreadLabelsOf(watched.layer, watched.plainWatch->Renderer());
  for (const CensusLedger::Entry& entry : ledger.Entries()) {
    ++census.features;
    const std::wstring& identifier = ledger.Identifier(entry.identifier);
    const std::wstring* value = identifier.empty() ? nullptr : &identifier;
    // The tests go from the gravest outcome down: no shape and failure leave the feature out,
    // while the later ones note a feature that was drawn. The first that applies decides.
    if (!entry.hasShape) {
      census.LeaveOut("no shape", entry.oid, FeatureExample(entry.oid, value, ""));
    } else if (entry.fate == CensusLedger::Fate::kFailed) {
      census.LeaveOut(ledger.Reason(entry.reason), entry.oid, FeatureExample(entry.oid, value, ""));
    } else if (entry.fate == CensusLedger::Fate::kRefused || entry.fate == CensusLedger::Fate::kInPart) {
      // Refused and partly drawn features are both on the map, so the reason is noted and the
      // feature is not left out.
      census.Note(ledger.Reason(entry.reason), true, FeatureExample(entry.oid, value, ""));
    } else if (entry.drawnAs != CensusLedger::kNone) {
      const std::wstring& drawn = ledger.Identifier(entry.drawnAs);
      std::string detail;
      // The warning comes from the census's own BuildWarning, which prepares the symbol again, not
      // from the ledger as for force-element layers.
      const std::string why = JudgeDrawnForceElement(identifier, drawn, BuildWarning(drawn), &detail);
      if (why.empty()) CountDrawn(&census, unread, entry.oid, value);
      else census.Note(why, true, FeatureExample(entry.oid, value, detail));
    } else if (const std::string length = SymbolIdentifiers::LengthProblem(identifier); !length.empty()) {
      census.Note(kDrawnFromPart, true, FeatureExample(entry.oid, value, length));
    } else if (const std::string letter = TacticalLetterProblem(identifier); !letter.empty()) {
      census.Note(letter, true, FeatureExample(entry.oid, value, ""));
    } else {
      // Nothing was found against the drawing itself, so only a label held in an unread field can
      // still keep the feature from counting as drawn as asked.
      CountDrawn(&census, unread, entry.oid, value);
    }
  }
  return census;
}

}  // namespace quolmap
