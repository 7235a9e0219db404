#include "scene3d/gldisplay/LineMarkers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GlyphOutlines.h"
#include "platform/ole/OleFont.h"

namespace halvo {

namespace {

using FigurePoint = LineMarkers::Point;
using FigureStroke = LineMarkers::Stroke;
using PathVertex = LineMarkers::Vertex;

// A repeat shorter than this (points) is taken as a marker's size, as the 2D symbol does with a pixel.
constexpr double kMinPeriodPoints = 0.75;
constexpr int kCircleSegments = 24;
constexpr double kDegrees = std::numbers::pi / 180.0;
// A mitre reaches no farther from the vertex than four times the offset.
constexpr double kMinMitreCosine = 0.25;

// How many of the row's markers stand on a segment of which `stretch` is seen, counted from where the view meets
// it, `into` its repeat there: those at 0 to `stretch` along it, and before `end` (where the next segment starts).
size_t MarkersAlong(const std::vector<double>& middles, double into, double stretch, double end, double period,
                    double degreesPerPoint) {
  const double last = std::min(stretch, end);
  if (!(period > 0) || !(last >= 0)) return 0;
  double count = 0;
  for (double middle : middles) {
    const double start = middle * degreesPerPoint - into;
    const double first = std::max(0.0, std::ceil(-start / period));
    double beyond = std::floor((stretch - start) / period);
    if (end <= stretch) beyond = std::min(beyond, std::ceil((end - start) / period) - 1);
    if (beyond >= first) count += beyond - first + 1;
  }
  return count < static_cast<double>(std::numeric_limits<size_t>::max()) ? static_cast<size_t>(count)
                                                                         : std::numeric_limits<size_t>::max();
}

// The value a property getter wrote (read after the call: `value` is the variable the call wrote to).
double ReadProperty(HRESULT hr, const double& value, double otherwise) {
  return SUCCEEDED(hr) && std::isfinite(value) ? value : otherwise;
}

FigureStroke ClosedStroke(std::vector<FigurePoint> corners, double width) {
  if (!corners.empty()) corners.push_back(corners.front());
  return {std::move(corners), width};
}

// The outline of the glyph, its ink centred on the origin, the em `size` points.
std::vector<FigureStroke> GlyphFigure(ICharacterMarkerSymbol* marker, double size) {
  std::vector<FigureStroke> figure;
  CComPtr<IFontDisp> display;
  marker->get_Font(&display);
  CComQIPtr<IFont> font(display);
  HFONT handle = 0;
  LONG code = 0;
  marker->get_CharacterIndex(&code);
  if (!font || FAILED(font->get_hFont(&handle)) || !handle || code <= 0) return figure;
  HDC dc = CreateCompatibleDC(0);
  if (!dc) return figure;
  HGDIOBJ old = SelectObject(dc, handle);
  platform::GlyphOutline glyph;
  const bool read = platform::GetGlyphOutline(dc, static_cast<UINT>(code), 0, &glyph);
  SelectObject(dc, old);
  DeleteDC(dc);
  if (!read) return figure;
  double xMin = HUGE_VAL, yMin = HUGE_VAL, xMax = -HUGE_VAL, yMax = -HUGE_VAL;
  for (const auto& contour : glyph.contours)
    for (const POINTFLOAT& p : contour) {
      xMin = std::min<double>(xMin, p.x), xMax = std::max<double>(xMax, p.x);
      yMin = std::min<double>(yMin, p.y), yMax = std::max<double>(yMax, p.y);
    }
  if (!(xMin <= xMax && yMin <= yMax)) return figure;
  const double cx = (xMin + xMax) / 2, cy = (yMin + yMax) / 2;
  for (const auto& contour : glyph.contours) {
    std::vector<FigurePoint> points;
    points.reserve(contour.size() + 1);
    for (const POINTFLOAT& p : contour) points.push_back({(p.x - cx) * size, (p.y - cy) * size});
    if (points.size() > 1) figure.push_back(ClosedStroke(std::move(points), 1.0));
  }
  return figure;
}

std::vector<FigureStroke> SimpleFigure(ISimpleMarkerSymbol* marker, double size) {
  vexoSimpleMarkerStyle style = vexoSMSCircle;
  marker->get_Style(&style);
  const double h = size / 2;
  const double stroke = std::max(1.0, size / 8);
  VARIANT_BOOL outlined = VARIANT_FALSE;
  double outline = 1;
  marker->get_Outline(&outlined);
  if (outlined) outline = std::max(1.0, ReadProperty(marker->get_OutlineSize(&outline), outline, 1.0));
  switch (style) {
    case vexoSMSX: return {{{{-h, -h}, {h, h}}, stroke}, {{{-h, h}, {h, -h}}, stroke}};
    case vexoSMSCross: return {{{{-h, 0}, {h, 0}}, stroke}, {{{0, -h}, {0, h}}, stroke}};
    case vexoSMSSquare: return {ClosedStroke({{-h, -h}, {h, -h}, {h, h}, {-h, h}}, outline)};
    case vexoSMSDiamond: return {ClosedStroke({{0, -h}, {h, 0}, {0, h}, {-h, 0}}, outline)};
    case vexoSMSCircle:
    default: {
      std::vector<FigurePoint> points;
      for (int i = 0; i < kCircleSegments; ++i) {
        const double a = 2 * std::numbers::pi * i / kCircleSegments;
        points.push_back({h * std::cos(a), h * std::sin(a)});
      }
      return {ClosedStroke(std::move(points), outline)};
    }
  }
}

// Letters and digits (Latin, Greek, Cyrillic): marks that are read.
bool IsReadCharacter(LONG code) {
  const LONG lower = code | 0x20;
  return (code >= '0' && code <= '9') || (lower >= 'a' && lower <= 'z') ||
         (code >= 0xC0 && code <= 0x24F && code != 0xD7 && code != 0xF7) || (code >= 0x391 && code <= 0x3C9) ||
         (code >= 0x400 && code <= 0x4FF);
}

// The marker's figure in points about the point it stands on, x along the line, turned by its angle and
// moved by its offsets as the 2D marker is; with `lettersHalfTurned`, letters and digits are turned half a
// turn more about their own places (their figures for a segment turned more than a quarter turn from east).
// A multi-layer marker is the figures of its layers; a marker of another kind (a picture) its square.
// `*letters` tells whether the figure holds letters.
std::vector<FigureStroke> FigureOf(IMarkerSymbol* marker, bool lettersHalfTurned, bool* letters) {
  std::vector<FigureStroke> figure;
  if (!marker) return figure;
  if (CComQIPtr<IMultiLayerMarkerSymbol> layers{marker}) {
    LONG count = 0;
    layers->get_LayerCount(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IMarkerSymbol> layer;
      layers->get_Layer(i, &layer);
      std::vector<FigureStroke> part = FigureOf(layer, lettersHalfTurned, letters);
      figure.insert(figure.end(), part.begin(), part.end());
    }
    return figure;
  }
  double size = 0, angle = 0, dx = 0, dy = 0;
  size = ReadProperty(marker->get_Size(&size), size, 0);
  if (!(size > 0)) return figure;
  bool letter = false;
  if (CComQIPtr<ICharacterMarkerSymbol> character{marker}) {
    figure = GlyphFigure(character, size);
    LONG code = 0;
    letter = SUCCEEDED(character->get_CharacterIndex(&code)) && IsReadCharacter(code) && !figure.empty();
  } else if (CComQIPtr<ISimpleMarkerSymbol> simple{marker}) {
    figure = SimpleFigure(simple, size);
  } else {
    const double h = size / 2;
    figure = {ClosedStroke({{-h, -h}, {h, -h}, {h, h}, {-h, h}}, 1.0)};
  }
  *letters |= letter;
  angle = ReadProperty(marker->get_Angle(&angle), angle, 0) * kDegrees;
  if (letter && lettersHalfTurned) angle += std::numbers::pi;
  dx = ReadProperty(marker->get_XOffset(&dx), dx, 0);
  dy = ReadProperty(marker->get_YOffset(&dy), dy, 0);
  const double c = std::cos(angle), s = std::sin(angle);
  for (FigureStroke& stroke : figure)
    for (FigurePoint& p : stroke.points) p = {p.x * c - p.y * s + dx, p.x * s + p.y * c + dy};
  return figure;
}

// The segment's direction in local east and north units (degrees of latitude), and its length in them.
struct SegmentDirection {
  double east, north, length;
};

SegmentDirection DirectionOf(const PathVertex& a, const PathVertex& b) {
  const double c = std::cos((a.lat + b.lat) / 2 * kDegrees);
  const double east = (b.lon - a.lon) * c, north = b.lat - a.lat;
  return {east, north, std::hypot(east, north)};
}

// Whether a segment's turn from east (radians, counter-clockwise) is more than a quarter turn either way;
// a vertical segment is not, whatever the rounding of its direction.
bool BeyondAQuarterTurn(double turn) {
  constexpr double kSlack = 1e-6;
  return std::fabs(turn) > std::numbers::pi / 2 + kSlack;
}

// The path moved sideways by `distance` (degrees of latitude, positive to the right), mitred at its vertices
// as the 2D line's offset is (the mitre no longer than four times the distance).
std::vector<PathVertex> OffsetPath(const std::vector<PathVertex>& p, bool closed, double distance) {
  const size_t n = p.size();
  if (n < 2 || distance == 0) return p;
  auto right = [&](size_t from, size_t to) -> std::pair<double, double> {
    const SegmentDirection d = DirectionOf(p[from], p[to]);
    if (!(d.length > 0)) return {0, 0};
    return {d.north / d.length, -d.east / d.length};
  };
  std::vector<PathVertex> moved = p;
  for (size_t i = 0; i < n; ++i) {
    const bool first = i == 0, last = i + 1 == n;
    std::pair<double, double> before{0, 0}, after{0, 0};
    if (!first) before = right(i - 1, i);
    else if (closed) before = right(n - 2, n - 1);
    if (!last) after = right(i, i + 1);
    else if (closed) after = right(0, 1);
    if (before == std::pair<double, double>{0, 0}) before = after;
    if (after == std::pair<double, double>{0, 0}) after = before;
    double x = before.first + after.first, y = before.second + after.second;
    const double length = std::hypot(x, y);
    double scale = distance;
    if (length > 1e-12) {
      const double cosHalf = (x * before.first + y * before.second) / length;
      x /= length, y /= length;
      scale = distance / std::max(cosHalf, kMinMitreCosine);
    } else {
      x = before.first, y = before.second;
    }
    const double c = std::max(std::cos(p[i].lat * kDegrees), 1e-6);
    moved[i].lon = p[i].lon + x * scale / c;
    moved[i].lat = p[i].lat + y * scale;
  }
  return moved;
}

// The parameters (0 to 1) of the part of segment a-b inside the extent, or false when none is.
bool ClipToExtent(const PathVertex& a, const PathVertex& b, const LineMarkers::Extent& box, double* t0, double* t1) {
  *t0 = 0;
  *t1 = 1;
  const double start[2] = {a.lon, a.lat}, d[2] = {b.lon - a.lon, b.lat - a.lat};
  const double low[2] = {box.xMin, box.yMin}, high[2] = {box.xMax, box.yMax};
  for (int axis = 0; axis < 2; ++axis) {
    if (d[axis] == 0) {
      if (start[axis] < low[axis] || start[axis] > high[axis]) return false;
      continue;
    }
    double enter = (low[axis] - start[axis]) / d[axis], leave = (high[axis] - start[axis]) / d[axis];
    if (enter > leave) std::swap(enter, leave);
    *t0 = std::max(*t0, enter);
    *t1 = std::min(*t1, leave);
    if (!(*t0 <= *t1)) return false;
  }
  return true;
}

}  // namespace

LineMarkers LineMarkers::Of(ILineSymbol* symbol) {
  LineMarkers markers;
  if (!symbol) return markers;
  if (CComQIPtr<IMultiLayerLineSymbol> layers{symbol}) {
    LONG count = 0;
    layers->get_LayerCount(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<ILineSymbol> layer;
      layers->get_Layer(i, &layer);
      if (layer) markers.AddLayer(layer);
    }
  } else {
    markers.AddLayer(symbol);
  }
  if (!markers.m_DrawsLine)
    for (const Row& row : markers.m_Rows)
      for (const FigureStroke& stroke : row.figure) markers.m_LineWidth = std::max(markers.m_LineWidth, stroke.width);
  return markers;
}

void LineMarkers::AddLayer(ILineSymbol* layer) {
  CComQIPtr<ILineProperties> properties(layer);
  double offset = 0;
  if (properties) offset = ReadProperty(properties->get_Offset(&offset), offset, 0);
  CComQIPtr<IMarkerLineSymbol> markerLine(layer);
  if (!markerLine) {
    double width = 0;
    width = ReadProperty(layer->get_Width(&width), width, 0);
    // A line beside the line is drawn as a stroke of its own; the line along the path is the display's.
    if (offset != 0) {
      m_Beside.push_back({offset, std::max(width, 1.0)});
      return;
    }
    m_LineWidth = std::max(m_LineWidth, width);
    m_DrawsLine = true;
    return;
  }
  CComPtr<IMarkerSymbol> marker;
  markerLine->get_MarkerSymbol(&marker);
  Row row;
  bool letters = false;
  row.figure = FigureOf(marker, false, &letters);
  if (row.figure.empty()) return;
  if (letters) row.westward = FigureOf(marker, true, &letters);
  double size = 0;
  size = marker ? ReadProperty(marker->get_Size(&size), size, 0) : 0;
  row.offset = offset;
  CComPtr<ITemplate> pattern;
  if (properties) properties->get_Template(&pattern);
  // The template's lengths are in Interval times the marker's size; without marks the markers follow one
  // another a marker's size apart.
  LONG count = 0;
  double interval = 1;
  if (pattern) {
    pattern->get_PatternElementCount(&count);
    interval = ReadProperty(pattern->get_Interval(&interval), interval, 1);
  }
  const double unit = interval * size;
  for (LONG i = 0; i < count; ++i) {
    double mark = 0, gap = 0;
    pattern->QueryPatternElement(i, &mark, &gap);
    row.middles.push_back(row.period + mark * unit / 2);
    row.period += (mark + gap) * unit;
  }
  if (!(row.period >= kMinPeriodPoints) || !std::isfinite(row.period)) {
    row.period = std::max(size, kMinPeriodPoints);
    row.middles.assign(1, row.period / 2);
  }
  m_Rows.push_back(std::move(row));
}

void LineMarkers::Place(const std::vector<PathVertex>& path, bool closed, double degreesPerPoint, const Extent& view,
                        size_t* budget, std::vector<PlacedStroke>* strokes, size_t* leftOut) const {
  if (!(degreesPerPoint > 0) || !std::isfinite(degreesPerPoint)) return;
  std::vector<PathVertex> finite;
  finite.reserve(path.size() + 1);
  for (PathVertex v : path) {
    if (!std::isfinite(v.lon) || !std::isfinite(v.lat)) continue;
    if (!std::isfinite(v.z)) v.z = 0;
    finite.push_back(v);
  }
  if (closed && finite.size() > 1 &&
      (finite.front().lon != finite.back().lon || finite.front().lat != finite.back().lat))
    finite.push_back(finite.front());
  for (const Beside& line : m_Beside) {
    std::vector<PathVertex> moved = OffsetPath(finite, closed, line.offset * degreesPerPoint);
    if (moved.size() > 1) strokes->push_back({std::move(moved), line.width});
  }
  for (const Row& row : m_Rows) PlaceRow(row, finite, closed, degreesPerPoint, view, budget, strokes, leftOut);
}

void LineMarkers::PlaceRow(const Row& row, const std::vector<PathVertex>& path, bool closed, double degreesPerPoint,
                           const Extent& view, size_t* budget, std::vector<PlacedStroke>* strokes,
                           size_t* leftOut) const {
  const std::vector<PathVertex> p = OffsetPath(path, closed, row.offset * degreesPerPoint);
  // Markers wholly outside the view are not placed: the view grown by the reach of one marker.
  double reach = 0;
  for (const FigureStroke& stroke : row.figure)
    for (const FigurePoint& q : stroke.points) reach = std::max(reach, std::hypot(q.x, q.y));
  reach = (2 * reach + 2) * degreesPerPoint;
  const double poleward = std::min(89.0, std::max(std::fabs(view.yMin), std::fabs(view.yMax)));
  const double reachLon = reach / std::max(std::cos(poleward * kDegrees), 0.05);
  const Extent box{view.xMin - reachLon, view.yMin - reach, view.xMax + reachLon, view.yMax + reach};
  const double period = row.period * degreesPerPoint;
  // How far into a repeat of the pattern the segment starts: the markers are placed from where the view meets
  // the segment, so that no distance grows beyond the view and the path's length does not absorb the repeat.
  double phase = 0;
  for (size_t i = 0; i + 1 < p.size() && (*budget > 0 || leftOut); ++i) {
    const PathVertex a = p[i], b = p[i + 1];
    const SegmentDirection d = DirectionOf(a, b);
    if (!std::isfinite(d.length)) continue;
    double t0 = 0, t1 = 0;
    const bool seen = d.length > 0 && ClipToExtent(a, b, box, &t0, &t1);
    const double from = t0 * d.length, stretch = (t1 - t0) * d.length;
    const double into = std::fmod(phase + from, period);
    phase = std::fmod(phase + d.length, period);
    if (!seen) continue;
    // A marker on a vertex stands on the segment that starts there.
    const double end = i + 2 < p.size() ? d.length - from : std::numeric_limits<double>::infinity();
    if (*budget == 0) {
      *leftOut += MarkersAlong(row.middles, into, stretch, end, period, degreesPerPoint);
      continue;
    }
    size_t placedHere = 0;
    const double east = d.east / d.length, north = d.north / d.length;
    // Where the view meets the segment, and the way along it in degrees per degree of latitude.
    const PathVertex first{a.lon + (b.lon - a.lon) * t0, a.lat + (b.lat - a.lat) * t0, a.z + (b.z - a.z) * t0};
    const PathVertex way{(b.lon - a.lon) / d.length, (b.lat - a.lat) / d.length, (b.z - a.z) / d.length};
    // Which way its letters read is the path's own, before the offset.
    const SegmentDirection own = DirectionOf(path[i], path[i + 1]);
    const std::vector<FigureStroke>& figure =
        !row.westward.empty() && BeyondAQuarterTurn(std::atan2(own.north, own.east)) ? row.westward : row.figure;
    for (double repeat = -into; repeat <= stretch && *budget > 0; repeat += period) {
      for (double middle : row.middles) {
        const double v = repeat + middle * degreesPerPoint;
        if (v < 0 || v > stretch || v >= end || *budget == 0) continue;
        const PathVertex at{first.lon + way.lon * v, first.lat + way.lat * v, first.z + way.z * v};
        const double c = std::max(std::cos(at.lat * kDegrees), 1e-6);
        for (const FigureStroke& stroke : figure) {
          std::vector<PathVertex> placed;
          placed.reserve(stroke.points.size());
          for (const FigurePoint& q : stroke.points) {
            const double x = (q.x * east - q.y * north) * degreesPerPoint;
            const double y = (q.x * north + q.y * east) * degreesPerPoint;
            placed.push_back({at.lon + x / c, at.lat + y, at.z});
          }
          strokes->push_back({std::move(placed), stroke.width});
        }
        --*budget;
        ++placedHere;
      }
    }
    if (*budget == 0 && leftOut) {
      const size_t all = MarkersAlong(row.middles, into, stretch, end, period, degreesPerPoint);
      *leftOut += all > placedHere ? all - placedHere : 0;
    }
  }
}

}  // namespace halvo
