/*
 * Draws a PNG contact sheet of symbols straight from the tables of a system database. The
 * constructor turns those tables into lookups: primitive id to shapes, link table and component
 * key to primitive ids, and affiliation letter to its mapped letter. For each cell, Write has
 * Resolve turn the identifier into frame, icon, echelon and mobility keys, then PartsOf follows
 * each key to its shapes. The const methods leave the lookups unchanged, so the Part pointers
 * collected by Write stay valid while it draws.
 */
#include "sysdb/tools/sympreview/SymbolSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sysdb {

namespace {

// Numbers handed to Schema::CoreString to get table and field names; they must agree with the
// numbering of the loaded schema.
enum : uint32_t {
  kPrimId = 7, kShapeId = 8, kLines = 14, kAreas = 15, kLinkPrim = 22, kMobilityLinks = 20, kMobilityLink = 23,
  kEchelonLinks = 25, kEchelonLink = 26, kFrameLinks = 31, kFrameLink = 32, kIconLinks = 36, kIconLink = 37,
  kAffiliationMap = 38, kAffiliationFrom = 39, kAffiliationTo = 40, kFrameFlag = 42, kIcons = 33, kIconId = 34,
};

bool FriendShaped(char a) { return a == 'F' || a == 'A' || a == 'J' || a == 'K'; }

struct Colour {
  double r, g, b;
};

// Expects a letter that has already gone through Mapped; any letter without its own case gets the
// yellow fill. Components run from 0 to 1, as cairo wants them.
Colour FrameFill(char group) {
  switch (group) {
    case 'F': return {128 / 255.0, 224 / 255.0, 1};
    case 'H': return {1, 128 / 255.0, 128 / 255.0};
    case 'N': return {170 / 255.0, 1, 170 / 255.0};
    default: return {1, 1, 128 / 255.0};
  }
}

// Segments of the frame ring that the open-frame outline keeps; empty for a closed frame.
std::vector<size_t> OutlineSegments(char d, char a, size_t n) {
  // Segment i joins ring vertices i and i + 1, and n is the number of segments. The result depends
  // on the ring's start vertex and direction, so a frame stored with another start would open on
  // the wrong side.
  std::vector<size_t> kept;
  if (d != 'P' && d != 'A' && d != 'U') return kept;
  if (((d == 'P' || d == 'A') && (a == 'U' || a == 'P')) || (d == 'U' && FriendShaped(a))) {
    for (size_t i = 1; i < n; ++i) kept.push_back(i);
  } else if (d == 'U' && a == 'N') {
    // Segment 1 is the open side here. The list fits a ring of four segments; the next case, with
    // index 4, needs five.
    kept = {2, 3, 0};
  } else if (d == 'U' && (a == 'H' || a == 'S')) {
    kept = {2, 3, 4, 0};
  } else {
    for (size_t i = 0; i + 1 < n; ++i) kept.push_back(i);
  }
  return kept;
}

}  // namespace

