/*
 * Turns description text into parts, frame sets, icons and the other records that the class hands
 * out. Parse walks the lines and keeps one piece of state, the open block: an unindented statement
 * opens or ends it, and an indented line adds to the part or frame set stored last. Drawing lines
 * go through ReadFeature, which flattens arcs, ellipses, dashes and text into vertex lists with
 * the drawing code as Z. References to parts are stored as names and not resolved here, so Parse
 * accepts a name that is defined later. Records add up over the files parsed.
 */
#include "sysdb/generator/SymbolSource.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <set>

#include "sysdb/generator/GlyphOutlines.h"
#include "sysdb/generator/SourceText.h"
#include "sysdb/generator/StringTableWriter.h"

namespace sysdb {

namespace {


struct CodeName {
  const char* name;
  bool isArea;
  double code;
  bool isStroke = false;
};

// The frame entry carries a marker instead of a Z value; ReadFeature turns it into the isFrameArea
// flag and code 0. Strokes have isArea false because they are written as lines, although their
// codes are area codes.
constexpr CodeName kCodes[] = {
    {"frame", true, kFrameAreaCode}, {"hollow", true, 0},   {"fill", true, -1},  {"white", true, -10},
    {"yellow", true, -15},           {"body", true, -20},   {"black", true, -30}, {"line", false, 0},
    {"blackline", false, -3},        {"stroke", false, -1, true}, {"blackstroke", false, -30, true},
};

// Cursor over the words of one line. It holds references to the line and the file name, so it must
// not outlive either. Peek has no end check, so test AtEnd first; Word and Number throw when the
// line runs out.
class Reader {
 public:
  Reader(const SourceLine& line, const std::string& file, size_t start) : m_line(line), m_file(file), m_pos(start) {}
  bool AtEnd() const { return m_pos >= m_line.words.size(); }
  const std::string& Peek() const { return m_line.words[m_pos]; }
  std::string Word() {
    if (AtEnd()) Fail("unexpected end of line");
    return m_line.words[m_pos++];
  }
  double Number() { return ParseNumber(Word(), m_file, m_line.number); }
  [[noreturn]] void Fail(const std::string& message) const { throw SourceError(m_file, m_line.number, message); }

 private:
  const SourceLine& m_line;
  const std::string& m_file;
  size_t m_pos;
};

bool IsPathCommand(const std::string& w) { return w == "M" || w == "L" || w == "A" || w == "Z"; }

// Reads path commands until a word that is not a path command or number; `closed` tells whether Z ended it.
std::vector<Vertex> ReadPath(Reader& r, bool& closed) {
  // A word that does not belong to the path, such as "hole", is left unread for the caller, while
  // Z is consumed.
  std::vector<Vertex> points;
  closed = false;
  if (r.AtEnd() || r.Word() != "M") r.Fail("a path starts with M x y");
  double x = r.Number(), y = r.Number();
  points.push_back({x, y, 0});
  // A command stays in force for the numbers after it, so "L 1 2 3 4" adds two points. Numbers
  // straight after "M x y" are refused until an L or A has been read.
  char command = 'M';
  while (!r.AtEnd()) {
    std::string w = r.Peek();
    if (IsPathCommand(w)) {
      r.Word();
      command = w[0];
      if (w == "Z") {
        closed = true;
        break;
      }
      if (w == "M") r.Fail("one path has one M");
    } else if (command == 'M') {
      r.Fail("L or A expected after M x y");
    } else if (!(std::isdigit(static_cast<unsigned char>(w[0])) || w[0] == '-' || w[0] == '.' || w[0] == '+')) {
      break;
    }
    if (command == 'L') {
      x = r.Number();
      y = r.Number();
      points.push_back({x, y, 0});
    } else if (command == 'A') {
      double cx = r.Number(), cy = r.Number(), sweep = r.Number();
      // The radius is the distance from the current point to the centre, so the arc starts where
      // the path stands. From (1, 0) about (0, 0), a sweep of 90 takes 90 / 5 = 18 steps and ends
      // at (0, 1); a sweep of 0 still takes one step.
      double radius = std::hypot(x - cx, y - cy);
      double start = std::atan2(y - cy, x - cx);
      int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kArcStepDegrees)));
      for (int i = 1; i <= steps; ++i) {
        double a = start + sweep * std::numbers::pi / 180.0 * i / steps;
        points.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a), 0});
      }
      // The next command goes on from the computed end of the arc, and bare numbers after an arc
      // are read as line points.
      x = points.back().x;
      y = points.back().y;
      command = 'L';
    }
  }
  return points;
}

