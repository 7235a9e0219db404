/*
 * Adds up over all layers what their stacks, leader columns and grouping could not place well,
 * then prints one message to stderr for each kind of shortfall that occurred. The counts are read
 * from the helpers attached to the layers, so the layers must have been drawn before. The strict
 * flag changes only the opening words of a message; acting on the returned true is left to the
 * caller.
 */
#include "apps/quolmap/census/GroupingShortfalls.h"

#include <cstdio>

#include "apps/quolmap/layers/GroupingDisplay.h"
#include "apps/quolmap/layers/LeaderColumns.h"
#include "host/carto/HostCarto.h"

namespace quolmap {

bool TellGroupingShortfalls(const std::vector<CComPtr<ILayer>>& layers, bool strict) {
  // Totals for the whole map, not for a layer: one symbol beside a stack in one layer and two in
  // another give a single message about 3 symbols.
  size_t beside = 0, covered = 0, cut = 0, apart = 0;
  for (const CComPtr<ILayer>& layer : layers) {
    // A layer may have columns, grouping, both or neither; one without them adds nothing to the
    // totals.
    if (const LeaderColumns* columns = LeaderColumns::Of(layer))
      beside += columns->BesideStacks(), covered += columns->Covered(), cut += columns->Cut();
    if (const GroupingDisplay* grouping = GroupingDisplay::Of(layer)) apart += grouping->CoveredApart();
  }
  const char* told = strict ? "error (--strict): " : "warning: ";
  if (apart > 0)
    std::fprintf(stderr,
                 "quolmap: %s%zu symbol%s drawn apart %s each other's frames or texts, grouping not setting them "
                 "apart (a stack\n  holds one side)\n  to do: set them apart with --leader, or draw a larger image "
                 "(--px) or smaller symbols (--size)\n",
                 told, apart, apart == 1 ? "" : "s", apart == 1 ? "covers" : "cover");
  if (beside > 0)
    std::fprintf(stderr,
                 "quolmap: %s--stack: %zu symbol%s and the stacks beside them cover each other's frames, no place "
                 "aside being free\n  to do: draw a larger image (--px) or smaller symbols (--size), or set them "
                 "apart with --leader\n",
                 told, beside, beside == 1 ? "" : "s");
  // Chooses between singular and plural in five places: 1 gives "1 symbol, text or leader line
  // lies", 2 gives "2 symbols, texts or leader lines lie".
  const bool one = covered == 1;
  if (covered > 0)
    std::fprintf(stderr,
                 "quolmap: %s--leader: %zu symbol%s, text%s or leader line%s %s under leaders' columns, no place round "
                 "their starts being free\n  to do: draw a larger image (--px) or smaller symbols (--size), or fewer "
                 "symbols (--where, --extent)\n",
                 told, covered, one ? "" : "s", one ? "" : "s", one ? "" : "s", one ? "lies" : "lie");
  if (cut > 0)
    std::fprintf(stderr,
                 "quolmap: %s--leader: %zu symbol%s of leaders' columns %s cut off at the map's edge, the map being too "
                 "small for %s\n  to do: draw a larger image (--px), a larger box (--extent) or smaller symbols "
                 "(--size)\n",
                 told, cut, cut == 1 ? "" : "s", cut == 1 ? "is" : "are", cut == 1 ? "its column" : "their columns");
  // True for the same four conditions that print above; a new kind of shortfall has to be added in
  // both places.
  return beside > 0 || covered > 0 || cut > 0 || apart > 0;
}

}  // namespace quolmap