SymbolSheet::SymbolSheet(const Schema& schema, const Database& db) : m_schema(schema) {
  const std::string& id = schema.CoreString(kShapeId);
  const Table& areas = *db.Find(schema.CoreString(kAreas));
  for (const Row& r : areas.rows) {
    if (!r.shape) continue;
    bool frame = areas.Integer(r, schema.CoreString(kFrameFlag)).value_or(0) == 1;
    // The z of the first vertex carries the drawing code of the whole shape, which Write later
    // uses to choose fill and outline. Areas and lines share one map, so an id found in both
    // tables yields both.
    m_primitives[areas.Text(r, id)].push_back({true, frame, r.shape->parts, r.shape->parts.at(0).at(0).z});
  }
  const Table& lines = *db.Find(schema.CoreString(kLines));
  for (const Row& r : lines.rows)
    if (r.shape) m_primitives[lines.Text(r, id)].push_back({false, false, r.shape->parts, r.shape->parts.at(0).at(0).z});
  const std::pair<uint32_t, uint32_t> linkTables[] = {
      {kFrameLinks, kFrameLink}, {kIconLinks, kIconLink}, {kEchelonLinks, kEchelonLink}, {kMobilityLinks, kMobilityLink}};
  for (const auto& [table, field] : linkTables) {
    const Table& t = *db.Find(schema.CoreString(table));
    auto& links = m_links[t.def.name];
    // Row order is kept, and it becomes the drawing order of the primitives within a component.
    for (const Row& r : t.rows) links[t.Text(r, schema.CoreString(field))].push_back(t.Text(r, schema.CoreString(kLinkPrim)));
  }
  const Table& icons = *db.Find(schema.CoreString(kIcons));
  // operator[] creates an empty list for an icon that has no link rows. Has then still finds that
  // icon, so Resolve doesn't replace it with the default one.
  for (const Row& r : icons.rows) m_links[schema.CoreString(kIconLinks)][icons.Text(r, schema.CoreString(kIconId))];
  m_frameTable = schema.CoreString(kFrameLinks);
  m_iconTable = schema.CoreString(kIconLinks);
  m_echelonTable = schema.CoreString(kEchelonLinks);
  m_mobilityTable = schema.CoreString(kMobilityLinks);
  const Table& map = *db.Find(schema.CoreString(kAffiliationMap));
  for (const Row& r : map.rows) {
    std::string from = map.Text(r, schema.CoreString(kAffiliationFrom)), to = map.Text(r, schema.CoreString(kAffiliationTo));
    if (from.size() == 1 && !to.empty()) m_map.emplace(static_cast<char>(std::toupper(from[0])), to[0]);
  }
}

char SymbolSheet::Mapped(char a) const {
  auto it = m_map.find(static_cast<char>(std::toupper(static_cast<unsigned char>(a))));
  // A letter missing from the map counts as 'U', so keys and fill colours can be built for any
  // input.
  return it == m_map.end() ? 'U' : it->second;
}

bool SymbolSheet::Has(const std::string& table, const std::string& key) const {
  auto t = m_links.find(table);
  return t != m_links.end() && t->second.count(key);
}

// Unknown tables, keys and primitive ids are skipped without an error, so a missing component
// simply leaves that part of the symbol undrawn.
std::vector<const SymbolSheet::Part*> SymbolSheet::PartsOf(const std::string& table, const std::string& key) const {
  std::vector<const Part*> parts;
  auto t = m_links.find(table);
  if (t == m_links.end()) return parts;
  auto k = t->second.find(key);
  if (k == t->second.end()) return parts;
  for (const std::string& id : k->second) {
    auto p = m_primitives.find(id);
    if (p == m_primitives.end()) continue;
    for (const Part& part : p->second) parts.push_back(&part);
  }
  return parts;
}

