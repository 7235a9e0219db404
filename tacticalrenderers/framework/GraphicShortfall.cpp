/*
 * Keeps the first note of the running build in one slot per thread, which a Scope empties on
 * entry, reports from and restores on exit; nested scopes must therefore end in reverse order.
 */
#include "tacticalrenderers/framework/GraphicShortfall.h"

#include "platform/atl/ComError.h"
#include "typelib/RendererInterfaces.h"

namespace {

struct Notes {
  std::wstring first;
  bool noted = false;
};

Notes& ThreadNotes() {
  thread_local Notes notes;
  return notes;
}

}  // namespace

void GraphicShortfall::Note(const std::wstring& what) {
  Notes& notes = ThreadNotes();
  if (notes.noted) return;
  notes.first = what;
  notes.noted = true;
}

GraphicShortfall::Scope::Scope() {
  Notes& notes = ThreadNotes();
  m_outer = std::move(notes.first);
  m_outerNoted = notes.noted;
  // A moved-from string need not be empty, so the slot is reset whole.
  notes = Notes();
}

GraphicShortfall::Scope::~Scope() {
  Notes& notes = ThreadNotes();
  notes.first = std::move(m_outer);
  notes.noted = m_outerNoted;
}

void GraphicShortfall::Scope::Report() const {
  const Notes& notes = ThreadNotes();
  if (notes.noted)
    platform::ReportErrorText(L"TacticalGraphicRenderer", GUID_GraphicDrawnInPart, S_OK, notes.first.c_str());
}
