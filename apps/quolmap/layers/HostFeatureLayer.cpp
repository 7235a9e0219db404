/*
 * Builds a host feature layer in steps, each check guarding the next: the class is opened, the
 * identifier field found and its kind tested, the where clause tried in a count, and only then is
 * the layer made. The first step that fails writes to the report and returns null, so a layer that
 * comes back had at least one feature when counted. Where a name is wrong, the remedy offers the
 * classes or fields to use instead.
 */
#include "apps/quolmap/layers/HostFeatureLayer.h"

#include "apps/quolmap/data/ClassChoice.h"
#include "apps/quolmap/data/ClassFields.h"
#include "apps/quolmap/data/Datasets.h"
#include "apps/quolmap/data/WhereFields.h"
#include "apps/quolmap/data/HostCalls.h"
#include "apps/quolmap/data/KindClauses.h"
#include "host/carto/HostCarto.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseEnums.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComBSTR.h"

namespace quolmap {
namespace hostfeaturelayer {

// The classes the dataset draws, to name one of with --layer: " (its classes: lines, units)"; "" for none.
std::string ClassesRemedy(IFeatureWorkspace* workspace) {
  std::vector<std::string> refused;
  std::string named;
  for (const std::string& name : MapClassNames(workspace, &refused)) named += (named.empty() ? "" : ", ") + name;
  return named.empty() ? "" : " (its classes: " + named + ")";
}

}  // namespace hostfeaturelayer

using namespace hostfeaturelayer;

CComPtr<IGeoFeatureLayer> HostFeatureLayer(const MapRequest& request, IFeatureWorkspace* workspace,
                                           const std::string& name, quolapp::ErrorReport* report) {
  CComPtr<IFeatureClass> featureClass;
  HRESULT hr = workspace->OpenFeatureClass(CComBSTR(hostcalls::Wide(name).c_str()), &featureClass);
  if (FAILED(hr) || !featureClass) {
    VARIANT_BOOL exists = VARIANT_FALSE;
    // Asked only after the open gave no class, to tell a class that is there but cannot be opened
    // from a wrong name. Where the workspace has no IWorkspace2, exists stays false and the name
    // is reported as missing.
    if (CComQIPtr<IWorkspace2> plain{workspace}) plain->get_NameExists(vexoDTAny, CComBSTR(hostcalls::Wide(name).c_str()), &exists);
    // An open can also succeed and give no class; E_FAIL then takes its place, so that the report
    // does not carry a success code.
    if (exists == VARIANT_TRUE) return hostcalls::Fail(report, "cannot draw the class " + name, FAILED(hr) ? hr : E_FAIL), nullptr;
    return hostcalls::Fail(report, "the dataset has no feature class " + name, FAILED(hr) ? hr : E_INVALIDARG,
                "name a feature class of the dataset with --layer" + ClassesRemedy(workspace)),
           nullptr;
  }
  const std::string field = IdentifierField(request);
  // Preset to -1, so a lookup that fails without writing an index counts as a missing field.
  LONG index = -1;
  featureClass->FindField(CComBSTR(hostcalls::Wide(field).c_str()), &index);
  if (index < 0)
    return hostcalls::Refuse(report, "the feature class " + name + " has no field " + field, E_INVALIDARG,
                  FieldRemedy(featureClass, name)),
           nullptr;
  if (const std::string kind = FieldKind(featureClass, index); !kind.empty())
    return hostcalls::Refuse(report, "the field " + field + " of " + name + " holds " + kind + ", not symbol identifiers",
                  E_INVALIDARG, FieldRemedy(featureClass, name)),
           nullptr;

  HRESULT made = S_OK;
  CComPtr<IQueryFilter> filter = hostcalls::Make<IQueryFilter>(CLSID_QueryFilter, &made);
  if (!filter) return hostcalls::Fail(report, "cannot create a query filter", made), nullptr;
  if (!request.where.empty()) {
    // A clause the host refuses is not run at all.
    hr = filter->put_WhereClause(CComBSTR(hostcalls::Wide(request.where).c_str()));
    if (FAILED(hr)) return hostcalls::Fail(report, "the where clause is refused: " + request.where, hr), nullptr;
  }
  LONG count = 0;
  hr = featureClass->FeatureCount(filter, &count);
  // Without a where clause the failure cannot be the clause's, so the report speaks of the class
  // and, for a workspace with a connection file, of the server. Past this branch a failed count
  // has a clause to name.
  if (FAILED(hr) && request.where.empty()) {
    hostcalls::Fail(report, "cannot read the class " + name, hr);
    if (const std::string file = ConnectionFileOf(workspace); !file.empty()) TellServerRemedy(report, file);
    return nullptr;
  }
  if (FAILED(hr))
    return hostcalls::Fail(report, "the where clause cannot be used on " + name + ": " + request.where, hr,
                           "the clause goes to the database as it stands: name fields of the class, in the database's "
                           "SQL (" + FieldsInstead(featureClass, FieldsLacking(featureClass, FieldsNamedIn(request.where))) +
                               ")"),
           nullptr;
  // No features is a refusal, not a failed call: the code reported is S_FALSE, which FAILED does
  // not count as an error.
  if (count == 0)
    return hostcalls::Refuse(report, "nothing to draw: " + name + " has no feature" +
                            (request.where.empty() ? "" : " where " + request.where),
                S_FALSE),
           nullptr;

  CComPtr<IGeoFeatureLayer> host = hostcalls::Make<IGeoFeatureLayer>(CLSID_FeatureLayer, &made);
  if (!host) return hostcalls::Fail(report, "cannot create a host feature layer", made), nullptr;
  host->putref_FeatureClass(featureClass);
  host->put_Name(CComBSTR(hostcalls::Wide(name).c_str()));
  // The filter served the count alone; the layer needs the clause again as its definition, or it
  // would draw features that the count left out.
  if (!request.where.empty())
    if (CComQIPtr<IFeatureLayerDefinition> definition{host})
      definition->put_DefinitionExpression(CComBSTR(hostcalls::Wide(request.where).c_str()));
  return host;
}

}  // namespace quolmap
