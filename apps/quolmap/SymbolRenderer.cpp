/*
 * Turns symbol identifiers into graphics and draws them into a device context or a PNG file.
 * Create gathers the factory, the status helper and the display that the other methods share;
 * Prepare builds one graphic and records its bounds; Arrange may then shift several apart.
 * WriteImage opens an export and passes its device context to DrawInSquare, which calls
 * DrawFitted, measures the pixels with InkBox and draws a second time if they fill the square
 * badly. Failures come back as false or null with a sentence in `error`.
 */
#include "apps/quolmap/SymbolRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "host/data/DataInterfaces.h"
#include "host/display/HostDisplay.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComError.h"
#include "platform/atl/ComVariant.h"
#include "platform/gdi/Gdi.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/ServiceInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

namespace quolmap {
namespace {

// CheckIdentifier writes this number out in its message, so the two go together.
constexpr size_t kIdentifierLength = 15;
// Coding schemes of force elements: warfighting, signals intelligence, stability operations, emergency
// management. Tactical graphics ("G") and weather ("W") are not force elements.
constexpr std::string_view kForceSchemes = "SIOE";
constexpr std::string_view kAffiliations = "PUAFNSHJKOMDLGW";
// The share of the square's side left free on each side.
constexpr double kMargin = 0.1;
// How far, in pixels, what shows of a drawing fitted to the bounds may fall short of the fit or stray from the
// centre (the outlines' width reaches a little beyond the bounds).
constexpr double kFitTolerance = 2;
// The gap between symbols placed side by side, as a share of the tallest symbol.
constexpr double kGap = 0.25;

template <class I>
HRESULT MakeObject(REFCLSID clsid, I** object) {
  return platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(object));
}

// A null BSTR gives an empty string. Passing the length keeps text after an embedded null
// character.
std::string Narrow(BSTR text) { return platform::NarrowUtf8(std::wstring(text ? text : L"", SysStringLen(text))); }

CComBSTR Wide(const std::string& text) { return CComBSTR(platform::WidenUtf8(text).c_str()); }

// The smallest rectangle of the area holding pixels other than white (right and bottom exclusive); false
// when there are none.
bool InkBox(HDC dc, const RECT& area, RECT* box) {
  HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
  BITMAP size{};
  if (!bitmap || !GetObjectW(bitmap, sizeof(size), &size)) return false;
  const LONG width = size.bmWidth, height = size.bmHeight;
  // Rows of a 24-bit bitmap are padded to a multiple of 4 bytes: 10 pixels take 30 bytes and a
  // stride of 32.
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
  std::vector<uint8_t> rows(stride * height);
  BITMAPINFO info{};
  // The negative height asks for the rows from the top down, so row y of the buffer is row y of
  // the device.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  if (GetDIBits(dc, bitmap, 0, height, rows.data(), &info, DIB_RGB_COLORS) != height) return false;
  *box = RECT{area.right, area.bottom, area.left, area.top};
  // The box starts inside out, its left at the area's right edge, so the first inked pixel sets
  // all four sides. The loops are clipped to the bitmap, since the area may reach beyond it and
  // the buffer does not.
  for (LONG y = std::max<LONG>(area.top, 0); y < std::min(area.bottom, height); ++y) {
    const uint8_t* row = rows.data() + y * stride;
    for (LONG x = std::max<LONG>(area.left, 0); x < std::min(area.right, width); ++x) {
      const uint8_t* pixel = row + x * 3;
      // A pixel counts as ink when even one channel is below 255, so the pale edges of smoothed
      // lines are included.
      if (pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255) continue;
      box->left = std::min(box->left, x);
      box->top = std::min(box->top, y);
      // One past the pixel, as right and bottom are exclusive: a lone pixel at (3, 4) gives the
      // box 3, 4, 4, 5.
      box->right = std::max(box->right, x + 1);
      box->bottom = std::max(box->bottom, y + 1);
    }
  }
  // Still inside out when no ink was found, which gives false.
  return box->left < box->right;
}

}  // namespace

// GetErrorInfo hands over the thread's error information and clears it, so this has to be called
// once for a failure and before other calls can replace the description. With a description the
// result reads "text (0x80004005)", otherwise just the code.
std::string FailureText(HRESULT hr) {
  char code[16];
  std::snprintf(code, sizeof(code), "0x%08X", static_cast<unsigned>(hr));
  CComPtr<IErrorInfo> info;
  CComBSTR description;
  if (GetErrorInfo(0, &info) == S_OK && info) info->GetDescription(&description);
  return description.Length() ? Narrow(description) + " (" + code + ")" : std::string(code);
}

