/*
 * Turns symbol identifiers into images through the core library's COM objects. Create makes the
 * factory, status helper and display that later calls share; Prepare builds a graphic and its
 * bounds round the location (0, 0), Arrange can set several side by side, and WriteImage or
 * WriteFixedSize draws them into an ImageFile. The first scales the symbols to a square image, the
 * second keeps a size given in points. Both work by setting the device frame and visible bounds of
 * the one shared display, so a renderer draws one image at a time.
 */
#include "apps/quolmap/output/SymbolRenderer.h"

#include <algorithm>
#include <optional>
#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "apps/common/ClassDiagnosis.h"
#include "apps/common/HResultText.h"
#include "apps/common/ProgramRegistry.h"
#include "apps/quolmap/output/ImageFile.h"
#include "apps/quolmap/output/InkBox.h"
#include "apps/quolmap/output/SymbolIdentifiers.h"
#include "host/data/DataInterfaces.h"
#include "host/display/HostDisplay.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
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

// The share of the square's side left free on each side.
constexpr double kMargin = 0.1;
// How far, in pixels, what shows of a drawing fitted to the bounds may fall short of the fit or stray from the
// centre (the outlines' width reaches a little beyond the bounds).
constexpr double kFitTolerance = 2;
// The most drawings fitted again to what shows.
constexpr int kMostFits = 16;
// The gap between symbols placed side by side, as a share of the tallest symbol.
constexpr double kGap = 0.25;
constexpr double kPointsPerInch = 72.0;
// Pixels left round the symbols of a fixed-size image before its first drawing is cropped to what shows.
constexpr LONG kFixedSizeSlack = 4;

const quolapp::HostClass kFactoryClass{&CLSID_FEGraphicFactory, "FEGraphicFactory", "quolcore2.so",
                                       "the graphic factory of the core library"};
const quolapp::HostClass kHelperClass{&CLSID_QuolCoreHelper, "QuolCoreHelper", "quolcore2.so",
                                      "the core helper that keeps the engine status"};
const quolapp::HostClass kDisplayClass{&CLSID_SimpleDisplay, "SimpleDisplay", "hostdisplay.so", "the host display"};

// Every class that drawing a symbol creates, the core library's own needs included.
const std::vector<quolapp::HostClass>& NeededClasses() {
  // Build makes several of these anew for each symbol. Create checks the whole list at the start,
  // so that a class that is not registered is reported once, before any symbol is tried.
  static const std::vector<quolapp::HostClass> classes = {
      kFactoryClass,
      kHelperClass,
      {&CLSID_ForceElement, "ForceElement", "quolcore2.so", "force elements"},
      {&CLSID_FEGraphicStyle, "FEGraphicStyle", "quolcore2.so", "the graphic styles of force elements"},
      {&CLSID_PropertySet, "PropertySet", "hostdata.so", "the property sets of force elements"},
      {&CLSID_Point, "Point", "hostgeometry.so", "points"},
      {&CLSID_Envelope, "Envelope", "hostgeometry.so", "envelopes"},
      kDisplayClass,
      {&CLSID_FileGDBWorkspaceFactory, "FileGDBWorkspaceFactory", "hostgeodatabase.so",
       "the workspace factory that opens the system database"},
  };
  return classes;
}

template <class I>
HRESULT MakeObject(REFCLSID clsid, I** object) {
  // The interface identifier comes from the pointer's own type, so the two cannot disagree.
  return platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(object));
}

// A null BSTR is an empty string, and SysStringLen gives 0 for it. Taking the length from there
// rather than from a terminator keeps text after an embedded null character.
std::string Narrow(BSTR text) { return platform::NarrowUtf8(std::wstring(text ? text : L"", SysStringLen(text))); }

CComBSTR Wide(const std::string& text) { return CComBSTR(platform::WidenUtf8(text).c_str()); }