// Builds 15-character mask keys, with '*' at the positions that don't matter. If F maps to F,
// "SFGPUCI----D---" gives echelon "*F*********D***", first icon candidate "S*G*UCI---*****" and
// frame "*FG*******-****".
SymbolSheet::Components SymbolSheet::Resolve(const std::string& identifier) const {
  if (identifier.size() != 15) throw std::runtime_error("identifier '" + identifier + "' is not 15 characters long");
  Components c;
  const char scheme = identifier[0], a = identifier[1], d = identifier[2];
  const std::string function = identifier.substr(4, 6);
  char type = function == "UH----" ? 'A' : identifier[10];
  const char m12 = identifier[11];
  const char g = Mapped(a);
  // Echelon and mobility use position 11 before the frame rules below change it. They exclude each
  // other: M or N there selects mobility, anything else may select an echelon.
  if (type != 'M' && type != 'N' && m12 >= 'A' && m12 <= 'M') c.echelon = std::string("*") + g + "*********" + m12 + "***";
  if (type == 'M' || type == 'N') c.mobility = std::string("*") + g + "********" + type + m12 + "***";
  // An identifier with no function gets no icon lookup, and so no default icon, except when
  // position 3 is 'F'.
  if (function != "------" || d == 'F') {
    std::string generic = std::string(1, scheme) + "*" + d + "*" + function + "*****";
    std::string byAffiliation = generic;
    byAffiliation[1] = g;
    if (Has(m_iconTable, generic)) c.icon = generic;
    else if (Has(m_iconTable, byAffiliation)) c.icon = byAffiliation;
    else {
      c.icon = "S***??????*****";
      c.defaultIcon = true;
    }
  }
  // Frame: position 11 adjusted by the factory's rules, in order.
  const bool groundS = scheme == 'S' && d == 'G';
  // The order matters: the first rules clear a type that doesn't apply, the later ones force 'M'
  // for friend-shaped frames. "SFGPE-----NS---" keeps its N for the mobility key but ends with
  // frame "*FG*******M****".
  if (type == 'H' && !(groundS && function[0] == 'I')) type = '-';
  if ((type == 'M' || type == 'N') && !(groundS && function[0] == 'E')) type = '-';
  if (scheme == 'S' && d == 'F' && type != '-') type = '-';
  if (groundS && function[0] == 'E' && FriendShaped(a)) type = 'M';
  if (scheme == 'I' && d == 'G' && FriendShaped(a)) type = 'M';
  // The frame key takes the affiliation letter as written, unlike the echelon and mobility keys,
  // which take the mapped one.
  c.frame = std::string("*") + a + d + "*******" + type + "****";
  if (!Has(m_frameTable, c.frame)) c.frame = "*UG*******-****";
  if (FriendShaped(a)) {
    if (d == 'P' || d == 'A') c.echelonFactor = 1.25;
    else if ((function[0] == 'E' && d == 'G' && scheme == 'S') || d == 'S' || (scheme == 'I' && d == 'G')) c.echelonFactor = 1.2;
  }
  return c;
}

