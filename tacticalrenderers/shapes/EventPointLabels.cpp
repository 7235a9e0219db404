/*
 * Builds the fill of an event marker and places the texts around its point. Each placement
 * function gathers its strings in a local array and passes it to a RendererHelper stack routine
 * together with the caller's geometry and symbol collections. The side stacks and the location go
 * through EventStack and are offset in text sizes, while the letter is placed in marker sizes.
 */
#include "tacticalrenderers/shapes/EventPointLabels.h"

#include "host/display/DisplayClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

namespace shapes {

namespace {

// The low byte is red and the next one green, so both are full and blue is zero.
constexpr LONG kEventYellow = 0xFFFF;
constexpr double kEventOutlineWidth = 2;
constexpr double kEventDottedWidth = 0.75;
constexpr double kLetterRise = 0.05;            // of s, before the stack's own offset of 0.5
constexpr double kLabelledLetterShift = -0.4;   // of s
constexpr double kStackSide = 2;                // of t
constexpr double kStackTop = 3;                 // of t
constexpr double kLocationDrop = -1.25;         // of t
const wchar_t kTextAffiliation[] = L"U";

// One stack of ConstructStackedText2 at (x, y) moved by the offsets in text sizes.
void EventStack(const EventLabels& labels, const BSTR* lines, int count, quolTextJustifyEnum justify, double dx,
                double dy, bool keepBlankLines) {
  RendererHelper::ConstructStackedText2(labels.factory, NewPoint(labels.x, labels.y), CComBSTR(kTextAffiliation),
                                        labels.geometries, lines, count, labels.symbols, labels.textSize, 0, 1,
                                        justify, nullptr, VARIANT_FALSE, 0, dx, dy, false, 0, keepBlankLines);
}

}  // namespace

CComPtr<IFillSymbol> EventFill(bool hollow, bool dotted) {
  CComPtr<IRgbColor> black = NewObject<IRgbColor>(CLSID_RgbColor);
  black->put_RGB(0);
  CComPtr<ILineSymbol> outline = NewObject<ILineSymbol>(CLSID_SimpleLineSymbol);
  outline->put_Color(IColorPtr(black.p));
  outline->put_Width(dotted ? kEventDottedWidth : kEventOutlineWidth);
  // The style belongs to the simple line symbol's own interface, not to ILineSymbol.
  if (dotted) ISimpleLineSymbolPtr(outline.p)->put_Style(vexoSLSDot);
  CComPtr<IFillSymbol> fill = NewObject<IFillSymbol>(CLSID_SimpleFillSymbol);
  if (hollow) {
    ISimpleFillSymbolPtr(fill.p)->put_Style(vexoSFSHollow);
  } else {
    CComPtr<IRgbColor> yellow = NewObject<IRgbColor>(CLSID_RgbColor);
    yellow->put_RGB(kEventYellow);
    fill->put_Color(IColorPtr(yellow.p));
  }
  // Attached in both cases, so a hollow marker still shows its outline.
  fill->put_Outline(outline);
  return fill;
}

void PlaceEventLetter(const EventLabels& labels, const wchar_t* letter) {
  // With a size of 50, the letter starts 20 to the left of the point in labelled-graphic mode.
  const double x = RendererHelper::s_pLabeledGraphic ? labels.x + kLabelledLetterShift * labels.size : labels.x;
  // Owns the string that the array below only points to, so it must live until the call returns.
  CComBSTR text(letter);
  const BSTR lines[] = {text};
  RendererHelper::ConstructStackedText(labels.factory, NewPoint(x, labels.y + kLetterRise * labels.size),
                                       CComBSTR(kTextAffiliation), labels.geometries, lines, 1, labels.symbols,
                                       labels.size, 0, 1, quolTextJustifyCenter, nullptr, VARIANT_FALSE, 0, 0, 0.5,
                                       0);
}

void PlaceEventLeftStack(const EventLabels& labels, BSTR first, BSTR second, BSTR third) {
  const BSTR lines[] = {first, second, third};
  // Keeping blank lines holds second and third on their own rows when first is empty.
  EventStack(labels, lines, 3, quolTextJustifyRight, -kStackSide, kStackTop, true);
}

void PlaceEventRightStack(const EventLabels& labels, bool hostile, BSTR sInfo, BSTR sInfo1) {
  CComBSTR eny(L"ENY");
  const BSTR lines[] = {sInfo, sInfo1, eny};
  // The count cuts the array down to sInfo for an event that is not hostile. For a hostile one,
  // "ENY" stays on the third row even when sInfo1 is blank.
  EventStack(labels, lines, hostile ? 3 : 1, quolTextJustifyLeft, kStackSide, kStackTop, true);
}

void PlaceEventLocation(const EventLabels& labels, BSTR sLocation) {
  const BSTR lines[] = {sLocation};
  EventStack(labels, lines, 1, quolTextJustifyCenter, 0, kLocationDrop, false);
}

}  // namespace shapes
