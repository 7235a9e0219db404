// GraphicShortfall: what a construction leaves out of a graphic that it still draws (a range circle whose range
// is no number, the barbs of a wind without a speed). A construction notes it as it builds; once the graphic is
// built whole otherwise, the build's scope leaves the first note on the thread as error information of
// GUID_GraphicDrawnInPart (the renderer's call still succeeds), so that a caller counting what it drew tells the
// graphic as drawn wrongly, with the note. Error information of any other GUID that calls inside the build
// leave is no shortfall. Notes are kept per thread; a build inside another keeps its notes apart.
#pragma once

#include <string>

class GraphicShortfall {
 public:
  // Notes what was left out and why, worded for the user as a sentence; a build keeps its first note.
  static void Note(const std::wstring& what);

  // The notes of one build: begun empty, and on Report left on the thread (or nothing, without a note); the
  // notes of a build it is inside are back when it ends.
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    void Report() const;

   private:
    std::wstring m_outer;
    bool m_outerNoted;
  };
};
