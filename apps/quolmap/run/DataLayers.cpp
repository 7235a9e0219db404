#include "apps/quolmap/run/DataLayers.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>

#include "apps/common/PrintableText.h"
#include "apps/quolmap/data/MixedTables.h"
#include "apps/quolmap/data/ClassChoice.h"
#include "apps/quolmap/data/ClassFields.h"
#include "apps/quolmap/data/DataFiles.h"
#include "apps/quolmap/data/Datasets.h"
#include "apps/quolmap/data/KindClauses.h"
#include "apps/quolmap/data/ShapefileCodePages.h"
#include "apps/quolmap/layers/GraphicLayers.h"
#include "apps/quolmap/layers/MilitaryRendererLayer.h"
#include "apps/quolmap/layers/MapLabelFields.h"
#include "host/carto/HostCarto.h"
#include "host/carto/LayerInterfaces.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/SpatialReference.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ServiceInterfaces.h"

namespace quolmap {

const quolapp::OptionSpec kFieldOption{"field", 0, "FIELD", false,
                                       "the field holding the symbol identifiers (default Symbol_ID)"};
const quolapp::OptionSpec kWhereOption{
    "where", 0, "EXPR", false,
    "draw only the features the where clause selects; a class without a field it names,\n"
    "or whose database refuses it, is left out, told with its fields (status 3), unless\n"
    "none takes it"};
const quolapp::OptionSpec kAffiliationColoursOption{
    "affiliation-colours", 0, "on|off", false,
    "tactical graphics in their affiliation's colour (on, the default) or in the standard's black (off)"};

namespace datalayers {

// Leaves out of the datasets' classes those the where clause cannot choose from (lacking a field it names, or
// refused by their database), each counted into `leftOut` with why and its fields: the clause says what to draw,
// and cannot say it of them. When the clause fits none, one that its database refuses is kept, for the
// database to say why when it is drawn; a class whose database takes the clause though it lacks a field it names
// (SQLite reads an unknown "quoted" name as a text) is left out whatever the others. True when every class is
// left out.
bool LeaveOutWhereMisfits(const MapRequest& request, const std::vector<CComPtr<IFeatureWorkspace>>& workspaces,
                          std::vector<std::vector<std::string>>* classes, std::vector<LayerCensus>* leftOut) {
  std::vector<std::vector<WhereMisfit>> misfits(workspaces.size());
  bool anyFits = false, anyMisfits = false;
  for (size_t i = 0; i < workspaces.size(); ++i)
    for (const std::string& name : (*classes)[i]) {
      misfits[i].push_back(WhereMisfitOf(workspaces[i], name, request.where));
      (misfits[i].back().Fits() ? anyFits : anyMisfits) = true;
    }
  if (!anyMisfits) return false;
  bool refusalKept = false, anyKept = false;
  for (size_t i = 0; i < workspaces.size(); ++i) {
    std::vector<std::string> kept;
    for (size_t k = 0; k < misfits[i].size(); ++k) {
      const std::string& name = (*classes)[i][k];
      const WhereMisfit& misfit = misfits[i][k];
      const bool keptForRefusal = !anyFits && !refusalKept && !misfit.takenLacking;
      if (misfit.Fits() || keptForRefusal) {
        kept.push_back(name);
        refusalKept = refusalKept || keptForRefusal;
      } else {
        leftOut->push_back(LeftOutByWhere(workspaces[i], name, misfit, IdentifierField(request)));
      }
    }
    anyKept = anyKept || !kept.empty();
    (*classes)[i] = kept;
  }
  return !anyKept;
}

// Leaves out of each folder of shapefiles the members that cannot give symbol identifiers from the request's
// field (named otherwise, or of numbers), each counted into `leftOut` with its text fields, as long as another
// member of the folder can: a folder's shapefiles come from different hands. A folder none of whose members has
// the field is left to be refused with the remedy, as another dataset.
void LeaveOutMembersWithoutField(const MapRequest& request, const std::vector<CComPtr<IFeatureWorkspace>>& workspaces,
                                 std::vector<std::vector<std::string>>* classes, std::vector<LayerCensus>* leftOut) {
  const std::string field = IdentifierField(request);
  for (size_t i = 0; i < workspaces.size(); ++i) {
    std::error_code error;
    if (!request.layers.empty() || !std::filesystem::is_directory(request.data[i], error) ||
        IsFileGeodatabaseFolder(request.data[i]))
      continue;
    std::vector<std::string> kept, misfits;
    for (const std::string& name : (*classes)[i]) {
      CComPtr<IFeatureClass> featureClass;
      const bool opened =
          SUCCEEDED(workspaces[i]->OpenFeatureClass(CComBSTR(platform::WidenUtf8(name).c_str()), &featureClass)) &&
          featureClass;
      (opened && !IdentifierFieldMisfit(featureClass, name, field).empty() ? misfits : kept).push_back(name);
    }
    SetErrorInfo(0, nullptr);
    if (kept.empty() || misfits.empty()) continue;
    for (const std::string& name : misfits)
      leftOut->push_back(LeftOutWhole(workspaces[i], name, field, [&](IFeatureClass* featureClass) {
        return IdentifierFieldMisfit(featureClass, name, field);
      }));
    (*classes)[i] = kept;
  }
}

// Tells on standard error what was left out, with the error that leaves nothing drawn.
void TellLeftOut(const std::vector<LayerCensus>& leftOut) {
  for (const LayerCensus& rows : leftOut)
    for (const std::string& line : rows.Lines()) std::fprintf(stderr, "quolmap: %s\n", line.c_str());
}

}  // namespace datalayers

using namespace datalayers;

bool ReadDataOptions(const quolapp::CommandLine& line, MapRequest* request, std::string* why) {
  if (const std::string* field = line.One("field")) {
    if (field->empty()) {
      *why = "--field names the field of symbol identifiers; it cannot be empty";
      return false;
    }
    request->field = *field;
  }
  if (const std::string* where = line.One("where")) request->where = *where;
  if (const std::string* colours = line.One("affiliation-colours")) {
    if (*colours != "on" && *colours != "off") {
      *why = "--affiliation-colours is on or off, not \"" + *colours + "\"";
      return false;
    }
    request->affiliationColours = *colours == "on";
  }
  return true;
}

bool UseStandard(quolSymbologyStandardEnum standard, const Engine& engine) {
  CComPtr<ISymbologyOptions> options;
  HRESULT hr = platform::CreateAndRun(CLSID_QuolCoreHelper, IID_ISymbologyOptions, reinterpret_cast<void**>(&options));
  if (SUCCEEDED(hr)) hr = options->put_SymbologyStandard(standard);
  if (FAILED(hr)) engine.Tell(quolapp::FailedCall("the core library does not take the symbology standard", hr));
  return SUCCEEDED(hr);
}

namespace datalayers {

// A class of a dataset to draw as tactical graphics or as force elements; of a point class of both, the
// features of its kind alone, in a layer named after it.
struct ClassToDraw {
  size_t dataset;
  std::string name;
  bool tactical;
  bool ofBoth = false;
};

// The request of the layer of a class to draw: of a class of both, its features of the kind alone.
MapRequest KindRequest(const MapRequest& request, const ClassToDraw& drawn) {
  MapRequest own = request;
  if (drawn.ofBoth) {
    const std::string field = IdentifierField(request);
    own.where = KindWhere(own.where, drawn.tactical ? TacticalGraphicClause(field) : ForceElementClause(field));
  }
  return own;
}

// Adds the class to draw as a layer of its kind; a layer whose labels its features take from different fields
// (a class of tactical graphics, or one drawn by the simple military feature renderer, whose layer reads each
// label from one field; the quick renderer draws none) as a layer of each part of them (see LabelPartsOf), the
// later ones named after the fields they read. False, with the report, when one cannot be added.
bool AddClassLayers(const MapRequest& request, IFeatureWorkspace* workspace, const ClassToDraw& drawn, IHostMap* map,
                    std::vector<CComPtr<ILayer>>* layers, quolapp::ErrorReport* report) {
  const bool plain = !request.renderer.empty();
  std::vector<LabelPart> parts{LabelPart{}};
  CComPtr<IFeatureClass> featureClass;
  if ((request.renderer == "simple" || (!plain && drawn.tactical)) &&
      SUCCEEDED(workspace->OpenFeatureClass(CComBSTR(platform::WidenUtf8(drawn.name).c_str()), &featureClass)))
    parts = LabelPartsOf(featureClass, request.where);
  SetErrorInfo(0, nullptr);
  for (size_t i = 0; i < parts.size(); ++i) {
    MapRequest own = request;
    if (!parts[i].where.empty()) own.where = KindWhere(request.where, parts[i].where);
    const bool added = plain           ? AddMilitaryRendererLayer(own, workspace, drawn.name, map, layers, report)
                       : drawn.tactical ? AddTacticalGraphicLayer(own, workspace, drawn.name, map, layers, report)
                                        : AddForceElementLayer(own, workspace, drawn.name, map, layers, report);
    if (!added) return false;
    std::string layer = drawn.name;
    if (drawn.ofBoth) layer += drawn.tactical ? ", tactical graphics" : ", force elements";
    std::string fields;
    for (size_t k = 0; i > 0 && k < parts[i].fields.size(); ++k)
      if (parts[i].fields[k] != parts[0].fields[k]) fields += (fields.empty() ? "" : ", ") + platform::NarrowUtf8(parts[i].fields[k]);
    if (!fields.empty()) layer += ", labels from " + fields;
    if (layer != drawn.name) layers->back()->put_Name(CComBSTR(platform::WidenUtf8(layer).c_str()));
  }
  return true;
}

}  // namespace datalayers

bool AddDataLayers(const MapRequest& request, IHostMap* map, const Engine& engine, std::vector<CComPtr<ILayer>>* layers,
                   PhaseProgress& progress, std::vector<LayerCensus>* leftOut,
                   std::vector<CComPtr<ISpatialReference>>* systems) {
  quolapp::ErrorReport report;
  std::vector<CComPtr<IFeatureWorkspace>> workspaces;
  std::vector<std::vector<std::string>> classes, refused;
  for (const std::string& path : request.data) {
    progress.Phase("reading " + quolapp::Readable(path));
    CComPtr<IFeatureWorkspace> workspace = OpenDataset(path, request.recordStandard, &report);
    if (!workspace) {
      engine.Tell(report);
      return false;
    }
    for (const std::string& told : UnnamedCodePages(path))
      std::fprintf(stderr, "quolmap: warning: %s\n", quolapp::PrintableLines(told).c_str());
    refused.emplace_back();
    classes.push_back(ClassesToDraw(request, path, workspace, &refused.back()));
    if (classes.back().empty() && refused.back().empty()) {
      report = quolapp::ErrorReport{};
      report.step = "the dataset " + path + " holds no point, line or area feature class";
      engine.Tell(report);
      return false;
    }
    workspaces.push_back(workspace);
  }
  // The systems of every class, whichever the where clause leaves in.
  for (size_t i = 0; systems && i < workspaces.size(); ++i)
    for (const std::string& name : classes[i])
      if (CComPtr<IFeatureClass> featureClass;
          SUCCEEDED(workspaces[i]->OpenFeatureClass(CComBSTR(platform::WidenUtf8(name).c_str()), &featureClass)) &&
          featureClass) {
        CComPtr<ISpatialReference> system;
        if (CComQIPtr<IGeoDataset> dataset{featureClass}) dataset->get_SpatialReference(&system);
        systems->push_back(system);
      }
  LeaveOutMembersWithoutField(request, workspaces, &classes, leftOut);
  if (LeaveOutWhereMisfits(request, workspaces, &classes, leftOut)) {
    TellLeftOut(*leftOut);
    report = quolapp::ErrorReport{};
    report.step = "nothing to draw: no class has every field the where clause " + request.where + " names";
    report.remedy = "name fields of the classes, as told above";
    engine.Tell(report);
    return false;
  }
  // Force elements stand above the tactical graphics, each kind in the datasets' order, unless the command
  // line gives the order.
  std::vector<ClassToDraw> order;
  for (size_t i = 0; i < workspaces.size(); ++i)
    for (const std::string& name : classes[i]) {
      const ClassHolding holding = HoldingOf(request, workspaces[i], name);
      // A plain feature layer draws both kinds; it stands with the force elements when it holds any.
      if (holding.graphics && holding.forceElements && request.renderer.empty()) {
        order.push_back({i, name, true, true});
        order.push_back({i, name, false, true});
      } else {
        order.push_back({i, name, holding.graphics && !holding.forceElements});
      }
    }
  if (request.layers.empty())
    std::stable_partition(order.begin(), order.end(), [](const ClassToDraw& c) { return c.tactical; });
  // A class named on the command line must have something to draw; of the datasets' own classes, those the
  // where clause leaves empty are passed over, as long as one has something.
  quolapp::ErrorReport empty;
  std::vector<std::string> passedOver;  // the classes without a feature to draw, and why
  std::vector<std::string> emptyNames;  // the classes passed over for it, once each
  // The tables named with --layer and drawn as their kinds' classes: those of a kind drawn, those of one empty.
  std::set<std::pair<size_t, std::string>> tablesDrawn, tablesEmpty;
  for (const ClassToDraw& drawn : order) {
    const MapRequest own = KindRequest(request, drawn);
    IFeatureWorkspace* workspace = workspaces[drawn.dataset];
    const std::string& name = drawn.name;
    const bool added = AddClassLayers(own, workspace, drawn, map, layers, &report);
    // A table named with --layer draws those of its kinds' classes that have something to draw, as a
    // dataset's own classes do.
    const std::string table = request.layers.empty() ? std::string() : TableOfKind(workspace, name);
    if (added) {
      if (!table.empty()) tablesDrawn.insert({drawn.dataset, table});
      continue;
    }
    if ((request.layers.empty() || !table.empty()) && report.hr == S_FALSE) {
      empty = report;
      // Of several datasets, the class is named with its dataset's: they may name their classes alike.
      const std::string of = request.data.size() > 1 ? " of " + request.data[drawn.dataset] : "";
      passedOver.push_back(name + of + ": it has no feature" + (own.where.empty() ? "" : " where " + own.where));
      if (std::find(emptyNames.begin(), emptyNames.end(), name) == emptyNames.end()) emptyNames.push_back(name);
      if (!table.empty()) tablesEmpty.insert({drawn.dataset, table});
      continue;
    }
    TellLeftOut(*leftOut);
    engine.Tell(report);
    return false;
  }
  // The rows of the tables read as classes of their kinds that none of those holds, and of the classes that
  // cannot be drawn, are counted as left out.
  for (size_t i = 0; i < workspaces.size(); ++i)
    CountRowsInNoClass(workspaces[i], request.data[i], classes[i], refused[i], request.where, IdentifierField(request),
                       leftOut);
  const std::string where = request.where.empty() ? "" : " where " + request.where;
  for (const auto& named : tablesEmpty)
    if (!tablesDrawn.count(named)) {
      empty.step = "nothing to draw: " + named.second + " has no feature" + where;
      engine.Tell(empty);
      return false;
    }
  if (layers->empty()) {
    if (emptyNames.size() > 1) {
      std::string names;
      for (const std::string& name : emptyNames) names += (names.empty() ? "" : ", ") + name;
      empty.step = "nothing to draw: none of " + names + " has a feature" + where;
    }
    // Nothing to draw: what was left out is told with the error.
    TellLeftOut(*leftOut);
    if (empty.step.empty()) {
      empty = quolapp::ErrorReport{};
      empty.step = "the data holds no point, line or area feature class to draw";
    }
    engine.Tell(empty);
    return false;
  }
  for (const std::string& passed : passedOver)
    std::fprintf(stderr, "quolmap: passed over the class %s\n", quolapp::Printable(passed).c_str());
  return true;
}

bool AddClassAsData(const MapRequest& request, IFeatureWorkspace* workspace, const std::string& name, IHostMap* map,
                    std::vector<CComPtr<ILayer>>* layers, quolapp::ErrorReport* report) {
  const ClassHolding holding = HoldingOf(request, workspace, name);
  std::vector<ClassToDraw> drawn;
  if (holding.graphics && holding.forceElements && request.renderer.empty())
    drawn = {{0, name, true, true}, {0, name, false, true}};
  else
    drawn = {{0, name, holding.graphics && !holding.forceElements}};
  for (const ClassToDraw& each : drawn)
    if (!AddClassLayers(KindRequest(request, each), workspace, each, map, layers, report)) return false;
  return true;
}

}  // namespace quolmap