std::vector<Vertex> Ellipse(double cx, double cy, double rx, double ry) {
  // Clockwise from the top.
  std::vector<Vertex> ring;
  // 360 / 5 gives 72 steps and so 73 vertices, the last one closing the ring.
  int steps = static_cast<int>(std::ceil(360.0 / kArcStepDegrees));
  for (int i = 0; i <= steps; ++i) {
    double a = std::numbers::pi / 2 - 2 * std::numbers::pi * i / steps;
    ring.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a), 0});
  }
  // Rounding can leave the last vertex a little off the first; the copy closes the ring exactly.
  ring.back() = ring.front();
  return ring;
}

// Splits a path into dashes of length `dash` separated by `gap`, starting and ending with a dash piece.
std::vector<std::vector<Vertex>> Dashes(const std::vector<Vertex>& path, double dash, double gap) {
  // `left` is what remains of the current dash or gap. It carries over from one segment to the
  // next, so a dash can bend round a corner. Dash 3 and gap 2 on a straight path of length 7 give
  // the pieces 0 to 3 and 5 to 7, the last cut short by the end of the path. The path needs at
  // least one vertex.
  std::vector<std::vector<Vertex>> out;
  bool drawing = true;
  double left = dash;
  std::vector<Vertex> current{path.front()};
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    Vertex a = path[i];
    const Vertex& b = path[i + 1];
    double length = std::hypot(b.x - a.x, b.y - a.y);
    // Strictly greater: a dash that ends on a vertex leaves `left` at 0, and the cut follows at
    // the start of the next segment, if there is one.
    while (length > left) {
      double t = left / length;
      Vertex cut{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0};
      if (drawing) {
        current.push_back(cut);
        out.push_back(current);
      } else {
        current = {cut};
      }
      drawing = !drawing;
      length -= left;
      left = drawing ? dash : gap;
      a = cut;
    }
    left -= length;
    if (drawing) current.push_back(b);
  }
  // A path of one vertex has no segment, so it yields no dash.
  if (drawing && current.size() > 1) out.push_back(current);
  return out;
}

// The comparison is exact: a path that already returns to its start gains no second closing
// vertex, and one that misses it by rounding gets a tiny closing segment.
void CloseRing(std::vector<Vertex>& ring) {
  if (ring.front().x != ring.back().x || ring.front().y != ring.back().y) ring.push_back(ring.front());
}

PartFeature ReadFeature(const SourceLine& line, const std::string& file, const GlyphOutlines& glyphs) {
  Reader r(line, file, 0);
  std::string codeName = r.Word();
  if (codeName == "use") {
    PartFeature f;
    f.use = r.Word();
    if (!r.AtEnd()) {
      f.dx = r.Number();
      f.dy = r.Number();
    }
    // One number scales both axes and a second replaces sy: "2" gives sx = sy = 2, "2 3" gives sx
    // = 2 and sy = 3.
    if (!r.AtEnd()) f.sx = f.sy = r.Number();
    if (!r.AtEnd()) f.sy = r.Number();
    if (f.sx == 0 || f.sy == 0) r.Fail("a scale of 0 flattens the part");
    if (!r.AtEnd()) r.Fail("unexpected '" + r.Peek() + "'");
    return f;
  }
  const CodeName* code = nullptr;
  for (const CodeName& c : kCodes)
    if (codeName == c.name) code = &c;
  if (!code) r.Fail("unknown drawing code '" + codeName + "'");
  PartFeature f;
  f.isArea = code->isArea;
  f.isStroke = code->isStroke;
  f.isFrameArea = code->code == kFrameAreaCode;
  f.code = f.isFrameArea ? 0 : code->code;
  std::string kind = r.Word();
  if (kind == "ring") {
    if (!f.isArea) r.Fail("a ring needs an area code");
    bool closed = false;
    f.parts.push_back(ReadPath(r, closed));
    while (!r.AtEnd()) {
      if (r.Word() != "hole") r.Fail("'hole' expected");
      f.parts.push_back(ReadPath(r, closed));
    }
    // Rings are closed with or without a Z; the paths and dashes below are closed only when Z was
    // written.
    for (auto& ring : f.parts) CloseRing(ring);
  } else if (kind == "path") {
    if (f.isArea) r.Fail("a path needs a line code");
    bool closed = false;
    f.parts.push_back(ReadPath(r, closed));
    if (closed) CloseRing(f.parts.back());
    if (!r.AtEnd()) r.Fail("unexpected '" + r.Peek() + "'");
  } else if (kind == "dashed") {
    if (f.isArea) r.Fail("dashes need a line code");
    double dash = r.Number(), gap = r.Number();
    // With both at 0, the cutting loop in Dashes would never advance.
    if (dash <= 0 || gap <= 0) r.Fail("dash and gap must be positive");
    bool closed = false;
    std::vector<Vertex> path = ReadPath(r, closed);
    if (closed) CloseRing(path);
    f.parts = Dashes(path, dash, gap);
    if (!r.AtEnd()) r.Fail("unexpected '" + r.Peek() + "'");
  } else if (kind == "rect") {
    double x0 = r.Number(), y0 = r.Number(), x1 = r.Number(), y1 = r.Number();
    // Sorting makes the outline run clockwise from the top left whichever opposite corners are
    // given: "rect 2 1 0 0" gives (0, 1), (2, 1), (2, 0), (0, 0), (0, 1).
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    f.parts.push_back({{x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}, {x0, y1, 0}});
  } else if (kind == "circle" || kind == "ellipse") {
    double cx = r.Number(), cy = r.Number(), rx = r.Number();
    double ry = kind == "ellipse" ? r.Number() : rx;
    f.parts.push_back(Ellipse(cx, cy, rx, ry));
  } else if (kind == "text") {
    if (!f.isArea) r.Fail("text needs an area code");
    std::u32string text = DecodeUtf8(r.Word());
    double cx = r.Number(), cy = r.Number(), h = r.Number();
    // A maximum width of 0 turns shrinking off, so text in a part keeps the height asked for.
    f.parts = TextOutline(text, cx, cy, h, 0, glyphs);
  } else {
    r.Fail("unknown geometry '" + kind + "'");
  }
  if (!r.AtEnd()) r.Fail("unexpected '" + r.Peek() + "'");
  // The code is set here for all geometries at once, so the builders above need not know it.
  for (auto& part : f.parts)
    for (Vertex& v : part) v.z = f.code;
  return f;
}

