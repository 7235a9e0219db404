/*
 * Makes shared display objects on demand, keeps them in static members, and supplies the colour,
 * identifier, comparison, copy and angle functions that work beside them. A getter sets its object
 * up in a local pointer and stores it in the member only at the end, so a call that raises leaves
 * the member empty and the next call starts afresh. The magenta fill builds on the magenta line,
 * and the default fill colour falls back to the shared marker background. Shutdown empties the
 * members again, after which a getter would make a new object.
 */
#include "symbols/symbols/HelperBot.h"

#include <cmath>
#include <cwchar>

#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/Guid.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"

IDisplayPtr HelperBot::s_SimpleDisplay;
IColorPtr HelperBot::s_MarkerBackColor;
ISymbolPtr HelperBot::s_SweetLine;
ISymbolPtr HelperBot::s_SweetFill;
// No function below fills the three legend members; Shutdown releases them with the rest.
IQuolMarkerSymbolPtr HelperBot::s_LegendMarker;
IQuolLineSymbolPtr HelperBot::s_LegendLine;
IQuolFillSymbolPtr HelperBot::s_LegendFill;
IFEGraphicFactoryPtr HelperBot::s_MarkerFactory;

namespace {

constexpr LONG kMarkerBackChannel = 254;
constexpr double kHelperThickWidth = 2.0;
constexpr size_t kSymbolIdLength = 15;

// Red lands in the lowest byte and each channel is cut to 8 bits, so 256 becomes 0 and -1 becomes
// 255. For (254, 254, 254) the sum is 254 + 65024 + 16646144 = 16711422.
LONG PackedRgb(LONG red, LONG green, LONG blue) { return (red & 255) + 256 * (green & 255) + 65536 * (blue & 255); }

// Releases a shared member after emptying it, so that a getter called meanwhile makes a new object.
template <class P>
void EmptyThenRelease(P& member) {
  // The local takes over the reference, so the object is let go by the last assignment, when the
  // member already reads null. Code that runs during that release cannot pick up the object being
  // destroyed.
  P held = std::move(member);
  member = nullptr;
  held = nullptr;
}

}  // namespace

IDisplayPtr HelperBot::GetSimpleDisplay() {
  if (!s_SimpleDisplay) {
    IDisplayPtr display;
    // A failure is not raised here, unlike in the getters below. ConstructBase of the line and
    // fill symbols then stores a null display, and their Draw and QueryBoundary answer E_POINTER.
    if (SUCCEEDED(display.CreateInstance(CLSID_SimpleDisplay))) s_SimpleDisplay = display;
  }
  return s_SimpleDisplay;
}

IColorPtr HelperBot::GetMarkerBackColor() {
  if (!s_MarkerBackColor) {
    IColorPtr colour(CLSID_RgbColor);
    platform::ThrowIfFailed(colour->put_RGB(PackedRgb(kMarkerBackChannel, kMarkerBackChannel, kMarkerBackChannel)));
    s_MarkerBackColor = colour;
  }
  return s_MarkerBackColor;
}

ISymbolPtr HelperBot::GetSweetMagentaLine() {
  if (!s_SweetLine) {
    ILineSymbolPtr line(CLSID_SimpleLineSymbol);
    platform::ThrowIfFailed(line->put_Color(GetRGBColor(255, 0, 255)));
    platform::ThrowIfFailed(line->put_Width(kHelperThickWidth));
    s_SweetLine = line;
  }
  return s_SweetLine;
}

ISymbolPtr HelperBot::GetSweetMagentaFill() {
  if (!s_SweetFill) {
    ISimpleFillSymbolPtr fill(CLSID_SimpleFillSymbol);
    // The shared line is held as ISymbol while put_Outline takes a line symbol, hence the
    // conversion and the null test after it.
    ILineSymbolPtr outline(GetSweetMagentaLine());
    if (!outline) platform::ThrowComError(E_POINTER);
    platform::ThrowIfFailed(fill->put_Outline(outline));
    // The outline alone: an area that no renderer draws is marked, not covered.
    platform::ThrowIfFailed(fill->put_Style(vexoSFSHollow));
    s_SweetFill = fill;
  }
  return s_SweetFill;
}

IFEGraphicFactoryPtr HelperBot::GetMarkerGraphicFactory() {
  if (!s_MarkerFactory) {
    IFEGraphicFactoryPtr factory(CLSID_FEGraphicFactory);
    // The factory itself is asked for its labels. One that does not offer the enumeration is kept
    // as it is.
    IEnumAttributeLabelPtr labels(factory);
    if (labels) {
      platform::ThrowIfFailed(labels->Reset());
      IAttributeLabel* raw = nullptr;
      while (labels->NextLabel(&raw) == S_OK) {
        // Takes over the reference that NextLabel returned without adding another, so each label
        // is released at the end of its round.
        IAttributeLabelPtr label(raw, false);
        raw = nullptr;
        if (label) platform::ThrowIfFailed(label->put_IsVisible(VARIANT_TRUE));
      }
    }
    s_MarkerFactory = factory;
  }
  return s_MarkerFactory;
}