void Fill(HDC dc, const RECT& area, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

// The union of the symbols' bounds.
void Extent(const std::vector<PreparedSymbol>& symbols, double* xMin, double* yMin, double* xMax, double* yMax) {
  *xMin = symbols[0].xMin, *yMin = symbols[0].yMin, *xMax = symbols[0].xMax, *yMax = symbols[0].yMax;
  // The union starts from the first symbol, so the list must not be empty. DrawInSquare refuses an
  // empty list before it comes here; WriteFixedSize leaves that to its caller.
  for (const PreparedSymbol& symbol : symbols) {
    *xMin = std::min(*xMin, symbol.xMin);
    *yMin = std::min(*yMin, symbol.yMin);
    *xMax = std::max(*xMax, symbol.xMax);
    *yMax = std::max(*yMax, symbol.yMax);
  }
}

// A white 24-bit bitmap in a memory device context, for drawing that is not written.
class ScratchImage {
 public:
  ScratchImage(LONG width, LONG height) {
    BITMAPINFO info{};
    // The negative height makes the rows run from the top down.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_dc = CreateCompatibleDC(0);
    if (m_bitmap && m_dc) m_previous = SelectObject(m_dc, m_bitmap);
    Fill(m_dc, RECT{0, 0, width, height}, RGB(255, 255, 255));
  }
  ~ScratchImage() {
    if (m_dc) {
      // GDI does not delete a bitmap that is still selected into a device context, so the previous
      // one goes back first.
      SelectObject(m_dc, m_previous);
      DeleteDC(m_dc);
    }
    if (m_bitmap) DeleteObject(m_bitmap);
  }
  // The object owns its handles; a copy would delete them a second time.
  ScratchImage(const ScratchImage&) = delete;
  ScratchImage& operator=(const ScratchImage&) = delete;
  // Without its bitmap the context still holds the one-pixel bitmap GDI gives each new memory
  // context, and drawing there would show nothing useful. Callers get 0 instead and must test for
  // it.
  HDC Dc() const { return m_bitmap ? m_dc : 0; }

 private:
  HBITMAP m_bitmap = 0;
  HDC m_dc = 0;
  HGDIOBJ m_previous = 0;
};

}  // namespace

std::string FailureText(HRESULT hr) {
  const std::string description = quolapp::TakeErrorDescription();
  return quolapp::HResultText(hr) + (description.empty() ? "" : " (" + description + ")");
}

std::unique_ptr<SymbolRenderer> SymbolRenderer::Create(quolSymbologyStandardEnum standard,
                                                       const quolapp::ProgramRegistry& registry,
                                                       quolapp::ErrorReport* report) {
  if (auto missing = quolapp::CheckRegistered(NeededClasses(), registry)) {
    *report = *missing;
    return nullptr;
  }
  // Each early return below destroys the renderer with whatever it holds so far; the caller gets
  // either a complete renderer or null with the report filled in.
  std::unique_ptr<SymbolRenderer> renderer(new SymbolRenderer());
  if (HRESULT hr = MakeObject(CLSID_FEGraphicFactory, &renderer->m_factory); FAILED(hr)) {
    *report = quolapp::CreationFailure(kFactoryClass, hr, registry);
    return nullptr;
  }
  // The value starts as false, so a get_IsValid that fails without setting it also counts as an
  // invalid factory.
  VARIANT_BOOL valid = VARIANT_FALSE;
  renderer->m_factory->get_IsValid(&valid);
  if (!valid) {
    LONG status = ERROR_SUCCESS;
    // The database is looked for beside the registered library, not in the working folder. Whether
    // it is there decides which of two explanations the report gives: present but not opened, or
    // absent.
    const std::filesystem::path home = quolapp::RegisteredLibrary(CLSID_FEGraphicFactory, &status).parent_path();
    const std::filesystem::path database = home / "quolCore.gdb";
    std::error_code error;
    report->step = "the core library cannot open its system database";
    report->subject = database.string();
    report->details.push_back(std::filesystem::exists(database, error)
                                  ? database.string() +
                                        " is there but cannot be opened: it is damaged or not a "
                                        "file geodatabase of this build"
                                  : "there is no " + database.string() +
                                        " (the core library looks for its system database beside itself)");
    report->remedy = "build the system database (cmake --build build --target sysdb) and keep it beside quolcore2.so";
    return nullptr;
  }
  // A factory without the tooling interface leaves the pointer null; E_NOINTERFACE then stands for
  // the failure, and both cases share one report.
  CComQIPtr<IFactoryTooling> tooling(renderer->m_factory);
  if (HRESULT hr = tooling ? tooling->put_SymbologyStandard(standard) : E_NOINTERFACE; FAILED(hr)) {
    *report = quolapp::FailedCall("the graphic factory does not take the symbology standard", hr);
    report->subject = "IFactoryTooling of quolcore2.so";
    return nullptr;
  }
  if (HRESULT hr = MakeObject(CLSID_QuolCoreHelper, &renderer->m_status); FAILED(hr)) {
    *report = quolapp::CreationFailure(kHelperClass, hr, registry);
    return nullptr;
  }
  if (HRESULT hr = MakeObject(CLSID_SimpleDisplay, &renderer->m_display); FAILED(hr)) {
    *report = quolapp::CreationFailure(kDisplayClass, hr, registry);
    return nullptr;
  }
  return renderer;
}

