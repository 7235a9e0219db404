// Face names to installed fonts through fontconfig, as Cairo font faces. The names the system and its users
// ask for are mapped to distribution fonts of the same metrics where there are such; anything else that
// fontconfig cannot find is drawn with the default face, and that is said once per name. A letter a font
// lacks is drawn with the first installed font that has it, in the order fontconfig sorts the fonts for the
// font's pattern.
#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <cstdio>
#include <iterator>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

#include "platform/Kernel.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiSurface.h"
#include "platform/gdi/TextLayout.h"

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

}  // namespace

// The letters a font has, the pattern it was asked for with, and the fonts found for letters it lacks.
struct FontCoverage {
  FcCharSet* letters = nullptr;   // owned
  FcPattern* asked = nullptr;     // owned: the request as substituted, which the fallbacks are sorted for
  FcFontSet* sorted = nullptr;    // owned, made at the first letter the font lacks
  std::unordered_map<char32_t, const ResolvedFont*> fallbacks;  // null: no installed font has it
};

namespace {

// The lock of the resolver's caches and of every fontconfig call it makes.
std::mutex& ResolverLock() {
  static std::mutex mutex;
  return mutex;
}

// The key under which a Cairo face made here points back at its font.
const cairo_user_data_key_t kFontKey{};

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

// The best installed match for a family, with the family it really is and the request as substituted (the
// caller's to destroy); null when fontconfig finds nothing.
FcPattern* Match(const std::wstring& family, LONG weight, bool italic, std::wstring* found, FcPattern** asked) {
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
  if (matched && asked) *asked = pattern;
  else FcPatternDestroy(pattern);
  if (!matched) return nullptr;
  FcChar8* name = nullptr;
  if (FcPatternGetString(matched, FC_FAMILY, 0, &name) == FcResultMatch && name)
    *found = platform::WidenUtf8(reinterpret_cast<const char*>(name));
  return matched;
}

// The font of a matched pattern; `asked` (taken) is the request it answers, which letters it lacks fall back
// from.
ResolvedFont MakeFont(FcPattern* matched, const std::wstring& family, bool substituted, FcPattern* asked) {
  ResolvedFont font{};
  // Without any installed font Cairo's own sans face still draws something.
  font.face = matched ? cairo_ft_font_face_create_for_pattern(matched)
                      : cairo_toy_font_face_create("sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  font.family = family;
  font.substituted = substituted;
  font.coverage = new FontCoverage;  // lives as the font does, until the process ends
  font.coverage->asked = asked;
  FcChar8* file = nullptr;
  FcCharSet* letters = nullptr;
  if (matched && FcPatternGetString(matched, FC_FILE, 0, &file) == FcResultMatch && file)
    font.file = reinterpret_cast<const char*>(file);
  if (matched) FcPatternGetInteger(matched, FC_INDEX, 0, &font.faceIndex);
  if (matched && FcPatternGetCharSet(matched, FC_CHARSET, 0, &letters) == FcResultMatch && letters)
    font.coverage->letters = FcCharSetCopy(letters);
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
  static auto* cache = new std::map<std::tuple<std::wstring, LONG, bool>, ResolvedFont>;  // until the end
  const bool bold = weight >= 600;
  const auto key = std::make_tuple(Lower(face), bold ? 700L : 400L, italic);
  std::lock_guard<std::mutex> lock(ResolverLock());
  auto it = cache->find(key);
  if (it != cache->end()) return it->second;

  const FaceAlias* alias = AliasOf(face);
  std::wstring wanted = alias ? std::wstring(alias->installed) : (face.empty() ? std::wstring(kDefaultFamily) : face);
  std::wstring found;
  FcPattern* asked = nullptr;
  FcPattern* matched = Match(wanted, weight, italic, &found, &asked);
  bool substituted = false;
  if (!matched || Lower(found) != Lower(wanted)) {
    if (matched) FcPatternDestroy(matched);
    if (asked) FcPatternDestroy(asked);
    asked = nullptr;
    substituted = true;
    std::fprintf(stderr, "fonts: face \"%s\" is not installed; drawing it with \"%s\"\n",
                 platform::NarrowUtf8(face).c_str(), platform::NarrowUtf8(kDefaultFamily).c_str());
    matched = Match(kDefaultFamily, weight, italic, &found, &asked);
  }
  ResolvedFont made = MakeFont(matched, found, substituted, asked);
  if (matched) FcPatternDestroy(matched);
  if (alias && !substituted) {
    made.characters = alias->characters;
    made.characterCount = alias->characterCount;
  }
  ResolvedFont& font = cache->emplace(key, std::move(made)).first->second;
  cairo_font_face_set_user_data(font.face, &kFontKey, &font, nullptr);
  return font;
}

// The installed font of the fallback order that has the letter, made once for each font file and face;
// null when none has it. Under the resolver's lock.
const ResolvedFont* FallbackFor(FontCoverage& coverage, char32_t letter) {
  static auto* fallbacks = new std::map<std::tuple<std::string, int, bool>, ResolvedFont>;  // until the end
  FcConfig* config = Configuration();
  if (!coverage.sorted && coverage.asked) {
    FcResult result = FcResultNoMatch;
    coverage.sorted = FcFontSort(config, coverage.asked, FcTrue, nullptr, &result);
  }
  if (!coverage.sorted) return nullptr;
  for (int i = 0; i < coverage.sorted->nfont; ++i) {
    FcPattern* candidate = coverage.sorted->fonts[i];
    FcCharSet* letters = nullptr;
    if (FcPatternGetCharSet(candidate, FC_CHARSET, 0, &letters) != FcResultMatch || !letters ||
        !FcCharSetHasChar(letters, letter))
      continue;
    FcPattern* prepared = FcFontRenderPrepare(config, coverage.asked, candidate);
    if (!prepared) continue;
    FcChar8* file = nullptr;
    int index = 0;
    FcBool embolden = FcFalse;
    FcPatternGetString(prepared, FC_FILE, 0, &file);
    FcPatternGetInteger(prepared, FC_INDEX, 0, &index);
    FcPatternGetBool(prepared, FC_EMBOLDEN, 0, &embolden);
    const auto key = std::make_tuple(std::string(file ? reinterpret_cast<const char*>(file) : ""), index, embolden != 0);
    auto found = fallbacks->find(key);
    if (found == fallbacks->end()) {
      FcChar8* name = nullptr;
      std::wstring family;
      if (FcPatternGetString(prepared, FC_FAMILY, 0, &name) == FcResultMatch && name)
        family = platform::WidenUtf8(reinterpret_cast<const char*>(name));
      found = fallbacks->emplace(key, MakeFont(prepared, family, false, nullptr)).first;
      cairo_font_face_set_user_data(found->second.face, &kFontKey, &found->second, nullptr);
    }
    FcPatternDestroy(prepared);
    return &found->second;
  }
  return nullptr;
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

const ResolvedFont* FontForLetter(const ResolvedFont& font, char32_t letter) {
  FontCoverage* coverage = font.coverage;
  if (!coverage) return &font;
  std::lock_guard<std::mutex> lock(ResolverLock());
  if (coverage->letters && FcCharSetHasChar(coverage->letters, letter)) return &font;
  if (auto found = coverage->fallbacks.find(letter); found != coverage->fallbacks.end()) return found->second;
  const ResolvedFont* fallback = FallbackFor(*coverage, letter);
  coverage->fallbacks.emplace(letter, fallback);
  return fallback;
}

const ResolvedFont* FontOfFace(cairo_font_face_t* face) {
  return face ? static_cast<const ResolvedFont*>(cairo_font_face_get_user_data(face, &kFontKey)) : nullptr;
}

bool IsDrawnLetter(char32_t letter) {
  // Controls, and the format characters that only steer shaping, direction or joining.
  if (letter < 0x20 || (letter >= 0x7F && letter < 0xA0) || letter == 0xAD) return false;
  if ((letter >= 0x200B && letter <= 0x200F) || (letter >= 0x202A && letter <= 0x202E) ||
      (letter >= 0x2060 && letter <= 0x206F) || letter == 0xFEFF || letter == 0x061C)
    return false;
  if ((letter >= 0xFE00 && letter <= 0xFE0F) || (letter >= 0xE0100 && letter <= 0xE01EF)) return false;  // variation
  return letter <= 0x10FFFF && !(letter >= 0xD800 && letter <= 0xDFFF);
}

std::u32string LettersWithoutFont(std::string_view utf8) {
  std::u32string missing;
  const ResolvedFont& font = ResolveFont(L"", FW_NORMAL, false);
  for (char32_t letter : ComposedSyllables(DecodeUtf8(utf8)))
    if (IsDrawnLetter(letter) && !FontForLetter(font, letter) && missing.find(letter) == std::u32string::npos)
      missing.push_back(letter);
  return missing;
}

}  // namespace platform::gdi
