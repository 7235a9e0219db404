// The text modifiers quolmap can set on a force element: each property's name, the MIL-STD-2525B modifier
// field letters that stand for it and the field's name, and what it holds.
#pragma once

#include <string>
#include <vector>

#include "apps/quolmap/output/SymbolRenderer.h"

namespace quolmap {

struct LabelName {
  const char* property;  // the force element's property
  const char* letters;   // the modifier field ("T", "AA"); "" for none
  const char* meaning;
  const char* modifier = "";  // the modifier field's name as one word ("UniqueDesignation"); "" for none
  // Read from a field of the modifier's name before one of its letters or the property's name: the property
  // is a word that fields of data use for something else (Name, a unit's long name beside its designation).
  bool modifierFirst = false;
};

// Whether a name given by a user (a field's, a label's) is the known name ("" is none): in any case, with
// spaces, "_" and "-" passed over ("unique_designation" is UniqueDesignation).
bool SameLabelName(const std::string& name, const char* known);
// Whether a field's name is the known name cut to a shapefile's 10 characters ("UniqueDesi",
// "Unique_Des" for UniqueDesignation), as GDAL writes a longer one.
bool ShortenedLabelName(const std::string& name, const char* known);
// Whether the name is the label's property, letters or modifier name.
bool NamesLabel(const std::string& name, const LabelName& label);

const std::vector<LabelName>& LabelNames();

// Reads NAME=VALUE labels, NAME a property or its field letters in any case, into properties and values.
// A direction must be a number and turns its arrow on (DirectVis 1) unless DirectVis is given; DirectVis
// takes 0 or 1. False with the reason for an unknown name, a label given twice, an empty or wrong value, or
// DirectVis without a direction.
bool ReadLabels(const std::vector<std::string>& given, Labels* labels, std::string* why);

// The label names as help lines.
std::string LabelsHelp(const std::vector<LabelName>& names = LabelNames());

}  // namespace quolmap
