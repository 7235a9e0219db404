/*
 * Turns the text of a style file into items, each with a tree of symbol nodes, and turns such
 * trees into live symbol objects. Parse builds the tree from indentation; Build walks it
 * recursively, reading each node's settings through Values and nested symbols through BuildAs.
 * Reading a file also builds each symbol once as a check, and BuildStyleSymbol later makes one on
 * request. Problems in the text travel as StyleError exceptions with a line number, and the two
 * public functions turn them into an HRESULT with error text.
 */
#include "host/display/StyleFile.h"

#include <charconv>
#include <cwctype>
#include <filesystem>
#include <sstream>

#include "host/data/FileBytes.h"
#include "host/display/DisplayClassIds.h"
#include "host/display/DrawContext.h"
#include "host/display/FontChoice.h"
#include "host/display/PropertyArchive.h"
#include "host/display/SymbolInterfaces.h"
#include "platform/Kernel.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComError.h"

namespace hostdisplay {
namespace {

constexpr const wchar_t* kGallerySource = L"ServerStyleGallery";
constexpr int kIndent = 2;

// Thrown for a mistake in the style text and caught in ReadStyleFile and BuildStyleSymbol, so that
// it does not cross into callers that expect an HRESULT.
class StyleError {
 public:
  StyleError(int line, std::wstring what) : m_line(line), m_what(std::move(what)) {}
  int Line() const { return m_line; }
  const std::wstring& What() const { return m_what; }

 private:
  int m_line;
  std::wstring m_what;
};

// Splits at white space outside quotes. A quoted stretch may start in the middle of a token and
// loses its quotes, so font="My Font" size=8 gives the two tokens font=My Font and size=8. There
// is no escape for a quote inside quotes.
std::vector<std::wstring> Tokens(const std::wstring& text, int line) {
  std::vector<std::wstring> tokens;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::iswspace(text[i])) ++i;
    if (i >= text.size()) break;
    std::wstring token;
    while (i < text.size() && !std::iswspace(text[i])) {
      if (text[i] == L'"') {
        size_t close = text.find(L'"', i + 1);
        if (close == std::wstring::npos) throw StyleError(line, L"a quoted value is not closed");
        token += text.substr(i + 1, close - i - 1);
        i = close + 1;
      } else {
        token += text[i++];
      }
    }
    tokens.push_back(token);
  }
  return tokens;
}

// The first token is the kind, the rest are settings. Each is cut at its first equals sign, so a
// value may contain more of them; a key given twice keeps the last value.
StyleNode ParseSymbolLine(const std::wstring& text, int line) {
  std::vector<std::wstring> tokens = Tokens(text, line);
  StyleNode node;
  node.line = line;
  // A line holding just tabs after its indent yields no tokens; at() then throws instead of
  // reading past the end.
  node.kind = tokens.at(0);
  for (size_t t = 1; t < tokens.size(); ++t) {
    size_t equals = tokens[t].find(L'=');
    if (equals == std::wstring::npos || equals == 0) throw StyleError(line, L"expected key=value, found " + tokens[t]);
    node.values[tokens[t].substr(0, equals)] = tokens[t].substr(equals + 1);
  }
  return node;
}

