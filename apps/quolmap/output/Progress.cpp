/*
 * Counts steps towards a total and reports them as a bar redrawn in place on a terminal, or as
 * separate lines elsewhere, writing only when the shown fraction changes or the total is reached.
 */
#include "apps/quolmap/output/Progress.h"

#include <unistd.h>

namespace quolmap {
namespace {

constexpr size_t kBarCells = 30;
constexpr size_t kBarSteps = 1000;
constexpr size_t kCountSteps = 10;

}  // namespace

Progress::Progress(std::FILE* out, size_t total, const std::string& label)
    : Progress(out, total, label, isatty(fileno(out)) == 1) {}

Progress::Progress(std::FILE* out, size_t total, const std::string& label, bool terminal)
    : m_out(out), m_total(total), m_label(label), m_terminal(terminal) {}

void Progress::Step() {
  // Steps past the total are ignored; a total of 0 also returns here, before the divisions below.
  if (m_done >= m_total) return;
  ++m_done;
  if (m_terminal) {
    // Redrawn at each thousandth of the way (a long count is not written out a step at a time).
    const size_t thousandths = m_done * kBarSteps / m_total;
    if (thousandths == m_shown && m_done != m_total) return;
    m_shown = thousandths;
    const size_t cells = m_done * kBarCells / m_total;
    std::fprintf(m_out, "\rquolmap: [%s%s] %zu/%zu %s", std::string(cells, '#').c_str(),
                 std::string(kBarCells - cells, '.').c_str(), m_done, m_total, m_label.c_str());
  } else {
    // With a total of 40 this changes at every fourth step.
    const size_t steps = m_done * kCountSteps / m_total;
    if (steps == m_shown && m_done != m_total) return;
    m_shown = steps;
    std::fprintf(m_out, "quolmap: %zu of %zu %s done\n", m_done, m_total, m_label.c_str());
  }
  std::fflush(m_out);
}

void Progress::Finish() {
  if (m_finished) return;
  m_finished = true;
  // The redrawn bar ends without a newline, so one is added here.
  if (m_terminal && m_done > 0) std::fputc('\n', m_out);
  std::fflush(m_out);
}

}  // namespace quolmap
