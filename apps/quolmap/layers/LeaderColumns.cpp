#include "apps/quolmap/layers/LeaderColumns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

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
// is tried.
constexpr double kAcross[] = {0.5, 1.5, 2.5, 4};
constexpr double kAlong[] = {0.5, 1.5, 3, 5};
constexpr double kCrowdReach = 8;
constexpr size_t kCrowd = 48;

struct Box {
  double x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool Empty() const { return !(x0 <= x1 && y0 <= y1); }
  Box Moved(double dx, double dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
  bool Overlaps(const Box& other) const {
    return !Empty() && !other.Empty() && x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
  }
  void Include(const Box& other) {
    if (other.Empty()) return;
    if (Empty()) {
      *this = other;
      return;
    }
    x0 = std::min(x0, other.x0), y0 = std::min(y0, other.y0), x1 = std::max(x1, other.x1), y1 = std::max(y1, other.y1);
  }
};

// The item's bounds as it draws on the display; a stack without bounds yet by its current graphic's.
Box BoundsOf(IDisplay* display, IUnknown* item, IEnvelope* scratch) {
  Box box;
  CComQIPtr<ICachedGraphic> graphic(item);
  scratch->SetEmpty();
  if (!graphic || FAILED(graphic->QueryEnvelope(display, scratch))) return box;
  VARIANT_BOOL empty = VARIANT_TRUE;
  scratch->get_IsEmpty(&empty);
  if (empty != VARIANT_TRUE) {
    scratch->QueryCoords(&box.x0, &box.y0, &box.x1, &box.y1);
    return box;
  }
  CComPtr<IStackable> current;
  if (CComQIPtr<IGraphicStack> stack{item}; stack && SUCCEEDED(stack->get_CurrentGraphic(&current)) && current)
    return BoundsOf(display, current, scratch);
  return box;
}

// The boxes of what is drawn apart, filed in square cells of a side.
class Drawn {
 public:
  explicit Drawn(double cell) : m_cell(cell > 0 && std::isfinite(cell) ? cell : 1) {}
  void Add(const Box& box) {
    if (box.Empty() || !Filable(box)) return;
    m_boxes.push_back(box);
    ForCells(box, [&](uint64_t key) { m_cells[key].push_back(m_boxes.size() - 1); });
  }
  bool Covers(const Box& box) const {
    bool covered = false;
    ForCells(box, [&](uint64_t key) {
      if (auto found = m_cells.find(key); !covered && found != m_cells.end())
        for (size_t i : found->second) covered = covered || m_boxes[i].Overlaps(box);
    });
    return covered;
  }
  // How many boxes lie in the cells the box touches, up to `most`.
  size_t CountNear(const Box& box, size_t most) const {
    size_t count = 0;
    ForCells(box, [&](uint64_t key) {
      if (auto found = m_cells.find(key); found != m_cells.end() && count <= most) count += found->second.size();
    });
    return count;
  }

 private:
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
        visit((static_cast<uint64_t>(cx) << 32) ^ static_cast<uint32_t>(cy));
  }

  double m_cell;
  std::vector<Box> m_boxes;
  std::unordered_map<uint64_t, std::vector<size_t>> m_cells;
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

// The column as the style lays it with the elbow where it stands: its members' bounds, and its line beside
// them from the elbow on (the last box); `crossed` tells that the line runs through a member's frame or labels.
struct Column {
  std::vector<Box> boxes;
  bool crossed = false;
};

Column ColumnAt(IDisplay* display, IGraphicLeader* leader, const Line& line, IEnvelope* scratch) {
  CComQIPtr<ICachedGraphic>(leader)->Refresh(display);
  Column column;
  Box whole{line.elbowX, line.elbowY, line.elbowX, line.elbowY};
  LONG count = 0;
  leader->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<ILeaderable> member;
    leader->Item(i, &member);
    const Box box = BoundsOf(display, member, scratch);
    whole.Include(box);
    if (!box.Empty()) column.boxes.push_back(box);
  }
  // The line as a box without width: a member whose frame touches it is not crossed.
  const Box bar{line.elbowX, whole.y0, line.elbowX, whole.y1};
  column.crossed = std::any_of(column.boxes.begin(), column.boxes.end(), [&](const Box& box) { return box.Overlaps(bar); });
  column.boxes.push_back(bar);
  return column;
}

// Whether the column moved by (dx, dy) covers nothing drawn, and its line none of its members.
bool Free(const Drawn& drawn, const Column& column, double dx, double dy) {
  return !column.crossed && std::none_of(column.boxes.begin(), column.boxes.end(),
                                         [&](const Box& box) { return drawn.Covers(box.Moved(dx, dy)); });
}

