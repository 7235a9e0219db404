#include "apps/quolmap/layers/LeaderColumns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <span>
#include <unordered_map>
#include <vector>

#include "apps/quolmap/layers/DrawnBoxes.h"
#include "apps/quolmap/layers/FrameExtent.h"
#include "host/carto/LayerInterfaces.h"
#include "host/data/DataInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComPtr.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/LayerInterfaces.h"

namespace quolmap {
namespace leadercolumns {

// Multiples of the leader's size: the places tried for the elbow, across and along from the start in each
// quadrant; round a start with more symbols than kCrowd within kCrowdReach, only the quadrant the style chose
// is tried, at the coarser and nearer places.
constexpr double kAcross[] = {0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 6, 7, 8};
constexpr double kAlong[] = {0.5, 1, 1.5, 2, 3, 4, 5, 6, 8, 10};
constexpr double kCrowdedAcross[] = {0.5, 1.5, 2.5, 4};
constexpr double kCrowdedAlong[] = {0.5, 1.5, 3, 5};
constexpr double kCrowdReach = 8;
// Multiples of the leader's size by which boxes may meet without covering each other.
constexpr double kMeetMargin = 0.05;
// What covering a unit's frame or label costs, against a tactical graphic's text or point picture: a unit hidden
// is a unit lost to the reader.
constexpr size_t kSymbolCost = 4, kGraphicCost = 1;
constexpr size_t kCrowd = 48;

// The boxes of what is drawn apart, filed in square cells of a side; each cell holds its boxes themselves, so that
// a count reads them in a row, and a box met once is passed over by its stamp.
class Drawn {
 public:
  // Boxes that meet by no more than the margin across or along (what their outer pixels share) cover nothing.
  Drawn(double cell, double margin) : m_cell(cell > 0 && std::isfinite(cell) ? cell : 1), m_margin(margin) {}
  // A new thing drawn (a symbol, a text, a leader's line), to file its boxes under.
  uint32_t NewThing() { return m_things++; }
  // A box of a thing and what covering it costs.
  void Add(const Box& box, uint32_t thing, size_t cost = kSymbolCost) {
    if (box.Empty() || !Filable(box)) return;
    const Filed filed{box, static_cast<uint32_t>(m_seen.size()), static_cast<uint32_t>(cost), thing};
    m_seen.push_back(0);
    ForCells(box, [&](uint64_t key) { m_cells[key].push_back(filed); });
  }
  // What covering the boxes filed that the given ones meet costs, each counted once, up to `most` (the count
  // stops there); `count` takes how many they are.
  size_t Covered(const std::vector<Box>& boxes, size_t most, size_t* count) const {
    size_t cost = 0, met = 0;
    if (most > 0)
      Walk(boxes, [&](const Filed& filed) {
        cost += filed.cost, ++met;
        return cost < most;
      });
    *count = met;
    return cost;
  }
  // Marks in `covered` (by thing) the things whose boxes the given ones meet.
  void Mark(const std::vector<Box>& boxes, std::vector<bool>* covered) const {
    covered->resize(m_things);
    Walk(boxes, [&](const Filed& filed) {
      (*covered)[filed.thing] = true;
      return true;
    });
  }
  // How many units' boxes lie in the cells the box touches, up to `most`.
  size_t CountNear(const Box& box, size_t most) const {
    size_t count = 0;
    ForCells(box, [&](uint64_t key) {
      if (const std::vector<Filed>* cell = CellAt(key))
        for (size_t i = 0; i < cell->size() && count <= most; ++i) count += (*cell)[i].cost >= kSymbolCost;
    });
    return count;
  }

 private:
  struct Filed {
    Box box;
    uint32_t index;  // the box's place among those filed
    uint32_t cost;
    uint32_t thing;  // what draws it
  };
  // The cells a given box spans, and its place among them.
  struct Span {
    int64_t lowX, lowY, highX, highY;
    uint32_t box;
  };

  bool Filable(const Box& box) const {
    constexpr double kFarthestCell = 1e9;
    return std::fabs(box.x0 / m_cell) < kFarthestCell && std::fabs(box.x1 / m_cell) < kFarthestCell &&
           std::fabs(box.y0 / m_cell) < kFarthestCell && std::fabs(box.y1 / m_cell) < kFarthestCell;
  }
  template <class Visit>
  void ForCells(const Box& box, Visit visit) const {
    if (box.Empty() || !Filable(box)) return;
    const auto lowX = static_cast<int64_t>(std::floor(box.x0 / m_cell)), highX = static_cast<int64_t>(std::floor(box.x1 / m_cell));
    const auto lowY = static_cast<int64_t>(std::floor(box.y0 / m_cell)), highY = static_cast<int64_t>(std::floor(box.y1 / m_cell));
    for (int64_t cx = lowX; cx <= highX; ++cx)
      for (int64_t cy = lowY; cy <= highY; ++cy)
        visit(KeyOf(cx, cy));
  }
  const std::vector<Filed>* CellAt(uint64_t key) const {
    const auto found = m_cells.find(key);
    return found == m_cells.end() ? nullptr : &found->second;
  }
  static uint64_t KeyOf(int64_t cx, int64_t cy) { return (static_cast<uint64_t>(cx) << 32) ^ static_cast<uint32_t>(cy); }

