/*
 * Tells which of the two kinds a feature class holds, and writes and takes apart the where clauses
 * that split it. HoldingOf decides from the shape type, then from whether the identifier field is
 * there, and last by counting features with the clauses that KindWhere puts on a layer.
 * WhereOfKindWhere undoes KindWhere by comparing text, so the wording must stay the same in both
 * directions.
 */
#include "apps/quolmap/data/KindClauses.h"

#include <algorithm>
#include <cctype>
#include <cwctype>

#include "apps/quolmap/data/ClassChoice.h"
#include "apps/quolmap/data/HostCalls.h"
#include "apps/quolmap/data/WhereFields.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/Automation.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"

namespace quolmap {
namespace kindclauses {

// Force elements are coded "S" (warfighting) or "O" (operations other than war); the rest are graphics.
bool IsForceElementIdentifier(const wchar_t* identifier) {
  // Both cases count, as in the LIKE terms of ForceElementClause. An empty identifier would pass
  // for a graphic here; HoldingOf skips those before it calls.
  const wchar_t scheme = static_cast<wchar_t>(std::towupper(identifier[0]));
  return scheme == L'S' || scheme == L'O';
}

}  // namespace kindclauses

ClassHolding HoldingOf(const MapRequest& request, IFeatureWorkspace* workspace, const std::string& name) {
  ClassHolding holding;
  CComPtr<IFeatureClass> featureClass;
  if (FAILED(workspace->OpenFeatureClass(CComBSTR(hostcalls::Wide(name).c_str()), &featureClass)) || !featureClass)
    return holding;
  LONG type = 0;
  featureClass->get_ShapeType(&type);
  if (!OfPoints(type)) return holding.graphics = true, holding;
  const std::string field = IdentifierField(request);
  LONG index = -1;
  featureClass->FindField(CComBSTR(hostcalls::Wide(field).c_str()), &index);
  if (index < 0) return holding.forceElements = true, holding;
  // The features the where clause selects tell: a count of each kind, and without one (a clause the data
  // refuses, told when drawn) the first identifier.
  HRESULT made = S_OK;
  CComPtr<IQueryFilter> filter = hostcalls::Make<IQueryFilter>(CLSID_QueryFilter, &made);
  // Returns whether the count could be made, not whether it found features: where the clause
  // selects nothing, both flags end up false.
  auto holds = [&](const std::string& kind, bool* held) {
    const std::string clause = KindWhere(request.where, kind);
    LONG count = 0;
    if (!filter || FAILED(filter->put_WhereClause(CComBSTR(hostcalls::Wide(clause).c_str()))) ||
        FAILED(featureClass->FeatureCount(filter, &count)))
      return false;
    *held = count > 0;
    return true;
  };
  if (holds(ForceElementClause(field), &holding.forceElements) && holds(TacticalGraphicClause(field), &holding.graphics))
    return holding;
  SetErrorInfo(0, nullptr);
  // The first count may have set forceElements before the second one failed.
  holding = ClassHolding{};
  CComPtr<IFeatureCursor> cursor;
  // No filter here, as the request's clause may be what the data refused. The first identifier
  // found settles one kind, never both.
  if (SUCCEEDED(featureClass->Search(nullptr, VARIANT_FALSE, &cursor)) && cursor)
    for (CComPtr<IFeature> feature; cursor->NextFeature(&feature) == S_OK && feature; feature.Release()) {
      CComVariant value;
      feature->get_Value(index, &value);
      if (value.vt != VT_BSTR || SysStringLen(value.bstrVal) == 0) continue;
      (kindclauses::IsForceElementIdentifier(value.bstrVal) ? holding.forceElements : holding.graphics) = true;
      return holding;
    }
  holding.forceElements = true;
  return holding;
}

std::string IdentifierField(const MapRequest& request) {
  return request.field.empty() ? hostcalls::Narrow(kSymbolIdKey) : request.field;
}

std::string ForceElementClause(const std::string& field) {
  const std::string f = FieldInClause(field);
  // The NULL and empty terms bring in the features without an identifier, so that this clause and
  // its negation split the class without gap or overlap.
  return f + " IS NULL OR " + f + " = '' OR " + f + " LIKE 'S%' OR " + f + " LIKE 's%' OR " + f + " LIKE 'O%' OR " + f + " LIKE 'o%'";
}

std::string TacticalGraphicClause(const std::string& field) { return "NOT (" + ForceElementClause(field) + ")"; }

std::string KindWhere(const std::string& where, const std::string& kind) {
  return where.empty() ? kind : "(" + where + ") AND (" + kind + ")";
}

std::string WhereOfKindWhere(const std::string& layerWhere, const std::string& field) {
  // An empty string is a match too, of a layer limited by the kind's clause alone; just a missing
  // value moves on to the next kind.
  for (const std::string& kind : {ForceElementClause(field), TacticalGraphicClause(field)})
    if (std::optional<std::string> where = WhereBeforeLimit(layerWhere, kind)) return *where;
  return layerWhere;
}

std::optional<std::string> WhereBeforeLimit(const std::string& layerWhere, const std::string& limit) {
  if (layerWhere == limit) return std::string();
  const std::string tail = ") AND (" + limit + ")";
  // With the limit K, "(A = 1) AND (K)" has 15 characters and its tail 9, so the 5 from position 1
  // are kept: "A = 1".
  if (layerWhere.size() > tail.size() + 1 && layerWhere.front() == '(' && layerWhere.ends_with(tail))
    return layerWhere.substr(1, layerWhere.size() - tail.size() - 1);
  return std::nullopt;
}

}  // namespace quolmap