// Lays the leader's column at the nearest free place (see the header) and files it among what is drawn.
void Lay(IDisplay* display, IGraphicLeader* leader, Drawn* drawn, IEnvelope* scratch) {
  double size = 0, angle = 0;
  CComQIPtr<ICachedGraphic> cached(leader);
  cached->get_Size(&size);
  cached->get_Angle(&angle);
  Line line;
  if (!(size > 0) || angle != 0 || !LineOf(leader, &line)) return;
  const double qx = line.elbowX < line.startX ? -1 : 1, qy = line.elbowY < line.startY ? -1 : 1;
  Column column = ColumnAt(display, leader, line, scratch);
  double laidX = line.elbowX, laidY = line.elbowY;  // where the style last laid it
  auto file = [&](const Column& laid, double dx, double dy) {
    for (const Box& box : laid.boxes) drawn->Add(box.Moved(dx, dy));
  };
  if (Free(*drawn, column, 0, 0)) return file(column, 0, 0);
  const Box near{line.startX - kCrowdReach * size, line.startY - kCrowdReach * size, line.startX + kCrowdReach * size,
                 line.startY + kCrowdReach * size};
  const bool crowded = drawn->CountNear(near, kCrowd) > kCrowd;
  // The quadrant the style chose, then the others, each from the elbow half a size across and along.
  const double quadrants[4][2] = {{qx, qy}, {qx, -qy}, {-qx, qy}, {-qx, -qy}};
  for (const auto& [sx, sy] : quadrants) {
    if (crowded && (sx != qx || sy != qy)) break;
    double baseX = laidX, baseY = laidY;
    Column template_ = column;
    if (sx != qx || sy != qy) {
      baseX = line.startX + sx * kAcross[0] * size, baseY = line.startY + sy * kAlong[0] * size;
      CComQIPtr<ITransform2D>(leader)->Move(baseX - laidX, baseY - laidY);
      laidX = baseX, laidY = baseY;
      template_ = ColumnAt(display, leader, {line.startX, line.startY, baseX, baseY}, scratch);
    }
    if (template_.crossed) continue;
    std::vector<std::pair<double, double>> places;
    for (double across : kAcross)
      for (double along : kAlong) places.emplace_back(line.startX + sx * across * size, line.startY + sy * along * size);
    std::stable_sort(places.begin(), places.end(), [&](const auto& a, const auto& b) {
      return std::hypot(a.first - line.startX, a.second - line.startY) <
             std::hypot(b.first - line.startX, b.second - line.startY);
    });
    for (const auto& [x, y] : places) {
      if (!Free(*drawn, template_, x - baseX, y - baseY)) continue;
      if (x != laidX || y != laidY) CComQIPtr<ITransform2D>(leader)->Move(x - laidX, y - laidY);
      return file(template_, x - baseX, y - baseY);
    }
  }
  // Nowhere free: back where the style put it.
  if (laidX != line.elbowX || laidY != line.elbowY) {
    CComQIPtr<ITransform2D>(leader)->Move(line.elbowX - laidX, line.elbowY - laidY);
    column = ColumnAt(display, leader, line, scratch);
  }
  file(column, 0, 0);
}

std::vector<CComPtr<IUnknown>> MembersOf(ISet* set) {
  std::vector<CComPtr<IUnknown>> members;
  if (!set) return members;
  set->Reset();
  for (CComPtr<IUnknown> member; set->Next(&member) == S_OK && member; member.Release()) members.push_back(member);
  return members;
}

void LayColumns(IDisplay* display, IForceElementDisplayList* list) {
  CComPtr<ISet> leaderSet;
  if (FAILED(list->get_Leaders(&leaderSet)) || !leaderSet) return;
  const std::vector<CComPtr<IUnknown>> leaders = MembersOf(leaderSet);
  if (leaders.empty()) return;
  double size = 0;
  CComQIPtr<ICachedGraphic>(leaders.front())->get_Size(&size);
  CComPtr<IEnvelope> scratch;
  if (FAILED(platform::CreateAndRun(CLSID_Envelope, IID_IEnvelope, reinterpret_cast<void**>(&scratch))) || !scratch)
    return;
  Drawn drawn(2 * size);
  for (auto get : {&IForceElementDisplayList::get_Graphics, &IForceElementDisplayList::get_Stacks}) {
    CComPtr<ISet> set;
    if (SUCCEEDED((list->*get)(&set)))
      for (const CComPtr<IUnknown>& item : MembersOf(set)) drawn.Add(BoundsOf(display, item, scratch));
  }
  for (const CComPtr<IUnknown>& leader : leaders)
    if (CComQIPtr<IGraphicLeader> laid{leader}) Lay(display, laid, &drawn, scratch);
}

}  // namespace leadercolumns

void LeaderColumns::PutOn(ILayer* layer) {
  CComQIPtr<ICachedGraphicLayer2> callbacks(layer);
  if (!CComQIPtr<IForceElementLayer>(layer) || !callbacks) return;
  CComObject<LeaderColumns>* made = nullptr;
  if (FAILED(CComObject<LeaderColumns>::CreateInstance(&made))) return;
  CComPtr<ICallBack> held(static_cast<ICallBack*>(made));
  callbacks->get_CallBack(&made->m_previous);
  callbacks->putref_CallBack(held);
}

STDMETHODIMP LeaderColumns::OnBeforeDraw(IDisplay* display, VARIANT sender, VARIANT_BOOL* cancel) {
  if (CComQIPtr<IForceElementDisplayList> list{sender.vt == VT_UNKNOWN ? sender.punkVal : nullptr}; list && display)
    leadercolumns::LayColumns(display, list);
  return CallBackChain::OnBeforeDraw(display, sender, cancel);
}

}  // namespace quolmap