  // Calls `met` once for each box filed that the given ones meet, until it returns false. Each cell they span is
  // read once, its boxes tried against the given ones in it (passed over where they miss the box round those);
  // boxes spread over many more cells than they span are read box by box.
  template <class Met>
  void Walk(const std::vector<Box>& boxes, Met met) const {
    ++m_stamp;
    m_spans.clear();
    int64_t lowX = INT64_MAX, lowY = INT64_MAX, highX = INT64_MIN, highY = INT64_MIN;
    size_t spanned = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& box = boxes[i];
      if (box.Empty() || !Filable(box)) continue;
      const Span span{static_cast<int64_t>(std::floor(box.x0 / m_cell)), static_cast<int64_t>(std::floor(box.y0 / m_cell)),
                      static_cast<int64_t>(std::floor(box.x1 / m_cell)), static_cast<int64_t>(std::floor(box.y1 / m_cell)),
                      static_cast<uint32_t>(i)};
      lowX = std::min(lowX, span.lowX), lowY = std::min(lowY, span.lowY);
      highX = std::max(highX, span.highX), highY = std::max(highY, span.highY);
      spanned += static_cast<size_t>((span.highX - span.lowX + 1) * (span.highY - span.lowY + 1));
      m_spans.push_back(span);
    }
    if (m_spans.empty()) return;
    // Meets the filed box with the given ones among `indices`; false once `met` asks no more.
    const auto tryFiled = [&](const Filed& filed, const Box& round, std::span<const uint32_t> indices) {
      if (m_seen[filed.index] == m_stamp || !(filed.box.x0 < round.x1 && round.x0 < filed.box.x1 &&
                                              filed.box.y0 < round.y1 && round.y0 < filed.box.y1))
        return true;
      for (uint32_t i : indices)
        if (Meet(filed.box, boxes[i])) {
          m_seen[filed.index] = m_stamp;
          return met(filed);
        }
      return true;
    };
    constexpr size_t kSparse = 4;
    const auto width = static_cast<uint64_t>(highX - lowX) + 1, height = static_cast<uint64_t>(highY - lowY) + 1;
    if (width * height > kSparse * spanned) {
      for (const Span& span : m_spans) {
        const uint32_t index[] = {span.box};
        for (int64_t cx = span.lowX; cx <= span.highX; ++cx)
          for (int64_t cy = span.lowY; cy <= span.highY; ++cy)
            if (const std::vector<Filed>* cell = CellAt(KeyOf(cx, cy)))
              for (const Filed& filed : *cell)
                if (!tryFiled(filed, boxes[span.box], index)) return;
      }
      return;
    }
    // The given boxes by cell of the span, each cell's in a row (counted, then placed), and the box round them.
    const size_t cells = width * height;
    m_starts.assign(cells + 1, 0);
    m_rounds.assign(cells, Box{});
    const auto cellOf = [&](int64_t cx, int64_t cy) {
      return static_cast<size_t>(cx - lowX) * height + static_cast<size_t>(cy - lowY);
    };
    for (const Span& span : m_spans)
      for (int64_t cx = span.lowX; cx <= span.highX; ++cx)
        for (int64_t cy = span.lowY; cy <= span.highY; ++cy) {
          const size_t cell = cellOf(cx, cy);
          ++m_starts[cell + 1];
          m_rounds[cell].Include(boxes[span.box]);
        }
    for (size_t cell = 0; cell < cells; ++cell) m_starts[cell + 1] += m_starts[cell];
    m_indices.resize(spanned);
    m_fill.assign(m_starts.begin(), m_starts.end() - 1);
    for (const Span& span : m_spans)
      for (int64_t cx = span.lowX; cx <= span.highX; ++cx)
        for (int64_t cy = span.lowY; cy <= span.highY; ++cy) m_indices[m_fill[cellOf(cx, cy)]++] = span.box;
    for (int64_t cx = lowX; cx <= highX; ++cx)
      for (int64_t cy = lowY; cy <= highY; ++cy) {
        const size_t cell = cellOf(cx, cy);
        if (m_starts[cell] == m_starts[cell + 1]) continue;
        const std::vector<Filed>* filed = CellAt(KeyOf(cx, cy));
        if (!filed) continue;
        const std::span<const uint32_t> indices(m_indices.data() + m_starts[cell], m_starts[cell + 1] - m_starts[cell]);
        for (const Filed& one : *filed)
          if (!tryFiled(one, m_rounds[cell], indices)) return;
      }
  }

  // The margin, in each direction, is at most half the thinner box's extent: a leader line's boxes are thin. Both
  // boxes are filable, so neither is empty.
  bool Meet(const Box& a, const Box& b) const {
    if (!(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1)) return false;
    const double across = std::min(m_margin, 0.5 * std::min(a.x1 - a.x0, b.x1 - b.x0));
    const double along = std::min(m_margin, 0.5 * std::min(a.y1 - a.y0, b.y1 - b.y0));
    return std::min(a.x1, b.x1) - std::max(a.x0, b.x0) > across && std::min(a.y1, b.y1) - std::max(a.y0, b.y0) > along;
  }