std::vector<StyleItem> Parse(const std::wstring& text, const std::wstring& styleSet) {
  std::vector<StyleItem> items;
  // These pointers reach into items and into children vectors, so they must be dropped before a
  // push_back can move what they point at.
  std::vector<StyleNode*> open;  // open[level - 1] is the node of that level
  std::wistringstream lines(text);
  std::wstring raw;
  int number = 0;
  while (std::getline(lines, raw)) {
    // Counted before blank lines and comments are skipped, so that errors name the real line of
    // the file.
    ++number;
    // getline leaves the carriage return of a CR LF line ending in place.
    if (!raw.empty() && raw.back() == L'\r') raw.pop_back();
    size_t indent = raw.find_first_not_of(L' ');
    if (indent == std::wstring::npos || raw[indent] == L'#') continue;
    std::wstring content = raw.substr(indent);
    if (indent == 0) {
      if (content.rfind(L"item ", 0) != 0) throw StyleError(number, L"expected an item line");
      std::wstring header = content.substr(5);
      // The header is cut at the first two bars only, so in class|category|a|b the name is a|b.
      size_t first = header.find(L'|'), second = header.find(L'|', first == std::wstring::npos ? 0 : first + 1);
      if (first == std::wstring::npos || second == std::wstring::npos)
        throw StyleError(number, L"an item needs class|category|name");
      StyleItem item;
      item.className = header.substr(0, first);
      item.category = header.substr(first + 1, second - first - 1);
      item.name = header.substr(second + 1);
      item.styleSet = styleSet;
      items.push_back(std::move(item));
      // The push_back may have moved the earlier items, and the new item starts with no symbol
      // above it.
      open.clear();
      continue;
    }
    if (items.empty()) throw StyleError(number, L"a symbol line outside an item");
    if (indent % kIndent) throw StyleError(number, L"indentation must be a multiple of two spaces");
    // At least 1 here: indent 0 was handled above and indent 1 fails the multiple-of-two test, so
    // level - 1 cannot wrap around.
    const size_t level = indent / kIndent;
    // A line may go one level deeper than the line before it, or back to any open level. Right
    // after an item only two spaces fit; after its symbol, four spaces make a part, six are
    // refused, and two would be a second symbol.
    if (level > open.size() + 1 || (level == 1 && !items.back().symbol.kind.empty()))
      throw StyleError(number, L"the line is indented too far, or an item has two symbols");
    StyleNode node = ParseSymbolLine(content, number);
    // Closes the nodes at this level and below. This must precede the push_back, which may move
    // the earlier siblings; the ancestors that stay open are not moved by it.
    open.resize(level - 1);
    StyleNode* placed;
    if (level == 1) {
      items.back().symbol = std::move(node);
      placed = &items.back().symbol;
    } else {
      open.back()->children.push_back(std::move(node));
      placed = &open.back()->children.back();
    }
    open.push_back(placed);
  }
  // Can be checked only once all lines are read, so the error carries the number of the last line,
  // with the item's name to find it by.
  for (const StyleItem& item : items)
    if (item.symbol.kind.empty()) throw StyleError(number, L"the item " + item.name + L" has no symbol");
  return items;
}

// Values of a node.
class Values {
 public:
  // Keeps a reference, so the node must outlive this object.
  explicit Values(const StyleNode& node) : m_node(node) {}
  bool Has(const wchar_t* key) const { return m_node.values.count(key) != 0; }
  std::wstring Text(const wchar_t* key) const {
    auto it = m_node.values.find(key);
    return it == m_node.values.end() ? std::wstring() : it->second;
  }
  // Reads a comma-separated list of decimal or 0x numbers: 10,0x1F gives 10 and 31. A missing or
  // empty value gives an empty list, so the callers check the count.
  std::vector<double> Numbers(const wchar_t* key) const {
    std::vector<double> numbers;
    std::wstring text = Text(key);
    std::wistringstream in(text);
    std::wstring part;
    while (std::getline(in, part, L',')) {
      // Parsed independently of the process locale.
      const std::string narrow = platform::NarrowUtf8(part);
      const bool hex = narrow.rfind("0x", 0) == 0;
      // from_chars does not accept a 0x prefix, so it is stepped over.
      const char* first = narrow.data() + (hex ? 2 : 0);
      const char* last = narrow.data() + narrow.size();
      double value = 0;
      std::from_chars_result parsed{};
      if (hex) {
        long code = 0;
        parsed = std::from_chars(first, last, code, 16);
        value = static_cast<double>(code);
      } else {
        parsed = std::from_chars(first, last, value);
      }
      // The whole part must be used up: 12px stops at p, and the empty part in 1,,2 has no digits,
      // so both are refused.
      if (first == last || parsed.ec != std::errc() || parsed.ptr != last)
        throw StyleError(m_node.line, L"not a number: " + part);
      numbers.push_back(value);
    }
    return numbers;
  }
  // The fallback serves an absent key only; a key that is present but empty is an error.
  double Number(const wchar_t* key, double fallback) const {
    if (!Has(key)) return fallback;
    std::vector<double> numbers = Numbers(key);
    if (numbers.size() != 1) throw StyleError(m_node.line, std::wstring(L"one number expected for ") + key);
    return numbers[0];
  }
  std::pair<double, double> Pair(const wchar_t* key, std::pair<double, double> fallback) const {
    if (!Has(key)) return fallback;
    std::vector<double> numbers = Numbers(key);
    if (numbers.size() != 2) throw StyleError(m_node.line, std::wstring(L"two numbers expected for ") + key);
    return {numbers[0], numbers[1]};
  }
  // Black when no colour is given.
  CComPtr<IColor> Color() const {
    std::vector<double> rgb = Has(L"color") ? Numbers(L"color") : std::vector<double>{0, 0, 0};
    if (rgb.size() != 3) throw StyleError(m_node.line, L"a colour is r,g,b");
    return MakeColor(static_cast<BYTE>(rgb[0]), static_cast<BYTE>(rgb[1]), static_cast<BYTE>(rgb[2]));
  }
  int Line() const { return m_node.line; }

