/*
 * Turns the data side of a request into layers of the map: reads its options from the command
 * line, sets the core library's symbology standard and adds a layer for each class that has
 * something to draw. AddDataLayers opens the datasets in a first pass and adds layers in a second,
 * because Unfiltered must see the classes of all datasets before it can decide where the where
 * clause applies. The two passes share the lists of workspaces and classes, in which one index
 * stands for one dataset. A failure is told through the engine where it occurs, and the caller
 * gets only false.
 */
#include "apps/quolmap/DataLayers.h"

#include <cstdio>
#include <set>
#include <utility>

#include "apps/quolmap/WhereFields.h"
#include "host/carto/HostCarto.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "platform/ComRuntime.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ServiceInterfaces.h"

namespace quolmap {

const quolapp::OptionSpec kFieldOption{"field", 0, "FIELD", false,
                                       "the field holding the symbol identifiers (default Symbol_ID)"};
const quolapp::OptionSpec kWhereOption{"where", 0, "EXPR", false, "draw only the features the where clause selects"};
const quolapp::OptionSpec kAffiliationColoursOption{
    "affiliation-colours", 0, "on|off", false,
    "tactical graphics in their affiliation's colour (on, the default) or in the standard's black (off)"};

namespace datalayers {

// The classes of the datasets on which the where clause is not run, told on standard error: it applies to the
// classes that have the fields it names, and to all of them when none has (the database then says what it
// cannot find).
std::set<std::pair<size_t, std::string>> Unfiltered(const MapRequest& request,
                                                    const std::vector<CComPtr<IFeatureWorkspace>>& workspaces,
                                                    const std::vector<std::vector<std::string>>& classes) {
  const std::vector<std::string> named = FieldsNamedIn(request.where);
  // Keyed by dataset index and class name, since two datasets may hold classes of the same name.
  std::set<std::pair<size_t, std::string>> unfiltered;
  std::string told;
  size_t all = 0;
  for (size_t i = 0; i < workspaces.size(); ++i)
    for (const std::string& name : classes[i]) {
      ++all;
      const std::vector<std::string> lacking = FieldsLacking(workspaces[i], name, named);
      if (lacking.empty()) continue;
      unfiltered.insert({i, name});
      told += (told.empty() ? "" : ", ") + name + " (no field";
      for (const std::string& field : lacking) told += " " + field;
      told += ")";
    }
  // Of three classes with one lacking a field, the set holds that one; with all three lacking it,
  // the set comes back empty and the clause runs on all of them.
  if (unfiltered.size() == all) return {};
  if (!unfiltered.empty())
    std::fprintf(stderr, "quolmap: the where clause is not applied to %s: those classes are drawn whole\n",
                 told.c_str());
  return unfiltered;
}

}  // namespace datalayers

using namespace datalayers;

// An option that is not given leaves the request's value alone. On false *why is set, and the
// request may already hold the options read before the refused one.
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
    // Only the two spellings get this far, so whatever is not "on" is "off".
    request->affiliationColours = *colours == "on";
  }
  return true;
}

bool UseStandard(quolSymbologyStandardEnum standard, const Engine& engine) {
  CComPtr<ISymbologyOptions> options;
  HRESULT hr = platform::CreateAndRun(CLSID_QuolCoreHelper, IID_ISymbologyOptions, reinterpret_cast<void**>(&options));
  // Skipped when the helper could not be created, so hr holds the first failure and one report
  // serves both steps.
  if (SUCCEEDED(hr)) hr = options->put_SymbologyStandard(standard);
  if (FAILED(hr)) engine.Tell(quolapp::FailedCall("the core library does not take the symbology standard", hr));
  return SUCCEEDED(hr);
}

// Expects *layers to be empty on entry, as the check at the end takes an empty list to mean that
// no class gave a layer. Layers added before a failure stay in the list.
bool AddDataLayers(const MapRequest& request, IHostMap* map, const Engine& engine, std::vector<CComPtr<ILayer>>* layers,
                   PhaseProgress& progress) {
  quolapp::ErrorReport report;
  std::vector<CComPtr<IFeatureWorkspace>> workspaces;
  std::vector<std::vector<std::string>> classes;
  for (const std::string& path : request.data) {
    progress.Phase("reading " + quolapp::Readable(path));
    CComPtr<IFeatureWorkspace> workspace = OpenDataset(path, request.recordStandard, &report);
    if (!workspace) {
      engine.Tell(report);
      return false;
    }
    classes.push_back(ClassesToDraw(request, path, workspace));
    if (classes.back().empty()) {
      // Starts from a fresh report, so that nothing OpenDataset wrote into it is told with this
      // step.
      report = quolapp::ErrorReport{};
      report.step = "the dataset " + path + " holds no point, line or area feature class";
      engine.Tell(report);
      return false;
    }
    workspaces.push_back(workspace);
  }
  // A class named on the command line must have something to draw; of the datasets' own classes, those the
  // where clause leaves empty are passed over, as long as one has something.
  quolapp::ErrorReport empty;
  std::vector<std::string> passedOver;  // the classes without a feature to draw, and why
  const std::set<std::pair<size_t, std::string>> unfiltered = Unfiltered(request, workspaces, classes);
  for (size_t i = 0; i < workspaces.size(); ++i)
    for (const std::string& name : classes[i]) {
      // A copy for each class: clearing the clause here leaves it in place for the next class.
      MapRequest own = request;
      if (unfiltered.count({i, name})) own.where.clear();
      IFeatureWorkspace* workspace = workspaces[i];
      // A renderer named in the request decides before the data is looked at; without one, the
      // class's content chooses between tactical graphics and force elements.
      const bool added = !own.renderer.empty() ? AddMilitaryRendererLayer(own, workspace, name, map, layers, &report)
                         : HoldsTacticalGraphics(own, workspace, name)
                             ? AddTacticalGraphicLayer(own, workspace, name, map, layers, &report)
                             : AddForceElementLayer(own, workspace, name, map, layers, &report);
      if (added) continue;
      // S_FALSE marks a class without a feature to draw. It is a success code, so a FAILED test
      // would miss it. With classes named in the request the same result ends the command.
      if (request.layers.empty() && report.hr == S_FALSE) {
        empty = report;
        passedOver.push_back(name + ": it has no feature" + (own.where.empty() ? "" : " where " + own.where));
        continue;
      }
      engine.Tell(report);
      return false;
    }
  // Reached with no layer only when each class was passed over; the report told is that of the
  // last one.
  if (layers->empty()) {
    engine.Tell(empty);
    return false;
  }
  for (const std::string& passed : passedOver)
    std::fprintf(stderr, "quolmap: passed over the class %s\n", passed.c_str());
  return true;
}

}  // namespace quolmap