SymbolRenderer::~SymbolRenderer() = default;

// Makes a fresh graphic style and gives the outline of each frame fill the width. The style
// becomes m_style only when all fills have been handled, so a failure leaves the earlier style in
// force. Build hands m_style to each graphic it makes: call this before Prepare, as symbols
// prepared earlier keep the style they were given.
bool SymbolRenderer::SetFrameWidth(double points, std::string* error) {
  using FillGetter = HRESULT (STDMETHODCALLTYPE IFEGraphicStyle::*)(IFillSymbol**);
  using FillSetter = HRESULT (STDMETHODCALLTYPE IFEGraphicStyle::*)(IFillSymbol*);
  static const std::pair<FillGetter, FillSetter> kFrameFills[] = {
      {&IFEGraphicStyle::get_FriendlyPresentFrameFill, &IFEGraphicStyle::putref_FriendlyPresentFrameFill},
      {&IFEGraphicStyle::get_HostilePresentFrameFill, &IFEGraphicStyle::putref_HostilePresentFrameFill},
      {&IFEGraphicStyle::get_NeutralPresentFrameFill, &IFEGraphicStyle::putref_NeutralPresentFrameFill},
      {&IFEGraphicStyle::get_UnknownPresentFrameFill, &IFEGraphicStyle::putref_UnknownPresentFrameFill},
      {&IFEGraphicStyle::get_FriendlyFutureFrameFill, &IFEGraphicStyle::putref_FriendlyFutureFrameFill},
      {&IFEGraphicStyle::get_HostileFutureFrameFill, &IFEGraphicStyle::putref_HostileFutureFrameFill},
      {&IFEGraphicStyle::get_NeutralFutureFrameFill, &IFEGraphicStyle::putref_NeutralFutureFrameFill},
      {&IFEGraphicStyle::get_UnknownFutureFrameFill, &IFEGraphicStyle::putref_UnknownFutureFrameFill},
      {&IFEGraphicStyle::get_FriendlyNoFill, &IFEGraphicStyle::putref_FriendlyNoFill},
      {&IFEGraphicStyle::get_HostileNoFill, &IFEGraphicStyle::putref_HostileNoFill},
      {&IFEGraphicStyle::get_NeutralNoFill, &IFEGraphicStyle::putref_NeutralNoFill},
      {&IFEGraphicStyle::get_UnknownNoFill, &IFEGraphicStyle::putref_UnknownNoFill},
  };
  CComPtr<IFEGraphicStyle> style;
  if (HRESULT hr = MakeObject(CLSID_FEGraphicStyle, &style); FAILED(hr)) {
    *error = "no graphic style: " + FailureText(hr);
    return false;
  }
  for (const auto& [get, put] : kFrameFills) {
    CComPtr<IFillSymbol> fill;
    CComPtr<ILineSymbol> outline;
    // A fill that is missing or has no outline has no width to set; it is passed over and is not
    // an error.
    if (FAILED((style.p->*get)(&fill)) || !fill || FAILED(fill->get_Outline(&outline)) || !outline) continue;
    HRESULT hr = outline->put_Width(points);
    // The outline is put back into the fill and the fill into the style, so the width arrives
    // whether the getters hand out the objects themselves or copies.
    if (SUCCEEDED(hr)) hr = fill->put_Outline(outline);
    if (SUCCEEDED(hr)) hr = (style.p->*put)(fill);
    if (FAILED(hr)) {
      *error = "the frame outline width cannot be set: " + FailureText(hr);
      return false;
    }
  }
  m_style = style;
  return true;
}