char OneLetter(Reader& r) {
  std::string w = r.Word();
  if (w.size() != 1) r.Fail("one letter expected, got '" + w + "'");
  return w[0];
}

}  // namespace

std::vector<std::vector<Vertex>> TextOutline(const std::u32string& text, double cx, double cy, double height,
                                             double maxWidth, const GlyphOutlines& glyphs, bool narrow) {
  // Lays the glyphs out along a pen and measures the ink, then moves and shrinks everything in a
  // second pass, as the centre and width are known only at the end. Ink 12 wide with a maximum of
  // 9 shrinks by 0.75, in y too unless `narrow`. Text without ink keeps the inverted start limits,
  // but then there is no vertex to move and the result is empty.
  std::vector<std::vector<Vertex>> rings;
  double scale = height / glyphs.CapitalHeight();
  double pen = 0;
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  for (char32_t c : text) {
    GlyphOutlines::Glyph g = glyphs.Get(c);
    for (auto ring : g.rings) {
      for (Vertex& v : ring) {
        v.x = pen + v.x * scale;
        v.y = v.y * scale;
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
      }
      rings.push_back(std::move(ring));
    }
    pen += g.advance * scale;
  }
  double shrink = maxWidth > 0 && maxX - minX > maxWidth ? maxWidth / (maxX - minX) : 1;
  double shrinkY = narrow ? 1 : shrink;
  double mx = (minX + maxX) / 2, my = (minY + maxY) / 2;
  for (auto& ring : rings)
    for (Vertex& v : ring) {
      v.x = cx + (v.x - mx) * shrink;
      v.y = cy + (v.y - my) * shrinkY;
    }
  return rings;
}

// Null when no part has the name. The pointer goes into m_parts, so it may dangle once another
// part is added.
const PartDef* SymbolSource::FindPart(const std::string& name) const {
  for (const PartDef& p : m_parts)
    if (p.name == name) return &p;
  return nullptr;
}

