// The fields of a feature class as quolmap checks them: those it lacks, what a field that cannot hold symbol
// identifiers holds, the remedy naming the text fields it has, and a class left out for lacking a field its
// where clause names.
#pragma once

#include <string>
#include <vector>

#include "apps/quolmap/data/LayerCensus.h"
#include "platform/WinTypes.h"

struct IFeatureClass;
struct IFeatureWorkspace;

namespace quolmap {

// Those of the fields that the named feature class does not have (in any case); none when it cannot be opened
// (HostFeatureLayer then tells why).
std::vector<std::string> FieldsLacking(IFeatureWorkspace* workspace, const std::string& name,
                                       const std::vector<std::string>& fields);
std::vector<std::string> FieldsLacking(IFeatureClass* featureClass, const std::vector<std::string>& fields);

// What a field that cannot hold symbol identifiers holds ("numbers", "shapes"); "" for a text field.
std::string FieldKind(IFeatureClass* featureClass, LONG index);

// The remedy for a symbol-identifier field the class does not have in text, naming the text fields it has.
std::string FieldRemedy(IFeatureClass* featureClass, const std::string& name);

// What the class has in place of the fields it lacks: the name a shapefile cut a lacking one to (a .dbf keeps
// 10 characters of a field's name), and its fields ("HigherForm, the name a shapefile cut HigherFormation to;
// its fields: Symbol_ID, HigherForm").
std::string FieldsInstead(IFeatureClass* featureClass, const std::vector<std::string>& lacking);

// The census of a class left out for lacking fields that the where clause names: every feature left out, told
// with the fields it lacks and FieldsInstead, its first features by their identifiers in `field`.
LayerCensus LackingWhereFields(IFeatureWorkspace* workspace, const std::string& name,
                               const std::vector<std::string>& lacking, const std::string& field);

}  // namespace quolmap
