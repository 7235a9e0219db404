/*
 * Checks the fields of a feature class against what a request needs of them, and words the reason
 * when they do not fit. One part looks at the field that should hold symbol identifiers, the other
 * at the fields named by a where clause and at whether the database takes the clause. The findings
 * become text that also names the fields there are, so that the user can correct the option. For a
 * layer left out by its where clause, the misfit is found first and then turned into a census with
 * the number of features lost and a few examples.
 */
#include "apps/quolmap/data/ClassFields.h"

#include <algorithm>
#include <cctype>

#include "apps/quolmap/data/FeatureFacts.h"
#include "apps/quolmap/data/HostCalls.h"
#include "apps/quolmap/data/LayerData.h"
#include "apps/quolmap/data/WhereFields.h"
#include "host/geodatabase/GeodatabaseEnums.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComBSTR.h"

namespace quolmap {
namespace classfields {

// The characters of a field's name that a .dbf keeps.
constexpr size_t kDbfFieldName = 10;

// The names of the class's fields of values (text fields alone when asked), in its order.
std::vector<std::string> FieldNames(IFeatureClass* featureClass, bool textOnly) {
  // Empty when the class gives no fields. A field is skipped when one of its calls fails or its
  // type is not wanted, so a place in this list is not the field's index in the class.
  std::vector<std::string> names;
  CComPtr<IFields> fields;
  LONG count = 0;
  if (FAILED(featureClass->get_Fields(&fields)) || !fields) return names;
  fields->get_FieldCount(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IField> field;
    CComBSTR name;
    vexoFieldType type = vexoFieldTypeInteger;
    if (SUCCEEDED(fields->get_Field(i, &field)) && field && SUCCEEDED(field->get_Type(&type)) &&
        (textOnly ? type == vexoFieldTypeString : type != vexoFieldTypeGeometry && type != vexoFieldTypeOID) &&
        SUCCEEDED(field->get_Name(&name)))
      names.push_back(hostcalls::Narrow(name.m_str));
  }
  return names;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

bool SameInAnyCase(const std::string& a, const std::string& b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has. The
  // casts are needed since tolower is undefined for a negative char, which a byte beyond ASCII can
  // be.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The names of the class's text fields, separated by commas.
std::string TextFields(IFeatureClass* featureClass) { return Joined(FieldNames(featureClass, true)); }

}  // namespace classfields

// An empty answer means that there is nothing to object to: the field is text, or its type could
// not be read. Types not named in the switch are told as numbers.
std::string FieldKind(IFeatureClass* featureClass, LONG index) {
  CComPtr<IFields> fields;
  CComPtr<IField> field;
  vexoFieldType type = vexoFieldTypeString;
  if (FAILED(featureClass->get_Fields(&fields)) || !fields || FAILED(fields->get_Field(index, &field)) || !field ||
      FAILED(field->get_Type(&type)))
    return std::string();
  switch (type) {
    case vexoFieldTypeString: return std::string();
    case vexoFieldTypeGeometry: return "shapes";
    case vexoFieldTypeBlob: return "binary values";
    case vexoFieldTypeDate: return "dates";
    case vexoFieldTypeGUID: return "global identifiers";
    case vexoFieldTypeOID: return "object identifiers";
    default: return "numbers";
  }
}

std::string FieldRemedy(IFeatureClass* featureClass, const std::string& name) {
  const std::string text = classfields::TextFields(featureClass);
  return "name the text field of symbol identifiers with --field" +
         (text.empty() ? " (" + name + " has no text field)" : " (the text fields of " + name + ": " + text + ")");
}

std::vector<std::string> FieldsLacking(IFeatureClass* featureClass, const std::vector<std::string>& fields) {
  std::vector<std::string> lacking;
  for (const std::string& field : fields) {
    // Starts at -1, so that a search that sets nothing counts as a field not found.
    LONG index = -1;
    featureClass->FindField(CComBSTR(hostcalls::Wide(field).c_str()), &index);
    if (index < 0) lacking.push_back(field);
  }
  return lacking;
}

// Looks for long names under their first ten characters, in any case. IDENTIFIER_CODE is cut to
// IDENTIFIER; a class with a field "identifier" then gives "identifier, the name a shapefile cut
// IDENTIFIER_CODE to; " followed by the list of all its fields. Names of ten characters or fewer
// are never cut and are skipped.
std::string FieldsInstead(IFeatureClass* featureClass, const std::vector<std::string>& lacking) {
  using namespace classfields;
  const std::vector<std::string> names = FieldNames(featureClass, false);
  std::string instead;
  for (const std::string& field : lacking) {
    if (field.size() <= kDbfFieldName) continue;
    const std::string kept = field.substr(0, kDbfFieldName);
    for (const std::string& name : names)
      if (SameInAnyCase(name, kept))
        instead += name + ", the name a shapefile cut " + field + " to; ";
  }
  return instead + (names.empty() ? "it has no field" : "its fields: " + Joined(names));
}

// Tells apart three outcomes: fields the class lacks, a clause refused although no field is
// lacking, and a clause the database took in spite of lacking fields (takenLacking). An empty
// clause or a class that does not open gives a misfit with nothing in it.
WhereMisfit WhereMisfitOf(IFeatureWorkspace* workspace, const std::string& name, const std::string& where) {
  WhereMisfit misfit;
  CComPtr<IFeatureClass> featureClass;
  if (where.empty() || FAILED(workspace->OpenFeatureClass(CComBSTR(hostcalls::Wide(name).c_str()), &featureClass)) ||
      !featureClass) {
    // Clears the thread's error, so that a later message does not pick up the reason of this
    // failed opening.
    SetErrorInfo(0, nullptr);
    return misfit;
  }
  // FID is a shapefile's feature number, not a column of its table, so a clause may name it even
  // when FindField does not find it.
  for (const std::string& field : FieldsLacking(featureClass, FieldsNamedIn(where)))
    if (!classfields::SameInAnyCase(field, "FID")) misfit.lacking.push_back(field);
  LONG count = 0;
  // The count is made only to have the database try the clause; the number is not used.
  const bool taken = SUCCEEDED(featureClass->FeatureCount(WhereFilter(where), &count));
  if (misfit.lacking.empty() && !taken) {
    // Has to be taken before the error is cleared below. The fallback words keep `refusal` from
    // being empty, as an empty one would look like no refusal.
    misfit.refusal = quolapp::TakeErrorDescription();
    if (misfit.refusal.empty()) misfit.refusal = "the database refuses it";
  }
  misfit.takenLacking = taken && !misfit.lacking.empty();
  SetErrorInfo(0, nullptr);
  return misfit;
}

LayerCensus LeftOutByWhere(IFeatureWorkspace* workspace, const std::string& name, const WhereMisfit& misfit,
                           const std::string& field) {
  // LeftOutWhole calls the function before it returns, so it may hold `misfit` by reference. One
  // lacking field A reads "the where clause names A, a field it does not have"; two read "A, B,
  // fields it does not have".
  return LeftOutWhole(workspace, name, field, [&](IFeatureClass* featureClass) {
    const std::string lacking = classfields::Joined(misfit.lacking);
    return misfit.lacking.empty()
               ? "the where clause cannot be used on it: " + misfit.refusal + " (" + FieldsInstead(featureClass, {}) + ")"
               : "the where clause names " + lacking + (misfit.lacking.size() == 1 ? ", a field" : ", fields") +
                     " it does not have (" + FieldsInstead(featureClass, misfit.lacking) + ")";
  });
}

std::string IdentifierFieldMisfit(IFeatureClass* featureClass, const std::string& name, const std::string& field) {
  LONG index = -1;
  featureClass->FindField(CComBSTR(hostcalls::Wide(field).c_str()), &index);
  // The index is tested first, as FieldKind needs a field that exists. An empty result means that
  // the field can be used.
  if (index < 0) return "it has no field " + field + ": " + FieldRemedy(featureClass, name);
  if (const std::string kind = FieldKind(featureClass, index); !kind.empty())
    return "its field " + field + " holds " + kind + ", not symbol identifiers: " + FieldRemedy(featureClass, name);
  return std::string();
}

LayerCensus LeftOutWhole(IFeatureWorkspace* workspace, const std::string& name, const std::string& field,
                         const std::function<std::string(IFeatureClass*)>& why) {
  LayerCensus census;
  census.layer = name;
  CComPtr<IFeatureClass> featureClass;
  if (FAILED(workspace->OpenFeatureClass(CComBSTR(hostcalls::Wide(name).c_str()), &featureClass)) || !featureClass)
    return census;  // its misfit tells of none
  LONG count = 0, index = -1;
  // No filter: the whole class is left out, so all its features count as lost.
  featureClass->FeatureCount(nullptr, &count);
  featureClass->FindField(CComBSTR(hostcalls::Wide(field).c_str()), &index);
  CensusReason reason{why(featureClass), false, count, {}};
  CComPtr<IFeatureCursor> cursor;
  // The number of examples is tested before NextFeature, so no feature is fetched beyond those
  // shown. The pointer is released after each round because CComPtr expects to be empty when its
  // address is passed for the next feature.
  if (SUCCEEDED(featureClass->Search(nullptr, VARIANT_TRUE, &cursor)) && cursor)
    for (CComPtr<IFeature> feature; reason.examples.size() < LayerCensus::kExamples &&
                                    cursor->NextFeature(&feature) == S_OK && feature;
         feature.Release()) {
      const std::wstring identifier = TextOf(feature, index);
      // A null pointer says that the class has no such field, which differs from a field that is
      // there with empty text.
      reason.examples.push_back(FeatureExample(ObjectIdOf(feature), index < 0 ? nullptr : &identifier, ""));
    }
  // Errors from gathering the examples do not matter to the result and are cleared, so that they
  // are not told with something else later.
  SetErrorInfo(0, nullptr);
  census.features = count;
  // An empty class loses nothing.
  if (count > 0) census.reasons.push_back(reason);
  return census;
}

}  // namespace quolmap