 private:
  const StyleNode& m_node;
};

template <class I>
CComPtr<I> New(REFCLSID clsid, int line) {
  CComPtr<I> object;
  if (FAILED(CreateLocalObject(clsid, uuidof<I>(), reinterpret_cast<void**>(&object))))
    throw StyleError(line, L"the symbol class is not available");
  return object;
}

// Turns a setter's refusal into an error at the node's line, so the range rules stay in the symbol
// classes.
void Check(HRESULT hr, const Values& values, const wchar_t* what) {
  if (FAILED(hr)) throw StyleError(values.Line(), std::wstring(L"a value is out of range: ") + what);
}

template <class I>
CComPtr<I> BuildAs(const StyleNode& node);

CComPtr<IUnknown> Build(const StyleNode& node);

// Sets every property, given or not, so these fallbacks and not the symbol's own initial values
// apply: size 8, angle 0, no offset, black.
void SetMarker(IMarkerSymbol* marker, const Values& v) {
  Check(marker->put_Size(v.Number(L"size", 8)), v, L"size");
  Check(marker->put_Angle(v.Number(L"angle", 0)), v, L"angle");
  auto offset = v.Pair(L"offset", {0, 0});
  marker->put_XOffset(offset.first);
  marker->put_YOffset(offset.second);
  marker->put_Color(v.Color());
}

// Unlike SetMarker, leaves the symbol's own colour and outline in place when the keys are absent;
// only outline=none removes the outline.
void SetFill(IFillSymbol* fill, const Values& v) {
  if (v.Has(L"color")) fill->put_Color(v.Color());
  std::wstring outline = v.Text(L"outline");
  if (outline == L"none") fill->put_Outline(nullptr);
  else if (!outline.empty() && outline != L"default") throw StyleError(v.Line(), L"outline is none or default");
}

// A line's dash template (mark,gap pairs) and sideways offset.
void SetLineProperties(ILineProperties* line, const Values& v) {
  if (v.Has(L"template")) {
    std::vector<double> marks = v.Numbers(L"template");
    // The loop below reads marks[i + 1], so an odd count has to be refused first. 10,2,4,2 becomes
    // the elements 10,2 and 4,2.
    if (marks.size() % 2) throw StyleError(v.Line(), L"a template is mark,gap pairs");
    auto pattern = New<ITemplate>(CLSID_Template, v.Line());
    for (size_t i = 0; i < marks.size(); i += 2) Check(pattern->AddPatternElement(marks[i], marks[i + 1]), v, L"template");
    line->putref_Template(pattern);
  }
  Check(line->put_Offset(v.Number(L"offset", 0)), v, L"offset");
}