  double m_cell;
  double m_margin;
  mutable std::vector<uint64_t> m_seen;  // by box, the stamp of the count that last met it
  uint32_t m_things = 0;
  mutable uint64_t m_stamp = 0;
  std::unordered_map<uint64_t, std::vector<Filed>> m_cells;
  // A walk's own: the given boxes' spans, and by cell of them where each cell's boxes start, the next free
  // place while they are placed, the boxes, and the box round them.
  mutable std::vector<Span> m_spans;
  mutable std::vector<size_t> m_starts, m_fill;
  mutable std::vector<uint32_t> m_indices;
  mutable std::vector<Box> m_rounds;
};

// A leader's line: its start and its elbow.
struct Line {
  double startX = 0, startY = 0, elbowX = 0, elbowY = 0;
};

bool LineOf(IGraphicLeader* leader, Line* line) {
  CComPtr<IGeometry> geometry;
  CComQIPtr<ICachedGraphic>(leader)->get_Geometry(&geometry);
  CComQIPtr<ICurve> curve(geometry);
  CComPtr<IPoint> from, to;
  if (!curve || FAILED(curve->get_FromPoint(&from)) || FAILED(curve->get_ToPoint(&to)) || !from || !to) return false;
  from->QueryCoords(&line->startX, &line->startY);
  to->QueryCoords(&line->elbowX, &line->elbowY);
  return std::isfinite(line->startX) && std::isfinite(line->startY) && std::isfinite(line->elbowX) &&
         std::isfinite(line->elbowY);
}

CComPtr<IPoint> NewPoint(double x, double y) {
  CComPtr<IPoint> point;
  if (SUCCEEDED(platform::CreateAndRun(CLSID_Point, IID_IPoint, reinterpret_cast<void**>(&point))) && point)
    point->PutCoords(x, y);
  return point;
}

bool IsBracket(IGraphicLeader* leader) {
  CComPtr<IGraphicLeaderStyle> style;
  leader->get_Style(&style);
  return CComQIPtr<IBracketLeaderStyle>(style) || CComQIPtr<IBracketLeaderStylePE>(style);
}

// A bracket's two arms as laid (start, elbow, the spine's end and its tick; the upper arm first), each a path of
// those four vertices or none where it is otherwise; none at all for a leader of another shape.
std::vector<CComQIPtr<IPointCollection>> BracketArms(IGraphicLeader* leader) {
  std::vector<CComQIPtr<IPointCollection>> arms;
  CComPtr<IGeometryBag> bag;
  LONG parts = 0;
  if (FAILED(leader->get_Geometry(&bag)) || !bag) return arms;
  CComQIPtr<IGeometryCollection> collection(bag);
  if (!collection || FAILED(collection->get_GeometryCount(&parts)) || parts != 2) return arms;
  for (LONG i = 0; i < parts; ++i) {
    CComPtr<IGeometry> part;
    collection->get_Geometry(i, &part);
    CComQIPtr<IPointCollection> points(part);
    LONG vertices = 0;
    if (points && (FAILED(points->get_PointCount(&vertices)) || vertices != 4)) points.Release();
    arms.push_back(points);
  }
  return arms;
}

// A bracket's members spaced by what they draw: each member's bounds (its frame, a headquarters' staff, its
// labels; `boxes`, by member, where the style put it) kept kMemberGap sizes below the one above and beyond the
// bracket's ticks, members that stand clear where the style put them staying there; the column centred on the
// elbow again and the bracket's arms reaching half a size beyond the outer members' anchors, as the style lays
// them. Tells whether it moved any; `laid` takes each member's bounds where it now stands, when all were measured.
constexpr double kMemberGap = 0.1;
constexpr double kBracketTick = 0.2;
constexpr double kArmBeyond = 0.5;

bool SpaceBracket(IGraphicLeader* leader, const Line& line, double size, const std::vector<Box>& boxes,
                  std::vector<Box>* laid) {
  LONG count = 0;
  leader->get_Count(&count);
  const double side = line.elbowX < line.startX ? -1 : 1;
  struct Member {
    CComQIPtr<IGraphicCallout> callout;
    double x = 0, y = 0, dx = 0, dy = 0;
    Box box;
  };
  std::vector<Member> members;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<ILeaderable> item;
    leader->Item(i, &item);
    Member member;
    member.callout = item;
    CComPtr<IPoint> anchor;
    if (!member.callout || FAILED(member.callout->get_AnchorPoint(&anchor)) || !anchor) return false;
    anchor->QueryCoords(&member.x, &member.y);
    member.box = static_cast<size_t>(i) < boxes.size() ? boxes[static_cast<size_t>(i)] : Box{};
    if (member.box.Empty()) return false;
    members.push_back(member);
  }
  if (members.empty()) return false;
  const double gap = kMemberGap * size, nearest = line.elbowX + side * (kBracketTick * size + gap);
  // Moved across alike, the members stay in line.
  double across = 0;
  for (Member& member : members) {
    // A member's reach on the bracket's side (its labels there) is kept clear of the bracket.
    double toCentre = 0;
    CComQIPtr<ILeaderable>(member.callout)->get_SideToCenterDistance(&toCentre);
    const double frameNear = member.x - side * toCentre;
    const double reach = std::max(0.0, side > 0 ? frameNear - member.box.x0 : member.box.x1 - frameNear);
    across = std::max(across, side * (nearest - frameNear) + reach);
  }
  bool lowered = false;
  for (size_t j = 0; j < members.size(); ++j) {
    Member& member = members[j];
    member.dx = side * across;
    if (j == 0) continue;
    const Member& above = members[j - 1];
    member.dy = std::min(above.dy, above.box.y0 + above.dy - gap - member.box.y1);
    lowered = lowered || member.dy < 0;
  }
  const double raise = lowered ? -members.back().dy / 2 : 0;
  double top = -HUGE_VAL, bottom = HUGE_VAL;
  bool moved = false;
  for (Member& member : members) {
    member.dy += raise;
    laid->push_back(member.box.Moved(member.dx, member.dy));
    top = std::max(top, member.y + member.dy), bottom = std::min(bottom, member.y + member.dy);
    if (member.dx == 0 && member.dy == 0) continue;
    moved = true;
    // Built where it now stands as it draws (or by the next layout of the leader), not at each place tried.
    member.callout->putref_AnchorPoint(NewPoint(member.x + member.dx, member.y + member.dy));
    CComQIPtr<ICachedGraphic>(member.callout)->put_IsDirty(VARIANT_TRUE);
  }
  if (!lowered) return moved;
  const std::vector<CComQIPtr<IPointCollection>> arms = BracketArms(leader);
  for (size_t i = 0; i < arms.size(); ++i) {
    IPointCollection* points = arms[i];
    if (!points) continue;
    const double y = i == 0 ? top + kArmBeyond * size : bottom - kArmBeyond * size;
    for (LONG v : {2, 3}) {
      CComPtr<IPoint> end;
      double x = 0, unused = 0;
      if (FAILED(points->get_Point(v, &end)) || !end) continue;
      end->QueryCoords(&x, &unused);
      points->UpdatePoint(v, NewPoint(x, y));
    }
  }
  return moved;
}