void SymbolSheet::Write(const std::vector<Cell>& cells, const std::string& path, int cellPx, int columns) const {
  // Rounds up, so 7 cells in 3 columns take 3 rows; columns must be above zero. An empty list
  // still gets an image one row high.
  const int rows = static_cast<int>((cells.size() + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns));
  const int cellHeight = cellPx + 28;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * cellPx, std::max(1, rows) * cellHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  const double unit = cellPx / 3.0;  // pixels per symbol unit
  for (size_t i = 0; i < cells.size(); ++i) {
    const double left = static_cast<double>(static_cast<int>(i) % columns * cellPx);
    const double top = static_cast<double>(static_cast<int>(i) / columns * cellHeight);
    // The symbol origin sits a little below the middle of the square. With cellPx 150 a unit is 50
    // pixels and the origin lies 75 across and 87 down.
    const double ox = left + cellPx / 2.0, oy = top + cellPx * 0.58;
    Components c = Resolve(cells[i].identifier);
    auto point = [&](const Vertex& v, double factor, bool echelon) {
      double x = echelon ? 2 * v.x : v.x;
      // Echelon shapes are doubled, stretched in height by the factor and then lowered by half a
      // unit: y 0.6 with factor 1.25 becomes 1.0. The return line flips y because cairo counts
      // downwards.
      double y = echelon ? 2 * factor * v.y - 0.5 : v.y;
      return std::pair<double, double>(ox + x * unit, oy - y * unit);
    };
    auto trace = [&](const std::vector<Vertex>& path, double factor, bool echelon, bool close) {
      for (size_t k = 0; k < path.size(); ++k) {
        auto [x, y] = point(path[k], factor, echelon);
        if (k == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
      }
      if (close) cairo_close_path(cr);
    };
    // Set again for each cell, since the frame outline and the cell border change the width.
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Frame area with the frame fill, then its (open) outline.
    const char group = Mapped(c.frame[1]);
    // The frame area goes down first so that its fill lies beneath everything else in the symbol.
    for (const Part* p : PartsOf(m_frameTable, c.frame)) {
      if (!p->isFrameArea) continue;
      Colour fill = FrameFill(group);
      cairo_new_path(cr);
      for (const auto& ring : p->rings) trace(ring, 1, false, true);
      cairo_set_source_rgb(cr, fill.r, fill.g, fill.b);
      cairo_fill(cr);
      const auto& ring = p->rings.at(0);
      // Open sides follow the identifier's own letters, even where Resolve fell back to another
      // frame.
      std::vector<size_t> kept = OutlineSegments(cells[i].identifier[2], cells[i].identifier[1], ring.size() - 1);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_set_line_width(cr, 2);
      cairo_new_path(cr);
      if (kept.empty()) {
        trace(ring, 1, false, true);
      } else {
        for (size_t s : kept) {
          auto [x0, y0] = point(ring[s], 1, false);
          auto [x1, y1] = point(ring[s + 1], 1, false);
          cairo_move_to(cr, x0, y0);
          cairo_line_to(cr, x1, y1);
        }
      }
      cairo_stroke(cr);
      cairo_set_line_width(cr, 1.2);
    }
    struct Placed {
      const Part* part;
      double factor;
      bool echelon;
    };
    std::vector<Placed> placed;
    for (const Part* p : PartsOf(m_frameTable, c.frame))
      if (!p->isFrameArea) placed.push_back({p, 1, false});
    for (const Part* p : PartsOf(m_iconTable, c.icon)) placed.push_back({p, 1, false});
    for (const Part* p : PartsOf(m_echelonTable, c.echelon)) placed.push_back({p, c.echelonFactor, true});
    for (const Part* p : PartsOf(m_mobilityTable, c.mobility)) placed.push_back({p, 1, false});
    // Two passes draw every area before any line, so a filled area can't hide line work, whichever
    // component it belongs to.
    for (bool areas : {true, false})
      for (const Placed& pl : placed) {
        const Part& p = *pl.part;
        if (p.isArea != areas) continue;
        cairo_new_path(cr);
        // With even-odd filling, a ring inside another becomes a hole whatever its direction.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        if (p.isArea) {
          for (const auto& ring : p.rings) trace(ring, pl.factor, pl.echelon, true);
          // Rounds a negative code to the nearest integer, so a float slightly off still matches:
          // -14.8 becomes -15.3 and truncates to -15.
          int code = static_cast<int>(std::trunc(p.code - 0.5));
          bool outline = true;
          if (code == -15) cairo_set_source_rgb(cr, 1, 1, 128 / 255.0);
          else if (code == -10 || code == -20) cairo_set_source_rgb(cr, 1, 1, 1);
          else if (code == -30) cairo_set_source_rgb(cr, 0, 0, 0);
          else if (p.code < 0) {
            cairo_set_source_rgb(cr, 0, 0, 0);
            outline = false;
          } else {
            // Codes of zero and above are stroked without a fill.
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_stroke(cr);
            continue;
          }
          // Keeps the path so the outline can reuse it; shapes without an outline drop it instead.
          cairo_fill_preserve(cr);
          cairo_set_source_rgb(cr, 0, 0, 0);
          if (outline) cairo_stroke(cr);
          else cairo_new_path(cr);
        } else {
          for (const auto& path : p.rings) trace(path, pl.factor, pl.echelon, false);
          cairo_set_source_rgb(cr, 0, 0, 0);
          cairo_stroke(cr);
        }
      }
    // Caption: the identifier (red when the icon is the default), then the name.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    if (c.defaultIcon) cairo_set_source_rgb(cr, 0.8, 0, 0);
    else cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_move_to(cr, left + 3, top + cellPx + 8);
    cairo_show_text(cr, cells[i].identifier.c_str());
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_font_size(cr, 9);
    cairo_move_to(cr, left + 3, top + cellPx + 20);
    // Allows about 5.2 pixels per character, so a 150 pixel cell shows at most 28.
    std::string caption = cells[i].caption.substr(0, static_cast<size_t>(cellPx / 5.2));
    cairo_show_text(cr, caption.c_str());
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    // The half-pixel offset centres the one-pixel border on pixel rows and columns, which keeps it
    // sharp.
    cairo_rectangle(cr, left + 0.5, top + 0.5, cellPx - 1, cellHeight - 1);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  cairo_destroy(cr);
  cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  // The surface is released before the status is checked, so a failed write doesn't leak it when
  // the exception is thrown.
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path);
}

}  // namespace sysdb