bool SymbolRenderer::Prepare(const std::string& identifier, const Labels& labels, PreparedSymbol* symbol,
                             std::string* error) {
  // The status is cleared even before an identifier is refused, so that LastStatus does not report
  // what an earlier symbol left behind. DroppedModifier goes straight to Build and does not clear
  // it.
  m_status->Clear();
  if (std::string why = SymbolIdentifiers::CheckIdentifier(identifier); !why.empty()) {
    *error = why;
    return false;
  }
  return Build(identifier, labels, symbol, error);
}

// Makes the force element, its labels and the graphic, lets the graphic lay itself out and
// measures it. Nothing is written to `symbol` until all of that has succeeded, so after a failure
// it is as the caller left it. Prepare has checked the identifier by then; DroppedModifier passes
// one derived from a symbol already prepared.
bool SymbolRenderer::Build(const std::string& identifier, const Labels& labels, PreparedSymbol* symbol,
                           std::string* error) {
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
  // Each symbol is built at the origin, so its bounds are offsets from its location. Arrange,
  // DroppedModifier and the anchor of WriteFixedSize all count on this.
  location->PutCoords(0, 0);
  element->put_MessageString(sidc);
  element->putref_Shape(location);
  CComPtr<IPropertySet> properties;
  element->get_PropertySet(&properties);
  for (const auto& [name, value] : labels) {
    CComBSTR key = Wide(name);
    // An element without a property set fails only when there is a label to set.
    if (!properties || FAILED(properties->SetProperty(key, CComVariant(platform::WidenUtf8(value).c_str())))) {
      *error = "the label \"" + name + "\" cannot be set on the force element";
      return false;
    }
  }

  CComPtr<IFEGraphic> graphic;
  if (HRESULT hr = m_factory->Make(sidc, &graphic); FAILED(hr) || !graphic) {
    *error = "the factory made no graphic: " + FailureText(hr);
    return false;
  }
  // Style and force element are given to the graphic before Refresh, so that the layout and the
  // bounds measured below take them into account.
  if (m_style) {
    if (HRESULT hr = graphic->putref_Style(m_style); FAILED(hr)) {
      *error = "the graphic does not take the style: " + FailureText(hr);
      return false;
    }
  }
  graphic->putref_ForceElement(element);
  CComQIPtr<ICachedGraphic> cached(graphic);
  if (!cached) {
    *error = "the graphic is no cached graphic";
    return false;
  }
  CComPtr<IEnvelope> bounds;
  MakeObject(CLSID_Envelope, &bounds);
  // The call takes the address of a pointer; a separate raw pointer keeps it from replacing the
  // one that `bounds` owns.
  IEnvelope* target = bounds;
  HRESULT hr = cached->Refresh(m_display);
  if (SUCCEEDED(hr)) hr = cached->QueryBounds(m_display, &target);
  // It starts as true, so an envelope that could not be made ends as a graphic without extent.
  VARIANT_BOOL empty = VARIANT_TRUE;
  if (bounds) bounds->get_IsEmpty(&empty);
  if (FAILED(hr) || empty) {
    *error = FAILED(hr) ? "the graphic cannot be built: " + FailureText(hr) : "the graphic has no extent";
    return false;
  }
  symbol->identifier = identifier;
  symbol->graphic = cached;
  CComPtr<ISet> texts;
  LONG textCount = 0;
  if (CComQIPtr<ILabeledGraphic> labelled{graphic}; labelled && SUCCEEDED(labelled->get_AttributeText(&texts)) && texts)
    texts->get_Count(&textCount);
  // DrawInSquare fits a symbol with such texts many times over, as their size does not follow the
  // scale exactly. A graphic that offers no attribute texts counts as having none.
  symbol->fontTexts = textCount > 0;
  bounds->QueryCoords(&symbol->xMin, &symbol->yMin, &symbol->xMax, &symbol->yMax);
  return true;
}

