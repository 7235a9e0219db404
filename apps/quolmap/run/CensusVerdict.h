// How the census ends a command: what it tells on standard error, whether the command writes its output, and
// the status it ends with.
#pragma once

#include <string>
#include <vector>

#include "apps/quolmap/data/LayerCensus.h"

namespace quolmap {

// How a command ends after its census: whether it writes its output, and the status it then ends with.
struct CensusVerdict {
  bool write = false;
  int status = 0;
};

// What the census tells and how it ends a command, for the commands' help.
const char* CensusHelp();

// Tells the census on standard error, a line per layer and reason, as warnings (as errors with `strict`): the
// output is written with status 0 when every feature is drawn as asked, 3 when some are not; it is not
// written (status 1) when nothing is drawn, or with `strict` when any feature is not drawn as asked. `lost`
// are lines of what was left out of the drawing of features otherwise drawn ("LAYER: what"), told alike.
CensusVerdict TellCensus(const std::vector<LayerCensus>& censuses, bool strict, const std::string& output,
                         const std::vector<std::string>& lost = {});

}  // namespace quolmap
