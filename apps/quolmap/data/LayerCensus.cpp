/*
 * Tallies a layer's features by why they were not drawn as asked, and words the tally for standard
 * error. Note does the counting, and LeaveOut adds the object id to it; Drawn and Lines only read
 * what these gathered.
 */
#include "apps/quolmap/data/LayerCensus.h"

#include <algorithm>

namespace quolmap {

long LayerCensus::Drawn() const {
  long drawn = drawnAsAsked;
  for (const CensusReason& reason : reasons)
    if (reason.drawn) drawn += reason.count;
  return drawn;
}

std::vector<std::string> LayerCensus::Lines() const {
  std::vector<std::string> lines;
  for (const CensusReason& reason : reasons) {
    // Features that cannot be counted, as those of a class whose table is gone.
    if (reason.count == 0) {
      lines.push_back(layer + ": its features are " + (reason.drawn ? "drawn wrongly" : "left out") + ", " +
                      reason.why);
      continue;
    }
    std::string line = layer + ": " + std::to_string(reason.count) + " of " + std::to_string(features) +
                       (features == 1 ? " feature " : " features ") + (reason.drawn ? "drawn wrongly" : "left out") +
                       ", " + reason.why + ":";
    for (size_t i = 0; i < reason.examples.size(); ++i) line += (i ? ", " : " ") + reason.examples[i];
    // With three examples kept, a count of 3 ends the line there and a count of 4 adds the dots.
    if (reason.count > static_cast<long>(reason.examples.size())) line += ", ...";
    lines.push_back(line);
  }
  return lines;
}

void LayerCensus::Note(const std::string& why, bool drawn, const std::string& example) {
  auto found = std::find_if(reasons.begin(), reasons.end(),
                            [&](const CensusReason& reason) { return reason.why == why && reason.drawn == drawn; });
  // The insertion may move the vector's elements, so the iterator is taken anew from what it
  // returns.
  if (found == reasons.end()) found = reasons.insert(reasons.end(), CensusReason{why, drawn, 0, {}});
  ++found->count;
  if (found->examples.size() < kExamples) found->examples.push_back(example);
}

void LayerCensus::LeaveOut(const std::string& why, LONG oid, const std::string& example) {
  Note(why, false, example);
  // Unlike the examples, the ids are kept without a limit.
  leftOut.push_back(oid);
}

}  // namespace quolmap
