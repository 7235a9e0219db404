#include "host/globe/GlobeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace hostglobe {

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
Vec3 Normalized(Vec3 a) {
  double length = Length(a);
  return length > 0 ? a * (1.0 / length) : a;
}

namespace {

constexpr double kDegree = kPi / 180.0;

double Radians(double degrees) { return degrees * kDegree; }
double Degrees(double radians) { return radians / kDegree; }

}  // namespace

Vec3 ToGl(const Geographic& position) {
  const double r = 1.0 + position.altitude / kEarthRadiusMetres;
  const double lon = Radians(position.longitude), lat = Radians(position.latitude);
  return {r * std::cos(lon) * std::cos(lat), r * std::sin(lon) * std::cos(lat), r * std::sin(lat)};
}

Geographic ToGeographic(Vec3 point) {
  const double r = Length(point);
  if (r == 0) return {0, 0, -kEarthRadiusMetres};
  Geographic position;
  position.latitude = Degrees(std::asin(std::clamp(point.z / r, -1.0, 1.0)));
  position.longitude = (point.x == 0 && point.y == 0) ? 0.0 : Degrees(std::atan2(point.y, point.x));
  position.altitude = (r - 1.0) * kEarthRadiusMetres;
  return position;
}

void AppendRelative(std::vector<float>& vertices, const std::vector<Vec3>& points, Vec3 origin) {
  vertices.reserve(vertices.size() + points.size() * 3);
  for (const Vec3& point : points) {
    const Vec3 relative = point - origin;
    vertices.push_back(static_cast<float>(relative.x));
    vertices.push_back(static_cast<float>(relative.y));
    vertices.push_back(static_cast<float>(relative.z));
  }
}

Vec3 UpFor(Vec3 observer, Vec3 target) {
  const Vec3 forward = Normalized(target - observer);
  // The line of sight is known to within the rounding of the two points over their distance: a camera a
  // millimetre above the ground looks straight down to within some 1e-5 radians, and takes north up there.
  const double blur =
      std::max(1e-9, 64 * std::numeric_limits<double>::epsilon() * Length(observer) / Length(target - observer));
  // Up where the observer stands keeps the horizon level whichever way the camera faces.
  const Vec3 vertical = Normalized(observer);
  if (Length(Cross(forward, vertical)) > blur) return vertical;
  const Vec3 north{0, 0, 1};
  if (Length(Cross(forward, north)) > blur) return north;
  return {-1, 0, 0};
}

std::vector<WallStretch> WallStretches(const Geographic& from, const Geographic& to, double height) {
  constexpr double kLongestStretchDegrees = 0.1;
  const Vec3 a = Normalized(ToGl(from)), b = Normalized(ToGl(to));
  const double angle = std::acos(std::clamp(Dot(a, b), -1.0, 1.0));
  const double across = Length(Cross(a, b));
  if (angle > 1e-12 && across < 1e-12) return {};
  const int steps = std::max(1, static_cast<int>(std::ceil(angle * 180 / kPi / kLongestStretchDegrees)));
  const double top = 1 + height / kEarthRadiusMetres;
  // Places along the great circle from a to b, at equal angles.
  const auto along = [&](int i) {
    if (angle <= 1e-12) return a;
    const double share = angle * i / steps;
    return a * (std::sin(angle - share) / std::sin(angle)) + b * (std::sin(share) / std::sin(angle));
  };
  std::vector<WallStretch> stretches;
  Vec3 last = along(0);
  for (int i = 1; i <= steps; ++i) {
    const Vec3 next = along(i);
    stretches.push_back({{last, next}, {last * top, next * top}});
    last = next;
  }
  return stretches;
}

GlobeView::GlobeView(Vec3 observer, Vec3 target, double fieldAngle, int width, int height,
                     const std::vector<Vec3>& standing, const std::vector<WallStretch>& walls)
    : m_observer(observer), m_width(std::max(width, 1)), m_height(std::max(height, 1)) {
  m_forward = Normalized(target - observer);
  Vec3 up = UpFor(observer, target);
  m_side = Normalized(Cross(m_forward, up));
  m_up = Cross(m_side, m_forward);
  m_tanHalf = std::tan(Radians(fieldAngle) / 2.0);
  m_aspect = static_cast<double>(m_width) / m_height;

  // The globe (and what stands a little above it) lies between the planes; the near one half way to the
  // ground, and no nearer than a tenth of a millimetre; nearer, down to LeastNear, as billboards in view need.
  const double distance = Length(observer);
  m_near = std::clamp(0.5 * (distance - 1.0), 1e-4 / kEarthRadiusMetres, 1.0);
  for (const Vec3& place : standing)
    if (const auto edge = NearEdgeOf(place)) m_near = std::max(std::min(m_near, *edge), LeastNear());
  for (const WallStretch& wall : walls)
    if (const auto edge = NearEdgeOf(wall)) m_near = std::max(std::min(m_near, *edge), LeastNear());
  m_far = distance + 1.5;

  const Vec3& s = m_side;
  const Vec3& u = m_up;
  const Vec3& f = m_forward;
  m_view = {s.x, u.x, -f.x, 0,  s.y, u.y, -f.y, 0,  s.z, u.z, -f.z, 0,
            -Dot(s, observer), -Dot(u, observer), Dot(f, observer), 1};
  m_eyeView = m_view;
  m_eyeView[12] = m_eyeView[13] = m_eyeView[14] = 0;
  const double cot = 1.0 / m_tanHalf;
  m_projection = {cot / m_aspect, 0, 0, 0,  0, cot, 0, 0,
                  0, 0, (m_far + m_near) / (m_near - m_far), -1,
                  0, 0, 2 * m_far * m_near / (m_near - m_far), 0};
}

