#include "apps/quolmap/documents/KindsGained.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "apps/quolmap/run/DataLayers.h"
#include "apps/quolmap/data/Datasets.h"
#include "apps/quolmap/data/HostCalls.h"
#include "apps/quolmap/data/KindClauses.h"
#include "apps/quolmap/data/ClassChoice.h"
#include "apps/quolmap/data/LayerData.h"
#include "apps/quolmap/data/MapRequest.h"
#include "apps/quolmap/data/MixedTables.h"
#include "apps/quolmap/layers/ClassStandard.h"
#include "apps/quolmap/layers/LayerSizes.h"
#include "apps/quolmap/layers/MapLabelFields.h"
#include "host/carto/HostCarto.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/KindClassNames.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/LayerInterfaces.h"
#include "typelib/SymbolDispatch.h"

namespace quolmap {
namespace kindsgained {

// The kind of shapes of a class as a bit of IFeatureLayerSavedKinds; 0 for none.
LONG KindBit(IFeatureClass* featureClass) {
  LONG type = 0;
  if (!featureClass || FAILED(featureClass->get_ShapeType(&type))) return 0;
  return 1 << hostgeodatabase::KindOfShapeType(type);
}

// The place of the kind in the order --data draws the kinds of a table, bottom first: areas, lines, points.
size_t KindOrder(LONG bit) {
  for (size_t i = 0; i < std::size(hostgeodatabase::kKindClassOrder); ++i)
    if (bit == 1 << hostgeodatabase::kKindClassOrder[i]) return i;
  return std::size(hostgeodatabase::kKindClassOrder);
}

// A table of the document's data that its layers draw kinds of, and what it held when saved.
struct SavedTable {
  std::string data;
  std::string table;
  LONG savedKinds = 0;  // kept by its layers; 0 when none kept them
  LONG drawnKinds = 0;  // the kinds its layers draw
  std::vector<ILayer*> layers;
};

// The tables the layers draw kinds of, in the order met.
std::vector<SavedTable> SavedTables(const std::vector<CComPtr<ILayer>>& layers) {
  std::vector<SavedTable> tables;
  for (const CComPtr<ILayer>& layer : layers) {
    LayerTable source;
    if (!TableOfLayer(layer, &source)) continue;
    const std::string& data = source.data;
    const std::string& table = source.table.empty() ? source.featureClass : source.table;
    auto found = std::find_if(tables.begin(), tables.end(),
                              [&](const SavedTable& t) { return t.data == data && t.table == table; });
    if (found == tables.end()) found = tables.insert(tables.end(), SavedTable{data, table, 0, 0, {}});
    LONG saved = 0;
    if (CComQIPtr<IFeatureLayerSavedKinds> kinds{HostLayerOf(layer)}) kinds->get_SavedTableKinds(&saved);
    found->savedKinds |= saved;
    found->drawnKinds |= KindBit(FeatureClassOf(layer));
    found->layers.push_back(layer);
  }
  return tables;
}

// The request of the table's saved layers, as --data would be given it: the field, the where clause, the
// renderer and the size of its first layer, stacking, leadering and colours of the document's layers.
MapRequest RequestOf(const SavedTable& table, IHostMap* map, const std::vector<CComPtr<ILayer>>& layers,
                     bool recordStandard) {
  MapRequest request;
  request.data = {table.data};
  request.recordStandard = recordStandard;
  ILayer* first = table.layers.front();
  request.field = hostcalls::Narrow(IdentifierFieldOf(first, "").c_str());
  request.where = RequestWhereOf(first);
  CComPtr<IFeatureRenderer> renderer;
  if (CComQIPtr<IGeoFeatureLayer> plain{first}; plain && !CComQIPtr<ICachedGraphicFeatureLayer>(first))
    plain->get_Renderer(&renderer);
  double points = PointsOfLayers(map, layers);
  if (CComQIPtr<ISimpleQuolRenderer> simple{renderer}) {
    request.renderer = "simple";
    simple->get_Size(&points);
  }
  if (CComQIPtr<IQuickQuolRenderer> quick{renderer}) {
    request.renderer = "quick";
    quick->get_Size(&points);
  }
  if (points > 0) request.points = points;
  for (const CComPtr<ILayer>& layer : layers) {
    CComPtr<IForceElementDisplayList> list;
    VARIANT_BOOL on = VARIANT_FALSE;
    if (CComQIPtr<IForceElementLayer> force{layer}; force && SUCCEEDED(force->get_DisplayList(&list)) && list) {
      if (CComQIPtr<IStackingProperties> stacking{list}; stacking && SUCCEEDED(stacking->get_IsStackingEnabled(&on)))
        request.stack = request.stack || on == VARIANT_TRUE;
      if (CComQIPtr<ILeaderingProperties> leadering{list}; leadering && SUCCEEDED(leadering->get_IsLeaderingEnabled(&on)))
        request.leader = request.leader || on == VARIANT_TRUE;
    }
    if (CComQIPtr<ITacticalGraphicLayer> tactical{layer}; tactical && SUCCEEDED(tactical->get_UseAffiliationColor(&on)))
      request.affiliationColours = on != VARIANT_FALSE;
  }
  return request;
}

LONG IndexOf(IHostMap* map, ILayer* layer) {
  LONG count = 0;
  map->get_LayerCount(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> held;
    if (SUCCEEDED(map->get_Layer(i, &held)) && platform::IsSameObject(held, layer)) return i;
  }
  return -1;
}

// The index of a layer of the map among the others than `moved`, where moving `moved` to it puts it over the
// layer.
LONG IndexWithout(IHostMap* map, ILayer* layer, ILayer* moved) {
  const LONG index = IndexOf(map, layer);
  return index > IndexOf(map, moved) ? index - 1 : index;
}

// Where a layer of tactical graphics of a kind gained goes in the map (top first, the index to move it to):
// under the bottom-most of the table's saved layers of graphics whose kind --data draws over it, else over the
// top-most of them, else under the map's force elements.
LONG PlaceOfGraphics(IHostMap* map, const SavedTable& table, LONG kind, ILayer* moved) {
  LONG below = -1, above = -1;
  for (ILayer* layer : table.layers) {
    if (CComQIPtr<IForceElementLayer>(layer)) continue;
    const LONG index = IndexWithout(map, layer, moved);
    if (KindOrder(KindBit(FeatureClassOf(layer))) > KindOrder(kind)) below = std::max(below, index);
    else if (above < 0 || index < above) above = index;
  }
  if (below >= 0) return below + 1;
  if (above >= 0) return above;
  LONG count = 0, under = 0;
  map->get_LayerCount(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> held;
    if (SUCCEEDED(map->get_Layer(i, &held)) && CComQIPtr<IForceElementLayer>(held))
      under = IndexWithout(map, CComQIPtr<ILayer>(held), moved) + 1;
  }
  return under;
}

// The standard in force put to another while this lives: the layers bound meanwhile take it, as the saved
// layers of their table took theirs.
class StandardInForceFor {
 public:
  StandardInForceFor(quolSymbologyStandardEnum standard, const Engine& engine)
      : m_engine(engine), m_kept(StandardInForce()) {
    if (standard != m_kept) m_put = UseStandard(standard, engine);
  }
  ~StandardInForceFor() {
    if (m_put) UseStandard(m_kept, m_engine);
  }
  StandardInForceFor(const StandardInForceFor&) = delete;
  StandardInForceFor& operator=(const StandardInForceFor&) = delete;

