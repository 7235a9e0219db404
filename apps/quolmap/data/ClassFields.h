// The fields of a feature class as quolmap checks them: those it lacks, what a field that cannot hold symbol
// identifiers holds, and the remedy naming the text fields it has.
#pragma once

#include <string>
#include <vector>

#include "platform/WinTypes.h"

struct IFeatureClass;
struct IFeatureWorkspace;

namespace quolmap {

// Those of the fields that the named feature class does not have (in any case); none when it cannot be opened
// (HostFeatureLayer then tells why).
std::vector<std::string> FieldsLacking(IFeatureWorkspace* workspace, const std::string& name,
                                       const std::vector<std::string>& fields);

// What a field that cannot hold symbol identifiers holds ("numbers", "shapes"); "" for a text field.
std::string FieldKind(IFeatureClass* featureClass, LONG index);

// The remedy for a symbol-identifier field the class does not have in text, naming the text fields it has.
std::string FieldRemedy(IFeatureClass* featureClass, const std::string& name);

}  // namespace quolmap
