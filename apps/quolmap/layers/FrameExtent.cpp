/*
 * Measures force-element graphics in map units: frames by the envelope of their polygon, texts by
 * their placement, the drawn bounds and the font's advances. FrameTexts works in stages:
 * ReadPlaced collects the texts, Read stretches each into a line up to the bounds, and Measure,
 * run on the first call of Drawn or Ems, narrows the lines to their words. It keeps a bare pointer
 * to the TextFont, which must therefore outlive the measuring. FrameExtents calls FrameExtent for
 * a new identifier and size, then reuses the half sizes.
 */
#include "apps/quolmap/layers/FrameExtent.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "host/data/DataInterfaces.h"
#include "host/display/HostDisplay.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"

namespace quolmap {

bool FrameExtent(IUnknown* item, double extent[4]) {
  CComPtr<IStackable> current;
  if (CComQIPtr<IGraphicStack> stack{item}; stack && SUCCEEDED(stack->get_CurrentGraphic(&current)) && current)
    item = current;
  CComQIPtr<IFEGraphic> graphic(item);
  CComPtr<IPolygon> area;
  CComPtr<IEnvelope> envelope;
  VARIANT_BOOL empty = VARIANT_TRUE;
  if (!graphic || FAILED(graphic->get_FrameArea(&area)) || !area ||
      FAILED(CComQIPtr<IGeometry>(area)->get_Envelope(&envelope)) || !envelope ||
      FAILED(envelope->get_IsEmpty(&empty)) || empty == VARIANT_TRUE ||
      FAILED(envelope->QueryCoords(&extent[0], &extent[1], &extent[2], &extent[3])))
    return false;
  // Turns away NaN, infinite and reversed coordinates, but lets a frame of no width or height
  // pass. The array may already be written when the result is false, so callers must go by the
  // result.
  return std::isfinite(extent[0]) && std::isfinite(extent[1]) && std::isfinite(extent[2]) && std::isfinite(extent[3]) &&
         extent[0] <= extent[2] && extent[1] <= extent[3];
}

std::array<BSTR, 9> RecordFields(const quolMessageStringType& record) {
  return {record.strCodingScheme1, record.strAffiliation2, record.strDimension3, record.strStatus4, record.strFunction5,
          record.strModifierA11, record.strModifierB12, record.strCountry13, record.strOOB15};
}

bool OverlapBeyond(const TextExtent& a, const TextExtent& b, double margin) {
  // Spans 0 to 10 and 7 to 20 share 3: more than a margin of 2, not more than 3. Extents that
  // stand apart give a negative share, so they fail at margin 0 too.
  return std::min(a[2], b[2]) - std::max(a[0], b[0]) > margin && std::min(a[3], b[3]) - std::max(a[1], b[1]) > margin;
}

ITextSymbol* TextFont::Of(IUnknown* item) {
  if (m_read) return m_symbol;
  CComQIPtr<IFEGraphic> graphic(item);
  CComPtr<IFEGraphicStyle> style;
  if (!graphic) return nullptr;
  // Set only once a graphic has turned up: another kind of item leaves the question open for the
  // next, while a graphic without a symbol settles the answer as null. The pointer returned is
  // borrowed from m_symbol.
  m_read = true;
  if (FAILED(graphic->get_Style(&style)) || !style || FAILED(style->get_TextSymbol(&m_symbol))) m_symbol.Release();
  return m_symbol;
}

bool FrameTexts::ReadPlaced(IUnknown* item) {
  m_item.Release();
  m_texts.clear();
  m_reaches.clear();
  m_drawn.clear();
  m_ems.clear();
  m_measured = false;
  CComQIPtr<ILabeledGraphic> labeled(item);
  VARIANT_BOOL show = VARIANT_FALSE, fonts = VARIANT_FALSE;
  CComPtr<ISet> texts;
  LONG count = 0;
  if (!labeled || !CComQIPtr<ICachedGraphic>(item) || !CComQIPtr<IFEGraphic>(item) ||
      FAILED(labeled->get_ShowText(&show)) || !show || FAILED(labeled->get_UseFonts(&fonts)) || !fonts ||
      FAILED(labeled->get_AttributeText(&texts)) || !texts || FAILED(texts->get_Count(&count)) || count == 0)
    return false;
  m_item = item;
  texts->Reset();
  // The release sits in the loop's step so that `continue` reaches it too: the pointer has to be
  // empty before Next writes to it again.
  for (CComPtr<IUnknown> member; texts->Next(&member) == S_OK && member; member.Release()) {
    CComQIPtr<IAttributeText> text(member);
    VARIANT_BOOL visible = VARIANT_FALSE;
    CComBSTR words;
    CComPtr<IPoint> location;
    double x = 0, y = 0, height = 0;
    quolTextJustifyEnum justify = quolTextJustifyLeft;
    // A text that lacks any of these cannot be made into a line and is passed over without failing
    // the rest. Written as !(height > 0), the test also catches NaN.
    if (!text || FAILED(text->get_IsVisible(&visible)) || !visible || FAILED(text->get_Text(&words)) ||
        words.Length() == 0 || FAILED(text->get_Location(&location)) || !location ||
        FAILED(location->QueryCoords(&x, &y)) || FAILED(text->get_Height(&height)) || !(height > 0) ||
        FAILED(text->get_Justify(&justify)) ||
        (justify != quolTextJustifyLeft && justify != quolTextJustifyRight && justify != quolTextJustifyCenter))
      continue;
    m_texts.push_back({std::wstring(words.View()), x, y, height, justify});
  }
  return !m_texts.empty();
}

bool FrameTexts::Read(IDisplay* display, IUnknown* item, IEnvelope* scratch, TextFont* font) {
  if (!ReadPlaced(item)) return false;
  m_font = font;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  VARIANT_BOOL empty = VARIANT_TRUE;
  scratch->SetEmpty();
  if (FAILED(CComQIPtr<ICachedGraphic>(item)->QueryEnvelope(display, scratch)) ||
      FAILED(scratch->get_IsEmpty(&empty)) || empty || FAILED(scratch->QueryCoords(&x0, &y0, &x1, &y1))) {
    // Otherwise Placed would list texts that have no line beside them.
    m_texts.clear();
    return false;
  }
  m_x0 = x0, m_x1 = x1;
  std::vector<Text> placed;
  for (Text& text : m_texts) {
    // The line starts as wide as the bounds, and the placement then cuts it. With bounds 0 to 100,
    // a left-justified text at 60 gets 60 to 100 and a right-justified one at 40 gets 0 to 40.
    TextExtent line{x0, text.y, x1, text.y + text.height};
    if (text.justify == quolTextJustifyLeft) {
      line[0] = text.x;
    } else if (text.justify == quolTextJustifyRight) {
      line[2] = text.x;
    } else {
      // A centred text grows evenly both ways, so the nearer bound limits it: at 30 within 0 to
      // 100, half is 30 and the line runs 0 to 60.
      const double half = std::min(text.x - x0, x1 - text.x);
      line[0] = text.x - half, line[2] = text.x + half;
    }
    // A text placed at or past the bound it runs towards has no room and is dropped from both
    // lists, since Measure pairs m_texts and m_reaches by index.
    if (!(line[0] < line[2])) continue;
    m_reaches.push_back(line);
    placed.push_back(std::move(text));
  }
  m_texts = std::move(placed);
  return !m_reaches.empty();
}

const std::vector<TextExtent>& FrameTexts::Drawn() {
  if (!m_measured) Measure();
  return m_drawn;
}

const std::map<double, double>& FrameTexts::Ems() {
  if (!m_measured) Measure();
  return m_ems;
}

bool FrameTexts::Over(const TextExtent& extent, double margin) {
  bool near = false;
  // The full reaches are tried first because they need no font; most of the cost, measuring every
  // text, is spent only when one of them overlaps.
  for (const TextExtent& line : m_reaches) near = near || OverlapBeyond(line, extent, margin);
  if (!near) return false;
  const std::vector<TextExtent>& drawn = Drawn();
  return std::any_of(drawn.begin(), drawn.end(),
                     [&](const TextExtent& text) { return OverlapBeyond(text, extent, margin); });
}

// Each text's width is its advance times the scale of its height: the least room the bounds leave a text of
// that height for each unit of its advance, which the widest of them fills. Without the style's font to
// measure in, the lines as read.
void FrameTexts::Measure() {
  // Set before the work, so a failed measurement is not tried again; each early return below
  // leaves m_drawn as the reaches and m_ems empty.
  m_measured = true;
  m_drawn = m_reaches;
  ITextSymbol* symbol = m_font ? m_font->Of(m_item) : nullptr;
  double size = 0;
  if (!symbol || FAILED(symbol->get_Size(&size)) || !(size > 0)) return;
  std::vector<double> advances(m_texts.size(), 0);
  std::map<double, double> scales;  // by height
  for (size_t i = 0; i < m_texts.size(); ++i) {
    const Text& text = m_texts[i];
    double height = 0;
    if (FAILED(symbol->GetTextSize(0, nullptr, CComBSTR(text.words.c_str()), &advances[i], &height)) ||
        !std::isfinite(advances[i]) || advances[i] < 0)
      return;
    // Nothing to divide by; such a text sets no scale and gets width 0 below.
    if (advances[i] == 0) continue;
    const double room = text.justify == quolTextJustifyLeft    ? m_x1 - text.x
                        : text.justify == quolTextJustifyRight ? text.x - m_x0
                                                               : 2 * std::min(text.x - m_x0, m_x1 - text.x);
    const double scale = room / advances[i];
    auto [kept, added] = scales.emplace(text.height, scale);
    // Two left-justified texts of one height have 40 units of room each and advances of 20 and 10,
    // giving scales 2 and 4. Keeping 2 makes them 40 and 20 wide; 4 would push the first past the
    // bounds.
    if (!added) kept->second = std::min(kept->second, scale);
  }
  // Advances are measured at the symbol's size, so an em is that size in the same units: scale 2
  // at size 10 gives 20 map units.
  for (const auto& [height, scale] : scales) m_ems[height] = scale * size;
  for (size_t i = 0; i < m_texts.size(); ++i) {
    const Text& text = m_texts[i];
    const double width = advances[i] == 0 ? 0 : scales[text.height] * advances[i];
    TextExtent& line = m_drawn[i];
    if (text.justify == quolTextJustifyLeft) {
      line[2] = text.x + width;
    } else if (text.justify == quolTextJustifyRight) {
      line[0] = text.x - width;
    } else {
      line[0] = text.x - width / 2, line[2] = text.x + width / 2;
    }
  }
}

bool FrameExtents::Of(IUnknown* item, double extent[4]) {
  CComPtr<IStackable> current;
  if (CComQIPtr<IGraphicStack> stack{item}; stack && SUCCEEDED(stack->get_CurrentGraphic(&current)) && current)
    item = current;
  CComQIPtr<IFEGraphic> graphic(item);
  CComQIPtr<IGroupLocation> location(item);
  CComQIPtr<ICachedGraphic> cached(item);
  double x = 0, y = 0;
  quolMessageStringType record{};
  // Only S_OK will do for the middle: another success code is refused as well. The size goes
  // straight into the key here, the identifier just after.
  if (!graphic || !location || !cached || location->QueryFrameMiddle(&x, &y) != S_OK ||
      FAILED(graphic->get_MessageString(&record)) || FAILED(cached->get_Size(&m_key.size)))
    return false;
  m_key.identifier.clear();
  for (BSTR field : RecordFields(record)) m_key.identifier.append(field, SysStringLen(field));
  auto half = m_halves.find(m_key);
  if (half == m_halves.end()) {
    double measured[4];
    if (!FrameExtent(item, measured)) return false;
    // Halves fit the frame wherever it stands: one measured at 10, 20, 30, 50 is kept as 10 and
    // 15, and around a middle of (100, 100) gives 90, 85, 110, 115. A failed measurement files
    // nothing, so it is tried again next time.
    half = m_halves.emplace(m_key, std::make_pair((measured[2] - measured[0]) / 2, (measured[3] - measured[1]) / 2)).first;
  }
  extent[0] = x - half->second.first, extent[1] = y - half->second.second;
  extent[2] = x + half->second.first, extent[3] = y + half->second.second;
  return true;
}

}  // namespace quolmap