Vec3 GlobeView::RayThrough(double x, double y) const {
  const double ndcX = 2.0 * x / m_width - 1.0;
  const double ndcY = 1.0 - 2.0 * y / m_height;
  return Normalized(m_side * (ndcX * m_tanHalf * m_aspect) + m_up * (ndcY * m_tanHalf) + m_forward);
}

std::optional<Vec3> GlobeView::SurfaceHit(Vec3 direction) const {
  // |O + t d| = 1 with |d| = 1: t² + 2 (O·d) t + |O|² - 1 = 0.
  const double b = Dot(m_observer, direction);
  const double c = Dot(m_observer, m_observer) - 1.0;
  const double discriminant = b * b - c;
  if (discriminant < 0) return std::nullopt;
  const double root = std::sqrt(discriminant);
  double t = -b - root;
  if (t < 0) t = -b + root;
  if (t < 0) return std::nullopt;
  return m_observer + direction * t;
}

std::optional<std::array<double, 2>> GlobeView::ToWindow(Vec3 point) const {
  const Vec3 relative = point - m_observer;
  const double depth = Dot(relative, m_forward);
  if (depth <= 0) return std::nullopt;
  const double distance = Length(relative);
  if (auto hit = SurfaceHit(relative * (1.0 / distance)))
    if (Length(*hit - m_observer) < distance * (1.0 - 1e-7)) return std::nullopt;
  const double ndcX = Dot(relative, m_side) / (depth * m_tanHalf * m_aspect);
  const double ndcY = Dot(relative, m_up) / (depth * m_tanHalf);
  return std::array<double, 2>{(ndcX + 1.0) / 2.0 * m_width, (1.0 - ndcY) / 2.0 * m_height};
}

bool GlobeView::OnFrame(double x, double y) const { return x >= 0 && y >= 0 && x <= m_width && y <= m_height; }

double GlobeView::HeightAtCentre() const {
  const auto hit = SurfaceHit(RayThrough(m_width / 2.0, m_height / 2.0));
  return hit ? 2 * m_tanHalf * Dot(*hit - m_observer, m_forward) : 0.0;
}

double GlobeView::PixelSpanAt(Vec3 point) const {
  return 2 * m_tanHalf * std::max(Dot(point - m_observer, m_forward), 0.0) / m_height;
}

namespace {
// Billboards stand out by at most 30% of their distance, a tenth of what remains the margin.
constexpr double kStandOut = 0.3, kMargin = 0.1;
constexpr double kNearShare = (1 - kStandOut) * (1 - kMargin);
}  // namespace

std::optional<double> GlobeView::NearEdgeOf(Vec3 standing) const {
  const auto window = ToWindow(standing);
  // A billboard whose place lies off the frame by more than half the frame's size is taken to draw nothing on it.
  if (!window || !(std::fabs((*window)[0] / m_width - 0.5) <= 1 && std::fabs((*window)[1] / m_height - 0.5) <= 1))
    return std::nullopt;
  return kNearShare * Dot(standing - m_observer, m_forward);
}

std::optional<double> GlobeView::NearEdgeOf(const WallStretch& wall) const {
  const Vec3 corners[4] = {wall.base[0], wall.base[1], wall.top[1], wall.top[0]};
  const Vec3 middle = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25;
  double reach = 0;
  for (const Vec3& corner : corners) reach = std::max(reach, Length(corner - middle));
  // Wholly farther than the near plane needs: the common case, told without clipping.
  if (Length(middle - m_observer) - reach >= m_near / kNearShare) return std::nullopt;
  // The stretch in the eye's axes, clipped to the frame grown by half its size on each side (the same reach as a
  // billboard's place): its nearest depth is that of a corner of what is left.
  struct Eye {
    double x, y, z;
  };
  std::vector<Eye> polygon;
  for (const Vec3& corner : corners) {
    const Vec3 r = corner - m_observer;
    polygon.push_back({Dot(r, m_side), Dot(r, m_up), Dot(r, m_forward)});
  }
  const double wide = 2 * m_tanHalf * m_aspect, high = 2 * m_tanHalf;
  const std::array<std::array<double, 3>, 4> planes = {{{-1, 0, wide}, {1, 0, wide}, {0, -1, high}, {0, 1, high}}};
  for (const auto& plane : planes) {
    const auto side = [&](const Eye& e) { return plane[0] * e.x + plane[1] * e.y + plane[2] * e.z; };
    std::vector<Eye> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
      const Eye& a = polygon[i];
      const Eye& b = polygon[(i + 1) % polygon.size()];
      const double sa = side(a), sb = side(b);
      if (sa >= 0) kept.push_back(a);
      if ((sa >= 0) != (sb >= 0)) {
        const double t = sa / (sa - sb);
        kept.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)});
      }
    }
    polygon = std::move(kept);
    if (polygon.empty()) return std::nullopt;
  }
  double nearest = polygon.front().z;
  for (const Eye& e : polygon) nearest = std::min(nearest, e.z);
  return kNearShare * nearest;
}

