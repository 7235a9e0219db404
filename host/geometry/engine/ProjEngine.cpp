/*
 * Turns codes and definition texts into described coordinate systems, and pairs of systems into
 * position maps. Lookups end in Describe, and where an EPSG code is found the database entry
 * replaces the parsed one. Each description carries a pointer from SystemOf, and Transformation
 * compares and caches by those pointers, so its arguments must come from there.
 */
#include "host/geometry/engine/ProjEngine.h"

#include <proj.h>
#include <strings.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "platform/Kernel.h"

namespace hostgeom {
namespace {

struct PjDeleter {
  void operator()(PJ* pj) const { proj_destroy(pj); }
};
using PjPtr = std::unique_ptr<PJ, PjDeleter>;

// The engine reports through HRESULTs here, not on the console.
void Quiet() {
  // The static initializer runs once, on the first call; the null context is PROJ's default one,
  // which the calls below also use.
  static bool done = [] {
    proj_log_level(nullptr, PJ_LOG_NONE);
    return true;
  }();
  (void)done;
}

// Whether the horizontal axes are ordered north-south then east-west (latitude before longitude, northing
// before easting).
bool NorthingFirst(PJ* crs) {
  PjPtr horizontal;
  // A compound system keeps its horizontal part first, and only that part's axes matter here.
  if (proj_get_type(crs) == PJ_TYPE_COMPOUND_CRS) horizontal.reset(proj_crs_get_sub_crs(nullptr, crs, 0));
  PjPtr system(proj_crs_get_coordinate_system(nullptr, horizontal ? horizontal.get() : crs));
  if (!system || proj_cs_get_axis_count(nullptr, system.get()) < 2) return false;
  const char* first = nullptr;
  const char* second = nullptr;
  if (!proj_cs_get_axis_info(nullptr, system.get(), 0, nullptr, nullptr, &first, nullptr, nullptr, nullptr, nullptr) ||
      !proj_cs_get_axis_info(nullptr, system.get(), 1, nullptr, nullptr, &second, nullptr, nullptr, nullptr, nullptr) ||
      !first || !second)
    return false;
  // Only the start is compared, ignoring case, so "North" and "northEast" both count as north.
  auto startsWith = [](const char* text, const char* start) { return strncasecmp(text, start, std::strlen(start)) == 0; };
  return (startsWith(first, "north") || startsWith(first, "south")) &&
         (startsWith(second, "east") || startsWith(second, "west"));
}

CoordinateSystemInfo Describe(PJ* crs) {
  CoordinateSystemInfo info;
  if (!crs) return info;
  PJ_TYPE type = proj_get_type(crs);
  info.geographic = type == PJ_TYPE_GEOGRAPHIC_2D_CRS || type == PJ_TYPE_GEOGRAPHIC_3D_CRS ||
                    type == PJ_TYPE_GEOGRAPHIC_CRS;
  info.projected = type == PJ_TYPE_PROJECTED_CRS;
  // Other kinds of system return with valid still false, which is set last so that callers can
  // rely on it alone.
  if (!info.geographic && !info.projected) return info;
  const char* wkt = proj_as_wkt(nullptr, crs, PJ_WKT2_2019, nullptr);
  if (!wkt) return info;
  info.definition = wkt;
  info.system = ProjEngine::SystemOf(info.definition);
  const char* name = proj_get_name(crs);
  info.name = platform::WidenUtf8(name ? name : "");
  const char* authority = proj_get_id_auth_name(crs, 0);
  const char* code = proj_get_id_code(crs, 0);
  // Codes of other authorities leave 0, which makes FromDefinition search for an EPSG match.
  if (authority && code && std::string(authority) == "EPSG") info.code = std::atoi(code);
  info.northingFirst = NorthingFirst(crs);
  info.valid = true;
  return info;
}

// Transformations are costly to set up: keep each pair of systems for the process.
std::map<std::pair<const std::string*, const std::string*>, PjPtr>& TransformCache() {
  // Never destroyed, so the transformations outlive every map that points to them, even during
  // process exit.
  static auto* cache = new std::map<std::pair<const std::string*, const std::string*>, PjPtr>;
  return *cache;
}

}  // namespace

CoordinateSystemInfo ProjEngine::FromCode(int code) {
  Quiet();
  if (code <= 0) return {};
  PjPtr crs(proj_create_from_database(nullptr, "EPSG", std::to_string(code).c_str(), PJ_CATEGORY_CRS, 0, nullptr));
  return Describe(crs.get());
}

CoordinateSystemInfo ProjEngine::FromDefinition(const std::string& text) {
  Quiet();
  if (text.empty()) return {};
  PjPtr crs(proj_create(nullptr, text.c_str()));
  CoordinateSystemInfo info = Describe(crs.get());
  // A definition naming a known code takes that code's canonical name.
  if (info.valid && info.code > 0) {
    CoordinateSystemInfo canonical = FromCode(info.code);
    if (canonical.valid) return canonical;
  }
  if (info.valid && info.code == 0) {
    // A text without an EPSG code may still describe a known system. Only the first candidate is
    // tried, and since identification can return mere likenesses, it must also be equivalent,
    // apart from the axis order of geographic systems.
    PJ_OBJ_LIST* matches = proj_identify(nullptr, crs.get(), "EPSG", nullptr, nullptr);
    if (matches) {
      if (proj_list_get_count(matches) > 0) {
        PjPtr best(proj_list_get(nullptr, matches, 0));
        const char* code = best ? proj_get_id_code(best.get(), 0) : nullptr;
        if (code && proj_is_equivalent_to(best.get(), crs.get(), PJ_COMP_EQUIVALENT_EXCEPT_AXIS_ORDER_GEOGCRS)) {
          CoordinateSystemInfo canonical = FromCode(std::atoi(code));
          if (canonical.valid) info = canonical;
        }
      }
      proj_list_destroy(matches);
    }
  }
  return info;
}

CoordinateSystemInfo ProjEngine::GeographicOf(const std::string& definition) {
  PjPtr crs(proj_create(nullptr, definition.c_str()));
  if (!crs) return {};
  PjPtr geographic(proj_crs_get_geodetic_crs(nullptr, crs.get()));
  CoordinateSystemInfo info = Describe(geographic.get());
  if (info.valid && info.code > 0) {
    CoordinateSystemInfo canonical = FromCode(info.code);
    if (canonical.valid) return canonical;
  }
  return info;
}

const std::string* ProjEngine::SystemOf(const std::string& definition) {
  static auto* systems = new std::set<std::string>;
  // Set nodes do not move on later inserts, so the address stays good; inserting an equal text
  // returns the existing one.
  return &*systems->insert(definition).first;
}

bool ProjEngine::Transformation(const std::string* source, const std::string* target, PositionMap& map, bool* same) {
  *same = source == target;
  // The caller's map is left untouched here, so `same` must be looked at before using it.
  if (*same) return true;
  auto& cache = TransformCache();
  const auto key = std::make_pair(source, target);
  auto it = cache.find(key);
  if (it == cache.end()) {
    PjPtr raw(proj_create_crs_to_crs(nullptr, source->c_str(), target->c_str(), nullptr));
    // Normalizing gives x as longitude or easting whatever order the systems define. A failure is
    // cached as null too, so a pair without a transformation is not set up again.
    PjPtr normalized(raw ? proj_normalize_for_visualization(nullptr, raw.get()) : nullptr);
    it = cache.emplace(key, std::move(normalized)).first;
  }
  PJ* pj = it->second.get();
  if (!pj) return false;
  // The map borrows the cached object, which is valid because entries are never erased.
  map = [pj](Vec2& p) {
    PJ_COORD c = proj_coord(p.x, p.y, 0, 0);
    PJ_COORD r = proj_trans(pj, PJ_FWD, c);
    // PROJ marks a failed point with HUGE_VAL; the point then keeps its old coordinates and the
    // map returns false.
    if (!std::isfinite(r.xy.x) || !std::isfinite(r.xy.y) || r.xy.x == HUGE_VAL) return false;
    p = {r.xy.x, r.xy.y};
    return true;
  };
  return true;
}

}  // namespace hostgeom
