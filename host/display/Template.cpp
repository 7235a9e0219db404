/*
 * Keeps a dash pattern as an interval and a list of (mark, gap) pairs, saves and loads it, and
 * turns it into pixel lengths for drawing. The setters let in finite values of zero or more and
 * mark the object dirty. TemplateDashes reads through ITemplate alone, so it works with another
 * implementation of that interface too.
 */
#include "host/display/Template.h"

#include <string>

#include "host/display/SymbolValues.h"
#include "platform/atl/ComError.h"

namespace hostdisplay {

STDMETHODIMP Template::get_Interval(double* interval) { return GetValue(m_interval, interval); }

STDMETHODIMP Template::put_Interval(double interval) {
  if (!IsSize(interval)) return E_INVALIDARG;
  m_interval = interval;
  MarkDirty();
  return S_OK;
}

STDMETHODIMP Template::AddPatternElement(double mark, double gap) {
  if (!IsSize(mark) || !IsSize(gap)) return E_INVALIDARG;
  m_elements.emplace_back(mark, gap);
  MarkDirty();
  return S_OK;
}

STDMETHODIMP Template::get_PatternElementCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(m_elements.size());
  return S_OK;
}

STDMETHODIMP Template::QueryPatternElement(LONG index, double* mark, double* gap) {
  if (!mark || !gap) return E_POINTER;
  // A bad index leaves both outputs untouched.
  if (index < 0 || index >= static_cast<LONG>(m_elements.size())) return E_INVALIDARG;
  *mark = m_elements[index].first;
  *gap = m_elements[index].second;
  return S_OK;
}

STDMETHODIMP Template::ClearPatternElements() {
  m_elements.clear();
  MarkDirty();
  return S_OK;
}

void Template::Exchange(PropertyArchive& archive) {
  archive.Double(L"Interval", m_interval);
  LONG count = static_cast<LONG>(m_elements.size());
  archive.Long(L"PatternElementCount", count);
  constexpr LONG kMaxElements = 1024;
  // A damaged count is refused before it can size the vector.
  if (count < 0 || count > kMaxElements) platform::ThrowComError(E_FAIL);
  // Loading makes the elements first, since the loop reads into them by reference; saving uses
  // those already there.
  if (archive.IsLoading()) m_elements.assign(static_cast<size_t>(count), {0.0, 0.0});
  for (LONG i = 0; i < count; ++i) {
    std::wstring index = std::to_wstring(i);
    archive.Double((L"Mark" + index).c_str(), m_elements[i].first);
    archive.Double((L"Gap" + index).c_str(), m_elements[i].second);
  }
}

std::vector<double> TemplateDashes(ITemplate* pattern, double widthPoints, double pixelsPerPoint) {
  std::vector<double> dashes;
  if (!pattern) return dashes;
  double interval = 1.0;
  LONG count = 0;
  pattern->get_Interval(&interval);
  pattern->get_PatternElementCount(&count);
  double gaps = 0;
  // A line thinner than 1 point counts as 1. Interval 2, width 3 and 1.5 pixels per point give a
  // unit of 9, so the element (4, 1) becomes 36, 9.
  const double unit = interval * std::max(widthPoints, 1.0) * pixelsPerPoint;
  for (LONG i = 0; i < count; ++i) {
    double mark = 0, gap = 0;
    // Skipping the whole element keeps marks and gaps in alternation.
    if (FAILED(pattern->QueryPatternElement(i, &mark, &gap))) continue;
    dashes.push_back(mark * unit);
    dashes.push_back(gap * unit);
    gaps += gap;
  }
  // An interval of 0 is a legal size and makes the unit 0, which also means a solid line.
  if (gaps <= 0 || unit <= 0) dashes.clear();
  return dashes;
}

}  // namespace hostdisplay
