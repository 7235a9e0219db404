#include "platform/gdi/TextLayout.h"

#include <fribidi.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <list>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/gdi/GdiSurface.h"
#include "platform/gdi/GlyphOutlines.h"

namespace platform::gdi {
namespace {

constexpr size_t kLaidTexts = 4096;  // texts kept laid out

// A font's file as HarfBuzz shapes with it, positions in the font's units.
struct ShapingFont {
  hb_font_t* font = nullptr;  // null when the file cannot be read
  double unitsPerEm = 1;
};

// The shaping font of a resolved font, made once (lives until the process ends).
const ShapingFont& ShapingFontOf(const ResolvedFont& font) {
  static std::mutex mutex;
  static auto* fonts = new std::unordered_map<const ResolvedFont*, ShapingFont>;
  std::lock_guard<std::mutex> lock(mutex);
  auto found = fonts->find(&font);
  if (found != fonts->end()) return found->second;
  ShapingFont shaping;
  if (hb_blob_t* blob = font.file.empty() ? nullptr : hb_blob_create_from_file_or_fail(font.file.c_str())) {
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(font.faceIndex));
    hb_blob_destroy(blob);
    const unsigned units = hb_face_get_upem(face);
    if (units > 0) {
      shaping.font = hb_font_create(face);
      hb_font_set_scale(shaping.font, static_cast<int>(units), static_cast<int>(units));
      hb_font_make_immutable(shaping.font);
      shaping.unitsPerEm = units;
    }
    hb_face_destroy(face);
  }
  return fonts->emplace(&font, shaping).first->second;
}

// Scripts whose letters the text's font draws one by one as they come (ShapedText's own way): their runs in a
// laid-out text are drawn so too, without the kerning and ligatures HarfBuzz would add.
bool DrawnOneByOne(hb_script_t script) {
  return script == HB_SCRIPT_LATIN || script == HB_SCRIPT_GREEK || script == HB_SCRIPT_CYRILLIC ||
         script == HB_SCRIPT_COMMON || script == HB_SCRIPT_HAN || script == HB_SCRIPT_HANGUL ||
         script == HB_SCRIPT_HIRAGANA || script == HB_SCRIPT_KATAKANA;
}

bool TakesNeighboursScript(hb_script_t script) {
  return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

bool IsMark(hb_unicode_funcs_t* unicode, char32_t letter) {
  const hb_unicode_general_category_t category = hb_unicode_general_category(unicode, letter);
  return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
         category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
         category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

// A stretch of the text in one font, script and embedding level.
struct Run {
  size_t start = 0, length = 0;
  const ResolvedFont* font = nullptr;
  hb_script_t script = HB_SCRIPT_COMMON;
  FriBidiLevel level = 0;
};

// The runs of the text in logical order.
std::vector<Run> RunsOf(const ResolvedFont& font, const std::u32string& text, const std::vector<FriBidiLevel>& levels) {
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  std::vector<hb_script_t> scripts(text.size());
  for (size_t i = 0; i < text.size(); ++i) scripts[i] = hb_unicode_script(unicode, text[i]);
  // Letters common to scripts take the script before them, those at the start the first one after.
  hb_script_t current = HB_SCRIPT_COMMON;
  for (size_t i = 0; i < text.size(); ++i)
    if (TakesNeighboursScript(scripts[i])) scripts[i] = current;
    else current = scripts[i];
  current = HB_SCRIPT_COMMON;
  for (size_t i = text.size(); i-- > 0;)
    if (TakesNeighboursScript(scripts[i])) scripts[i] = current;
    else current = scripts[i];

  std::vector<Run> runs;
  const ResolvedFont* previous = &font;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t letter = text[i];
    // A mark, or a character that draws nothing, stays in the font of the letter before it where that has it.
    const ResolvedFont* drawing = nullptr;
    if ((IsMark(unicode, letter) || !IsDrawnLetter(letter)) && FontForLetter(*previous, letter) == previous)
      drawing = previous;
    if (!drawing) drawing = IsDrawnLetter(letter) ? FontForLetter(font, letter) : &font;
    if (!drawing) drawing = &font;  // no installed font has it: the font's missing-glyph box
    previous = drawing;
    if (!runs.empty() && runs.back().font == drawing && runs.back().script == scripts[i] &&
        runs.back().level == levels[i]) {
      ++runs.back().length;
      continue;
    }
    runs.push_back({i, 1, drawing, scripts[i], levels[i]});
  }
  return runs;
}

// The runs in the order they stand from left to right (rule L2 of the bidirectional algorithm).
void InReadingOrder(std::vector<Run>* runs) {
  if (runs->empty()) return;
  FriBidiLevel highest = 0, lowestOdd = 255;
  for (const Run& run : *runs) {
    highest = std::max(highest, run.level);
    if (run.level % 2 == 1) lowestOdd = std::min(lowestOdd, run.level);
  }
  for (int level = highest; level >= lowestOdd && level > 0; --level)
    for (size_t i = 0; i < runs->size();) {
      if ((*runs)[i].level < level) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < runs->size() && (*runs)[end].level >= level) ++end;
      std::reverse(runs->begin() + static_cast<std::ptrdiff_t>(i), runs->begin() + static_cast<std::ptrdiff_t>(end));
      i = end;
    }
}

FriBidiParType DirectionOf(Paragraph paragraph) {
  switch (paragraph) {
    case Paragraph::kLeftToRight: return FRIBIDI_PAR_LTR;
    case Paragraph::kRightToLeft: return FRIBIDI_PAR_RTL;
    case Paragraph::kFirstStrong: break;
  }
  return FRIBIDI_PAR_ON;
}

LaidText Lay(const ResolvedFont& font, const std::u32string& written, Paragraph paragraph) {
  LaidText laid;
  const std::u32string text = ComposedSyllables(written);
  if (text.empty()) return laid;
  const auto length = static_cast<FriBidiStrIndex>(text.size());
  std::vector<FriBidiChar> letters(text.begin(), text.end());
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  std::vector<FriBidiLevel> levels(text.size(), 0);
  fribidi_get_bidi_types(letters.data(), length, types.data());
  fribidi_get_bracket_types(letters.data(), length, types.data(), brackets.data());
  FriBidiParType direction = DirectionOf(paragraph);
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0)
    std::fill(levels.begin(), levels.end(), 0);

