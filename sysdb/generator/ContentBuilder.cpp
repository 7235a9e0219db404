/*
 * Builds the symbol database from the schema, row files and authored symbol definitions. Named
 * parts are flattened, stroked, placed and clipped or scaled into primitives; frames, echelons,
 * mobility marks and icons are rows with 15-character keys that link to those primitives. Equal
 * primitives are written once, because m_emitted remembers their identifiers, so one builder
 * belongs to one database. Frames must be written before icons, since icons are fitted into the
 * frames found in the database. Glyph outlines are independent of the rest and come last.
 */
#include "sysdb/generator/ContentBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "sysdb/generator/IconFrames.h"
#include "sysdb/generator/RowTableFile.h"
#include "sysdb/generator/ShapeClipper.h"
#include "sysdb/generator/StringTableWriter.h"

namespace sysdb {

namespace {

// String numbers of the tables and fields written here.
enum : uint32_t {
  // The numbers are looked up through the schema's core strings, which supply the real table and
  // field names, so they have to agree with that string table. kReferenceHeight leads to a number
  // held as text.
  kPrimitives = 2, kPrimName = 3, kPrimId = 7, kShapeId = 8, kGlyphCode = 9, kGlyphName = 11, kDescender = 12,
  kLowerCase = 13, kLines = 14, kAreas = 15, kGlyphAreas = 17, kGlyphs = 18,
  kMobility = 19, kMobilityLinks = 20, kMobilityId = 21, kLinkPrim = 22, kMobilityLink = 23, kEchelonId = 24,
  kEchelonLinks = 25, kEchelonLink = 26, kEchelons = 27, kFrames = 28, kFrameId = 29, kFrameLinks = 31,
  kFrameLink = 32, kIcons = 33, kIconId = 34, kHierarchy = 35, kIconLinks = 36, kIconLink = 37, kPreload = 41,
  kFrameFlag = 42, kReferenceHeight = 48, kIconStandard = 109, kFrameStandard = 113,
};

// Amplifier roles a position-11 letter adds to a frame.
std::vector<std::string> RolesFor(char modifier) {
  // A to G cover the seven combinations of staff, taskforce and dummy, and H stands alone. Letters
  // such as '-', 'M' and 'N' add nothing, so their frames consist of the area part alone.
  switch (modifier) {
    case 'A': return {"staff"};
    case 'B': return {"staff", "taskforce"};
    case 'C': return {"staff", "dummy"};
    case 'D': return {"staff", "taskforce", "dummy"};
    case 'E': return {"taskforce"};
    case 'F': return {"dummy"};
    case 'G': return {"taskforce", "dummy"};
    case 'H': return {"installation"};
    default: return {};
  }
}

// Icons are shrunk in steps of a hundredth, so that icons of one figure share its shrunk primitives.
constexpr double kFitStep = 0.01;

// Leaves z alone, because text outlines carry their feature code there.
void ScaleAboutOrigin(std::vector<PartFeature>& features, double scale) {
  for (PartFeature& f : features)
    for (auto& p : f.parts)
      for (Vertex& v : p) {
        v.x *= scale;
        v.y *= scale;
      }
}

std::string ScaleSuffix(double scale) {
  char text[16];
  // Two decimals match the step of a hundredth: 0.87 gives "@fit0.87". A finer step would let
  // different scales share one identifier, and with it one primitive.
  std::snprintf(text, sizeof(text), "@fit%.2f", scale);
  return text;
}

Shape ShapeOf(const PartFeature& f) {
  Shape s;
  s.kind = f.isArea ? GeometryKind::Polygon : GeometryKind::Polyline;
  s.parts = f.parts;
  return s;
}

}  // namespace

ContentBuilder::ContentBuilder(const Schema& schema, const SymbolSource& symbols, const GlyphOutlines& font,
                               const GlyphOutlines* iconFont)
    : m_schema(schema), m_symbols(symbols), m_font(font), m_iconFont(iconFont ? *iconFont : font) {
  // Raises when the schema's text does not start with a number, so a bad schema fails here and not
  // halfway through a build.
  m_referenceHeight = std::stod(schema.CoreString(kReferenceHeight));
}

Database ContentBuilder::EmptyDatabase(const Schema& schema) {
  Database db;
  for (const TableDef& t : schema.Tables()) db.AddTable(t);
  return db;
}

Database ContentBuilder::Build(const std::string& tablesDir) {
  Database db = EmptyDatabase(m_schema);
  RowTableFile::LoadDirectory(tablesDir, m_schema, db);
  AddSymbols(db);
  AddGlyphs(db);
  return db;
}

bool ContentBuilder::IsFriendShaped(char a) { return a == 'F' || a == 'A' || a == 'J' || a == 'K'; }

// Each character of the result becomes one frame at position 11 of the key, '-' meaning no
// modifier. Dimension F gets one frame, G gets 10 or 11, and the others get 8.
std::string ContentBuilder::FrameModifiers(char dimension, char affiliation) {
  if (dimension == 'F') return "-";
  if (dimension != 'G') return "-ABCDEFG";
  // Rule 4 turns N into M for friend-shaped ground equipment.
  return IsFriendShaped(affiliation) ? "-ABCDEFGHM" : "-ABCDEFGHMN";
}

std::string ContentBuilder::ClipFamily(const std::string& key) {
  // Keeps the index 4 below within the key.
  if (key.size() < 5) return "ground";
  switch (key[2]) {
    case 'P':
    case 'A': return "air";
    case 'U': return "sub";
    case 'S': return "sea";
    case 'G': return (key[0] == 'S' && key[4] == 'E') || key[0] == 'I' ? "equipment" : "ground";
    default: return "ground";
  }
}

// Replaces each use of another part by that part's own features, recursively, so the result
// contains drawable features and no references. The order of the features is kept.
std::vector<PartFeature> ContentBuilder::Features(const PartDef& part, int depth) const {
  // A cycle is recognised by depth alone, so an honest chain of uses nested deeper than 16 is
  // refused as well.
  if (depth > 16) throw std::runtime_error(part.file + ":" + std::to_string(part.line) + ": part " + part.name + " uses itself");
  std::vector<PartFeature> out;
  for (const PartFeature& f : part.features) {
    if (f.use.empty()) {
      out.push_back(f);
      continue;
    }
    const PartDef* used = m_symbols.FindPart(f.use);
    if (!used) throw std::runtime_error(part.file + ":" + std::to_string(part.line) + ": part " + part.name + " uses the unknown part " + f.use);
    // Works on copies, so the used part stays as authored and can be used again with other
    // factors. The inner part's own uses are resolved first and this transform is applied on top:
    // with sx = -1 and dx = 10, x = 3 becomes 7.
    for (PartFeature g : Features(*used, depth + 1)) {
      for (auto& p : g.parts) {
        for (Vertex& v : p) {
          v.x = f.sx * v.x + f.dx;
          v.y = f.sy * v.y + f.dy;
        }
        // Mirroring on both axes is a half turn that keeps the direction, so the sign of the
        // product decides, not either factor alone.
        if (f.sx * f.sy < 0) std::reverse(p.begin(), p.end());  // a mirror turns rings the other way
      }
      out.push_back(std::move(g));
    }
  }
  return out;
}

// Stroking follows the flattening, so the scale of a use changes the course of a line but not its
// width: a part used at half size is still stroked at the full stroke width.
std::vector<PartFeature> ContentBuilder::StrokedFeatures(const PartDef& part) const {
  std::vector<PartFeature> features = Features(part);
  for (PartFeature& f : features) {
    if (!f.isStroke) continue;
    // Checked when a stroke turns up, so a source without strokes needs no stroke width.
    if (m_symbols.StrokeWidth() <= 0)
      throw std::runtime_error(part.file + ":" + std::to_string(part.line) + ": part " + part.name +
                               " strokes a line but no stroke-width is stated");
    f = ShapeClipper::Stroke(f, m_symbols.StrokeWidth());
  }
  return features;
}

const PartDef& ContentBuilder::Part(const std::string& name) const {
  const PartDef* p = m_symbols.FindPart(name);
  if (!p) throw std::runtime_error("no part named " + name);
  return *p;
}

// Returns the identifier of the named part's primitive in the given placement, writing it on first
// demand. Callers link to the identifier and need not know whether the shapes already existed.
const std::string& ContentBuilder::Primitive(Database& db, const std::string& name, Placement placement, char group,
                                             const std::string& family, double scale) {
  std::string id = name;
  if (placement != Placement::Plain) id += family == "ground" ? "@" + std::string(1, group) : "@" + family + "." + group;
  if (scale != 1) id += ScaleSuffix(scale);
  auto found = m_emitted.find(id);
  if (found != m_emitted.end()) return found->second;
  const PartDef& part = Part(name);
  std::vector<PartFeature> features = StrokedFeatures(part);
  const double r = m_referenceHeight;
  switch (placement) {
    case Placement::Plain: break;
    case Placement::Clip: {
      auto areas = m_symbols.ClipAreas().find(family);
      if (areas == m_symbols.ClipAreas().end() || !areas->second.count(group))
        throw std::runtime_error("no cliparea for " + std::string(1, group) + " in the " + family + " frames");
      const std::string& framePart = areas->second.at(group);
      const PartFeature* frameArea = nullptr;
      // Kept in a local because frameArea points into it until the clipping is done. If the part
      // has several frame areas, the last one is used.
      std::vector<PartFeature> frame = Features(Part(framePart));
      for (const PartFeature& f : frame)
        if (f.isFrameArea) frameArea = &f;
      if (!frameArea) throw std::runtime_error("cliparea " + framePart + " has no frame area");
      features = ShapeClipper::Clip(features, frameArea->parts);
      break;
    }
    case Placement::Echelon: {
      // Stored so that the factory's transform (twice the scale about half a height below the origin)
      // puts the authored point (x, y + top) back in place: u = x / 2, v = (y + top + R/2) / 2.
      double top = m_symbols.EchelonTops().at(group);
      // With R = 200 and top = 100, the point (40, 10) is stored as (20, 105). Drawing doubles it
      // and moves it down by 100, which gives (40, 110), the authored point raised by top.
      for (PartFeature& f : features)
        for (auto& p : f.parts)
          for (Vertex& v : p) {
            v.x = v.x / 2;
            v.y = (v.y + top + 0.5 * r) / 2;
          }
      break;
    }
    case Placement::Mobility: {
      double bottom = m_symbols.MobilityBottoms().at(group);
      // Mobility marks are authored relative to the bottom of the frame, so they are only shifted
      // by that affiliation's bottom, without the halving echelons need.
      for (PartFeature& f : features)
        for (auto& p : f.parts)
          for (Vertex& v : p) v.y += bottom;
      break;
    }
  }
  if (scale != 1) ScaleAboutOrigin(features, scale);
  Emit(db, id, name, features);
  // Returns the string held in the map, not the local id, which ends with this call.
  return m_emitted.emplace(id, id).first->second;
}

PartFeature ContentBuilder::TextFeature(const std::string& token, const std::string& where) const {
  // The first colon splits the token and later ones belong to the text: "mid:A:B" is the text
  // "A:B" at the place "mid".
  std::string placeName = token.substr(0, token.find(':'));
  std::string text = token.substr(token.find(':') + 1);
  auto place = m_symbols.TextPlaces().find(placeName);
  if (place == m_symbols.TextPlaces().end()) throw std::runtime_error(where + ": no text place " + placeName);
  const TextPlace& p = place->second;
  PartFeature f;
  f.isArea = true;
  // This code is copied into the z of each vertex below.
  f.code = -1;
  f.parts = TextOutline(DecodeUtf8(text), p.cx, p.cy, p.height, p.maxWidth, m_iconFont, p.narrow);
  for (auto& ring : f.parts)
    for (Vertex& v : ring) v.z = f.code;
  return f;
}

const std::string& ContentBuilder::TextPrimitive(Database& db, const std::string& token, const std::string& where,
                                                 double scale) {
  std::string id = "TX." + token.substr(0, token.find(':')) + "." + token.substr(token.find(':') + 1);
  if (scale != 1) id += ScaleSuffix(scale);
  auto found = m_emitted.find(id);
  if (found != m_emitted.end()) return found->second;
  std::vector<PartFeature> features{TextFeature(token, where)};
  if (scale != 1) ScaleAboutOrigin(features, scale);
  Emit(db, id, token.substr(token.find(':') + 1), features);
  return m_emitted.emplace(id, id).first->second;
}

// Writes one primitive row and one shape row per feature, tied together by the shared id. Within
// the areas and within the lines, the features keep their order.
void ContentBuilder::Emit(Database& db, const std::string& id, const std::string& name, const std::vector<PartFeature>& features) {
  const std::string& primitives = m_schema.CoreString(kPrimitives);
  db.Append(primitives, {{m_schema.CoreString(kPrimId).c_str(), id}, {m_schema.CoreString(kPrimName).c_str(), name}});
  // Areas first, in order, then lines: the order the factory reads them in.
  for (const PartFeature& f : features) {
    if (!f.isArea) continue;
    db.Append(m_schema.CoreString(kAreas),
              {{m_schema.CoreString(kShapeId).c_str(), id}, {m_schema.CoreString(kFrameFlag).c_str(), int64_t{f.isFrameArea ? 1 : 0}}},
              ShapeOf(f));
  }
  for (const PartFeature& f : features) {
    if (f.isArea) continue;
    db.Append(m_schema.CoreString(kLines), {{m_schema.CoreString(kShapeId).c_str(), id}}, ShapeOf(f));
  }
}

void ContentBuilder::AddSymbols(Database& db) {
  AddFrames(db);
  AddEchelonsAndMobility(db);
  AddIcons(db);
}

void ContentBuilder::AddFrames(Database& db) {
  const std::string& table = m_schema.CoreString(kFrames);
  const std::string& links = m_schema.CoreString(kFrameLinks);
  std::set<std::string> keys;
  for (const FrameSetDef& set : m_symbols.FrameSets()) {
    // Gives null for a role the set does not define, which lets the code below tell optional parts
    // from required ones.
    auto role = [&](const std::string& r) -> const std::string* {
      auto it = set.parts.find(r);
      return it == set.parts.end() ? nullptr : &it->second;
    };
    if (!role("area")) throw std::runtime_error(set.file + ":" + std::to_string(set.line) + ": frameset without area");
    for (char d : set.dimensions)
      for (char a : set.letters)
        for (char m : FrameModifiers(d, a)) {
          // Positions that do not matter stay '*': affiliation F, dimension G and modifier A give
          // "*FG*******A****".
          std::string key(15, '*');
          key[1] = a;
          key[2] = d;
          key[10] = m;
          std::vector<std::string> parts;
          const std::string* area = role("area");
          // A set without an equipment part falls back to its ordinary area.
          if (m == 'M' && IsFriendShaped(a) && role("equipment")) area = role("equipment");
          parts.push_back(*area);
          bool complete = true;
          for (const std::string& r : RolesFor(m)) {
            if (!role(r)) complete = false;
            else parts.push_back(*role(r));
          }
          if (!complete) {
            // Skipped before the key is recorded, so another frame set may still supply the
            // installation frame for the same key.
            if (m == 'H') continue;  // no installation frames in this set
            throw std::runtime_error(set.file + ":" + std::to_string(set.line) + ": frameset " + set.name +
                                     " lacks an amplifier for position 11 '" + m + "'");
          }
          // Two sets with overlapping letters and dimensions would otherwise give one key two
          // frames.
          if (!keys.insert(key).second) throw std::runtime_error("frame key " + key + " made twice (frameset " + set.name + ")");
          bool preload = false;
          for (const FramePreload& p : m_symbols.FramePreloads())
            if (p.dimension == d && p.position11 == m && p.letters.find(a) != std::string::npos) preload = true;
          db.Append(table, {{m_schema.CoreString(kFrameId).c_str(), key},
                            {m_schema.CoreString(kPreload).c_str(), int64_t{preload ? 1 : 0}},
                            {m_schema.CoreString(kFrameStandard).c_str(), int64_t{0}}});
          // The area is linked first and the amplifiers follow in the order of RolesFor.
          for (const std::string& p : parts)
            db.Append(links, {{m_schema.CoreString(kFrameLink).c_str(), key},
                              {m_schema.CoreString(kLinkPrim).c_str(), Primitive(db, p, Placement::Plain, 0)}});
        }
  }
}

void ContentBuilder::AddEchelonsAndMobility(Database& db) {
  // One preloaded component per mapped affiliation and code; `position` is where the code goes in the key.
  auto add = [&](const std::map<char, double>& groups, const std::vector<PlacedAmplifier>& amplifiers, size_t position,
                 Placement placement, uint32_t table, uint32_t idField, uint32_t linkTable, uint32_t linkField) {
    for (const auto& entry : groups)
      for (const PlacedAmplifier& a : amplifiers) {
        // Both kinds of code end at position 12 of the key: an echelon code at index 11 has 1
        // character, a mobility code at index 10 has 2. Code "XY" for affiliation F gives
        // "*F********XY***".
        if (a.code.size() != 12 - position) throw std::runtime_error("amplifier code '" + a.code + "' has the wrong length");
        std::string key(15, '*');
        key[1] = entry.first;
        key.replace(position, a.code.size(), a.code);
        db.Append(m_schema.CoreString(table), {{m_schema.CoreString(idField).c_str(), key}, {m_schema.CoreString(kPreload).c_str(), int64_t{1}}});
        // The primitive is made per affiliation, because the frame's top or bottom that shifts it
        // differs between them.
        db.Append(m_schema.CoreString(linkTable), {{m_schema.CoreString(linkField).c_str(), key},
                                                   {m_schema.CoreString(kLinkPrim).c_str(), Primitive(db, a.part, placement, entry.first)}});
      }
  };
  add(m_symbols.EchelonTops(), m_symbols.Echelons(), 11, Placement::Echelon, kEchelons, kEchelonId, kEchelonLinks, kEchelonLink);
  add(m_symbols.MobilityBottoms(), m_symbols.Mobilities(), 10, Placement::Mobility, kMobility, kMobilityId, kMobilityLinks,
      kMobilityLink);
}

// Writes each icon either once under its own key or, when a part is clipped or has to shrink, once
// per affiliation that has a clip area. The decision is made for the whole icon before any row is
// written.
void ContentBuilder::AddIcons(Database& db) {
  const std::string& table = m_schema.CoreString(kIcons);
  const std::string& links = m_schema.CoreString(kIconLinks);
  // Created here because the database already holds the frame rows at this point.
  const IconFrames frames(m_schema, db);
  std::set<std::string> keys;
  auto isText = [](const std::string& token) { return token.find(':') != std::string::npos; };
  for (const IconDef& icon : m_symbols.Icons()) {
    const std::string where = icon.file + ":" + std::to_string(icon.line);
    bool clipped = false;
    for (const std::string& p : icon.parts) clipped = clipped || (!isText(p) && Part(p).clip);
    const std::string family = ClipFamily(icon.key);
    auto areas = m_symbols.ClipAreas().find(family);
    if (clipped) {
      if (icon.key.size() != 15 || icon.key[1] != '*')
        throw std::runtime_error(where + ": a frame-touching icon has '*' at position 2");
      if (areas == m_symbols.ClipAreas().end()) throw std::runtime_error(where + ": no cliparea for the " + family + " frames");
    }
    // The scale, per mapped affiliation, that fits the parts inside the frame-touching ones into every
    // frame the affiliation's row is drawn in.
    std::map<char, double> scales;
    bool fitted = false;
    // Fitting needs a free affiliation position and known frames. An icon whose key names its
    // affiliation keeps its authored size.
    if (icon.key.size() == 15 && icon.key[1] == '*' && areas != m_symbols.ClipAreas().end()) {
      // Collects the outlines that must stay inside the frame. Clipped parts are left out, because
      // they are meant to reach the frame and are cut to it instead.
      std::vector<std::vector<Vertex>> paths;
      for (const std::string& p : icon.parts) {
        if (isText(p)) {
          for (auto& ring : TextFeature(p, where).parts) paths.push_back(std::move(ring));
        } else if (!Part(p).clip) {
          for (const PartFeature& f : StrokedFeatures(Part(p))) paths.insert(paths.end(), f.parts.begin(), f.parts.end());
        }
      }
      for (const auto& [group, part] : areas->second) {
        std::string key = icon.key;
        key[1] = group;
        double scale = IconFrames::FitScale(frames.RingsOf(key), paths);
        // Rounds down, since rounding up could push the figure out of the frame again: 0.876
        // becomes 0.87.
        if (scale < 1) scale = std::floor(scale / kFitStep) * kFitStep;
        scales[group] = scale;
        fitted = fitted || scale < 1;
      }
    }
    // A single zero character stands for "leave the key as it is" and makes the loop below run
    // once; an empty string would write no icon at all.
    std::string variants = clipped || fitted ? std::string() : std::string(1, '\0');
    if (clipped || fitted)
      for (const auto& [group, part] : areas->second) variants += group;
    for (char group : variants) {
      std::string key = icon.key;
      if (group) key[1] = group;
      // The entry exists for each group looped over: a clipped or fitted icon has passed the same
      // conditions under which the scales were filled. A missing entry would silently give scale
      // 0.
      const double scale = group ? scales[group] : 1;
      // Tests the expanded keys, so an icon written for one affiliation also clashes with a
      // general icon that was split into affiliations.
      if (!keys.insert(key).second) throw std::runtime_error(where + ": icon key " + key + " given twice");
      db.Append(table, {{m_schema.CoreString(kIconId).c_str(), key},
                        {m_schema.CoreString(kPreload).c_str(), int64_t{icon.preload ? 1 : 0}},
                        {m_schema.CoreString(kHierarchy).c_str(), icon.hierarchy},
                        {m_schema.CoreString(kIconStandard).c_str(), int64_t{icon.standard}}});
      for (const std::string& p : icon.parts) {
        const std::string* prim = nullptr;
        if (isText(p)) {
          prim = &TextPrimitive(db, p, where, scale);
        } else if (Part(p).clip) {
          // No scale is passed, so frame-touching parts keep their full size while the rest of the
          // icon shrinks.
          prim = &Primitive(db, p, Placement::Clip, group, family);
        } else {
          // Group and family do not enter a plain identifier, so affiliations with the same scale
          // share one primitive.
          prim = &Primitive(db, p, Placement::Plain, group, family, scale);
        }
        db.Append(links, {{m_schema.CoreString(kIconLink).c_str(), key}, {m_schema.CoreString(kLinkPrim).c_str(), *prim}});
      }
    }
  }
}

// Gathers all glyphs before writing any, because the horizontal stretch depends on the extent of
// the whole set.
void ContentBuilder::AddGlyphs(Database& db) {
  struct Entry {
    int code;
    std::string name;
    std::vector<std::vector<Vertex>> rings;
  };
  std::vector<Entry> entries;
  auto add = [&](int code) {
    // An authored glyph takes precedence over the font's outline for the same code, and the first
    // one listed wins.
    for (const GlyphDef& g : m_symbols.Glyphs())
      if (g.code == code) {
        Entry e{code, g.name, {}};
        // Glyphs are stored as polygons, so lines that are not strokes contribute nothing.
        for (const PartFeature& f : StrokedFeatures(Part(g.part)))
          if (f.isArea) e.rings.insert(e.rings.end(), f.parts.begin(), f.parts.end());
        entries.push_back(std::move(e));
        return;
      }
    GlyphOutlines::Glyph g = m_font.Get(static_cast<char32_t>(code));
    if (g.rings.empty()) return;  // white space and characters the font lacks
    entries.push_back({code, g.name.empty() ? std::to_string(code) : g.name, ShapeClipper::Union(g.rings)});
  };
  // Together the two ranges take the visible characters of ASCII and Latin-1, passing over the
  // space, the control codes and the no-break space at 160.
  for (int c = 33; c <= 126; ++c) add(c);
  for (int c = 161; c <= 255; ++c) add(c);

  // Pre-scale x so that the factory's width ratio 0.8 Wref/Href draws glyphs undistorted.
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  // One box around all glyphs gives one common factor, which keeps their widths in proportion to
  // each other.
  for (const Entry& e : entries)
    for (const auto& ring : e.rings)
      for (const Vertex& v : ring) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
      }
  // The stretch also widens Wref, so k enters twice: k × 0.8 × (k × W) / H must be 1, hence the
  // square root. With H = 100 and W = 80, k is the root of 100 / 64, which is 1.25, and 1.25 × 0.8
  // × 100 / 100 = 1.
  const double k = std::sqrt((maxY - minY) / (0.8 * (maxX - minX)));
  for (Entry& e : entries) {
    double low = 1e300, high = -1e300;
    for (auto& ring : e.rings)
      for (Vertex& v : ring) {
        v.x *= k;
        v.z = 0;
        low = std::min(low, v.y);
        high = std::max(high, v.y);
      }
    std::string id = std::to_string(e.code);
    // The descender is the share of the glyph's own height lying below y = 0: from -20 to 80 it is
    // 20 / 100 = 0.2. It is negative for a glyph that floats above the line, such as -0.2 for 10
    // to 60.
    db.Append(m_schema.CoreString(kGlyphs), {{m_schema.CoreString(kGlyphCode).c_str(), id},
                                             {m_schema.CoreString(kGlyphName).c_str(), e.name},
                                             {m_schema.CoreString(kDescender).c_str(), -low / (high - low)},
                                             {m_schema.CoreString(kLowerCase).c_str(), 1.0}});
    Shape shape;
    shape.kind = GeometryKind::Polygon;
    // The rings can be moved out because the entry is not used again after its row is written.
    shape.parts = std::move(e.rings);
    db.Append(m_schema.CoreString(kGlyphAreas), {{m_schema.CoreString(kShapeId).c_str(), id}}, std::move(shape));
  }
}

}  // namespace sysdb