// Creates the object for the node's kind, applies its settings and returns it as IUnknown,
// building nested symbols first where the kind needs them. Keys that a kind does not read are
// ignored without an error. A new kind needs a branch here, and its fixed number of parts checked
// with expectChildren.
CComPtr<IUnknown> Build(const StyleNode& node) {
  const Values v(node);
  const std::wstring& kind = node.kind;
  CComPtr<IUnknown> result;
  auto expectChildren = [&](size_t count) {
    if (node.children.size() != count) throw StyleError(node.line, kind + L" has the wrong number of parts");
  };
  if (kind == L"simplemarker") {
    expectChildren(0);
    auto marker = New<ISimpleMarkerSymbol>(CLSID_SimpleMarkerSymbol, node.line);
    static const std::map<std::wstring, vexoSimpleMarkerStyle> kStyles = {
        {L"circle", vexoSMSCircle}, {L"square", vexoSMSSquare}, {L"cross", vexoSMSCross}, {L"x", vexoSMSX},
        {L"diamond", vexoSMSDiamond}};
    // An absent or empty style means circle.
    auto style = kStyles.find(v.Text(L"style").empty() ? L"circle" : v.Text(L"style"));
    if (style == kStyles.end()) throw StyleError(node.line, L"unknown marker style " + v.Text(L"style"));
    marker->put_Style(style->second);
    SetMarker(marker, v);
    marker->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&result));
  } else if (kind == L"charactermarker") {
    expectChildren(0);
    auto marker = New<ICharacterMarkerSymbol>(CLSID_CharacterMarkerSymbol, node.line);
    // The font is made at the marker's size, with the same fallback of 8 that SetMarker uses.
    if (v.Has(L"font")) marker->put_Font(MakeFont(v.Text(L"font").c_str(), v.Number(L"size", 8)));
    Check(marker->put_CharacterIndex(static_cast<LONG>(v.Number(L"code", 33))), v, L"code");
    SetMarker(marker, v);
    marker->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&result));
  } else if (kind == L"multilayermarker") {
    auto marker = New<IMultiLayerMarkerSymbol>(CLSID_MultiLayerMarkerSymbol, node.line);
    // Layers are added from the last child to the first: parts listed as A, B, C are passed to
    // AddLayer as C, B, A. Line and fill layers below follow the same order.
    for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) marker->AddLayer(BuildAs<IMarkerSymbol>(*it));
    marker->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&result));
  } else if (kind == L"simpleline" || kind == L"cartographicline") {
    expectChildren(0);
    CComPtr<ILineSymbol> line;
    if (kind == L"simpleline") {
      line = New<ILineSymbol>(CLSID_SimpleLineSymbol, node.line);
    } else {
      auto cartographic = New<ICartographicLineSymbol>(CLSID_CartographicLineSymbol, node.line);
      // Template and offset are read for this kind but not for simpleline.
      SetLineProperties(CComQIPtr<ILineProperties>(cartographic), v);
      static const std::map<std::wstring, vexoLineCapStyle> kCaps = {
          {L"butt", vexoLCSButt}, {L"round", vexoLCSRound}, {L"square", vexoLCSSquare}};
      auto cap = kCaps.find(v.Text(L"cap").empty() ? L"butt" : v.Text(L"cap"));
      if (cap == kCaps.end()) throw StyleError(node.line, L"unknown line cap " + v.Text(L"cap"));
      cartographic->put_Cap(cap->second);
      line = CComQIPtr<ILineSymbol>(cartographic);
    }
    // Both kinds meet here, because width and colour belong to the shared ILineSymbol.
    Check(line->put_Width(v.Number(L"width", 1)), v, L"width");
    line->put_Color(v.Color());
    line->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&result));
  } else if (kind == L"markerline") {
    expectChildren(1);
    auto line = New<IMarkerLineSymbol>(CLSID_MarkerLineSymbol, node.line);
    line->put_MarkerSymbol(BuildAs<IMarkerSymbol>(node.children[0]));
    SetLineProperties(CComQIPtr<ILineProperties>(line), v);
    // Set only when given; the other line kinds fall back to black.
    if (v.Has(L"color")) line->put_Color(v.Color());
    line->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&result));
  } else if (kind == L"simplefill") {
    expectChildren(0);
    auto fill = New<ISimpleFillSymbol>(CLSID_SimpleFillSymbol, node.line);
    static const std::map<std::wstring, vexoSimpleFillStyle> kStyles = {
        {L"solid", vexoSFSSolid}, {L"hollow", vexoSFSHollow}, {L"horizontal", vexoSFSHorizontal},
        {L"vertical", vexoSFSVertical}, {L"forwarddiagonal", vexoSFSForwardDiagonal},
        {L"backwarddiagonal", vexoSFSBackwardDiagonal}, {L"cross", vexoSFSCross},
        {L"diagonalcross", vexoSFSDiagonalCross}};
    auto style = kStyles.find(v.Text(L"style").empty() ? L"solid" : v.Text(L"style"));
    if (style == kStyles.end()) throw StyleError(node.line, L"unknown fill style " + v.Text(L"style"));
    fill->put_Style(style->second);
    SetFill(fill, v);
    fill->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&result));
  } else if (kind == L"markerfill") {
    expectChildren(1);
    auto fill = New<IMarkerFillSymbol>(CLSID_MarkerFillSymbol, node.line);
    fill->put_MarkerSymbol(BuildAs<IMarkerSymbol>(node.children[0]));
    // Both numbers are required when the key is present: separation=12 alone is an error.
    auto separation = v.Pair(L"separation", {12, 12});
    Check(fill->put_XSeparation(separation.first), v, L"separation");
    Check(fill->put_YSeparation(separation.second), v, L"separation");
    auto offset = v.Pair(L"offset", {0, 0});
    fill->put_XOffset(offset.first);
    fill->put_YOffset(offset.second);
    SetFill(fill, v);
    fill->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&result));
  } else if (kind == L"multilayerfill") {
    auto fill = New<IMultiLayerFillSymbol>(CLSID_MultiLayerFillSymbol, node.line);
    for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) fill->AddLayer(BuildAs<IFillSymbol>(*it));
    fill->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&result));
  } else if (kind == L"multilayerline") {
    auto line = New<IMultiLayerLineSymbol>(CLSID_MultiLayerLineSymbol, node.line);
    for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) line->AddLayer(BuildAs<ILineSymbol>(*it));
    line->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&result));
  } else {
    throw StyleError(node.line, L"unknown symbol kind " + kind);
  }
  return result;
}