// A bracket's spine and ticks as laid: of each of its two arms (start, elbow, the spine's end, its tick) the part
// from the elbow on; empty for a leader of another style.
Box BracketSpine(IGraphicLeader* leader) {
  Box spine;
  if (!IsBracket(leader)) return spine;
  for (IPointCollection* points : BracketArms(leader)) {
    if (!points) return {};
    for (LONG v = 1; v < 4; ++v) {
      CComPtr<IPoint> point;
      double x = 0, y = 0;
      if (FAILED(points->get_Point(v, &point)) || !point) return {};
      point->QueryCoords(&x, &y);
      spine.Include({x, y, x, y});
    }
  }
  return spine;
}

// A leader's members as last built: where each stood (its anchor) and its bounds there. Laid out again without
// being built, a member's bounds are those moved with its anchor, as a member draws the same wherever it stands.
struct Built {
  // The members' order and the leader's line before the style last laid them out again (it sorts them, and the
  // line starts at their mean as summed in their order, so that laying out again sorts anew).
  std::vector<CComPtr<ICachedGraphic>> before;
  Line beforeLine;
  std::unordered_map<ILeaderable*, std::pair<double, double>> anchors;
  std::vector<CComPtr<ILeaderable>> members;
  std::vector<Box> boxes;
  bool anchored = false;  // every member has an anchor, so that its bounds follow it
  bool relaid = false;    // the style laid the members out again since, without their being built there
};

bool AnchorOf(ILeaderable* member, double* x, double* y) {
  CComQIPtr<IGraphicCallout> callout(member);
  CComPtr<IPoint> anchor;
  if (!callout || FAILED(callout->get_AnchorPoint(&anchor)) || !anchor) return false;
  anchor->QueryCoords(x, y);
  return std::isfinite(*x) && std::isfinite(*y);
}

// The leader's members in their order.
std::vector<CComPtr<ICachedGraphic>> MemberOrder(IGraphicLeader* leader) {
  std::vector<CComPtr<ICachedGraphic>> order;
  CComQIPtr<IGraphicGroup> group(leader);
  LONG count = 0;
  if (group) group->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<ICachedGraphic> member;
    if (SUCCEEDED(group->get_Item(i, &member)) && member) order.push_back(member);
  }
  return order;
}

// Puts the leader's members back in the order, and its line's start; its elbow stays where it is.
void PutInOrder(IGraphicLeader* leader, const std::vector<CComPtr<ICachedGraphic>>& order, const Line& before) {
  CComQIPtr<IGraphicGroup> group(leader);
  CComQIPtr<ICachedGraphic> cached(leader);
  Line line;
  if (!group || order.empty() || !LineOf(leader, &line)) return;
  group->Clear();
  for (const CComPtr<ICachedGraphic>& member : order) group->Add(member);
  cached->putref_Geometry(CComQIPtr<IGeometry>(NewPoint(line.elbowX, line.elbowY)));
  CComPtr<IGeometry> geometry;
  cached->get_Geometry(&geometry);
  Line now;
  if (CComQIPtr<ICurve> curve{geometry}; curve && LineOf(leader, &now) &&
                                         (now.startX != before.startX || now.startY != before.startY))
    curve->put_FromPoint(NewPoint(before.startX, before.startY));
}

// Records the leader's members' order and line before its style lays it out.
void KeepBefore(IGraphicLeader* leader, Built* built) {
  built->before = MemberOrder(leader);
  LineOf(leader, &built->beforeLine);
}