EngineStatus SymbolRenderer::LastStatus() const {
  EngineStatus status;
  m_status->get_Number(&status.number);
  CComBSTR message;
  if (SUCCEEDED(m_status->get_Message(&message))) status.message = Narrow(message);
  return status;
}

// Call this before Arrange: the comparison symbol is built at the origin, so one that has been
// moved aside differs in xMin and xMax, and its unused modifier goes unreported.
std::string SymbolRenderer::DroppedModifier(const PreparedSymbol& symbol, const Labels& labels) {
  const std::string modifier = symbol.identifier.substr(SymbolIdentifiers::kModifierIndex, SymbolIdentifiers::kBlankModifier.size());
  // A modifier of "-" and "*" alone asks for nothing, so there is nothing to miss.
  if (modifier.find_first_not_of("-*") == std::string::npos) return std::string();
  // The same symbol without the modifier: when it is built just as large, the modifier drew nothing.
  std::string plain = symbol.identifier;
  // "SFGPUCI---AB---" becomes "SFGPUCI--------": two characters replace two, and the length stays
  // 15.
  plain.replace(SymbolIdentifiers::kModifierIndex, SymbolIdentifiers::kBlankModifier.size(), SymbolIdentifiers::kBlankModifier);
  PreparedSymbol without;
  std::string why;
  if (!Build(plain, labels, &without, &why)) return std::string();
  // The tolerance grows with the symbol's height but does not fall below 1e-9, so rounding in the
  // layout is not taken for a difference.
  const double tolerance = 1e-9 * std::max(1.0, symbol.yMax - symbol.yMin);
  auto same = [tolerance](double a, double b) { return std::fabs(a - b) <= tolerance; };
  if (!same(symbol.xMin, without.xMin) || !same(symbol.yMin, without.yMin) || !same(symbol.xMax, without.xMax) ||
      !same(symbol.yMax, without.yMax))
    return std::string();
  return "the symbol modifier \"" + modifier + "\" (positions 11 and 12) is not drawn: the symbol does not take it";
}

// Puts the symbols in a row from left to right; the first stays at its location and the heights
// are not changed. One gap, taken from the tallest, serves the whole row.
void SymbolRenderer::Arrange(std::vector<PreparedSymbol>& symbols) {
  double tallest = 0;
  for (const PreparedSymbol& symbol : symbols) tallest = std::max(tallest, symbol.yMax - symbol.yMin);
  double right = 0;
  bool first = true;
  for (PreparedSymbol& symbol : symbols) {
    // With a tallest symbol of 40 the gap is 10. If the first spans -20 to 20 and the second -15
    // to 15, the second moves by 20 + 10 + 15 = 45 and spans 30 to 60.
    const double dx = first ? 0 : right + kGap * tallest - symbol.xMin;
    if (dx != 0) {
      if (CComQIPtr<ITransform2D> transform(symbol.graphic); transform && SUCCEEDED(transform->Move(dx, 0))) {
        // The stored bounds change only when the graphic really moved, so they go on describing
        // where it will be drawn.
        symbol.xMin += dx;
        symbol.xMax += dx;
      }
    }
    right = symbol.xMax;
    first = false;
  }
}