  std::vector<Run> runs = RunsOf(font, text, levels);
  InReadingOrder(&runs);
  static const hb_feature_t kOneByOne[] = {{HB_TAG('k', 'e', 'r', 'n'), 0, 0, static_cast<unsigned>(-1)},
                                           {HB_TAG('l', 'i', 'g', 'a'), 0, 0, static_cast<unsigned>(-1)}};
  hb_buffer_t* buffer = hb_buffer_create();
  double pen = 0;
  for (const Run& run : runs) {
    const ShapingFont& shaping = ShapingFontOf(*run.font);
    if (!shaping.font) continue;
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(run.start), static_cast<int>(run.length));
    hb_buffer_set_direction(buffer, run.level % 2 == 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, run.script);
    hb_buffer_set_language(buffer, hb_language_get_default());
    const bool oneByOne = DrawnOneByOne(run.script);
    hb_shape(shaping.font, buffer, oneByOne ? kOneByOne : nullptr, oneByOne ? 2u : 0u);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    const double unit = 1.0 / shaping.unitsPerEm;
    for (unsigned i = 0; i < count; ++i) {
      laid.glyphs.push_back({run.font->face, infos[i].codepoint, pen + positions[i].x_offset * unit,
                             -positions[i].y_offset * unit});
      pen += positions[i].x_advance * unit;
    }
  }
  hb_buffer_destroy(buffer);
  laid.advance = pen;
  return laid;
}

// The text letter after letter in the font, each glyph as the font's character map gives it, advancing by
// its width, control characters drawing nothing; false, with a part laid, when a letter of it needs laying
// out or is one to draw that the font lacks.
bool LetterByLetter(const ResolvedFont& font, const std::u32string& text, LaidText* laid) {
  const ShapingFont& shaping = ShapingFontOf(font);
  if (!shaping.font) return true;
  const double unit = 1.0 / shaping.unitsPerEm;
  for (char32_t letter : text) {
    if (NeedsLayout(letter)) return false;
    if (letter < 0x20) continue;
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(shaping.font, letter, &glyph) && IsDrawnLetter(letter)) return false;
    laid->glyphs.push_back({font.face, glyph, laid->advance, 0});
    laid->advance += hb_font_get_glyph_h_advance(shaping.font, glyph) * unit;
  }
  return true;
}

