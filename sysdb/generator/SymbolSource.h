// The symbol description language (files *.sym): named parts built from paths, polygons with holes,
// rectangles, circles, ellipses, arcs and text, each feature with its drawing code; and the statements
// that turn parts into frames, echelon amplifiers, mobility indicators, icons and glyphs.
//
//   part <name> [clip]             a primitive; "clip" marks a frame-touching part, cut per frame shape
//     <code> <geometry>            one feature of it, in paint order
//     use <part> [dx dy [s [sy]]]  the features of another part, scaled by s (sy) about the origin, then
//                                  moved by (dx, dy)
//   codes:    frame (the frame area) | hollow 0 | fill -1 | white -10 | yellow -15 | body -20 | black -30
//             for areas; line 0 | blackline -3 for lines; stroke (-1) | blackstroke (-30) for lines that are
//             stored as areas of the stroke width about them, so that they keep one weight at every scale
//   geometry: ring <path> [hole <path>]... | path <path> | dashed <dash> <gap> <path>
//             | rect x0 y0 x1 y1 | circle cx cy r
//             | ellipse cx cy rx ry | text "<characters>" cx cy capital-height
//   path:     M x y, then L x y [x y]..., A cx cy degrees (arc about the centre from the current point,
//             positive counter-clockwise), Z (close). Rings run clockwise (y up).
//
//   frameset <name>                frame keys for dimensions x letters x position-11 letters
//     dimensions <letters>  letters <letters>  area <part>  staff|taskforce|dummy|installation|equipment <part>
//   preload-frames <dimension> <letters> <position-11 letter>
//   cliparea [<family>] <group> <part>
//                                  the frame area that "clip" parts are cut with for a mapped affiliation
//                                  in a frame family: ground (the default), equipment, sea, air, sub
//   stroke-width <w>               the width of stroke features (one statement in all files)
//   textplace <name> cx cy capital-height max-width [narrow]
//                                  where an icon's "<place>:<TEXT>" token draws its text (scaled down
//                                  to the width when wider; "narrow": made narrower instead)
//   echelon-top <group> <y>        the ground frame top of a mapped affiliation
//   echelon <letter> <part>        an echelon amplifier authored with y = 0 at the frame top
//   mobility-bottom <group> <y>    the bottom of the ground-equipment frame of a mapped affiliation
//   mobility <letters> <part>      a mobility indicator authored with y = 0 at the frame bottom
//   icon <key> <hierarchy> [preload] [standard=<n>] <part or place:TEXT>...
//   glyph <code> <name> <part>     a glyph drawn from parts instead of taken from the font
#pragma once

#include <map>
#include <string>
#include <vector>

#include "sysdb/generator/Database.h"

namespace sysdb {

class GlyphOutlines;

constexpr double kFrameAreaCode = 1e9;  // marker of the frame area among feature codes

struct PartFeature {
  bool isArea = false;
  bool isFrameArea = false;
  bool isStroke = false;  // a line to be stored as the area of the stroke width about it, with `code`
  double code = 0;
  std::vector<std::vector<Vertex>> parts;  // rings or paths, in symbol units, z = code
  // A "use" line: the features of another part, placed by x' = sx x + dx, y' = sy y + dy.
  std::string use;
  double dx = 0, dy = 0, sx = 1, sy = 1;
};

struct PartDef {
  std::string name;
  bool clip = false;
  std::vector<PartFeature> features;
  std::string file;
  int line = 0;
};

struct FrameSetDef {
  std::string name;
  std::string dimensions, letters;
  std::map<std::string, std::string> parts;  // role -> part name ("area", "staff", ...)
  std::string file;
  int line = 0;
};

struct IconDef {
  std::string key, hierarchy;
  bool preload = false;
  int standard = 0;
  std::vector<std::string> parts;
  std::string file;
  int line = 0;
};

struct PlacedAmplifier {
  std::string code;  // echelon letter, or position 11 and 12 of a mobility key
  std::string part;
};

struct GlyphDef {
  int code = 0;
  std::string name, part;
};

struct FramePreload {
  char dimension, position11;
  std::string letters;
};

struct TextPlace {
  double cx = 0, cy = 0, height = 0, maxWidth = 0;
  bool narrow = false;  // a wider text keeps its height and is squeezed to the width
};

class SymbolSource {
 public:
  // Parses one file; `glyphs` draws text features.
  void Parse(const std::string& text, const std::string& fileName, const GlyphOutlines& glyphs);
  // Parses every *.sym file of a directory in name order.
  void LoadDirectory(const std::string& directory, const GlyphOutlines& glyphs);

  const std::vector<PartDef>& Parts() const { return m_parts; }
  const PartDef* FindPart(const std::string& name) const;
  const std::vector<FrameSetDef>& FrameSets() const { return m_frameSets; }
  const std::vector<FramePreload>& FramePreloads() const { return m_framePreloads; }
  // Frame family -> mapped affiliation -> frame part.
  const std::map<std::string, std::map<char, std::string>>& ClipAreas() const { return m_clipAreas; }
  const std::map<std::string, TextPlace>& TextPlaces() const { return m_textPlaces; }
  const std::map<char, double>& EchelonTops() const { return m_echelonTops; }
  const std::vector<PlacedAmplifier>& Echelons() const { return m_echelons; }
  const std::map<char, double>& MobilityBottoms() const { return m_mobilityBottoms; }
  const std::vector<PlacedAmplifier>& Mobilities() const { return m_mobilities; }
  const std::vector<IconDef>& Icons() const { return m_icons; }
  const std::vector<GlyphDef>& Glyphs() const { return m_glyphs; }
  // The width of stroke features; 0 when no file states it.
  double StrokeWidth() const { return m_strokeWidth; }

 private:
  std::vector<PartDef> m_parts;
  std::vector<FrameSetDef> m_frameSets;
  std::vector<FramePreload> m_framePreloads;
  std::map<std::string, std::map<char, std::string>> m_clipAreas;
  std::map<std::string, TextPlace> m_textPlaces;
  std::map<char, double> m_echelonTops, m_mobilityBottoms;
  std::vector<PlacedAmplifier> m_echelons, m_mobilities;
  std::vector<IconDef> m_icons;
  std::vector<GlyphDef> m_glyphs;
  double m_strokeWidth = 0;
};

// Text as filled glyph rings: capitals `height` high, the ink centred on (cx, cy); when `maxWidth` is
// positive and the ink is wider, the text is scaled down to that width (only narrowed when `narrow`).
std::vector<std::vector<Vertex>> TextOutline(const std::u32string& text, double cx, double cy, double height,
                                             double maxWidth, const GlyphOutlines& glyphs, bool narrow = false);

// Frame families whose frame areas cut "clip" parts.
constexpr const char* kClipFamilies[] = {"ground", "equipment", "sea", "air", "sub"};

// Arc flattening: the largest angle, in degrees, that one straight piece of an arc may span.
constexpr double kArcStepDegrees = 5.0;

}  // namespace sysdb