// The square must already be in the background colour, as the first drawing does not fill it. On
// success the display's visible bounds are those of the drawing that was kept; DrawImage reads
// them afterwards.
bool SymbolRenderer::DrawInSquare(const std::vector<PreparedSymbol>& symbols, HDC dc, const RECT& square,
                                  COLORREF background, std::string* error) {
  if (symbols.empty()) {
    *error = "nothing to draw";
    return false;
  }
  double xMin, yMin, xMax, yMax;
  Extent(symbols, &xMin, &yMin, &xMax, &yMax);
  CComPtr<IDisplayTransformation> transformation;
  m_display->get_DisplayTransformation(&transformation);
  if (!transformation) {
    *error = "the display has no transformation";
    return false;
  }
  tagRECT frame{square.left, square.top, square.right, square.bottom};
  transformation->put_DeviceFrame(&frame);

  // The drawing fitted to the graphics' bounds is the image, unless the bounds hold more than shows (blank
  // text modifiers) or texts draw larger than their share of the scale (a font a few pixels over its points):
  // then it is drawn again fitted to what shows; with texts, which come nearer each time by the share of those
  // pixels in the square, until it fits, and what the square cuts is drawn again a fit larger. Of drawings
  // that never fit (texts wider than the square at any scale), the nearest is the image.
  struct Fit {
    double cx, cy, extent, miss;
  };
  // In a square of 100 pixels the margins take 10 on each side, so `fitted` is 80.
  const double side = square.right - square.left, fitted = (1 - 2 * kMargin) * side;
  Fit fit{(xMin + xMax) / 2, (yMin + yMax) / 2, std::max(xMax - xMin, yMax - yMin), 0};
  std::optional<Fit> best;
  // One symbol with texts is enough, since all of them are fitted together.
  const bool texts = std::any_of(symbols.begin(), symbols.end(), [](const PreparedSymbol& s) { return s.fontTexts; });
  for (int drawing = 0;; ++drawing) {
    // Without this the earlier drawing would remain under the new one and be measured with it.
    if (drawing > 0) Fill(dc, square, background);
    if (!DrawFitted(symbols, dc, fit.cx, fit.cy, fit.extent, error)) return false;
    RECT ink;
    if (!InkBox(dc, square, background, &ink)) {
      *error = "nothing shows on the image";
      return false;
    }
    const double inkSide = std::max(ink.right - ink.left, ink.bottom - ink.top);
    const double offX = (ink.left + ink.right - square.left - square.right) / 2.0;
    const double offY = (ink.top + ink.bottom - square.top - square.bottom) / 2.0;
    if (inkSide >= fitted - kFitTolerance && std::fabs(offX) <= kFitTolerance && std::fabs(offY) <= kFitTolerance)
      return true;
    // Without texts the second drawing is final: what shows scales with the extent, so a further
    // fit would bring nothing.
    if (!texts && drawing == 1) return true;
    // Ink that reaches the edge may go on beyond it, so its box tells neither the true size nor
    // the true centre.
    const bool cut = texts && (ink.left <= square.left || ink.top <= square.top || ink.right >= square.right ||
                     ink.bottom >= square.bottom);
    // A cut drawing gets the whole side as its miss, 100 in a square of 100. One that is not cut
    // misses by 80 at most, so any such drawing ranks before any cut one.
    fit.miss = cut ? side : std::max({std::fabs(fitted - inkSide), std::fabs(offX), std::fabs(offY)});
    if (!best || fit.miss < best->miss) best = fit;
    // Drawings 0 to 16 have been made by now. If the last is as near as the best it stays;
    // otherwise the best fit is drawn once more over a cleared square.
    if (drawing == kMostFits) {
      if (best->miss == fit.miss) return true;
      Fill(dc, square, background);
      return DrawFitted(symbols, dc, best->cx, best->cy, best->extent, error);
    }
    if (cut) {
      // The centre is kept and the extent grows by 100 / 80 = 1.25, which makes the next drawing
      // smaller.
      fit.extent *= side / fitted;
      continue;
    }
    double left = 0, top = 0, right = 0, bottom = 0;
    // The conversion uses the visible bounds DrawFitted has just set, so it must come before the
    // next drawing. If the extent spans 80 pixels but the ink only 40, the new extent is half the
    // old and the ink should then fill 80. Map y grows upwards and pixel rows downwards, hence the
    // absolute values.
    transformation->ToMapCoords(ink.left, ink.top, &left, &top);
    transformation->ToMapCoords(ink.right, ink.bottom, &right, &bottom);
    fit = {(left + right) / 2, (top + bottom) / 2, std::max(std::fabs(right - left), std::fabs(top - bottom)), 0};
  }
}

