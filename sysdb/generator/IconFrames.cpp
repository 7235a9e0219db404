#include "sysdb/generator/IconFrames.h"

#include <algorithm>
#include <cmath>

namespace sysdb {

namespace iconframes {
namespace {

enum : uint32_t {
  kAreas = 15, kLinkPrim = 22, kFrames = 28, kFrameId = 29, kFrameLinks = 31, kFrameLink = 32, kShapeId = 8,
  kAffiliationMap = 38, kAffiliationFrom = 39, kAffiliationTo = 40, kFrameFlag = 42,
};

constexpr const char* kAffiliations = "PUAFNSHJKOGWMDL";
constexpr double kTolerance = 1e-6;
// The longest step between the points of a segment that a fit tests.
constexpr double kFitSampleStep = 0.02;

// Dimension letter and function of the identifiers drawn without a frame (the underwater decoy only
// under APP-6A: it is fitted to the frames it has under MIL-STD-2525B).
constexpr const char* kFrameless[] = {"SO-----", "UWM----", "UWMD---", "UWMG---", "UWMGD--", "UWMM---", "UWMMD--",
                                      "UWMF---", "UWMFD--", "UWMO---", "UWMOD--", "UWDM---", "UND----"};

bool In(char c, const char* set) { return c != 0 && std::string(set).find(c) != std::string::npos; }

// The smallest positive multiple t of the direction (dx, dy) at which the ray from the origin meets the
// segment a-b; infinity when it does not.
double RayHit(double dx, double dy, const Vertex& a, const Vertex& b) {
  const double ex = b.x - a.x, ey = b.y - a.y;
  const double det = dx * -ey - dy * -ex;
  if (std::fabs(det) < 1e-15) return INFINITY;
  const double t = (a.x * -ey - a.y * -ex) / det;
  const double u = (dx * a.y - dy * a.x) / det;
  return t > 0 && u >= 0 && u <= 1 ? t : INFINITY;
}

}  // namespace
}  // namespace iconframes

IconFrames::IconFrames(const Schema& schema, const Database& db) {
  using namespace iconframes;
  auto name = [&](uint32_t n) -> const std::string& { return schema.CoreString(n); };
  const Table* frames = db.Find(name(kFrames));
  const Table* links = db.Find(name(kFrameLinks));
  const Table* areas = db.Find(name(kAreas));
  const Table* map = db.Find(name(kAffiliationMap));
  if (frames)
    for (const Row& r : frames->rows) m_frameKeys.insert(frames->Text(r, name(kFrameId)));
  if (links && areas) {
    std::map<std::string, const Row*> frameArea;  // primitive id -> its frame area row
    for (const Row& a : areas->rows)
      if (areas->Integer(a, name(kFrameFlag)) == 1 && a.shape && !a.shape->parts.empty())
        frameArea.emplace(areas->Text(a, name(kShapeId)), &a);
    for (const Row& r : links->rows) {
      auto a = frameArea.find(links->Text(r, name(kLinkPrim)));
      if (a != frameArea.end()) m_frameRing[links->Text(r, name(kFrameLink))] = a->second->shape->parts[0];
    }
  }
  if (map)
    for (const Row& r : map->rows) {
      std::string from = map->Text(r, name(kAffiliationFrom)), to = map->Text(r, name(kAffiliationTo));
      if (from.size() == 1 && !to.empty()) m_mappedOf.emplace(from[0], to[0]);
    }
}

bool IconFrames::IsFrameless(const std::string& key) {
  using namespace iconframes;
  if (key.size() != 15) return false;
  const std::string function = key.substr(4, 6);
  for (const char* f : kFrameless)
    if (key[2] == f[0] && function == f + 1) return true;
  return false;
}

std::vector<const IconFrames::Ring*> IconFrames::RingsOf(const std::string& key) const {
  using namespace iconframes;
  std::vector<const Ring*> rings;
  if (key.size() != 15 || IsFrameless(key)) return rings;
  for (const char* a = kAffiliations; *a; ++a) {
    auto m = m_mappedOf.find(*a);
    char group = m == m_mappedOf.end() ? 'U' : m->second;
    if (key[1] != '*' && key[1] != group) continue;
    char modifier = '-';
    if (In(*a, "AFJK") && key[2] == 'G' && ((key[0] == 'S' && key[4] == 'E') || key[0] == 'I')) modifier = 'M';
    std::string frame = std::string("*") + *a + key[2] + "*******" + modifier + "****";
    auto ring = m_frameRing.find(frame);
    if (m_frameKeys.count(frame) && ring != m_frameRing.end() &&
        std::find(rings.begin(), rings.end(), &ring->second) == rings.end())
      rings.push_back(&ring->second);
  }
  return rings;
}

bool IconFrames::Inside(const Ring& ring, const Vertex& p) {
  using namespace iconframes;
  if (RingContains(ring, p)) return true;
  for (size_t i = 0; i + 1 < ring.size(); ++i) {
    const Vertex& a = ring[i];
    const Vertex& b = ring[i + 1];
    double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
    if (std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy) < kTolerance) return true;
  }
  return false;
}

double IconFrames::FitScale(const std::vector<const Ring*>& rings, const std::vector<std::vector<Vertex>>& paths) {
  using namespace iconframes;
  double scale = 1;
  for (const Ring* ring : rings) {
    if (!RingContains(*ring, Vertex{0, 0, 0})) continue;
    auto fit = [&](double x, double y) {
      if (x == 0 && y == 0) return;
      double exit = INFINITY;  // where the ray through the point leaves the ring, in multiples of it
      for (size_t i = 0; i + 1 < ring->size(); ++i) exit = std::min(exit, RayHit(x, y, (*ring)[i], (*ring)[i + 1]));
      scale = std::min(scale, exit);
    };
    // Every vertex, and points along each segment: a straight piece can pass outside a ring that
    // bends inwards between two points inside it.
    for (const auto& path : paths)
      for (size_t k = 0; k < path.size(); ++k) {
        fit(path[k].x, path[k].y);
        if (k + 1 == path.size()) break;
        const Vertex& a = path[k];
        const Vertex& b = path[k + 1];
        const int pieces = static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / kFitSampleStep));
        for (int j = 1; j < pieces; ++j) fit(a.x + (b.x - a.x) * j / pieces, a.y + (b.y - a.y) * j / pieces);
      }
  }
  return scale;
}

}  // namespace sysdb