// Each call makes its own object, which the caller may alter freely. The result of
// GetMarkerBackColor is shared, and a change to it would show wherever it is used.
IColorPtr HelperBot::GetRGBColor(LONG red, LONG green, LONG blue) {
  IColorPtr colour(CLSID_RgbColor);
  platform::ThrowIfFailed(colour->put_RGB(PackedRgb(red, green, blue)));
  return colour;
}

COLORREF HelperBot::GetGDIColor(IRgbColorPtr rgb) {
  LONG red = 0, green = 0, blue = 0;
  rgb->get_Red(&red);
  rgb->get_Green(&green);
  rgb->get_Blue(&blue);
  // The channels are not masked as in PackedRgb, so they must lie between 0 and 255. For (255,
  // 128, 0) the result is 255 + 32768 = 33023.
  return static_cast<COLORREF>(red | green << 8 | blue << 16);
}

bool HelperBot::ColorsEqual(IColorPtr c1, IColorPtr c2) {
  if (!c1 && !c2) return true;
  if (!c1 || !c2) return false;
  LONG rgb1 = 0, rgb2 = 0;
  c1->get_RGB(&rgb1);
  c2->get_RGB(&rgb2);
  return rgb1 == rgb2;
}

IColorPtr HelperBot::GetDefaultFillColor(CComBSTR symbolID, quolSymbologyStyleEnum style, bool isFilled) {
  // The tests come first because the switch reads the second character. With 2525B,
  // "SFGPUCI--------" has 15 characters and starts with "S", so its "F" gives (128, 224, 255). The
  // letters are matched in upper case only. The fallback is the shared object while the other
  // colours are new ones, so callers should not modify the result in place.
  if (!isFilled || !symbolID || symbolID.Length() != kSymbolIdLength || !IsUnitSymbolID(symbolID, style))
    return GetMarkerBackColor();
  switch (symbolID[1]) {
    case L'F':
    case L'A':
      return GetRGBColor(128, 224, 255);
    case L'H':
    case L'S':
      return GetRGBColor(255, 128, 128);
    case L'P':
    case L'U':
      return GetRGBColor(255, 255, 128);
    case L'N':
      return GetRGBColor(170, 255, 170);
    default:
      return GetMarkerBackColor();
  }
}

IFillSymbolPtr HelperBot::GetSimpleFillSymbol(IRgbColorPtr rgb) {
  if (!rgb) return nullptr;
  IFillSymbolPtr fill(CLSID_SimpleFillSymbol);
  platform::ThrowIfFailed(fill->put_Color(rgb));
  ILineSymbolPtr outline;
  platform::ThrowIfFailed(fill->get_Outline(&outline));
  if (!outline) outline = ILineSymbolPtr(CLSID_SimpleLineSymbol);
  platform::ThrowIfFailed(outline->put_Color(GetRGBColor(0, 0, 0)));
  platform::ThrowIfFailed(outline->put_Width(kHelperThickWidth));
  // The outline is given back after the changes, so the result does not depend on whether
  // get_Outline handed out the fill's own line or a copy. MakeFillThicker does the same.
  platform::ThrowIfFailed(fill->put_Outline(outline));
  return fill;
}

void HelperBot::MakeFillThicker(IFillSymbolPtr fill) {
  if (!fill) return;
  ILineSymbolPtr outline;
  fill->get_Outline(&outline);
  if (!outline) return;
  platform::ThrowIfFailed(outline->put_Width(kHelperThickWidth));
  platform::ThrowIfFailed(fill->put_Outline(outline));
}

bool HelperBot::IsUnitSymbolID(CComBSTR symbolID, quolSymbologyStyleEnum style) {
  if (!symbolID || symbolID.Length() != kSymbolIdLength) return false;
  const wchar_t first = symbolID[0];
  if (style == quolSS2525B) return first == L'S' || first == L'O' || first == L'I';
  // The length test above makes the third character readable. An identifier starting with "G" is
  // refused under 2525B, and a style other than these two is refused altogether.
  if (style == quolSSAPP6A) return first == L'S' || (first == L'G' && symbolID[2] == L'O');
  return false;
}

