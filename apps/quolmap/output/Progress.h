// Progress of a long run on standard error: a bar redrawn in place on a terminal (at each thousandth of the
// way), else a count line at each tenth of the way and at the end.
#pragma once

#include <cstdio>
#include <string>

namespace quolmap {

class Progress {
 public:
  // `label` names what is counted ("identifiers"); the kind of output follows whether `out` is a terminal.
  Progress(std::FILE* out, size_t total, const std::string& label);
  Progress(std::FILE* out, size_t total, const std::string& label, bool terminal);
  // One more done.
  void Step();
  // Ends the bar's line.
  void Finish();

 private:
  std::FILE* m_out;
  size_t m_total;
  std::string m_label;
  bool m_terminal;
  size_t m_done = 0;
  size_t m_shown = 0;  // tenths shown (count lines), or thousandths drawn (the bar)
  bool m_finished = false;
};

}  // namespace quolmap
