// Face names to installed fonts through fontconfig, as Cairo font faces. The names the system and its users
// ask for are mapped to distribution fonts of the same metrics where there are such; anything else that
// fontconfig cannot find is drawn with the default face, and that is said once per name.
#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <cstdio>
#include <iterator>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/Kernel.h"
#include "platform/gdi/GdiSurface.h"

namespace platform::gdi {
namespace {

constexpr const wchar_t* kDefaultFamily = L"DejaVu Sans";

struct FaceAlias {
  const wchar_t* asked;
  const wchar_t* installed;
  const std::pair<LONG, wchar_t>* characters = nullptr;
  size_t characterCount = 0;
};

// The system's marker face: its dot (character 33) is the installed face's black circle.
constexpr std::pair<LONG, wchar_t> kMarkerCharacters[] = {{33, L'\u25CF'}};

// Metric-compatible substitutes, and the faces of the system's own marker fonts.
constexpr FaceAlias kAliases[] = {
    {L"Arial", L"Liberation Sans"},
    {L"Helvetica", L"Liberation Sans"},
    {L"Microsoft Sans Serif", L"Liberation Sans"},
    {L"MS Sans Serif", L"Liberation Sans"},
    {L"MS Shell Dlg", L"Liberation Sans"},
    {L"Tahoma", L"DejaVu Sans"},
    {L"Verdana", L"DejaVu Sans"},
    {L"System", L"DejaVu Sans"},
    {L"Times New Roman", L"Liberation Serif"},
    {L"Times", L"Liberation Serif"},
    {L"Courier New", L"Liberation Mono"},
    {L"Courier", L"Liberation Mono"},
    {L"VEXO Default Marker", L"DejaVu Sans", kMarkerCharacters, std::size(kMarkerCharacters)},
};

std::wstring Lower(std::wstring text) {
  for (auto& c : text) c = platform::ToLower(c);
  return text;
}

const FaceAlias* AliasOf(const std::wstring& face) {
  const std::wstring lowered = Lower(face);
  for (const FaceAlias& alias : kAliases)
    if (Lower(alias.asked) == lowered) return &alias;
  return nullptr;
}

// fontconfig's weight scale from the 100..900 scale.
int FcWeightOf(LONG weight) {
  if (weight <= 0) weight = 400;
  return static_cast<int>(FcWeightFromOpenTypeDouble(static_cast<double>(weight)));
}

// fontconfig's configuration of the platform, loaded on first use (under the resolver's lock) and released
// when the platform is unloaded; after that fontconfig's own current configuration serves.
FcConfig* Configuration() {
  static struct Owned {
    FcConfig* config = FcInitLoadConfigAndFonts();
    ~Owned() {
      if (config) FcConfigDestroy(config);
      config = nullptr;
    }
  } owned;
  return owned.config;
}

// The best installed match for a family, with the family it really is; null when fontconfig finds nothing.
FcPattern* Match(const std::wstring& family, LONG weight, bool italic, std::wstring* found) {
  FcPattern* pattern = FcPatternCreate();
  std::string utf8 = platform::NarrowUtf8(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightOf(weight));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfig* config = Configuration();
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* matched = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!matched) return nullptr;
  FcChar8* name = nullptr;
  if (FcPatternGetString(matched, FC_FAMILY, 0, &name) == FcResultMatch && name)
    *found = platform::WidenUtf8(reinterpret_cast<const char*>(name));
  return matched;
}

ResolvedFont MakeFont(FcPattern* matched, const std::wstring& family, bool substituted) {
  ResolvedFont font{};
  // Without any installed font Cairo's own sans face still draws something.
  font.face = matched ? cairo_ft_font_face_create_for_pattern(matched)
                      : cairo_toy_font_face_create("sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  font.family = family;
  font.substituted = substituted;
  // Unhinted metrics at size 1 give the ascent and descent per unit of em.
  cairo_matrix_t unit, identity;
  cairo_matrix_init_identity(&unit);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_scaled_font_t* scaled = cairo_scaled_font_create(font.face, &unit, &identity, options);
  cairo_font_extents_t extents;
  cairo_scaled_font_extents(scaled, &extents);
  font.ascent = extents.ascent;
  font.descent = extents.descent;
  cairo_scaled_font_destroy(scaled);
  cairo_font_options_destroy(options);
  return font;
}

// The font of the face, weight and slant, made once for every thread.
const ResolvedFont& ResolveShared(const std::wstring& face, LONG weight, bool italic) {
  static std::mutex mutex;
  static auto* cache = new std::map<std::tuple<std::wstring, LONG, bool>, ResolvedFont>;  // until the end
  const bool bold = weight >= 600;
  const auto key = std::make_tuple(Lower(face), bold ? 700L : 400L, italic);
  std::lock_guard<std::mutex> lock(mutex);
  auto it = cache->find(key);
  if (it != cache->end()) return it->second;

  const FaceAlias* alias = AliasOf(face);
  std::wstring wanted = alias ? std::wstring(alias->installed) : (face.empty() ? std::wstring(kDefaultFamily) : face);
  std::wstring found;
  FcPattern* matched = Match(wanted, weight, italic, &found);
  bool substituted = false;
  if (!matched || Lower(found) != Lower(wanted)) {
    if (matched) FcPatternDestroy(matched);
    substituted = true;
    std::fprintf(stderr, "fonts: face \"%s\" is not installed; drawing it with \"%s\"\n",
                 platform::NarrowUtf8(face).c_str(), platform::NarrowUtf8(kDefaultFamily).c_str());
    matched = Match(kDefaultFamily, weight, italic, &found);
  }
  ResolvedFont font = MakeFont(matched, found, substituted);
  if (matched) FcPatternDestroy(matched);
  if (alias && !substituted) {
    font.characters = alias->characters;
    font.characterCount = alias->characterCount;
  }
  return cache->emplace(key, std::move(font)).first->second;
}

}  // namespace

const ResolvedFont& ResolveFont(const std::wstring& face, LONG weight, bool italic) {
  // The fonts this thread asked for last, by the face as spelled: text draws ask for a few, very often.
  struct Recent {
    std::wstring face;
    bool bold = false;
    bool italic = false;
    const ResolvedFont* font = nullptr;
  };
  thread_local std::array<Recent, 4> recent;
  thread_local size_t next = 0;
  const bool bold = weight >= 600;
  for (const Recent& known : recent)
    if (known.font && known.bold == bold && known.italic == italic && known.face == face) return *known.font;
  const ResolvedFont& resolved = ResolveShared(face, weight, italic);
  recent[next] = Recent{face, bold, italic, &resolved};
  next = (next + 1) % recent.size();
  return resolved;
}

}  // namespace platform::gdi