// Builds a part and checks that it fits its place by asking for the interface the parent needs. A
// simplefill under a markerline has no IMarkerSymbol, so it ends in an error at the part's own
// line.
template <class I>
CComPtr<I> BuildAs(const StyleNode& node) {
  CComPtr<IUnknown> built = Build(node);
  CComPtr<I> typed;
  if (FAILED(built->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(&typed))))
    throw StyleError(node.line, node.kind + L" cannot stand here");
  return typed;
}

HRESULT Report(const std::wstring& path, const StyleError& error) {
  std::wstring text = path + L", line " + std::to_wstring(error.Line()) + L": " + error.What();
  return platform::ReportErrorText(kGallerySource, GUID_NULL, E_FAIL, text.c_str());
}

}  // namespace

// Replaces the caller's list only after the whole file has been parsed and every symbol built; on
// failure the list is untouched.
HRESULT ReadStyleFile(const std::wstring& path, std::vector<StyleItem>* items) {
  if (!items) return E_POINTER;
  std::vector<uint8_t> bytes;
  HRESULT hr = hostdata::ReadFileBytes(path, &bytes, kGallerySource);
  if (FAILED(hr)) return hr;
  // The file name without its last extension names the set: Roads.ServerStyle gives Roads.
  const std::wstring styleSet = std::filesystem::path(path).stem().wstring();
  try {
    std::vector<StyleItem> read =
        Parse(platform::WidenUtf8(std::string(bytes.begin(), bytes.end())), styleSet);
    // The objects are discarded at once; building them here makes an unknown kind or a value out
    // of range fail when the file is read, not when a symbol is first wanted.
    for (const StyleItem& item : read) Build(item.symbol);  // every description must make a symbol
    *items = std::move(read);
    return S_OK;
  } catch (const StyleError& error) {
    return Report(path, error);
  } catch (...) {
    return platform::HResultFromCurrentException();
  }
}

// Makes a new object on each call. Detach hands its reference to the caller, who must release it;
// on failure the pointer stays null.
HRESULT BuildStyleSymbol(const StyleNode& node, IUnknown** symbol) {
  if (!symbol) return E_POINTER;
  *symbol = nullptr;
  try {
    *symbol = Build(node).Detach();
    return S_OK;
  } catch (const StyleError& error) {
    // The node does not know its file, so a fixed word stands in for the path; the line number is
    // still the one from the file.
    return Report(L"style", error);
  } catch (...) {
    return platform::HResultFromCurrentException();
  }
}

}  // namespace hostdisplay
