// Progress of a map or globe run for a user at a terminal: a line per phase on standard error ("reading
// units.gpkg", "framing the view: drawing the map, round 2", "writing map.png") and, while the features are
// drawn, a bar of their count redrawn in place. Nothing at all when standard error is not a terminal (a log
// or a pipe keeps only the run's own messages).
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "apps/quolmap/output/Progress.h"

namespace quolmap {

class PhaseProgress {
 public:
  // Shown when `out` is a terminal.
  explicit PhaseProgress(std::FILE* out);
  PhaseProgress(std::FILE* out, bool terminal);
  ~PhaseProgress();
  PhaseProgress(const PhaseProgress&) = delete;
  PhaseProgress& operator=(const PhaseProgress&) = delete;

  bool Shown() const { return m_terminal; }
  // A new phase: ends a bar that is drawn, then names the phase.
  void Phase(const std::string& what);
  // Counts `total` things of the label from here on, each by Step.
  void Count(size_t total, const std::string& label);
  // The number of features a drawing hands its renderers (0 when not known), and a drawing: its phase, then
  // a bar of those features.
  void Expect(size_t features) { m_expected = features; }
  void Drawing(const std::string& what);
  void Step();
  // Ends the bar's line, so that what follows starts a line of its own.
  void Finish();

 private:
  std::FILE* m_out;
  bool m_terminal;
  size_t m_expected = 0;
  std::unique_ptr<Progress> m_count;
};

}  // namespace quolmap