 private:
  const Engine& m_engine;
  quolSymbologyStandardEnum m_kept;
  bool m_put = false;
};

// The where clause of a saved layer of points as it stands (its label parts' and kind's limits kept).
std::string DefinitionOf(ILayer* layer) {
  CComBSTR where;
  if (CComPtr<IQueryFilter> definition = DefinitionFilter(layer)) definition->get_WhereClause(&where);
  return platform::NarrowUtf8(std::wstring(where.View()));
}

// Of a saved layer of points that drew one of the two families alone (a class of force elements, or of point
// graphics), the other family's features appended since: the layer is limited to its own, as --data limits a
// class of both, and the others are drawn as --data draws them over or under it, told in a note. False after
// telling why they cannot be added.
bool DrawFamilyGained(IHostMap* map, const SavedTable& table, IFeatureWorkspace* workspace, const MapRequest& request,
                      const Engine& engine, std::vector<CComPtr<ILayer>>* layers) {
  for (ILayer* layer : table.layers) {
    CComPtr<IFeatureClass> featureClass = FeatureClassOf(layer);
    LONG type = 0;
    if (!featureClass || FAILED(featureClass->get_ShapeType(&type)) || !OfPoints(type)) continue;
    const std::string where = DefinitionOf(layer), field = IdentifierField(request);
    const bool forceElements = CComQIPtr<IForceElementLayer>(layer) != nullptr;
    const std::string own = forceElements ? ForceElementClause(field) : TacticalGraphicClause(field);
    const std::string other = forceElements ? TacticalGraphicClause(field) : ForceElementClause(field);
    // A layer of a class of both is limited to its family already.
    if (WhereBeforeLimit(where, own) || !request.renderer.empty()) continue;
    CComBSTR name;
    if (CComQIPtr<IDataset> dataset{featureClass}) dataset->get_Name(&name);
    const std::string className = platform::NarrowUtf8(std::wstring(name.View()));
    MapRequest gained = request;
    gained.where = KindWhere(where, other);
    LONG count = 0;
    if (FAILED(featureClass->FeatureCount(WhereFilter(gained.where), &count)) || count == 0) {
      SetErrorInfo(0, nullptr);
      continue;
    }
    if (CComQIPtr<IFeatureLayerDefinition> definition{HostLayerOf(layer)})
      definition->put_DefinitionExpression(CComBSTR(platform::WidenUtf8(KindWhere(where, own)).c_str()));
    std::vector<CComPtr<ILayer>> added;
    quolapp::ErrorReport report;
    if (!AddClassAsData(gained, workspace, className, map, &added, &report)) {
      engine.Tell(report);
      return false;
    }
    std::fprintf(stderr, "quolmap: note: the class %s of %s holds %s since the document was saved: drawn as --data "
                         "draws them, as a layer of their own\n",
                 quolapp::Printable(className).c_str(), quolapp::Readable(table.data).c_str(),
                 forceElements ? "tactical graphics among its force elements" : "force elements among its graphics");
    SizeForceElementLayers(gained, map, added);
    // Graphics stand under the force elements, as --data draws them.
    for (const CComPtr<ILayer>& layer2 : added)
      if (!CComQIPtr<IForceElementLayer>(layer2)) map->MoveLayer(layer2, PlaceOfGraphics(map, table, KindBit(featureClass), layer2));
    layers->insert(layers->end(), added.begin(), added.end());
  }
  return true;
}

}  // namespace kindsgained

using namespace kindsgained;

bool DrawKindsGained(IHostMap* map, bool recordStandard, const Engine& engine, std::vector<CComPtr<ILayer>>* layers) {
  for (const SavedTable& table : SavedTables(*layers)) {
    quolapp::ErrorReport report;
    CComPtr<IFeatureWorkspace> workspace = OpenDataset(table.data, recordStandard, &report);
    if (!workspace) continue;  // the document's layers opened it: a server that went away is told as it draws
    std::vector<std::string> now = KindClassesOf(workspace, table.table);
    if (now.empty()) now = {table.table};
    const LONG saved = table.savedKinds ? table.savedKinds : table.drawnKinds;
    const MapRequest request = RequestOf(table, map, *layers, recordStandard);
    const StandardInForceFor standard(StandardOfLayer(table.layers.front()), engine);
    for (const std::string& name : now) {
      CComPtr<IFeatureClass> featureClass;
      if (FAILED(workspace->OpenFeatureClass(CComBSTR(platform::WidenUtf8(name).c_str()), &featureClass))) continue;
      const LONG kind = KindBit(featureClass);
      if (!kind || (saved & kind)) continue;
      std::vector<CComPtr<ILayer>> added;
      if (!AddClassAsData(request, workspace, name, map, &added, &report) && report.hr != S_FALSE) {
        engine.Tell(report);
        return false;
      }
      const std::string where = request.where.empty() ? "" : " where " + request.where;
      // A document of layers that kept no kinds of their tables cannot tell what its tables held when saved.
      const std::string since = table.savedKinds ? " since the document was saved"
                                                 : " that the document does not draw, and it was saved in an earlier "
                                                   "form, which keeps no record of what its tables held";
      std::fprintf(stderr, "quolmap: note: the table %s of %s holds %s%s: %s\n", quolapp::Printable(table.table).c_str(),
                   quolapp::Readable(table.data).c_str(),
                   platform::NarrowUtf8(hostgeodatabase::KindName(hostgeodatabase::kKindClassOrder[KindOrder(kind)])).c_str(),
                   since.c_str(),
                   added.empty() ? ("none to draw" + where).c_str()
                                 : ("drawn as --data draws them, as \"" + name + "\"").c_str());
      SetErrorInfo(0, nullptr);
      SizeForceElementLayers(request, map, added);
      // Parts of the kind's graphics read from other fields stand over the first, in the order --data adds them.
      ILayer* previous = nullptr;
      for (const CComPtr<ILayer>& layer : added)
        if (!CComQIPtr<IForceElementLayer>(layer)) {
          map->MoveLayer(layer, previous ? IndexWithout(map, previous, layer) : PlaceOfGraphics(map, table, kind, layer));
          previous = layer;
        }
      layers->insert(layers->end(), added.begin(), added.end());
    }
    if (!DrawFamilyGained(map, table, workspace, request, engine, layers)) return false;
  }
  // The layers in the map's order, top first, as a loaded document's are.
  std::stable_sort(layers->begin(), layers->end(),
                   [&](const CComPtr<ILayer>& a, const CComPtr<ILayer>& b) { return IndexOf(map, a) < IndexOf(map, b); });
  return true;
}

}  // namespace quolmap