bool SymbolRenderer::DrawFitted(const std::vector<PreparedSymbol>& symbols, HDC dc, double cx, double cy, double extent,
                                std::string* error) {
  // The extent fills what the margins leave of the device frame.
  const double side = extent / (1 - 2 * kMargin);
  CComPtr<IEnvelope> box;
  CComPtr<IDisplayTransformation> transformation;
  MakeObject(CLSID_Envelope, &box);
  m_display->get_DisplayTransformation(&transformation);
  // Written as a negation, the test refuses NaN as well as an extent of zero.
  if (!box || !transformation || !(side > 0)) {
    *error = "the symbols have no size";
    return false;
  }
  box->PutCoords(cx - side / 2, cy - side / 2, cx + side / 2, cy + side / 2);
  transformation->put_VisibleBounds(box);
  return DrawAll(symbols, dc, error);
}

// Draws at a given scale instead of fitting: `left` and `top` are the map coordinates of the
// image's upper left corner. At 4 pixels per unit an image 200 pixels wide shows 50 units. Width
// and height are divided by the same scale, so the symbols keep their proportions.
bool SymbolRenderer::DrawAt(const std::vector<PreparedSymbol>& symbols, HDC dc, LONG width, LONG height, double left,
                            double top, double pixelsPerUnit, std::string* error) {
  CComPtr<IEnvelope> box;
  CComPtr<IDisplayTransformation> transformation;
  MakeObject(CLSID_Envelope, &box);
  m_display->get_DisplayTransformation(&transformation);
  if (!box || !transformation) {
    *error = "the display has no transformation";
    return false;
  }
  tagRECT frame{0, 0, width, height};
  transformation->put_DeviceFrame(&frame);
  box->PutCoords(left, top - height / pixelsPerUnit, left + width / pixelsPerUnit, top);
  transformation->put_VisibleBounds(box);
  return DrawAll(symbols, dc, error);
}

bool SymbolRenderer::DrawAll(const std::vector<PreparedSymbol>& symbols, HDC dc, std::string* error) {
  m_display->StartDrawing(dc, 0);
  HRESULT failed = S_OK;
  // A symbol that fails does not stop the others, and the first failure is the one reported.
  // FinishDrawing follows in either case, so the display is not left in the middle of a drawing.
  for (const PreparedSymbol& symbol : symbols)
    if (HRESULT hr = symbol.graphic->Draw(m_display, nullptr); FAILED(hr) && SUCCEEDED(failed)) failed = hr;
  m_display->FinishDrawing();
  if (FAILED(failed)) {
    *error = "drawing failed: " + FailureText(failed);
    return false;
  }
  return true;
}

bool SymbolRenderer::WriteImage(const std::vector<PreparedSymbol>& symbols, LONG px, ImageFile& file,
                                quolapp::ErrorReport* report) {
  // Finish is reached only when the drawing succeeded; after a failure the file has been abandoned
  // or was not started.
  return DrawImage(symbols, px, file, report) && file.Finish(report);
}

bool SymbolRenderer::DrawImage(const std::vector<PreparedSymbol>& symbols, LONG px, ImageFile& file,
                               quolapp::ErrorReport* report) {
  HDC dc = file.Start(px, px, report);
  if (!dc) return false;
  std::string why;
  if (!DrawInSquare(symbols, dc, RECT{0, 0, px, px}, file.Background(), &why)) {
    file.Abandon();
    report->step = "nothing is written to " + file.Name();
    report->details.push_back(why);
    return false;
  }
  // The extent is read after the drawing because DrawInSquare may have fitted it again. If it
  // cannot be read, the image still counts as drawn and is merely given no map extent.
  CComPtr<IDisplayTransformation> transformation;
  CComPtr<IEnvelope> visible;
  m_display->get_DisplayTransformation(&transformation);
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  if (transformation && SUCCEEDED(transformation->get_VisibleBounds(&visible)) && visible &&
      SUCCEEDED(visible->QueryCoords(&xMin, &yMin, &xMax, &yMax)))
    file.SetMapExtent(xMin, yMin, xMax, yMax);
  return true;
}

