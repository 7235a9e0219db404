#include "host/carto/DocumentOpening.h"

namespace hostcarto {

namespace {

DocumentOpening*& Innermost() {
  static DocumentOpening* opening = nullptr;
  return opening;
}

}  // namespace

DocumentOpening::DocumentOpening(bool readOnly) : m_outer(Innermost()), m_readOnly(readOnly) { Innermost() = this; }

DocumentOpening::~DocumentOpening() { Innermost() = m_outer; }

bool DocumentOpening::ReadOnly() { return Innermost() && Innermost()->m_readOnly; }

void DocumentOpening::TellDataProblem(const std::wstring& problem, HRESULT failure) {
  if (!Innermost() || !Innermost()->m_problem.empty()) return;
  Innermost()->m_problem = problem;
  Innermost()->m_failure = failure;
}

}  // namespace hostcarto