// The texts laid out last, the least recently used first to go.
class LaidTexts {
 public:
  std::shared_ptr<const LaidText> Of(const ResolvedFont& font, std::string_view utf8, Paragraph paragraph) {
    Key key{&font, paragraph, std::string(utf8)};
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (auto found = m_texts.find(key); found != m_texts.end()) {
        m_order.splice(m_order.begin(), m_order, found->second.second);
        return found->second.first;
      }
    }
    auto laid = std::make_shared<const LaidText>(Lay(font, DecodeUtf8(utf8), paragraph));
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_texts.count(key) == 0) {
      if (m_texts.size() >= kLaidTexts) {
        m_texts.erase(m_order.back());
        m_order.pop_back();
      }
      m_order.push_front(key);
      m_texts.emplace(std::move(key), std::make_pair(laid, m_order.begin()));
    }
    return laid;
  }

 private:
  using Key = std::tuple<const ResolvedFont*, Paragraph, std::string>;
  std::mutex m_mutex;
  std::list<Key> m_order;
  std::map<Key, std::pair<std::shared_ptr<const LaidText>, std::list<Key>::iterator>> m_texts;
};

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string text;
  text.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    char32_t letter = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool valid = length > 0 && at + length <= utf8.size();
    for (size_t i = 1; valid && i < length; ++i) {
      const auto next = static_cast<unsigned char>(utf8[at + i]);
      valid = (next & 0xC0) == 0x80;
      letter = letter << 6 | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are no letters either.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    valid = valid && letter >= kLeast[length] && letter <= 0x10FFFF && !(letter >= 0xD800 && letter <= 0xDFFF);
    text.push_back(valid ? letter : U'\uFFFD');
    at += valid ? length : 1;
  }
  return text;
}

std::u32string ComposedSyllables(std::u32string text) {
  constexpr char32_t kSyllables = 0xAC00, kLeading = 0x1100, kVowels = 0x1161, kTrailing = 0x11A7;
  constexpr char32_t kLeadingCount = 19, kVowelCount = 21, kTrailingCount = 28;
  constexpr char32_t kSyllableCount = kLeadingCount * kVowelCount * kTrailingCount;
  size_t kept = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t letter = text[i];
    const char32_t before = kept > 0 ? text[kept - 1] : 0;
    if (kept > 0 && before >= kLeading && before < kLeading + kLeadingCount && letter >= kVowels &&
        letter < kVowels + kVowelCount) {
      text[kept - 1] = kSyllables + ((before - kLeading) * kVowelCount + letter - kVowels) * kTrailingCount;
      continue;
    }
    if (kept > 0 && before >= kSyllables && before < kSyllables + kSyllableCount &&
        (before - kSyllables) % kTrailingCount == 0 && letter > kTrailing && letter < kTrailing + kTrailingCount) {
      text[kept - 1] = before + letter - kTrailing;
      continue;
    }
    text[kept++] = letter;
  }
  text.resize(kept);
  return text;
}