std::unique_ptr<SymbolRenderer> SymbolRenderer::Create(quolSymbologyStandardEnum standard, std::string* error) {
  // Owned here until the end, so an early return releases whatever parts were already made.
  std::unique_ptr<SymbolRenderer> renderer(new SymbolRenderer());
  const char* registry = std::getenv("QUOL_REGISTRY");
  const std::string where = std::string("the registry ") + (registry ? registry : "(QUOL_REGISTRY is not set)");
  if (HRESULT hr = MakeObject(CLSID_FEGraphicFactory, &renderer->m_factory); FAILED(hr)) {
    *error = "the core library's graphic factory cannot be created from " + where + ": " + FailureText(hr);
    return nullptr;
  }
  // A factory can be created and still be unusable. The flag starts as false, so a call that does
  // not set it counts as invalid.
  VARIANT_BOOL valid = VARIANT_FALSE;
  renderer->m_factory->get_IsValid(&valid);
  if (!valid) {
    *error = "the graphic factory has no system database (quolCore.gdb beside the core library)";
    return nullptr;
  }
  CComQIPtr<IFactoryTooling> tooling(renderer->m_factory);
  // Set once, before Prepare asks this factory for its first graphic.
  if (!tooling || FAILED(tooling->put_SymbologyStandard(standard))) {
    *error = "the graphic factory does not take the symbology standard";
    return nullptr;
  }
  if (HRESULT hr = MakeObject(CLSID_QuolCoreHelper, &renderer->m_status); FAILED(hr)) {
    *error = "the core helper cannot be created from " + where + ": " + FailureText(hr);
    return nullptr;
  }
  if (HRESULT hr = MakeObject(CLSID_SimpleDisplay, &renderer->m_display); FAILED(hr)) {
    *error = "the host display cannot be created from " + where + ": " + FailureText(hr);
    return nullptr;
  }
  return renderer;
}

SymbolRenderer::~SymbolRenderer() = default;

// Needs no engine, so identifiers can be checked before Create. The length test comes first
// because the later ones index the text. Lower-case letters pass for the scheme and affiliation,
// while messages quote them as given: "GFGPGLB----K---" is refused for its coding scheme "G".
std::string SymbolRenderer::CheckIdentifier(const std::string& identifier) {
  if (identifier.size() != kIdentifierLength)
    return "not a symbol identifier: " + std::to_string(identifier.size()) + " characters, 15 expected";
  for (char c : identifier)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '*')
      return "not a symbol identifier: only letters, digits, \"-\" and \"*\" are allowed";
  const char scheme = static_cast<char>(std::toupper(static_cast<unsigned char>(identifier[0])));
  if (kForceSchemes.find(scheme) == std::string_view::npos)
    return std::string("coding scheme \"") + identifier[0] + "\" is not one of a force element (S, I, O or E)";
  const char affiliation = static_cast<char>(std::toupper(static_cast<unsigned char>(identifier[1])));
  if (kAffiliations.find(affiliation) == std::string_view::npos)
    return std::string("affiliation \"") + identifier[1] + "\" is unknown";
  return std::string();
}

// Builds a force element, fills it, binds a graphic to it and measures the result. `symbol` is
// written at the very end, so a failure leaves it as it was.
bool SymbolRenderer::Prepare(const std::string& identifier, const Labels& labels, PreparedSymbol* symbol,
                             std::string* error) {
  // Cleared even before the identifier is checked, so LastStatus after a refusal does not report
  // the symbol before it.
  m_status->Clear();
  if (std::string why = CheckIdentifier(identifier); !why.empty()) {
    *error = why;
    return false;
  }
  CComBSTR sidc = Wide(identifier);
  CComPtr<IForceElement> element;
  CComPtr<IPoint> location;
  if (HRESULT hr = MakeObject(CLSID_ForceElement, &element); FAILED(hr)) {
    *error = "no force element: " + FailureText(hr);
    return false;
  }
  if (HRESULT hr = MakeObject(CLSID_Point, &location); FAILED(hr)) {
    *error = "no point: " + FailureText(hr);
    return false;
  }
  location->PutCoords(0, 0);
  element->put_MessageString(sidc);
  element->putref_Shape(location);
  CComPtr<IPropertySet> properties;
  element->get_PropertySet(&properties);
  for (const auto& [name, value] : labels) {
    CComBSTR key = Wide(name);
    CComVariant existing;
    // Reading the property first tests whether the name exists, so a misspelt label becomes an
    // error instead of going unnoticed. The value read is not used.
    if (!properties || FAILED(properties->GetProperty(key, &existing))) {
      *error = "unknown label \"" + name + "\": the force element has no property of that name";
      return false;
    }
    properties->SetProperty(key, CComVariant(platform::WidenUtf8(value).c_str()));
  }

  CComPtr<IFEGraphic> graphic;
  if (HRESULT hr = m_factory->Make(sidc, &graphic); FAILED(hr) || !graphic) {
    *error = "the factory made no graphic: " + FailureText(hr);
    return false;
  }
  // The element already carries its identifier, location and labels here, and must be bound before
  // Refresh builds the graphic from it.
  graphic->putref_ForceElement(element);
  CComQIPtr<ICachedGraphic> cached(graphic);
  if (!cached) {
    *error = "the graphic is no cached graphic";
    return false;
  }
  CComPtr<IEnvelope> bounds;
  MakeObject(CLSID_Envelope, &bounds);
  // QueryBounds fills an envelope the caller supplies and takes the address of a pointer; this
  // plain copy leaves the ownership with `bounds`.
  IEnvelope* target = bounds;
  // The graphic has to be built before its bounds can be asked for, and a failed build skips the
  // query.
  HRESULT hr = cached->Refresh(m_display);
  if (SUCCEEDED(hr)) hr = cached->QueryBounds(m_display, &target);
  // Starts as true, so a missing envelope ends as "no extent" and QueryCoords below is not reached
  // through a null pointer.
  VARIANT_BOOL empty = VARIANT_TRUE;
  if (bounds) bounds->get_IsEmpty(&empty);
  if (FAILED(hr) || empty) {
    *error = FAILED(hr) ? "the graphic cannot be built: " + FailureText(hr) : "the graphic has no extent";
    return false;
  }
  symbol->identifier = identifier;
  symbol->graphic = cached;
  bounds->QueryCoords(&symbol->xMin, &symbol->yMin, &symbol->xMax, &symbol->yMax);
  return true;
}

