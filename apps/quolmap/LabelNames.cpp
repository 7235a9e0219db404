/*
 * Turns NAME=VALUE arguments into pairs of property and value, and lays the known labels out as
 * help text. One table serves both lookup and help: ReadLabels searches the rows that LabelNames
 * returns, while LabelsHelp formats the rows its caller hands it. The arrow's two rows, Direction
 * and DirectVis, depend on each other, which ReadLabels settles once it has seen all the
 * arguments.
 */
#include "apps/quolmap/LabelNames.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace quolmap {
namespace {

constexpr char kDirection[] = "Direction";
constexpr char kDirectionShown[] = "DirectVis";

// Case is ignored, and an empty `b` matches nothing, so a row without letters, such as DirectVis,
// is found by its property alone.
bool SameName(const std::string& a, const char* b) { return *b && strcasecmp(a.c_str(), b) == 0; }

}  // namespace

const std::vector<LabelName>& LabelNames() {
  static const std::vector<LabelName> names = {
      {"Quantity", "C", "quantity of equipment"},
      {"Strength", "F", "reinforced (+), reduced (-) or both (+-)"},
      {"SComment", "G", "staff comments"},
      {"Info", "H", "additional information"},
      {"EvalRating", "J", "evaluation rating"},
      {"Effective", "K", "combat effectiveness"},
      {"Signature", "L", "signature equipment (!)"},
      {"Parent", "M", "higher formation"},
      {"IFFSIF", "P", "IFF/SIF identification modes and codes"},
      {kDirection, "Q", "direction of movement, degrees clockwise from north (draws the arrow)"},
      {"Name", "T", "unique designation"},
      {"EType", "V", "equipment type"},
      {"DTG", "W", "date-time group"},
      {"Alt_Depth", "X", "altitude or depth"},
      {"Location", "Y", "location"},
      {"Speed", "Z", "speed"},
      {"HQ", "AA", "special command-and-control headquarters"},
      {kDirectionShown, "", "1 shows the direction arrow (the default with a direction), 0 hides it"},
  };
  return names;
}

// On false, `labels` may still hold the pairs read before the refused one, so use it only after
// true.
bool ReadLabels(const std::vector<std::string>& given, Labels* labels, std::string* why) {
  labels->clear();
  bool direction = false, shown = false;
  for (const std::string& label : given) {
    // Only the first "=" splits: "Name=A=B" gives the value "A=B".
    const size_t equals = label.find('=');
    if (equals == 0 || equals == std::string::npos) {
      *why = "--label takes NAME=VALUE, not \"" + label + "\"";
      return false;
    }
    const std::string name = label.substr(0, equals), value = label.substr(equals + 1);
    auto known = std::find_if(LabelNames().begin(), LabelNames().end(), [&](const LabelName& n) {
      return SameName(name, n.property) || SameName(name, n.letters);
    });
    if (known == LabelNames().end()) {
      *why = "unknown label \"" + name + "\" (quolmap symbol --help lists the labels)";
      return false;
    }
    // The table's spelling replaces the given one, so "q=90" followed by "Direction=45" is caught
    // as the same label twice.
    const std::string property = known->property;
    if (std::any_of(labels->begin(), labels->end(), [&](const auto& set) { return set.first == property; })) {
      *why = "the label " + property + " is given twice";
      return false;
    }
    if (value.empty()) {
      *why = "the label " + property + " has no value: it would draw nothing";
      return false;
    }
    if (property == kDirection) {
      char* end = nullptr;
      const double degrees = std::strtod(value.c_str(), &end);
      // strtod stops at the first character it cannot use, so "90deg" leaves `end` at "d" and is
      // refused; isfinite refuses "inf" and "nan". An empty value would pass as 0 here, which is
      // why it is refused earlier. The range is not limited: -45 and 400 pass.
      if (*end || !std::isfinite(degrees)) {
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
      shown = true;
    }
    labels->emplace_back(property, value);
  }
  // Tested after the loop, so that the two labels may come in either order.
  if (shown && !direction) {
    *why = "DirectVis shows or hides the direction arrow: give a Direction (Q) too";
    return false;
  }
  // "Q=90" alone thus yields Direction 90 and DirectVis 1.
  if (direction && !shown) labels->emplace_back(kDirectionShown, "1");
  return true;
}

std::string LabelsHelp(const std::vector<LabelName>& names) {
  constexpr size_t kMeaningColumn = 18, kWidth = 104;
  std::string text;
  for (const LabelName& name : names) {
    std::string line =
        std::string("  ") + name.property + (*name.letters ? std::string(" (") + name.letters + ")" : "");
    // Pads to the meaning column: "  Speed (Z)" has 11 characters and gets 7 spaces. A head of 18
    // or more still gets one.
    line += std::string(line.size() < kMeaningColumn ? kMeaningColumn - line.size() : 1, ' ');
    // The meaning wrapped at the width, its further lines under its first.
    std::istringstream words(name.meaning);
    // False while the line holds no word of the meaning yet, so a word too long for the width is
    // put there whole instead of being wrapped again.
    bool lineStarted = false;
    for (std::string word; words >> word;) {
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