// Lays the leader out and builds it and its members where they stand (a stack's current graphic; its others
// build as they draw): what they draw there. The leader is left built, the draw lays it out no more.
Built Build(IDisplay* display, IGraphicLeader* leader, IEnvelope* scratch) {
  Built built;
  CComQIPtr<ICachedGraphic>(leader)->Refresh(display);
  built.anchored = true;
  LONG count = 0;
  leader->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<ILeaderable> member;
    leader->Item(i, &member);
    double x = 0, y = 0;
    if (member && AnchorOf(member, &x, &y))
      built.anchors[member.p] = {x, y};
    else
      built.anchored = false;
    built.boxes.push_back(BoundsOf(display, member, scratch));
    built.members.push_back(member);
  }
  return built;
}

// The bounds of the leader's members, by member, where its style now lays them: those built, moved with each
// member's anchor. Empty when a member was not built or has no anchor.
std::vector<Box> MemberBoxes(IGraphicLeader* leader, const Built& built) {
  std::vector<Box> boxes;
  if (!built.anchored) return boxes;
  std::unordered_map<ILeaderable*, size_t> index;
  for (size_t i = 0; i < built.members.size(); ++i) index[built.members[i].p] = i;
  LONG count = 0;
  leader->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<ILeaderable> member;
    leader->Item(i, &member);
    const auto found = member ? index.find(member.p) : index.end();
    double x = 0, y = 0;
    if (found == index.end() || !AnchorOf(member, &x, &y)) return {};
    const auto [builtX, builtY] = built.anchors.at(member.p);
    const Box& box = built.boxes[found->second];
    boxes.push_back(x == builtX && y == builtY ? box : box.Moved(x - builtX, y - builtY));
  }
  return boxes;
}

// Lays the leader out again where its elbow now stands, without building its members: their bounds there, by
// member; empty where they do not follow from those built.
std::vector<Box> Relaid(IDisplay* display, IGraphicLeader* leader, Built* built) {
  CComPtr<IGraphicLeaderStyle> style;
  if (!built->anchored || FAILED(leader->get_Style(&style)) || !style) return {};
  KeepBefore(leader, built);
  built->relaid = true;
  if (FAILED(style->Construct(display, leader))) return {};
  return MemberBoxes(leader, *built);
}

// The column laid with the elbow where it stands, its members' bounds by member being `boxes`: the style's
// layout, a bracket's members spaced by what they draw; its members' bounds, and its line beside them from the
// elbow on (the last box); `spaced` tells whether the members were spaced. The spacing moves the members it
// spaces, to be built where they stand as they draw.
std::vector<Box> ColumnAt(IGraphicLeader* leader, const Line& line, double size, const std::vector<Box>& boxes,
                          bool* spaced = nullptr) {
  std::vector<Box> laid;
  const bool moved = IsBracket(leader) && SpaceBracket(leader, line, size, boxes, &laid);
  if (spaced) *spaced = moved;
  std::vector<Box> column;
  Box whole{line.elbowX, line.elbowY, line.elbowX, line.elbowY};
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Box& box = laid.size() == boxes.size() ? laid[i] : boxes[i];
    whole.Include(box);
    if (!box.Empty()) column.push_back(box);
  }
  const Box spine = BracketSpine(leader);
  column.push_back(spine.Empty() ? Box{line.elbowX, whole.y0, line.elbowX, whole.y1} : spine);
  return column;
}

// The column laid and built where the elbow stands (see ColumnAt and Build).
std::vector<Box> BuiltColumnAt(IDisplay* display, IGraphicLeader* leader, const Line& line, double size,
                               IEnvelope* scratch, Built* built, bool* spaced = nullptr) {
  *built = Build(display, leader, scratch);
  return ColumnAt(leader, line, size, built->boxes, spaced);
}

// The boxes a leader's line from its start to the elbow passes through, in steps of at most half a size.
constexpr double kLineStep = 0.5;

void AddLineBoxes(double fromX, double fromY, double toX, double toY, double size, std::vector<Box>* boxes) {
  const double length = std::hypot(toX - fromX, toY - fromY);
  const int steps = std::clamp(static_cast<int>(std::ceil(length / (kLineStep * size))), 1, 64);
  for (int i = 0; i < steps; ++i) {
    const double a = static_cast<double>(i) / steps, b = static_cast<double>(i + 1) / steps;
    const double x0 = fromX + a * (toX - fromX), y0 = fromY + a * (toY - fromY);
    const double x1 = fromX + b * (toX - fromX), y1 = fromY + b * (toY - fromY);
    boxes->push_back({std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)});
  }
}

// What the column laid with its elbow moved from (fromX, fromY) to (x, y) draws: its boxes moved, and its line.
std::vector<Box> Placed(const std::vector<Box>& column, const Line& line, double fromX, double fromY, double x,
                        double y, double size) {
  std::vector<Box> placed;
  placed.reserve(column.size() + 8);
  for (const Box& box : column) placed.push_back(box.Moved(x - fromX, y - fromY));
  AddLineBoxes(line.startX, line.startY, x, y, size, &placed);
  return placed;
}

