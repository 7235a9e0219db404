/*
 * Turns the layers' counts into a command's ending: it adds up what was drawn, gathers the
 * shortfall lines, prints them on standard error and chooses between writing and not writing the
 * output. It draws and writes nothing itself; the caller acts on the returned verdict.
 */
#include "apps/quolmap/run/CensusVerdict.h"

#include <cstdio>

#include "apps/common/ErrorReport.h"
#include "apps/quolmap/run/CommandSupport.h"

namespace quolmap {

const char* CensusHelp() {
  return "  Features left out (no shape, or a shape or fields nothing can be drawn from) or drawn wrongly (as\n"
         "  another identifier or without one, with a default icon, in part, or as a stand-in: the default\n"
         "  renderer's magenta one, or the military renderers' unknown force element or bare magenta outline;\n"
         "  the military renderers draw no sizes in metres, so graphics sized in metres count there) are counted\n"
         "  from what the layers drew, a line per layer and reason on standard error with the first object ids\n"
         "  and values: the status is then 3, or 1 when nothing is drawn (and nothing is written); with --strict\n"
         "  they are errors.\n";
}

CensusVerdict TellCensus(const std::vector<LayerCensus>& censuses, bool strict, const std::string& output,
                         const std::vector<std::string>& lost) {
  long drawn = 0;
  // The lost lines come first and weigh the same as census lines, so one of them alone turns
  // status 0 into 3, or into a refusal with strict.
  std::vector<std::string> shortfalls = lost;
  for (const LayerCensus& census : censuses) {
    drawn += census.Drawn();
    for (const std::string& text : census.Lines()) shortfalls.push_back(text);
  }
  for (const std::string& text : shortfalls)
    std::fprintf(stderr, "quolmap: %s%s\n", strict ? "error (--strict): " : "warning: ",
                 quolapp::Printable(text).c_str());
  // With 5 features drawn and one shortfall the verdict is write with status 3; with strict it is
  // no output and status 1. With 0 drawn it is status 1 either way, even when there is no
  // shortfall to tell.
  if (drawn == 0 || (strict && !shortfalls.empty())) {
    std::fprintf(stderr, "quolmap: %s, %s is not written\n",
                 drawn == 0 ? "nothing would be drawn" : "not every feature would be drawn as asked",
                 quolapp::Readable(output).c_str());
    return {false, kNoneDrawn};
  }
  return {true, shortfalls.empty() ? kAllDrawn : kSomeDrawn};
}

}  // namespace quolmap
