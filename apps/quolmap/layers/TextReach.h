// TextReach: how far from a symbol about to be grouped another may stand whose frame lies over its texts, or on
// whose texts its frame lies, however far the texts reach: the symbol's own texts as drawn, and the texts of
// those grouped before it whose texts reach beyond the reach of texts that grouping looks at for every symbol.
// Only symbols whose texts reach that far widen the search. A symbol's texts are judged by their letters'
// advances, measured whole only for a height of text not measured yet.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "apps/quolmap/layers/FrameExtent.h"
#include "platform/atl/ComPtr.h"

struct IDisplay;
struct IEnvelope;
struct IUnknown;

namespace quolmap {

class TextReach {
 public:
  // Starts the grouping of symbols `size` map units high drawn on the display, their texts measured in the
  // font, forgetting the texts of an earlier one; with no display it ends it.
  void Start(IDisplay* display, double size, TextFont* font);
  // The force-element graphic about to be grouped (standing alone, at its frame's middle): its texts read, and
  // kept when they reach far.
  void Candidate(IUnknown* graphic);
  // How far from the candidate's place, across or along, a frame over its texts or one whose texts it lies on
  // stands: `reach`, or farther.
  double Beyond(double reach) const { return m_reach > reach ? m_reach : reach; }
  // The font the texts are measured in; none once the grouping ended.
  TextFont* Font() const { return m_font; }

 private:
  struct Far {
    double x = 0, y = 0;  // the place
    std::vector<TextExtent> lines;
  };
  // The lines of the texts read, judged without measuring them whole, added to `lines`: at least as long as
  // drawn; false where they cannot be judged so.
  bool Estimate(IUnknown* graphic, std::vector<TextExtent>* lines);

  IDisplay* m_display = nullptr;
  TextFont* m_font = nullptr;
  double m_size = 0;
  double m_reach = 0;  // the candidate's; 0 none
  CComPtr<IEnvelope> m_scratch;
  FrameTexts m_texts;
  std::map<double, double> m_ems;  // the most map units an em took, by the texts' height
  std::unordered_map<wchar_t, double> m_letters;  // each letter's advance alone in the font, in ems
  std::vector<Far> m_far;
  ExtentCells m_cells{1};
};

}  // namespace quolmap