// How many of the boxes reach beyond the map's frame (none when it has none).
size_t Outside(const std::vector<Box>& boxes, const Box& frame) {
  if (frame.Empty()) return 0;
  return static_cast<size_t>(std::count_if(boxes.begin(), boxes.end(), [&](const Box& box) {
    return !box.Empty() && (box.x0 < frame.x0 || box.y0 < frame.y0 || box.x1 > frame.x1 || box.y1 > frame.y1);
  }));
}

// A place with a part beyond the frame costs more than any it covers: what is cut off is not seen at all.
constexpr size_t kOutsideCost = 1 << 20;

// How far to move what spans lo to hi along an axis so that it lies within the frame's from to to, or, longer
// than the frame, spans it whole: the least move, 0 for what does.
double IntoFrame(double lo, double hi, double from, double to) {
  if (hi - lo <= to - from) return lo < from ? from - lo : hi > to ? to - hi : 0;
  return lo > from ? from - lo : hi < to ? to - hi : 0;
}

// What the stacks and columns laid so far cover: each thing drawn apart that a stack left where it covers it,
// and that a column lies over (by thing), and how many of the columns' members reach beyond the map's frame.
struct Covering {
  std::vector<bool> besideStacks, covered;
  size_t cut = 0;
};

// Lays the leader's column at the nearest place (see the header) inside the map's frame that covers the fewest
// of the symbols drawn apart, files it among them (each member a thing, its spine and line one) and adds what it
// covers to `covering`.
void Lay(IDisplay* display, IGraphicLeader* leader, Drawn* drawn, const Box& frame, IEnvelope* scratch,
         Covering* covering) {
  double size = 0, angle = 0;
  CComQIPtr<ICachedGraphic> cached(leader);
  cached->get_Size(&size);
  cached->get_Angle(&angle);
  Line line;
  if (!(size > 0) || angle != 0 || !LineOf(leader, &line)) return;
  const double qx = line.elbowX < line.startX ? -1 : 1, qy = line.elbowY < line.startY ? -1 : 1;
  bool spacedStyled = false;
  Built built;
  const std::vector<Box> styled = BuiltColumnAt(display, leader, line, size, scratch, &built, &spacedStyled);
  struct Place {
    size_t cost;  // kOutsideCost for each part beyond the frame, and what covering what it covers costs
    size_t covered;  // how many it covers
    double x, y;  // the elbow
    std::vector<Box> boxes;
    bool spaced;  // its members spaced otherwise than the style lays them
  } best{0, 0, line.elbowX, line.elbowY, Placed(styled, line, line.elbowX, line.elbowY, line.elbowX, line.elbowY, size),
         spacedStyled};
  best.cost = kOutsideCost * Outside(best.boxes, frame) + drawn->Covered(best.boxes, SIZE_MAX, &best.covered);
  double laidX = line.elbowX, laidY = line.elbowY;  // where the leader's elbow stands now
  const Box near{line.startX - kCrowdReach * size, line.startY - kCrowdReach * size, line.startX + kCrowdReach * size,
                 line.startY + kCrowdReach * size};
  const bool crowded = best.cost > 0 && drawn->CountNear(near, kCrowd) > kCrowd;
  // The quadrant the style chose, then the others, each from the elbow half a size across and along.
  const double quadrants[4][2] = {{qx, qy}, {qx, -qy}, {-qx, qy}, {-qx, -qy}};
  for (const auto& [sx, sy] : quadrants) {
    if (best.cost == 0 || (crowded && (sx != qx || sy != qy))) break;
    double baseX = laidX, baseY = laidY;
    std::vector<Box> column = styled;
    bool spaced = spacedStyled;
    if (sx != qx || sy != qy) {
      baseX = line.startX + sx * kAcross[0] * size, baseY = line.startY + sy * kAlong[0] * size;
      CComQIPtr<ITransform2D>(leader)->Move(baseX - laidX, baseY - laidY);
      laidX = baseX, laidY = baseY;
      const Line based{line.startX, line.startY, baseX, baseY};
      // Tried without building the members.
      const std::vector<Box> boxes = Relaid(display, leader, &built);
      column = boxes.empty() ? BuiltColumnAt(display, leader, based, size, scratch, &built, &spaced)
                             : ColumnAt(leader, based, size, boxes, &spaced);
    }
    std::vector<std::pair<double, double>> places;
    for (double across : crowded ? std::span<const double>(kCrowdedAcross) : std::span<const double>(kAcross))
      for (double along : crowded ? std::span<const double>(kCrowdedAlong) : std::span<const double>(kAlong))
        places.emplace_back(line.startX + sx * across * size, line.startY + sy * along * size);
    std::stable_sort(places.begin(), places.end(), [&](const auto& a, const auto& b) {
      return std::hypot(a.first - line.startX, a.second - line.startY) <
             std::hypot(b.first - line.startX, b.second - line.startY);
    });
    for (const auto& [x, y] : places) {
      std::vector<Box> placed = Placed(column, line, baseX, baseY, x, y, size);
      const size_t outside = kOutsideCost * Outside(placed, frame);
      if (outside >= best.cost) continue;
      size_t count = 0;
      const size_t covered = drawn->Covered(placed, best.cost - outside, &count);
      if (outside + covered >= best.cost) continue;
      best = {outside + covered, count, x, y, std::move(placed), spaced};
      if (best.cost == 0) break;
    }
  }
  // A column beyond the frame at every place tried is slid into it (across it, where it is longer), when that
  // leaves less beyond it and covers no more.
  if (best.cost >= kOutsideCost) {
    Box whole;
    for (size_t i = 0; i < styled.size(); ++i) whole.Include(best.boxes[i]);
    const double dx = IntoFrame(whole.x0, whole.x1, frame.x0, frame.x1), dy = IntoFrame(whole.y0, whole.y1, frame.y0, frame.y1);
    std::vector<Box> slid;
    for (size_t i = 0; i < styled.size(); ++i) slid.push_back(best.boxes[i].Moved(dx, dy));
    AddLineBoxes(line.startX, line.startY, best.x + dx, best.y + dy, size, &slid);
    size_t count = 0;
    const size_t outside = kOutsideCost * Outside(slid, frame), covered = drawn->Covered(slid, SIZE_MAX, &count);
    if (outside < best.cost - best.cost % kOutsideCost && covered <= best.cost % kOutsideCost)
      best = {outside + covered, count, best.x + dx, best.y + dy, std::move(slid), best.spaced};
  }
  // Moved, the leader is laid out again as it draws; one whose members are spaced is laid out and spaced here.
  // Left where it was last built, it stands as it draws; where it was only laid out again, it is built there as
  // that layout (from the members' order before it) would have built it.
  const Line laid{line.startX, line.startY, best.x, best.y};
  if (laidX != best.x || laidY != best.y) {
    CComQIPtr<ITransform2D>(leader)->Move(best.x - laidX, best.y - laidY);
    if (best.spaced) BuiltColumnAt(display, leader, laid, size, scratch, &built);
  } else if (built.relaid) {
    PutInOrder(leader, built.before, built.beforeLine);
    BuiltColumnAt(display, leader, laid, size, scratch, &built);
  }
  if (best.cost % kOutsideCost > 0) drawn->Mark(best.boxes, &covering->covered);
  // The column's boxes are its members', then its spine's and its line's.
  const size_t members = styled.size() - 1;
  covering->cut += Outside(std::vector<Box>(best.boxes.begin(), best.boxes.begin() + members), frame);
  const uint32_t lineThing = drawn->NewThing();
  for (size_t i = 0; i < best.boxes.size(); ++i) drawn->Add(best.boxes[i], i < members ? drawn->NewThing() : lineThing);
}