double GlobeView::LeastNear() const {
  // Nearer, the ground's depth would be resolved too coarsely to draw it under the graticule.
  return std::clamp(0.01 * (Length(m_observer) - 1.0), 1e-4 / kEarthRadiusMetres, 1.0);
}

bool GlobeView::CutsOff(Vec3 standing) const {
  const auto edge = NearEdgeOf(standing);
  return edge && *edge < LeastNear();
}

std::vector<Geographic> GlobeView::SeenPositions() const {
  std::vector<Geographic> seen;
  constexpr int kSteps = 48;
  for (int i = 0; i <= kSteps; ++i)
    for (int j = 0; j <= kSteps; ++j)
      if (auto hit = SurfaceHit(RayThrough(m_width * j / double(kSteps), m_height * i / double(kSteps))))
        seen.push_back(ToGeographic(*hit));
  // The horizon, where the frame shows it.
  for (const Vec3& point : HorizonOnFrame(0)) seen.push_back(ToGeographic(point));
  return seen;
}

std::vector<Vec3> GlobeView::HorizonOnFrame(double margin) const {
  std::vector<Vec3> horizon;
  const double distance = Length(m_observer);
  if (!(distance > 1.0)) return horizon;
  const Vec3 axis = Normalized(m_observer);
  const Vec3 a = Normalized(Cross(axis, std::abs(axis.z) < 0.9 ? Vec3{0, 0, 1} : Vec3{1, 0, 0}));
  const Vec3 b = Cross(axis, a);
  const double along = 1.0 / distance, across = std::sqrt(1.0 - along * along);
  constexpr int kHorizonSteps = 720;
  for (int k = 0; k < kHorizonSteps; ++k) {
    const double angle = 2 * kPi * k / kHorizonSteps;
    const Vec3 point = axis * along + a * (across * std::cos(angle)) + b * (across * std::sin(angle));
    const Vec3 relative = point - m_observer;
    const double depth = Dot(relative, m_forward);
    if (depth <= 0) continue;
    const double ndcX = Dot(relative, m_side) / (depth * m_tanHalf * m_aspect);
    const double ndcY = Dot(relative, m_up) / (depth * m_tanHalf);
    if (std::abs(ndcX) <= 1 + margin && std::abs(ndcY) <= 1 + margin) horizon.push_back(point);
  }
  return horizon;
}

std::optional<double> GlobeView::HorizonPixelSpan(double margin) const {
  std::optional<double> span;
  for (const Vec3& point : HorizonOnFrame(margin)) span = std::min(span.value_or(PixelSpanAt(point)), PixelSpanAt(point));
  return span;
}

Geographic GlobeView::CentreOfView() const {
  if (auto hit = SurfaceHit(RayThrough(m_width / 2.0, m_height / 2.0))) return ToGeographic(*hit);
  Geographic below = ToGeographic(m_observer);
  below.altitude = 0;
  return below;
}

std::array<double, 4> GlobeView::VisibleExtent() const {
  // A pole in the frame: every longitude is in view, and the latitudes from the pole to those the frame shows.
  std::vector<double> poles;
  for (double pole : {90.0, -90.0}) {
    auto window = ToWindow(ToGl({0, pole, 0}));
    if (window && OnFrame((*window)[0], (*window)[1])) poles.push_back(pole);
  }
  const std::vector<Geographic> seen = SeenPositions();
  if (seen.empty()) return {0, 0, -1, -1};
  const double centre = CentreOfView().longitude;
  std::array<double, 4> box{1e9, 1e9, -1e9, -1e9};
  for (const Geographic& position : seen) {
    double lon = position.longitude;
    while (lon - centre > 180) lon -= 360;
    while (lon - centre < -180) lon += 360;
    box[0] = std::min(box[0], lon);
    box[2] = std::max(box[2], lon);
    box[1] = std::min(box[1], position.latitude);
    box[3] = std::max(box[3], position.latitude);
  }
  if (box[2] - box[0] >= 359.0 || !poles.empty()) {
    box[0] = -180;
    box[2] = 180;
  }
  for (double pole : poles) box[pole > 0 ? 3 : 1] = pole;
  return box;
}

}  // namespace hostglobe