// Draws twice: once on a scratch image to find which pixels show, then on an image of just that
// size. The first symbol sets the scale for all, so the list must not be empty. `anchor` receives
// the pixel of the image at which the location (0, 0) lies.
bool SymbolRenderer::WriteFixedSize(const std::vector<PreparedSymbol>& symbols, double points, double dpi,
                                    ImageFile& file, Anchor* anchor, quolapp::ErrorReport* report) {
  double height = 1;
  symbols[0].graphic->get_Size(&height);
  // 36 points at 96 dpi are 48 pixels; a graphic of size 12 then gets 4 pixels per unit. A size
  // that is not positive is replaced by 1, which avoids a division by zero.
  const double pixelsPerUnit = points * dpi / kPointsPerInch / (height > 0 ? height : 1);
  double xMin, yMin, xMax, yMax;
  Extent(symbols, &xMin, &yMin, &xMax, &yMax);
  // A first drawing on whole pixels from the location, a few to spare all round, finds what shows.
  const double left = std::floor(xMin * pixelsPerUnit) - kFixedSizeSlack;
  const double top = std::ceil(yMax * pixelsPerUnit) + kFixedSizeSlack;
  const double width = std::ceil(xMax * pixelsPerUnit) + kFixedSizeSlack - left;
  const double height2 = top - (std::floor(yMin * pixelsPerUnit) - kFixedSizeSlack);
  report->subject = file.Name();
  // The size is tested while it is still a double, before it is converted to LONG and before the
  // scratch image takes memory for it.
  if (width > kMaxPixels || height2 > kMaxPixels) {
    report->step = "the image would be too large";
    report->details.push_back("the symbols need " + std::to_string(static_cast<long>(width)) + " by " +
                              std::to_string(static_cast<long>(height2)) + " pixels; at most " +
                              std::to_string(kMaxPixels) + " are drawn");
    report->remedy = "choose a smaller --size or --dpi";
    return false;
  }
  const LONG scratchWidth = static_cast<LONG>(width), scratchHeight = static_cast<LONG>(height2);
  RECT ink;
  std::string why;
  {
    // The block frees the scratch image before the image of the file is started.
    ScratchImage scratch(scratchWidth, scratchHeight);
    if (!scratch.Dc() ||
        !DrawAt(symbols, scratch.Dc(), scratchWidth, scratchHeight, left / pixelsPerUnit, top / pixelsPerUnit,
                pixelsPerUnit, &why) ||
        !InkBox(scratch.Dc(), RECT{0, 0, scratchWidth, scratchHeight}, RGB(255, 255, 255), &ink)) {
      report->step = "nothing is written to " + file.Name();
      report->details.push_back(why.empty() ? "nothing shows on the image" : why);
      return false;
    }
  }
  // The image is what shows, on the same pixels.
  anchor->x = static_cast<LONG>(-left) - ink.left;
  anchor->y = static_cast<LONG>(top) - ink.top;
  const LONG imageWidth = ink.right - ink.left, imageHeight = ink.bottom - ink.top;
  // The same crop in map units: (-46 + 5) / 4 = -10.25. Rows count downwards, so ink.top is taken
  // off the top.
  const double imageLeft = (left + ink.left) / pixelsPerUnit, imageTop = (top - ink.top) / pixelsPerUnit;
  file.SetMapExtent(imageLeft, imageTop - imageHeight / pixelsPerUnit, imageLeft + imageWidth / pixelsPerUnit,
                    imageTop);
  HDC dc = file.Start(imageWidth, imageHeight, report);
  if (!dc) return false;
  if (!DrawAt(symbols, dc, imageWidth, imageHeight, imageLeft, imageTop, pixelsPerUnit, &why)) {
    // A started file must end in Abandon or Finish; here the drawing failed, so nothing may be
    // kept of it.
    file.Abandon();
    report->step = "nothing is written to " + file.Name();
    report->details.push_back(why);
    return false;
  }
  return file.Finish(report);
}

}  // namespace quolmap