// The frame of a symbol or stack as built; empty without one.
Box FrameBox(IUnknown* item, FrameExtents* extents) {
  double extent[4];
  if (!extents->Of(item, extent)) return {};
  return {extent[0], extent[1], extent[2], extent[3]};
}

// A stack stands at its members' mean point. One that covers a symbol drawn apart is set aside by a quarter or
// half a size, to the nearest place where it covers none; one with none free stays, and the symbols whose
// frames (among `frames`, the frames drawn apart) its frame overlaps are marked in `covered`.
constexpr double kAsideSteps[] = {0.25, 0.5};

void SetStackApart(IDisplay* display, IGraphicStack* stack, Drawn* drawn, double size, IEnvelope* scratch,
                   Drawn* frames, FrameExtents* extents, std::vector<bool>* covered) {
  VARIANT_BOOL leadered = VARIANT_FALSE, dirty = VARIANT_FALSE;
  if (CComQIPtr<ILeaderable> member{stack}; member) member->get_IsLeadered(&leadered);
  if (leadered == VARIANT_TRUE) return;
  CComQIPtr<ICachedGraphic> cached(stack);
  if (SUCCEEDED(cached->get_IsDirty(&dirty)) && dirty == VARIANT_TRUE) cached->Refresh(display);
  const Box box = BoundsOf(display, stack, scratch);
  if (box.Empty()) return;
  // Where the stack stands now, and its mean point.
  CComQIPtr<IGraphicCallout> callout(stack);
  CComPtr<IGeometry> mean;
  cached->get_Geometry(&mean);
  CComQIPtr<IPoint> meanPoint(mean);
  CComPtr<IPoint> anchor;
  if (callout) callout->get_AnchorPoint(&anchor);
  double mx = 0, my = 0, ax = 0, ay = 0;
  const uint32_t thing = drawn->NewThing();
  if (!callout || !meanPoint) {
    frames->Add(FrameBox(stack, extents), frames->NewThing());
    return drawn->Add(box, thing);
  }
  meanPoint->QueryCoords(&mx, &my);
  ax = mx, ay = my;
  if (anchor) anchor->QueryCoords(&ax, &ay);
  std::vector<std::pair<double, double>> offsets = {{0, 0}};
  for (double step : kAsideSteps)
    for (int i = 0; i < 8; ++i) {
      const double turn = i * 3.14159265358979323846 / 4;
      offsets.emplace_back(step * size * std::cos(turn), step * size * std::sin(turn));
    }
  // Round a crowded stack the places aside are not tried.
  const Box near{box.x0 - kCrowdReach * size, box.y0 - kCrowdReach * size, box.x1 + kCrowdReach * size,
                 box.y1 + kCrowdReach * size};
  if (drawn->CountNear(near, kCrowd) > kCrowd) offsets.resize(1);
  for (const auto& [ox, oy] : offsets) {
    const Box placed = box.Moved(mx + ox - ax, my + oy - ay);
    size_t count = 0;
    if (drawn->Covered({placed}, 1, &count) > 0) continue;
    if (mx + ox != ax || my + oy != ay) {
      callout->putref_AnchorPoint(ox == 0 && oy == 0 ? nullptr : NewPoint(mx + ox, my + oy));
      cached->Refresh(display);
    }
    frames->Add(FrameBox(stack, extents), frames->NewThing());
    return drawn->Add(placed, thing);
  }
  const Box frame = FrameBox(stack, extents);
  frames->Mark({frame}, covered);
  frames->Add(frame, frames->NewThing());
  drawn->Add(box, thing);
}

