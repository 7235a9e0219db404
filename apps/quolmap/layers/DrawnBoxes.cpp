/*
 * Gathers the boxes of what a map's lower layers draw before a given layer. DrawnBeforeLayer finds
 * the layer's place in the map and goes through the visible layers after it: force-element layers
 * fill `units` by way of BoundsOf, tactical graphics fill `graphics` by way of SymbolBox. What
 * cannot be measured comes back as an empty box, and DrawnBeforeLayer drops these at the end, so
 * the collectors need not test for them. The `scratch` envelope is shared by all the BoundsOf
 * calls and overwritten by each, so nothing may be kept in it between them.
 */
#include "apps/quolmap/layers/DrawnBoxes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "apps/quolmap/data/HostCalls.h"
#include "apps/quolmap/layers/TacticalGraphicList.h"
#include "host/base/HostBase.h"
#include "host/carto/HostCarto.h"
#include "host/data/DataInterfaces.h"
#include "host/display/HostDisplay.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/LayerInterfaces.h"

namespace quolmap {

// An empty box has no place, so its corners must not enter the union: an empty `other` changes
// nothing, and an empty box takes `other` whole. Otherwise the result spans both: (0, 0, 2, 2)
// with (1, 1, 5, 3) gives (0, 0, 5, 3).
void Box::Include(const Box& other) {
  if (other.Empty()) return;
  if (Empty()) {
    *this = other;
    return;
  }
  x0 = std::min(x0, other.x0), y0 = std::min(y0, other.y0), x1 = std::max(x1, other.x1), y1 = std::max(y1, other.y1);
}

namespace {

// A stack's other members' frames are fanned behind its current one an eighth of a size apart each, towards its
// quadrant.
constexpr double kFanStep = 0.125;

Box EnvelopeBox(IEnvelope* envelope) {
  Box box;
  // Starts as true, so that a call that fails to answer gives an empty box.
  VARIANT_BOOL empty = VARIANT_TRUE;
  envelope->get_IsEmpty(&empty);
  if (empty != VARIANT_TRUE) envelope->QueryCoords(&box.x0, &box.y0, &box.x1, &box.y1);
  // Infinite or NaN corners count as nothing drawn; in a union or an overlap test a NaN would make
  // the comparisons meaningless.
  if (!std::isfinite(box.x0) || !std::isfinite(box.y0) || !std::isfinite(box.x1) || !std::isfinite(box.y1)) return {};
  return box;
}

// The box of what the symbol draws at the geometry on the display, or an empty one.
Box SymbolBox(ISymbol* symbol, IGeometry* geometry, IDisplay* display, IDisplayTransformation* transformation) {
  // QueryBoundary fills a polygon that its caller supplies, so one is made first; the outline's
  // envelope then gives the box.
  CComPtr<IPolygon> boundary = hostcalls::Make<IPolygon>(CLSID_Polygon);
  OLE_HANDLE dc = 0;
  display->get_hDC(&dc);
  if (!symbol || !boundary || FAILED(symbol->QueryBoundary(dc, transformation, geometry, boundary))) return {};
  CComPtr<IEnvelope> envelope;
  if (FAILED(CComQIPtr<IGeometry>(boundary)->get_Envelope(&envelope)) || !envelope) return {};
  return EnvelopeBox(envelope);
}

// A tactical graphic's texts and point pictures: the marker and text parts of its shapes, and its attribute
// texts as it writes them (its style's text symbol at the text's height, turn and justification, on the
// baseline).
void AddTacticalBoxes(ICachedGraphic* graphic, IDisplay* display, IDisplayTransformation* transformation,
                      std::vector<Box>* boxes) {
  // Only a graphic that says it is hidden is passed over; one without ICachedGraphic2, or whose
  // call fails, counts as shown.
  VARIANT_BOOL visible = VARIANT_TRUE;
  if (CComQIPtr<ICachedGraphic2> shown{graphic}; shown && SUCCEEDED(shown->get_IsVisible(&visible)) && !visible) return;
  CComQIPtr<ITacticalGraphic> tactical(graphic);
  if (!tactical) return;
  CComPtr<IGeometryBag> bag;
  CComPtr<IArray> symbols;
  tactical->get_Geometries(&bag);
  tactical->get_Symbols(&symbols);
  CComQIPtr<IGeometryCollection> parts(bag);
  LONG count = 0, symbolCount = 0;
  if (parts) parts->get_GeometryCount(&count);
  if (symbols) symbols->get_Count(&symbolCount);
  // A shape and its symbol are paired by index, so the loop stops at the shorter list: five shapes
  // with three symbols give three pairs.
  for (LONG i = 0; i < std::min(count, symbolCount); ++i) {
    CComPtr<IGeometry> part;
    CComPtr<IUnknown> symbol;
    parts->get_Geometry(i, &part);
    symbols->get_Element(i, &symbol);
    vexoGeometryDimension dimension = vexoGeometryNoDimension;
    // Only point shapes go on; a graphic's lines and areas add no box.
    if (!part || !symbol || FAILED(part->get_Dimension(&dimension)) || dimension != vexoGeometry0Dimension) continue;
    if (CComQIPtr<IMarkerSymbol>(symbol) || CComQIPtr<ITextSymbol>(symbol))
      boxes->push_back(SymbolBox(CComQIPtr<ISymbol>(symbol), part, display, transformation));
  }
  CComQIPtr<ILabeledGraphic> labeled(graphic);
  CComPtr<ITacticalGraphicStyle> style;
  CComPtr<ITextSymbol> styleText;
  VARIANT_BOOL show = VARIANT_FALSE, fonts = VARIANT_FALSE;
  CComPtr<ISet> texts;
  // The attribute texts are measured only when the graphic both shows its text and writes it with
  // fonts; otherwise the boxes of its point parts are all it gives.
  if (!labeled || FAILED(labeled->get_ShowText(&show)) || !show || FAILED(labeled->get_UseFonts(&fonts)) || !fonts ||
      FAILED(labeled->get_AttributeText(&texts)) || !texts || FAILED(tactical->get_Style(&style)) || !style ||
      FAILED(style->get_TextSymbol(&styleText)) || !styleText)
    return;
  // Measured with a copy: the graphic sizes its style's own symbol as it draws.
  CComPtr<IClone> copy;
  if (CComQIPtr<IClone> original{styleText}; !original || FAILED(original->Clone(&copy)) || !copy) return;
  CComQIPtr<ITextSymbol> measure(copy);
  if (!measure) return;
  measure->put_VerticalAlignment(vexoTVABaseline);
  texts->Reset();
  for (CComPtr<IUnknown> item; texts->Next(&item) == S_OK && item; item.Release()) {
    CComQIPtr<IAttributeText> text(item);
    VARIANT_BOOL textVisible = VARIANT_FALSE;
    CComBSTR words;
    double height = 0, angle = 0, points = 0;
    quolTextJustifyEnum justify = quolTextJustifyLeft;
    CComPtr<IPoint> location;
    if (!text || FAILED(text->get_IsVisible(&textVisible)) || !textVisible || FAILED(text->get_Text(&words)) ||
        words.Length() == 0 || FAILED(text->get_Location(&location)) || !location)
      continue;
    text->get_Height(&height);
    text->get_Angle(&angle);
    text->get_Justify(&justify);
    // The text's height is in the map's units and a symbol's size in points, so the display's
    // transformation converts it. The test is written as !(points > 0) so that a NaN is refused
    // along with zero and negative sizes.
    if (FAILED(transformation->ToPoints(height, &points)) || !(points > 0)) continue;
    // One symbol measures all the texts, so size, angle, justification and words are set anew for
    // each, or those of the text before would remain.
    measure->put_Size(points);
    // The graphic's angle is in radians and the symbol's in degrees: pi / 2 becomes 90.
    measure->put_Angle(angle * 180 / std::numbers::pi);
    // The value passes through the cast unchanged, so the two enumerations have to number their
    // justifications alike.
    measure->put_HorizontalAlignment(static_cast<vexoTextHorizontalAlignment>(justify));
    measure->put_Text(words);
    boxes->push_back(SymbolBox(CComQIPtr<ISymbol>(measure), CComQIPtr<IGeometry>(location), display, transformation));
  }
}

// A force-element layer's symbols as drawn: its singletons, stacks and leaders' members.
void AddForceElementBoxes(IForceElementLayer* layer, IDisplay* display, IEnvelope* scratch, std::vector<Box>* boxes) {
  CComPtr<IForceElementDisplayList> list;
  if (FAILED(layer->get_DisplayList(&list)) || !list) return;
  // A set that cannot be had stays null and is skipped, without losing the symbols of the other
  // two.
  CComPtr<ISet> sets[3];
  list->get_Graphics(&sets[0]);
  list->get_Stacks(&sets[1]);
  list->get_Leaders(&sets[2]);
  // Singletons and stacks can share one loop because BoundsOf tells them apart itself.
  for (ISet* set : {sets[0].p, sets[1].p}) {
    if (!set) continue;
    set->Reset();
    for (CComPtr<IUnknown> item; set->Next(&item) == S_OK && item; item.Release()) {
      VARIANT_BOOL visible = VARIANT_TRUE;
      if (CComQIPtr<ICachedGraphic2> shown{item}; shown && SUCCEEDED(shown->get_IsVisible(&visible)) && !visible)
        continue;
      boxes->push_back(BoundsOf(display, item, scratch));
    }
  }
  if (!sets[2]) return;
  sets[2]->Reset();
  for (CComPtr<IUnknown> item; sets[2]->Next(&item) == S_OK && item; item.Release()) {
    CComQIPtr<IGraphicLeader> leader(item);
    LONG count = 0;
    if (leader) leader->get_Count(&count);
    // Each member gets a box of its own: one box around the whole leader would also cover the
    // empty ground between its members.
    for (LONG i = 0; i < count; ++i) {
      CComPtr<ILeaderable> member;
      if (SUCCEEDED(leader->Item(i, &member)) && member) boxes->push_back(BoundsOf(display, member, scratch));
    }
  }
}

}  // namespace

// A stack is measured as its current graphic, by a second call on that one, then widened for the
// frames fanned behind it. Another item gives the envelope it reports for the display. The result
// is empty when the item is no cached graphic or its envelope cannot be had.
Box BoundsOf(IDisplay* display, IUnknown* item, IEnvelope* scratch) {
  Box box;
  if (CComQIPtr<IGraphicStack> stack{item}) {
    CComPtr<IStackable> current;
    if (FAILED(stack->get_CurrentGraphic(&current)) || !current) return box;
    box = BoundsOf(display, current, scratch);
    LONG count = 0;
    double size = 0;
    quolQuadrantEnum quadrant = quolQuadrantUR;
    stack->get_StackCount(&count);
    stack->get_DrawQuadrant(&quadrant);
    CComQIPtr<ICachedGraphic>(stack)->get_Size(&size);
    // A stack of 4 at size 100 fans 3 * 0.125 * 100 = 37.5; a stack of one, or a count of 0, fans
    // nothing.
    const double fan = std::max<LONG>(count - 1, 0) * kFanStep * std::max(size, 0.0);
    const bool right = quadrant == quolQuadrantUR || quadrant == quolQuadrantLR;
    const bool up = quadrant == quolQuadrantUR || quadrant == quolQuadrantUL;
    // Only the two sides towards the quadrant move: upper right raises x1 and y1, lower left
    // lowers x0 and y0. An empty box is left alone, as moving a side could make it look like
    // something drawn.
    if (!box.Empty()) {
      (right ? box.x1 : box.x0) += right ? fan : -fan;
      (up ? box.y1 : box.y0) += up ? fan : -fan;
    }
    return box;
  }
  CComQIPtr<ICachedGraphic> graphic(item);
  // Emptied first, so that the corners of the item measured before cannot pass for this one's.
  scratch->SetEmpty();
  if (!graphic || FAILED(graphic->QueryEnvelope(display, scratch))) return box;
  return EnvelopeBox(scratch);
}

DrawnBefore DrawnBeforeLayer(IHostMap* map, ILayer* layer, IDisplay* display, IEnvelope* scratch) {
  DrawnBefore boxes;
  LONG count = 0;
  CComPtr<IDisplayTransformation> transformation;
  if (!map || !layer || FAILED(map->get_LayerCount(&count)) || FAILED(display->get_DisplayTransformation(&transformation)) ||
      !transformation)
    return boxes;
  // The map draws its last layer first: the layers below this one in its list are drawn before it.
  CComPtr<IUnknown> self;
  // An object can have a different pointer for each interface, so the layer is looked for by its
  // IUnknown, the one COM keeps as an object's identity.
  layer->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&self));
  LONG own = -1;
  for (LONG i = 0; i < count && own < 0; ++i) {
    CComPtr<IUnknown> item;
    if (SUCCEEDED(map->get_Layer(i, &item)) && item == self) own = i;
  }
  // A layer that is not itself an entry of the map's list has nothing known to lie below it; going
  // on with -1 would start the loop at 0 and take in every layer.
  if (own < 0) return boxes;
  // With four layers and this one at index 1, layers 2 and 3 are gathered.
  for (LONG i = own + 1; i < count; ++i) {
    CComPtr<IUnknown> item;
    map->get_Layer(i, &item);
    CComQIPtr<ILayer> before(item);
    VARIANT_BOOL visible = VARIANT_FALSE;
    // A layer whose visibility cannot be read is passed over like a hidden one.
    if (!before || FAILED(before->get_Visible(&visible)) || !visible) continue;
    if (CComQIPtr<IForceElementLayer> units{before}) {
      AddForceElementBoxes(units, display, scratch, &boxes.units);
      // A force-element layer is done here and is not visited for tactical graphics as well.
      continue;
    }
    VisitTacticalGraphics(before, [&](LONG, ICachedGraphic* graphic) {
      AddTacticalBoxes(graphic, display, transformation, &boxes.graphics);
    });
  }
  // Failed measurements were added as empty boxes; they are taken out of both lists here, once, so
  // that the caller gets only boxes that cover something.
  for (std::vector<Box>* kind : {&boxes.units, &boxes.graphics})
    std::erase_if(*kind, [](const Box& box) { return box.Empty(); });
  return boxes;
}

}  // namespace quolmap
