// The two kinds a class of points may hold, force elements and tactical graphics, told apart by where
// clauses on the symbol-identifier field.
#pragma once

#include <optional>
#include <string>

#include "apps/quolmap/data/MapRequest.h"

struct IFeatureWorkspace;

namespace quolmap {

// What a feature class holds: every line or area class tactical graphics, a point class force elements
// (identifiers of coding scheme "S" or "O"), tactical graphics (the others) or both, as the features that the
// request's where clause selects tell (without identifiers, force elements).
struct ClassHolding {
  bool graphics = false;
  bool forceElements = false;
};
ClassHolding HoldingOf(const MapRequest& request, IFeatureWorkspace* workspace, const std::string& name);

// The request's symbol-identifier field.
std::string IdentifierField(const MapRequest& request);

// Where clauses selecting, of a class of both, the force elements (and the features without an identifier),
// and the rest.
std::string ForceElementClause(const std::string& field);
std::string TacticalGraphicClause(const std::string& field);
// The where clause of a layer of one of the kinds of a class of both: `where` (the request's, "" for none)
// limited to the features of the kind's clause; and back, the request's clause of a layer's, when it is one
// of those of the kinds of the identifier field (else the layer's as it stands).
std::string KindWhere(const std::string& where, const std::string& kind);
std::string WhereOfKindWhere(const std::string& layerWhere, const std::string& field);
// The where clause that KindWhere limited to `limit` to make `layerWhere` ("" for `limit` alone); none for a
// clause that KindWhere did not make so.
std::optional<std::string> WhereBeforeLimit(const std::string& layerWhere, const std::string& limit);

}  // namespace quolmap