CComBSTR HelperBot::GenerateGUID() {
  GUID guid{};
  CoCreateGuid(&guid);
  wchar_t braced[64] = {};
  StringFromGUID2(guid, braced, 64);
  std::wstring text(braced);
  // The text form has 38 characters with its braces; cutting one from each end leaves 36.
  if (text.size() >= 2 && text.front() == L'{') text = text.substr(1, text.size() - 2);
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return CComBSTR(text.c_str());
}

bool HelperBot::CompareBSTR(CComBSTR s1, CComBSTR s2) {
  if (s1.Length() != s2.Length()) return false;
  // Null and empty strings both have length 0 and get past the first test, so they are told apart
  // here. The comparison below runs over the full length and does not stop at an embedded null
  // character.
  if (!s2) return !s1;
  if (!s1) return false;
  return std::wmemcmp(s1.m_str, s2.m_str, s1.Length()) == 0;
}

bool HelperBot::SameNumber(double a, double b, double tolerance) {
  // The plain equality is needed beside the tolerance: with the default of 0, the strict
  // comparison refuses even 5 and 5, and the difference of two equal infinities is NaN.
  return a == b || (std::isnan(a) && std::isnan(b)) || std::fabs(a - b) < tolerance;
}

bool HelperBot::CompareClone(IClonePtr a, IClonePtr b) {
  if (!a && !b) return true;
  if (!a || !b) return false;
  VARIANT_BOOL answer = VARIANT_FALSE;
  if (SUCCEEDED(a->IsIdentical(b, &answer)) && answer == VARIANT_TRUE) return true;
  // Reset so that an answer left by the first question cannot count for the second.
  answer = VARIANT_FALSE;
  return SUCCEEDED(a->IsEqual(b, &answer)) && answer == VARIANT_TRUE;
}

bool HelperBot::ComparePoints(IPointPtr p1, IPointPtr p2) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  platform::ThrowIfFailed(p1->QueryCoords(&x1, &y1));
  platform::ThrowIfFailed(p2->QueryCoords(&x2, &y2));
  return x1 == x2 && y1 == y2;
}

IClonePtr HelperBot::CloneIt(IClonePtr source) {
  if (!source) return nullptr;
  IClone* clone = nullptr;
  source->Clone(&clone);
  // Takes over the reference made by Clone. The raw pointer starts as null, so a clone that fails
  // without setting it gives null.
  return IClonePtr(clone, false);
}

IPointPtr HelperBot::CopyPoint(IPointPtr point) {
  double x = 0, y = 0;
  platform::ThrowIfFailed(point->QueryCoords(&x, &y));
  IPointPtr copy(CLSID_Point);
  platform::ThrowIfFailed(copy->PutCoords(x, y));
  return copy;
}

IPointCollectionPtr HelperBot::CopyPointCollectionPolygon(IPointCollectionPtr points) {
  IPointCollectionPtr polygon(CLSID_Polygon);
  LONG count = 0;
  platform::ThrowIfFailed(points->get_PointCount(&count));
  for (LONG i = 0; i < count; ++i) {
    IPointPtr point;
    platform::ThrowIfFailed(points->get_Point(i, &point));
    // Copies go in, so moving a point of the source later does not move a corner of the polygon.
    platform::ThrowIfFailed(polygon->AddPoint(CopyPoint(point)));
  }
  return polygon;
}

double HelperBot::AzimuthToGeoDegrees(double azimuth) {
  // 450 is 90 plus a full turn, which keeps the value positive for azimuths from 0 to 360. Azimuth
  // 0 gives 450 and then 90; azimuth 90 gives 360 and then 0. An azimuth above 450 gives a result
  // of 0 or below: 500 becomes -50.
  const double t = 450.0 - azimuth;
  // Beyond what a 32-bit whole part holds (and for NaN) the remainder is taken on the doubles directly.
  if (!(std::fabs(t) < 2147483647.0)) return std::fmod(t, 360.0);
  // The test above keeps the cast in range. The fraction is split off and added back: azimuth
  // 44.75 gives 405.25, and 0.25 + 405 % 360 makes 45.25.
  const int i = static_cast<int>(t);
  return (t - i) + (i % 360);
}

// The result is not wrapped into one turn: an angle of 180 gives -90, not 270.
double HelperBot::GeoToAzimuthDegrees(double angle) { return 90.0 - angle; }

void HelperBot::Shutdown() {
  EmptyThenRelease(s_SimpleDisplay);
  EmptyThenRelease(s_MarkerBackColor);
  EmptyThenRelease(s_SweetLine);
  EmptyThenRelease(s_SweetFill);
  EmptyThenRelease(s_LegendMarker);
  EmptyThenRelease(s_LegendLine);
  EmptyThenRelease(s_LegendFill);
  EmptyThenRelease(s_MarkerFactory);
}
