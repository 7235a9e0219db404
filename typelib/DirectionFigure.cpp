/*
 * Chooses fixed staff, arrow and barb proportions for units by exact, case-sensitive code matches,
 * and for events unconditionally.
 */
#include "typelib/DirectionFigure.h"

#include <cwchar>

namespace {

bool Is(const wchar_t* text, const wchar_t* expected) { return text && std::wcscmp(text, expected) == 0; }

}  // namespace

DirectionFigure DirectionFigure::OfUnit(const wchar_t* codingScheme, const wchar_t* dimension, bool leadered) {
  // Scheme O qualifies whatever the dimension, even null; S with dimension A does not, so it gets
  // no staff.
  const bool groundLike =
      ((Is(codingScheme, L"S") || Is(codingScheme, L"I")) && (Is(dimension, L"G") || Is(dimension, L"F"))) ||
      Is(codingScheme, L"O");
  if (!groundLike) return DirectionFigure{0, 1.25, 0.25};
  return DirectionFigure{leadered ? 0.75 : 1.5, 0.75, 0.25};
}

DirectionFigure DirectionFigure::OfEvent() { return DirectionFigure{1.5, 1.5, 0.5}; }