bool NeedsLayout(char32_t letter) {
  return (letter >= 0x0300 && letter <= 0x036F) ||   // combining marks, which sit on the letter before them
         (letter >= 0x1AB0 && letter <= 0x1AFF) || (letter >= 0x1DC0 && letter <= 0x1DFF) ||
         (letter >= 0x20D0 && letter <= 0x20FF) || (letter >= 0xFE20 && letter <= 0xFE2F) ||
         (letter >= 0x0590 && letter <= 0x08FF) ||   // Hebrew, Arabic, Syriac, Thaana, N'Ko and the like
         (letter >= 0x0900 && letter <= 0x0DFF) ||   // the scripts of India and Sri Lanka
         (letter >= 0x0E00 && letter <= 0x0FFF) ||   // Thai, Lao, Tibetan
         (letter >= 0x1000 && letter <= 0x109F) ||   // Myanmar
         (letter >= 0x1100 && letter <= 0x11FF) ||   // Hangul jamo, which join into syllables
         (letter >= 0x1780 && letter <= 0x18AF) ||   // Khmer, Mongolian
         (letter >= 0x200C && letter <= 0x200F) ||   // joiners and direction marks
         (letter >= 0x202A && letter <= 0x202E) || (letter >= 0x2066 && letter <= 0x2069) ||
         (letter >= 0xA960 && letter <= 0xA97F) || (letter >= 0xD7B0 && letter <= 0xD7FF) ||
         (letter >= 0xFB1D && letter <= 0xFDFF) || (letter >= 0xFE70 && letter <= 0xFEFF) ||
         (letter >= 0x10800 && letter <= 0x10FFF) ||  // right-to-left scripts beyond the first plane
         (letter >= 0x1E800 && letter <= 0x1EFFF);
}

namespace {

LaidTexts& Kept() {
  static auto* kept = new LaidTexts;  // lives until the process ends
  return *kept;
}

}  // namespace

std::shared_ptr<const LaidText> LayOut(const ResolvedFont& font, std::string_view utf8, Paragraph paragraph) {
  return Kept().Of(font, utf8, paragraph);
}

std::shared_ptr<const LaidText> LayOutAsDrawn(const ResolvedFont& font, std::string_view utf8, Paragraph paragraph) {
  auto laid = std::make_shared<LaidText>();
  if (LetterByLetter(font, DecodeUtf8(utf8), laid.get())) return laid;
  return LayOut(font, utf8, paragraph);
}

}  // namespace platform::gdi

namespace platform {

bool IsLaidOut(std::wstring_view text) {
  return std::any_of(text.begin(), text.end(), [](wchar_t c) { return gdi::NeedsLayout(static_cast<char32_t>(c)); });
}

std::wstring ComposedLetters(std::wstring_view written) {
  const std::u32string syllables = gdi::ComposedSyllables(std::u32string(written.begin(), written.end()));
  const std::wstring text(syllables.begin(), syllables.end());
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  auto classOf = [unicode](wchar_t c) {
    return static_cast<unsigned>(hb_unicode_combining_class(unicode, static_cast<hb_codepoint_t>(c)));
  };
  if (std::none_of(text.begin(), text.end(), [&](wchar_t c) { return classOf(c) != 0; })) return text;
  // The marks after a letter in their canonical order, by combining class.
  std::wstring ordered(text);
  for (auto mark = ordered.begin(); mark != ordered.end();) {
    if (classOf(*mark) == 0) {
      ++mark;
      continue;
    }
    const auto end = std::find_if(mark, ordered.end(), [&](wchar_t c) { return classOf(c) == 0; });
    std::stable_sort(mark, end, [&](wchar_t a, wchar_t b) { return classOf(a) < classOf(b); });
    mark = end;
  }
  // A mark joins the last letter of combining class 0 before it unless a character between them blocks it: one
  // of class 0, or one of a class as high as the mark's.
  std::wstring composed;
  size_t starter = std::wstring::npos;
  unsigned lastClass = 0;
  for (wchar_t c : ordered) {
    const unsigned cls = classOf(c);
    hb_codepoint_t joined = 0;
    const bool blocked = starter + 1 != composed.size() && (lastClass == 0 || lastClass >= cls);
    if (starter != std::wstring::npos && !blocked &&
        hb_unicode_compose(unicode, static_cast<hb_codepoint_t>(composed[starter]), static_cast<hb_codepoint_t>(c),
                           &joined)) {
      composed[starter] = static_cast<wchar_t>(joined);
      continue;
    }
    if (cls == 0) starter = composed.size();
    lastClass = cls;
    composed.push_back(c);
  }
  return composed;
}

bool RunsRightToLeft(std::wstring_view text) {
  std::vector<FriBidiChar> letters(text.begin(), text.end());
  std::vector<FriBidiCharType> types(text.size());
  fribidi_get_bidi_types(letters.data(), static_cast<FriBidiStrIndex>(text.size()), types.data());
  return fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(text.size())) == FRIBIDI_PAR_RTL;
}

}  // namespace platform