// Reads the status helper that Prepare clears at its start, so it has to be called before the next
// Prepare.
EngineStatus SymbolRenderer::LastStatus() const {
  EngineStatus status;
  m_status->get_Number(&status.number);
  CComBSTR message;
  if (SUCCEEDED(m_status->get_Message(&message))) status.message = Narrow(message);
  return status;
}

// Finds the tallest symbol first, as the gap depends on it, then sets each symbol to the right of
// the one before. With a tallest of 4 the gap is 1; if the first spans -2 to 2 and the second -3
// to 3, the second moves by 2 + 1 + 3 = 6 and spans 3 to 9.
void SymbolRenderer::Arrange(std::vector<PreparedSymbol>& symbols) {
  double tallest = 0;
  for (const PreparedSymbol& symbol : symbols) tallest = std::max(tallest, symbol.yMax - symbol.yMin);
  double right = 0;
  bool first = true;
  for (PreparedSymbol& symbol : symbols) {
    const double dx = first ? 0 : right + kGap * tallest - symbol.xMin;
    if (dx != 0) {
      // The recorded bounds shift only when the graphic really moved, so they keep matching what
      // Draw will show.
      if (CComQIPtr<ITransform2D> transform(symbol.graphic); transform && SUCCEEDED(transform->Move(dx, 0))) {
        symbol.xMin += dx;
        symbol.xMax += dx;
      }
    }
    right = symbol.xMax;
    first = false;
  }
}

bool SymbolRenderer::DrawInSquare(const std::vector<PreparedSymbol>& symbols, HDC dc, const RECT& square,
                                  std::string* error) {
  if (symbols.empty()) {
    *error = "nothing to draw";
    return false;
  }
  // Starts from the first symbol rather than from zero, which would pull the origin into the joint
  // bounds.
  double xMin = symbols[0].xMin, yMin = symbols[0].yMin, xMax = symbols[0].xMax, yMax = symbols[0].yMax;
  for (const PreparedSymbol& symbol : symbols) {
    xMin = std::min(xMin, symbol.xMin);
    yMin = std::min(yMin, symbol.yMin);
    xMax = std::max(xMax, symbol.xMax);
    yMax = std::max(yMax, symbol.yMax);
  }
  CComPtr<IDisplayTransformation> transformation;
  m_display->get_DisplayTransformation(&transformation);
  if (!transformation) {
    *error = "the display has no transformation";
    return false;
  }
  tagRECT frame{square.left, square.top, square.right, square.bottom};
  // Has to precede DrawFitted, which sets the map extent that this frame shows.
  transformation->put_DeviceFrame(&frame);

  // The drawing fitted to the graphics' bounds is the image, unless the bounds hold more than shows (blank
  // text modifiers): then what shows is drawn again to fit.
  if (!DrawFitted(symbols, dc, (xMin + xMax) / 2, (yMin + yMax) / 2, std::max(xMax - xMin, yMax - yMin), error))
    return false;
  RECT ink;
  if (!InkBox(dc, square, &ink)) {
    *error = "nothing shows on the image";
    return false;
  }
  // For a square of 100 pixels `fitted` is 80: ink whose longer side is at least 78 and whose
  // centre is at most 2 pixels off on either axis is accepted as drawn.
  const double side = square.right - square.left, fitted = (1 - 2 * kMargin) * side;
  const double inkSide = std::max(ink.right - ink.left, ink.bottom - ink.top);
  // The ink's centre less the square's: ink from 20 to 70 in a square from 0 to 100 gives (90 -
  // 100) / 2 = -5, enough for a second drawing.
  const double offX = (ink.left + ink.right - square.left - square.right) / 2.0;
  const double offY = (ink.top + ink.bottom - square.top - square.bottom) / 2.0;
  if (inkSide >= fitted - kFitTolerance && std::fabs(offX) <= kFitTolerance && std::fabs(offY) <= kFitTolerance) return true;
  double left = 0, top = 0, right = 0, bottom = 0;
  // The conversion relies on the map extent of the first drawing, so it must be done before
  // DrawFitted replaces that extent.
  transformation->ToMapCoords(ink.left, ink.top, &left, &top);
  transformation->ToMapCoords(ink.right, ink.bottom, &right, &bottom);
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  // Wipes the first drawing, which would otherwise show beneath the second.
  FillRect(dc, &square, white);
  DeleteObject(white);
  // Device y runs down and map y runs up, so top and bottom swap order; fabs makes the height
  // positive. The second drawing is not measured again.
  return DrawFitted(symbols, dc, (left + right) / 2, (top + bottom) / 2,
                    std::max(std::fabs(right - left), std::fabs(top - bottom)), error);
}

