/*
 * Keeps one table of label names and answers from it: whether a given name means a label, what a
 * list of NAME=VALUE texts sets, and how the labels read as help. Names are compared through
 * Plain, so different spellings meet in one entry. ReadLabels stores each label under that entry's
 * property, whichever spelling was given, and settles the direction arrow after the last label.
 */
#include "apps/quolmap/layers/LabelNames.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "apps/common/CommandLine.h"

namespace quolmap {
namespace {

constexpr char kDirection[] = "Direction";
constexpr char kDirectionShown[] = "DirectVis";

// The letters and digits of a name, in lower case.
std::string Plain(const std::string& name) {
  std::string plain;
  for (char c : name)
    if (std::isalnum(static_cast<unsigned char>(c))) plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return plain;
}


}  // namespace

const std::vector<LabelName>& LabelNames() {
  // Built at the first call and kept, so references into it stay good. Order matters: ReadLabels
  // takes the first entry that matches, and the help lists them as they stand here.
  static const std::vector<LabelName> names = {
      {"Quantity", "C", "quantity of equipment"},
      {"Strength", "F", "reinforced (+), reduced (-) or both (+-)", "ReinforcedOrReduced"},
      {"SComment", "G", "staff comments", "StaffComments"},
      {"Info", "H", "additional information", "AdditionalInformation"},
      {"EvalRating", "J", "evaluation rating", "EvaluationRating"},
      {"Effective", "K", "combat effectiveness", "CombatEffectiveness"},
      {"Signature", "L", "signature equipment (!)", "SignatureEquipment"},
      {"Parent", "M", "higher formation", "HigherFormation"},
      {"IFFSIF", "P", "IFF/SIF identification modes and codes"},
      {kDirection, "Q", "direction of movement, degrees clockwise from north (draws the arrow)", "DirectionOfMovement"},
      {"Name", "T", "unique designation", "UniqueDesignation", true},
      {"EType", "V", "equipment type", "EquipmentType"},
      {"DTG", "W", "date-time group", "DateTimeGroup"},
      {"Alt_Depth", "X", "altitude or depth", "AltitudeDepth"},
      {"Location", "Y", "location"},
      {"Speed", "Z", "speed"},
      {"HQ", "AA", "special command-and-control headquarters"},
      {kDirectionShown, "", "1 shows the direction arrow (the default with a direction), 0 hides it"},
  };
  return names;
}

bool SameLabelName(const std::string& name, const char* known) {
  // An empty known name, as for an entry without letters, matches nothing; nor does a name such as
  // "--", which Plain reduces to nothing.
  return *known && !Plain(name).empty() && Plain(name) == Plain(known);
}

bool ShortenedLabelName(const std::string& name, const char* known) {
  constexpr size_t kShapefileFieldName = 10;
  const std::string plain = Plain(name), whole = Plain(known);
  // The 10 is counted on the name as written, the prefix on its plain form: "Unique_Des" has 10
  // characters, while "uniquedes" has 9 and begins the 17 of "uniquedesignation". A name equal to
  // the whole is not shortened.
  return name.size() == kShapefileFieldName && !plain.empty() && plain.size() < whole.size() &&
         whole.compare(0, plain.size(), plain) == 0;
}

bool NamesLabel(const std::string& name, const LabelName& label) {
  return SameLabelName(name, label.property) || SameLabelName(name, label.letters) ||
         SameLabelName(name, label.modifier);
}

bool ReadLabels(const std::vector<std::string>& given, Labels* labels, std::string* why) {
  labels->clear();
  bool direction = false, shown = false;
  for (const std::string& label : given) {
    // Only the first "=" splits, so a value may hold more: "T=A=1" sets Name to "A=1".
    const size_t equals = label.find('=');
    if (equals == 0 || equals == std::string::npos) {
      *why = "--label takes NAME=VALUE, not \"" + label + "\"";
      return false;
    }
    const std::string name = label.substr(0, equals), value = label.substr(equals + 1);
    auto known = std::find_if(LabelNames().begin(), LabelNames().end(),
                              [&](const LabelName& n) { return NamesLabel(name, n); });
    if (known == LabelNames().end()) {
      *why = "unknown label \"" + name + "\" (quolmap symbol --help lists the labels)";
      return false;
    }
    const std::string property = known->property;
    // Compared by property, so "T=1" and "name=2" clash as the same label.
    if (std::any_of(labels->begin(), labels->end(), [&](const auto& set) { return set.first == property; })) {
      *why = "the label " + property + " is given twice";
      return false;
    }
    if (value.empty()) {
      *why = "the label " + property + " has no value: it would draw nothing";
      return false;
    }
    if (property == kDirection) {
      double degrees = 0;
      if (!quolapp::ParseDecimal(value, &degrees)) {
        *why = "the direction must be a number of degrees, not \"" + value + "\"";
        return false;
      }
      direction = true;
    }
    if (property == kDirectionShown) {
      if (value != "0" && value != "1") {
        *why = "DirectVis takes 0 or 1, not \"" + value + "\"";
        return false;
      }
      // Set for 0 as well as 1: the user has chosen, and no default is added below.
      shown = true;
    }
    labels->emplace_back(property, value);
  }
  // Checked after the loop, because DirectVis may come before the direction. "Q=45" alone ends as
  // Direction 45 and DirectVis 1.
  if (shown && !direction) {
    *why = "DirectVis shows or hides the direction arrow: give a Direction (Q) too";
    return false;
  }
  if (direction && !shown) labels->emplace_back(kDirectionShown, "1");
  return true;
}

std::string LabelsHelp(const std::vector<LabelName>& names) {
  constexpr size_t kMeaningColumn = 18, kWidth = 104;
  std::string text;
  for (const LabelName& name : names) {
    std::string line =
        std::string("  ") + name.property + (*name.letters ? std::string(" (") + name.letters + ")" : "");
    // "  Name (T)" is 10 characters and gets 8 spaces; a heading of 18 or more gets one, and the
    // test keeps the unsigned subtraction from wrapping round.
    line += std::string(line.size() < kMeaningColumn ? kMeaningColumn - line.size() : 1, ' ');
    // The meaning wrapped at the width, its further lines under its first.
    std::istringstream words(std::string(name.meaning) + (*name.modifier ? std::string(" (also ") + name.modifier + ")" : ""));
    bool lineStarted = false;
    for (std::string word; words >> word;) {
      // A line not yet started never breaks, so a word too long for the width still gets printed.
      // At 98 characters a word of 5 just fits: 98 + 1 + 5 = 104.
      if (lineStarted && line.size() + 1 + word.size() > kWidth) {
        text += line + "\n";
        line = std::string(kMeaningColumn, ' ');
        lineStarted = false;
      }
      line += (lineStarted ? " " : "") + word;
      lineStarted = true;
    }
    text += line + "\n";
  }
  return text;
}

}  // namespace quolmap
