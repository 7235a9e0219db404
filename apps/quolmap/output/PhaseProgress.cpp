/*
 * Prints phase lines and owns at most one Progress bar, ended before the next phase or count
 * starts, and stays silent when not showing to a terminal.
 */
#include "apps/quolmap/output/PhaseProgress.h"

#include <unistd.h>

namespace quolmap {

PhaseProgress::PhaseProgress(std::FILE* out) : PhaseProgress(out, isatty(fileno(out)) == 1) {}

PhaseProgress::PhaseProgress(std::FILE* out, bool terminal) : m_out(out), m_terminal(terminal) {}

PhaseProgress::~PhaseProgress() { Finish(); }

void PhaseProgress::Phase(const std::string& what) {
  if (!m_terminal) return;
  Finish();
  std::fprintf(m_out, "quolmap: %s\n", what.c_str());
  std::fflush(m_out);
}

void PhaseProgress::Count(size_t total, const std::string& label) {
  if (!m_terminal) return;
  Finish();
  // A total of 0 makes no bar, so Step does nothing.
  if (total > 0) m_count = std::make_unique<Progress>(m_out, total, label, true);
}

void PhaseProgress::Drawing(const std::string& what) {
  Phase(what);
  Count(m_expected, "features drawn");
}

void PhaseProgress::Step() {
  if (m_count) m_count->Step();
}

void PhaseProgress::Finish() {
  if (!m_count) return;
  m_count->Finish();
  // Dropping the bar makes a later Step or second Finish do nothing.
  m_count.reset();
}

}  // namespace quolmap