// An extent of 8 becomes a visible side of 8 / 0.8 = 10, which leaves 1 free at each edge. The
// device frame must be set already, as this sets just the map side of the transformation.
bool SymbolRenderer::DrawFitted(const std::vector<PreparedSymbol>& symbols, HDC dc, double cx, double cy,
                                double extent, std::string* error) {
  // The extent fills what the margins leave of the device frame.
  const double side = extent / (1 - 2 * kMargin);
  CComPtr<IEnvelope> box;
  CComPtr<IDisplayTransformation> transformation;
  MakeObject(CLSID_Envelope, &box);
  m_display->get_DisplayTransformation(&transformation);
  // Written as a negation so that a NaN side is refused along with zero and negative ones.
  if (!box || !transformation || !(side > 0)) {
    *error = "the symbols have no size";
    return false;
  }
  box->PutCoords(cx - side / 2, cy - side / 2, cx + side / 2, cy + side / 2);
  transformation->put_VisibleBounds(box);
  m_display->StartDrawing(dc, 0);
  HRESULT failed = S_OK;
  // A graphic that fails does not keep the rest from being drawn, and the first failure is the one
  // reported. FinishDrawing is reached either way, to close what StartDrawing opened.
  for (const PreparedSymbol& symbol : symbols)
    if (HRESULT hr = symbol.graphic->Draw(m_display, nullptr); FAILED(hr) && SUCCEEDED(failed)) failed = hr;
  m_display->FinishDrawing();
  if (FAILED(failed)) {
    *error = "drawing failed: " + FailureText(failed);
    return false;
  }
  return true;
}

// The exporter owns the device context between StartExporting and FinishExporting, so all drawing
// happens in between.
bool SymbolRenderer::WriteImage(const std::vector<PreparedSymbol>& symbols, LONG px, const std::string& path,
                                std::string* error) {
  CComPtr<IExport> exporter;
  CComPtr<IEnvelope> pixels;
  if (FAILED(MakeObject(CLSID_ExportPNG, &exporter)) || FAILED(MakeObject(CLSID_Envelope, &pixels))) {
    *error = "the host's PNG exporter cannot be created";
    return false;
  }
  pixels->PutCoords(0, 0, px, px);
  exporter->put_ExportFileName(Wide(path));
  exporter->put_PixelBounds(pixels);
  OLE_HANDLE dc = 0;
  if (HRESULT hr = exporter->StartExporting(&dc); FAILED(hr)) {
    *error = "cannot write " + path + ": " + FailureText(hr);
    return false;
  }
  const RECT square{0, 0, px, px};
  const bool drawn = DrawInSquare(symbols, dc, square, error);
  // An image that was not drawn is not finished; S_OK merely fills the variable, since that case
  // returns before it is looked at.
  HRESULT written = drawn ? exporter->FinishExporting() : S_OK;
  // Runs whether or not the drawing succeeded, and before the file is removed, so that the
  // exporter is done with it.
  exporter->Cleanup();
  if (!drawn) {
    std::remove(path.c_str());
    return false;
  }
  if (FAILED(written)) {
    *error = "cannot write " + path + ": " + FailureText(written);
    return false;
  }
  return true;
}

}  // namespace quolmap
