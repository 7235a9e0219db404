// The fields of a feature class as quolmap checks them: those it lacks, what a field that cannot hold symbol
// identifiers holds, the remedy naming the text fields it has, and a class left out for a where clause that
// cannot choose from it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "apps/quolmap/data/LayerCensus.h"
#include "platform/WinTypes.h"

struct IFeatureClass;
struct IFeatureWorkspace;

namespace quolmap {

// Those of the fields that the feature class does not have (in any case).
std::vector<std::string> FieldsLacking(IFeatureClass* featureClass, const std::vector<std::string>& fields);

// What a field that cannot hold symbol identifiers holds ("numbers", "shapes"); "" for a text field.
std::string FieldKind(IFeatureClass* featureClass, LONG index);

// The remedy for a symbol-identifier field the class does not have in text, naming the text fields it has.
std::string FieldRemedy(IFeatureClass* featureClass, const std::string& name);

// What the class has in place of the fields it lacks: the name a shapefile cut a lacking one to (a .dbf keeps
// 10 characters of a field's name), and its fields ("HigherForm, the name a shapefile cut HigherFormation to;
// its fields: Symbol_ID, HigherForm").
std::string FieldsInstead(IFeatureClass* featureClass, const std::vector<std::string>& lacking);

// Why a where clause cannot choose from a class: the fields it names that the class lacks (but FID, the object
// id GDAL's own SQL knows in every class, which the database judges), else the database's refusal of it; and
// whether its database takes the clause though it lacks a field (SQLite reads an unknown "quoted" name as a
// text), so that the database would not tell.
struct WhereMisfit {
  std::vector<std::string> lacking;
  std::string refusal;
  bool takenLacking = false;
  bool Fits() const { return lacking.empty() && refusal.empty(); }
};
// How the where clause misfits the named class; fitting where it is empty or the class cannot be opened
// (HostFeatureLayer tells why).
WhereMisfit WhereMisfitOf(IFeatureWorkspace* workspace, const std::string& name, const std::string& where);

// The census of a class left out for the where clause's misfit: every feature left out, told with the fields it
// lacks and FieldsInstead, or the database's refusal and its fields, its first features by their identifiers in
// `field`.
LayerCensus LeftOutByWhere(IFeatureWorkspace* workspace, const std::string& name, const WhereMisfit& misfit,
                           const std::string& field);

// Why the class cannot give its features' symbol identifiers from `field` (it has no such field, or one of
// numbers or other values than texts), with FieldRemedy; "" when it can.
std::string IdentifierFieldMisfit(IFeatureClass* featureClass, const std::string& name, const std::string& field);

// The census of a class left out whole, every feature told `why` (asked of the class), its first features by
// their identifiers in `field`.
LayerCensus LeftOutWhole(IFeatureWorkspace* workspace, const std::string& name, const std::string& field,
                         const std::function<std::string(IFeatureClass*)>& why);

}  // namespace quolmap
