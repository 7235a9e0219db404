// What the census made of one layer's features: how many it drew as asked, and for each reason for which
// features were not drawn as asked, how many and the first few of them.
#pragma once

#include <string>
#include <vector>

#include "platform/WinTypes.h"

namespace quolmap {

// One reason for which features were not drawn as asked, with the first few of them.
struct CensusReason {
  std::string why;
  bool drawn = false;                  // drawn, but not as asked (a default icon, the stand-in)
  long count = 0;
  std::vector<std::string> examples;   // "object id 7 (\"value\")"
};

struct LayerCensus {
  // The features a reason keeps as examples.
  static constexpr size_t kExamples = 3;

  std::string layer;
  long features = 0;
  long drawnAsAsked = 0;
  std::vector<CensusReason> reasons;   // in the order met

  long Drawn() const;
  // One line per reason for standard error.
  std::vector<std::string> Lines() const;
  // Counts a feature not drawn as asked.
  void Note(const std::string& why, bool drawn, const std::string& example);
  // Counts a feature left out (not drawn), and keeps its object id.
  void LeaveOut(const std::string& why, LONG oid, const std::string& example);
  std::vector<LONG> leftOut;  // the object ids of the features left out
};

}  // namespace quolmap