// Throws at the first bad line and leaves the records of earlier lines in place. A part is stored
// at its header line, and its features are appended to it as they come.
void SymbolSource::Parse(const std::string& text, const std::string& file, const GlyphOutlines& glyphs) {
  SourceText source(text, file);
  enum class Block { None, Part, FrameSet } block = Block::None;
  for (const SourceLine& line : source.Lines()) {
    Reader r(line, file, 0);
    if (line.indent > 0) {
      if (block == Block::Part) {
        m_parts.back().features.push_back(ReadFeature(line, file, glyphs));
      } else if (block == Block::FrameSet) {
        FrameSetDef& set = m_frameSets.back();
        std::string key = r.Word();
        if (key == "dimensions") set.dimensions = r.Word();
        else if (key == "letters") set.letters = r.Word();
        else if (key == "area" || key == "staff" || key == "taskforce" || key == "dummy" || key == "installation" ||
                 key == "equipment")
          set.parts[key] = r.Word();
        else r.Fail("unknown frameset entry '" + key + "'");
        if (!r.AtEnd()) r.Fail("unexpected '" + r.Peek() + "'");
      } else {
        r.Fail("indented line outside a part or frameset");
      }
      continue;
    }
    // An unindented statement ends the open block, so an indented line after, say, an icon is an
    // error.
    block = Block::None;
    std::string statement = r.Word();
    if (statement == "part") {
      PartDef part;
      part.name = r.Word();
      part.file = file;
      part.line = line.number;
      if (!r.AtEnd()) {
        if (r.Word() != "clip") r.Fail("only 'clip' may follow a part name");
        part.clip = true;
      }
      // Looks through the parts of all files parsed so far, not just this one.
      if (FindPart(part.name)) r.Fail("part " + part.name + " defined twice");
      m_parts.push_back(part);
      block = Block::Part;
    } else if (statement == "frameset") {
      FrameSetDef set;
      set.name = r.Word();
      set.file = file;
      set.line = line.number;
      m_frameSets.push_back(set);
      block = Block::FrameSet;
    } else if (statement == "preload-frames") {
      FramePreload p;
      p.dimension = OneLetter(r);
      p.letters = r.Word();
      p.position11 = OneLetter(r);
      m_framePreloads.push_back(p);
    } else if (statement == "cliparea") {
      std::string family = "ground";
      // A family name is longer than one letter and a group is exactly one, so the length of the
      // first word tells whether the family was left out: "cliparea F x" sets group F of "ground".
      if (!r.AtEnd() && r.Peek().size() > 1) {
        family = r.Word();
        if (std::find_if(std::begin(kClipFamilies), std::end(kClipFamilies), [&](const char* f) { return family == f; }) ==
            std::end(kClipFamilies))
          r.Fail("unknown frame family '" + family + "'");
      }
      char group = OneLetter(r);
      m_clipAreas[family][group] = r.Word();
    } else if (statement == "stroke-width") {
      // 0 stands for "not stated yet", which works because a width of 0 or less is refused below.
      if (m_strokeWidth > 0) r.Fail("the stroke width is stated twice");
      m_strokeWidth = r.Number();
      if (m_strokeWidth <= 0) r.Fail("a stroke width must be positive");
    } else if (statement == "textplace") {
      std::string name = r.Word();
      TextPlace place;
      place.cx = r.Number();
      place.cy = r.Number();
      place.height = r.Number();
      place.maxWidth = r.Number();
      if (place.height <= 0 || place.maxWidth <= 0) r.Fail("a text place needs a positive height and width");
      if (!r.AtEnd()) {
        if (r.Word() != "narrow") r.Fail("only 'narrow' may follow the width of a text place");
        place.narrow = true;
      }
      if (!m_textPlaces.emplace(name, place).second) r.Fail("text place " + name + " defined twice");
    } else if (statement == "echelon-top" || statement == "mobility-bottom") {
      char group = OneLetter(r);
      (statement == "echelon-top" ? m_echelonTops : m_mobilityBottoms)[group] = r.Number();
    } else if (statement == "echelon" || statement == "mobility") {
      PlacedAmplifier a;
      a.code = r.Word();
      a.part = r.Word();
      (statement == "echelon" ? m_echelons : m_mobilities).push_back(a);
    } else if (statement == "icon") {
      IconDef icon;
      icon.key = r.Word();
      icon.hierarchy = r.Word();
      icon.file = file;
      icon.line = line.number;
      while (!r.AtEnd()) {
        std::string w = r.Word();
        // The options may stand anywhere among the part names; substr(9) skips the nine characters
        // of "standard=".
        if (w == "preload") icon.preload = true;
        else if (w.rfind("standard=", 0) == 0) icon.standard = static_cast<int>(ParseUnsigned(w.substr(9), file, line.number));
        else {
          // A place:TEXT token is stored whole, and both sides must be non-empty. The place name
          // is not looked up here.
          size_t colon = w.find(':');
          if (colon != std::string::npos && (colon == 0 || colon + 1 == w.size())) r.Fail("'" + w + "' is not place:TEXT");
          icon.parts.push_back(w);
        }
      }
      m_icons.push_back(icon);
    } else if (statement == "glyph") {
      GlyphDef g;
      g.code = static_cast<int>(ParseUnsigned(r.Word(), file, line.number));
      g.name = r.Word();
      g.part = r.Word();
      m_glyphs.push_back(g);
    } else {
      r.Fail("unknown statement '" + statement + "'");
    }
    if (block == Block::None && !r.AtEnd()) r.Fail("unexpected '" + r.Peek() + "'");
  }
}

void SymbolSource::LoadDirectory(const std::string& directory, const GlyphOutlines& glyphs) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory))
    if (entry.is_regular_file() && entry.path().extension() == ".sym") files.push_back(entry.path().string());
  // Sorted by path, subdirectories included. The order fixes the sequence of the records and which
  // of two repeated statements holds, as a later echelon-top for the same group replaces the
  // earlier one.
  std::sort(files.begin(), files.end());
  for (const std::string& f : files) Parse(ReadTextFile(f), f, glyphs);
}

}  // namespace sysdb