std::vector<CComPtr<IUnknown>> MembersOf(ISet* set) {
  std::vector<CComPtr<IUnknown>> members;
  if (!set) return members;
  set->Reset();
  for (CComPtr<IUnknown> member; set->Next(&member) == S_OK && member; member.Release()) members.push_back(member);
  return members;
}

// Sets the list's stacks apart and lays its columns clear of its symbols drawn apart and of what the map's layers
// drawn before show; gives what the columns cover.
Covering LayColumns(IDisplay* display, IForceElementDisplayList* list, IHostMap* map, ILayer* layer) {
  Covering covering;
  CComPtr<ISet> leaderSet, stackSet;
  if (FAILED(list->get_Leaders(&leaderSet)) || FAILED(list->get_Stacks(&stackSet))) return covering;
  const std::vector<CComPtr<IUnknown>> leaders = MembersOf(leaderSet), stacks = MembersOf(stackSet);
  if (leaders.empty() && stacks.empty()) return covering;
  double size = 0;
  CComQIPtr<ICachedGraphic>(leaders.empty() ? stacks.front() : leaders.front())->get_Size(&size);
  CComPtr<IEnvelope> scratch;
  if (!(size > 0) ||
      FAILED(platform::CreateAndRun(CLSID_Envelope, IID_IEnvelope, reinterpret_cast<void**>(&scratch))) || !scratch)
    return covering;
  Box frame;
  CComPtr<IDisplayTransformation> transformation;
  CComPtr<IEnvelope> visible;
  if (SUCCEEDED(display->get_DisplayTransformation(&transformation)) && transformation &&
      SUCCEEDED(transformation->get_VisibleBounds(&visible)) && visible)
    visible->QueryCoords(&frame.x0, &frame.y0, &frame.x1, &frame.y1);
  Drawn drawn(2 * size, kMeetMargin * size), frames(2 * size, kMeetMargin * size);
  FrameExtents extents;
  CComPtr<ISet> singletons;
  if (SUCCEEDED(list->get_Graphics(&singletons)))
    for (const CComPtr<IUnknown>& item : MembersOf(singletons)) {
      drawn.Add(BoundsOf(display, item, scratch), drawn.NewThing());
      frames.Add(FrameBox(item, &extents), frames.NewThing());
    }
  const DrawnBefore before = DrawnBeforeLayer(map, layer, display, scratch);
  for (const Box& box : before.units) drawn.Add(box, drawn.NewThing(), kSymbolCost);
  for (const Box& box : before.graphics) drawn.Add(box, drawn.NewThing(), kGraphicCost);
  for (const CComPtr<IUnknown>& stack : stacks)
    if (CComQIPtr<IGraphicStack> set{stack}) SetStackApart(display, set, &drawn, size, scratch, &frames, &extents, &covering.besideStacks);
  for (const CComPtr<IUnknown>& leader : leaders)
    if (CComQIPtr<IGraphicLeader> laid{leader}) Lay(display, laid, &drawn, frame, scratch, &covering);
  return covering;
}

}  // namespace leadercolumns

void LeaderColumns::PutOn(ILayer* layer, IHostMap* map) {
  CComQIPtr<ICachedGraphicLayer2> callbacks(layer);
  if (!CComQIPtr<IForceElementLayer>(layer) || !callbacks) return;
  CComObject<LeaderColumns>* made = nullptr;
  if (FAILED(CComObject<LeaderColumns>::CreateInstance(&made))) return;
  CComPtr<ICallBack> held(static_cast<ICallBack*>(made));
  made->m_layer = layer;
  made->m_map = map;
  callbacks->get_CallBack(&made->m_previous);
  callbacks->putref_CallBack(held);
}

LeaderColumns* LeaderColumns::Of(ILayer* layer) { return CallBackOf<LeaderColumns>(layer); }

STDMETHODIMP LeaderColumns::OnBeforeDraw(IDisplay* display, VARIANT sender, VARIANT_BOOL* cancel) {
  if (CComQIPtr<IForceElementDisplayList> list{sender.vt == VT_UNKNOWN ? sender.punkVal : nullptr}; list && display) {
    const leadercolumns::Covering covering = leadercolumns::LayColumns(display, list, m_map, m_layer);
    m_besideStacks = static_cast<size_t>(std::count(covering.besideStacks.begin(), covering.besideStacks.end(), true));
    m_covered = static_cast<size_t>(std::count(covering.covered.begin(), covering.covered.end(), true));
    m_cut = covering.cut;
  }
  return CallBackChain::OnBeforeDraw(display, sender, cancel);
}

}  // namespace quolmap
