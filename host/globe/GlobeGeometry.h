// The geometry of the globe in GL units: geographic positions and the globe's axes, the view of a camera
// (its look-at and perspective matrices, column-major as OpenGL takes them), and the rays of window pixels.
// Single-precision GL units step by about half a metre at the globe's radius: what is drawn near the camera is
// drawn relative to the eye (AppendRelative, under EyeViewMatrix), the view's camera observer. The 3D scene draws
// its graphics in the same frame relative to the same observer, which each of its passes reads through the scene
// viewer and hands to what it draws (halvo::ViewEye).
#pragma once

#include <array>
#include <numbers>
#include <optional>
#include <vector>

namespace hostglobe {

// The globe's radius, the 3D scene's too (halvo::Geopunctus::GLOBE_RADIUS_METERS); the drape's maps take the WGS 84
// semi-major axis instead (DrapeProjection::kRadius).
constexpr double kEarthRadiusMetres = 6367444.5;
constexpr double kPi = std::numbers::pi;

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator*(Vec3 a, double k);
double Dot(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);
double Length(Vec3 a);
Vec3 Normalized(Vec3 a);

struct Geographic {
  double longitude = 0;  // degrees
  double latitude = 0;   // degrees
  double altitude = 0;   // metres above the surface
};

Vec3 ToGl(const Geographic& position);
Geographic ToGeographic(Vec3 point);

using Matrix = std::array<double, 16>;

// Appends the points as single-precision vertices relative to the origin, the difference taken in double.
void AppendRelative(std::vector<float>& vertices, const std::vector<Vec3>& points, Vec3 origin);

// A stretch of a wall standing on the ground: its ends on the ground and at its top.
struct WallStretch {
  Vec3 base[2], top[2];
};
// The stretches of a wall `height` metres high standing on the ground the shortest way between two places, each
// at most a tenth of a degree long (its chords keep within metres of the ground); none between antipodes.
std::vector<WallStretch> WallStretches(const Geographic& from, const Geographic& to, double height);

// What a camera sees of the globe on a frame of width x height pixels.
class GlobeView {
 public:
  // The near plane stands half way to the ground, or as near as the nearest in view of the billboards `standing`
  // above it (their places) and of the walls needs: a billboard stands out towards the eye by up to 30% of its
  // distance, and the texts on a wall's top as much.
  GlobeView(Vec3 observer, Vec3 target, double fieldAngle, int width, int height,
            const std::vector<Vec3>& standing = {}, const std::vector<WallStretch>& walls = {});

  const Matrix& ViewMatrix() const { return m_view; }
  // The view with the eye at the origin, for vertices relative to the observer (AppendRelative).
  const Matrix& EyeViewMatrix() const { return m_eyeView; }
  const Matrix& ProjectionMatrix() const { return m_projection; }
  double NearPlane() const { return m_near; }
  double FarPlane() const { return m_far; }
  Vec3 Observer() const { return m_observer; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }

  // The direction through the centre of a window pixel (x from the left, y from the top; fractions allowed).
  Vec3 RayThrough(double x, double y) const;
  // The first point of the globe's surface along a ray from the observer.
  std::optional<Vec3> SurfaceHit(Vec3 direction) const;
  // The window position of a point (GL units); none when it is behind the observer or hidden by the globe.
  std::optional<std::array<double, 2>> ToWindow(Vec3 point) const;
  // Whether a window position lies on the frame.
  bool OnFrame(double x, double y) const;
  // The smallest longitude-latitude box around the surface in view (xMin, yMin, xMax, yMax), the longitudes
  // unwrapped around the one under the frame's centre; every longitude, up to the pole, when a pole is in view;
  // a box whose maximum lies below its minimum when the frame shows only sky.
  std::array<double, 4> VisibleExtent() const;
  // Positions of the surface in view: where a grid of rays over the frame meets it, and its horizon where the
  // frame shows it.
  std::vector<Geographic> SeenPositions() const;
  // The surface under the frame's centre; under the observer when the centre shows no surface.
  Geographic CentreOfView() const;
  // The height the frame spans at the depth of the surface under its centre (GL units); 0 when the centre
  // shows no surface.
  double HeightAtCentre() const;
  // The length a frame pixel spans across the line of sight at the depth of a point (GL units).
  double PixelSpanAt(Vec3 point) const;
  // The least length a frame pixel spans at the horizon where the frame, grown by a share of its half size on
  // each side, shows it (GL units); none when it shows no horizon.
  std::optional<double> HorizonPixelSpan(double margin) const;
  // Whether the view cuts off a billboard standing at a point in view: nearer than the nearest near plane allowed,
  // a hundredth of the way to the ground, shows it.
  bool CutsOff(Vec3 standing) const;

 private:
  // The points of the horizon the frame grown by a share of its half size on each side shows, 720 round it.
  std::vector<Vec3> HorizonOnFrame(double margin) const;
  // The depth of the near edge of a billboard standing at a point in view, with a margin; none out of view.
  std::optional<double> NearEdgeOf(Vec3 standing) const;
  // The same for the nearest of a wall's stretch in view; none when it is out of view or farther than the near
  // plane needs.
  std::optional<double> NearEdgeOf(const WallStretch& wall) const;
  double LeastNear() const;

  Vec3 m_observer, m_forward, m_side, m_up;
  double m_tanHalf, m_aspect, m_near, m_far;
  int m_width, m_height;
  Matrix m_view{}, m_eyeView{}, m_projection{};
};

// The up direction a camera keeps: up where the observer stands, so that the horizon is level; looking
// straight down or up (as near as the rounding of the two points tells, which a camera very near the ground
// blurs), north, or towards longitude 180 when it looks along the polar axis.
Vec3 UpFor(Vec3 observer, Vec3 target);

}  // namespace hostglobe
