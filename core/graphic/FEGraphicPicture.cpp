// A FEGraphic's frame and symbol parts drawn as a picture that the display keeps for the length of a drawing:
// every graphic of the same shared parts, symbols and frame and fill options stamps the same picture, so
// that a map of many units draws each kind of symbol once per half pixel and blits it for the others.
#include <algorithm>
#include <cmath>

#include "core/graphic/FEGraphic.h"
#include "core/graphic/SharedSymbolParts.h"
#include "core/records/CloneHelpers.h"
#include "core/style/HostObject.h"
#include "host/geometry/HostGeometry.h"

namespace {

// Lines drawn over their ends and corners stand out by more than half their width; this many points more.
constexpr double kStrokeAllowance = 2;
// What a picture holds: a stack member's frame, a symbol's frame, a component's areas and lines, its areas
// alone or its lines alone, or every line of a symbol.
constexpr double kStackFramePicture = -1;
constexpr double kFramePicture = -2;
constexpr double kWholeComponent = -3;
constexpr double kComponentAreas = -4;
constexpr double kComponentLines = -5;
constexpr double kEveryLine = -6;
// The shape of the shared parts' key (FEGraphic::ShareComponentParts): its objects are the frame, icon,
// echelon and mobility components and two coordinate systems; of its numbers the first five fix the parts'
// size and turn, the sixth is the echelon's offset, the last two the dimension and affiliation.
constexpr size_t kPartsObjects = 6;
constexpr size_t kPartsNumbers = 8;
constexpr size_t kFrameNumbers = 5;
constexpr size_t kEchelonOffsetNumber = 5;

double HalfWidth(ILineSymbol* line) {
  double width = 0;
  if (line) line->get_Width(&width);
  return width / 2;
}

double HalfOutlineWidth(IFillSymbol* fill) {
  if (!fill) return 0;
  ILineSymbolPtr outline;
  fill->get_Outline(&outline);
  return HalfWidth(outline);
}

}  // namespace

double FEGraphic::StrokeReach() const {
  double reach = 0;
  for (ILineSymbol* line : {m_ipLineSymbol.p, m_ipBlackLine.p, m_ipFrameOLSymbol.p})
    reach = std::max(reach, HalfWidth(line));
  for (IFillSymbol* fill : {m_ipFrameFillSymbol.p, m_ipFrameFillNoOL.p, m_ipYellowFillSymbol.p, m_ipWhiteFillSymbol.p,
                            m_ipAffilFillSymbol.p, m_ipBlackFill.p, m_ipFillSymbol.p, m_ipNoFillSymbol.p})
    reach = std::max(reach, HalfOutlineWidth(fill));
  return reach + kStrokeAllowance;
}

void FEGraphic::DrawPiece(IPictureDisplay* pictures, const PictureKey& key, const PlainExtent& extent, double reach,
                          const std::function<void()>& draw) {
  if (extent.IsEmpty()) return;
  if (pictures->StampPicture(&key, m_dPartsX, m_dPartsY) == S_OK) return;
  CComPtr<IEnvelope> bounds = NewHostObject<IEnvelope>(CLSID_Envelope);
  extent.Into(bounds);
  if (pictures->BeginPicture(&key, m_dPartsX, m_dPartsY, bounds, reach) == S_OK) {
    try {
      draw();
    } catch (...) {
      pictures->EndPicture();  // the display draws on its device again
      throw;
    }
    if (pictures->EndPicture() == S_OK) return;
  }
  draw();
}

bool FEGraphic::DrawAsPicture(IDisplay* display, quolStyleFrameEnum frameOption) {
  if (!m_sharedParts) return false;  // parts of its own: drawn as they are
  IPictureDisplayPtr pictures(display);
  if (!pictures) return false;
  quolStyleFillEnum fillOption = quolStyleFillSolid;
  m_ipStyle->get_FillOption(&fillOption);
  const double reach = StrokeReach();
  // Every key holds the coordinate systems and the height, scale, angle and turning point of the shared
  // parts' key, which with a component fix its parts' shapes about the symbol origin; one key is filled
  // again for every piece.
  const SharedSymbolParts::Key& parts = m_sharedParts->KeyOf();
  const bool plainKey = parts.objects.size() == kPartsObjects && parts.numbers.size() == kPartsNumbers;
  static thread_local PictureKey key;
  auto startKey = [&](double piece) {
    key.symbols.clear();
    if (plainKey) {
      key.objects.assign({parts.objects[4], parts.objects[5]});
      key.numbers.assign(parts.numbers.begin(), parts.numbers.begin() + kFrameNumbers);
    } else {
      key.objects.assign(parts.objects.begin(), parts.objects.end());
      key.numbers.assign(parts.numbers.begin(), parts.numbers.end());
    }
    key.numbers.insert(key.numbers.end(), {piece, static_cast<double>(frameOption), static_cast<double>(fillOption)});
  };

  if (frameOption == quolStyleFrameOn && HasFrameArea() && !FrameIsShared()) {
    DrawFrame(display, frameOption);  // a frame of its own, kept from a frame component it no longer has
  } else if (frameOption == quolStyleFrameOn && HasFrameArea()) {
    // The frame's area and outline are those of its shape, which frame components of one shape share.
    startKey(kFramePicture);
    key.objects.push_back(m_sharedParts->FrameShape());
    key.symbols.assign({m_ipFrameFillSymbol.p, m_ipFrameFillNoOL.p, m_ipFrameOLSymbol.p});
    key.numbers.push_back(HasFrameOutline() ? 1.0 : 0.0);
    DrawPiece(pictures, key, m_sharedParts->FrameExtentAt(m_dPartsX, m_dPartsY), reach,
              [&] { DrawFrame(display, frameOption); });
  }

  double margin = 0;
  IDisplayTransformationPtr transformation;
  display->get_DisplayTransformation(&transformation);
  if (!transformation || FAILED(transformation->FromPoints(reach, &margin))) margin = HUGE_VAL;
  const std::vector<IUnknown*>& components = m_sharedParts->Components();
  // The symbol each part of a component (or of every component) is drawn in, in the order they are drawn.
  auto partSymbols = [&](size_t component, bool areas, bool lines) {
    for (const SharedSymbolParts::PartOf& part : m_sharedParts->Parts())
      if ((component == kEveryComponent || part.component == component) && (part.area ? areas : lines))
        key.symbols.push_back(part.area ? AreaFillOf(part.code, frameOption) : LineSymbolOf(part.code));
  };
  auto hasLines = [&](size_t component) {
    for (const SharedSymbolParts::PartOf& part : m_sharedParts->Parts())
      if (part.component == component && !part.area) return true;
    return false;
  };
  auto atThisPlace = [&](const PlainExtent& extent) {
    return PlainExtent{extent.xMin + m_dPartsX, extent.yMin + m_dPartsY, extent.xMax + m_dPartsX,
                       extent.yMax + m_dPartsY};
  };
  // One component's areas, lines or both; a component without lines draws its areas alone either way, and
  // its picture is the same.
  auto drawComponent = [&](size_t component, bool areas, bool lines) {
    lines = lines && hasLines(component);
    startKey(areas && lines ? kWholeComponent : areas ? kComponentAreas : kComponentLines);
    key.objects.push_back(components[component]);
    partSymbols(component, areas, lines);
    // The echelon stands over the frame by the frame's kind.
    if (plainKey && components[component] == parts.objects[2])
      key.numbers.push_back(parts.numbers[kEchelonOffsetNumber]);
    DrawPiece(pictures, key, atThisPlace(m_sharedParts->ComponentExtent(component, areas, lines)), reach, [&] {
      IGeometryBag* bag = ComponentParts();  // the parts brought here only to be drawn
      if (areas) DrawParts(display, frameOption, bag, PartPass::kAreas, component);
      if (lines) DrawParts(display, frameOption, bag, PartPass::kLines, component);
    });
  };
  if (m_sharedParts->DrawsByComponent(margin)) {
    for (size_t component = 0; component < components.size(); ++component) drawComponent(component, true, true);
    return true;
  }
  // Areas stand in the bag component after component; the lines, among each other, as the components put
  // them: they are drawn together, for every graphic of the same components with lines (whose parts, as
  // each component's own pieces, follow from the component, the coordinate systems and the first numbers).
  for (size_t component = 0; component < components.size(); ++component) drawComponent(component, true, false);
  startKey(kEveryLine);
  bool echelonLines = false;
  for (size_t component = 0; component < components.size(); ++component)
    if (hasLines(component)) {
      key.objects.push_back(components[component]);
      echelonLines = echelonLines || (plainKey && components[component] == parts.objects[2]);
    }
  partSymbols(kEveryComponent, false, true);
  if (echelonLines) key.numbers.push_back(parts.numbers[kEchelonOffsetNumber]);
  PlainExtent lines;
  for (size_t component = 0; component < components.size(); ++component)
    lines.Include(m_sharedParts->ComponentExtent(component, false, true));
  DrawPiece(pictures, key, atThisPlace(lines), reach,
            [&] { DrawParts(display, frameOption, ComponentParts(), PartPass::kLines, kEveryComponent); });
  return true;
}

bool FEGraphic::DrawStackFrameAsPicture(IDisplay* display, double dx, double dy) {
  // Only a frame shared by its kind has a shape that the shared parts name.
  if (!FrameIsShared() || !m_ipFrameFillSymbol) return false;
  IPictureDisplayPtr pictures(display);
  if (!pictures) return false;
  // The frame area is that of the frame's shape, with the coordinate systems (the last two of the shared
  // parts' objects) and the height, scale, angle and turning point (their first five numbers), not the icon,
  // echelon or mobility: symbols of one frame shape share its picture.
  const SharedSymbolParts::Key& parts = m_sharedParts->KeyOf();
  PictureKey key;
  if (parts.objects.size() == kPartsObjects && parts.numbers.size() == kPartsNumbers) {
    key.objects = {parts.objects[4], parts.objects[5]};
    key.numbers.assign(parts.numbers.begin(), parts.numbers.begin() + kFrameNumbers);
  } else {
    key = {parts.objects, parts.numbers, {}};
  }
  key.objects.push_back(m_sharedParts->FrameShape());
  key.symbols.push_back(m_ipFrameFillSymbol.p);
  key.numbers.push_back(kStackFramePicture);
  const double x = m_dPartsX + dx, y = m_dPartsY + dy;
  if (pictures->StampPicture(&key, x, y) == S_OK) return true;

  IPolygonPtr frame = GetClonedPtr<IPolygon>(FrameArea());
  if (!frame) return false;
  ITransform2DPtr(frame)->Move(dx, dy);
  CComPtr<IEnvelope> bounds;
  frame->get_Envelope(&bounds);
  VARIANT_BOOL empty = VARIANT_TRUE;
  if (bounds) bounds->get_IsEmpty(&empty);
  if (empty == VARIANT_TRUE) return false;
  if (pictures->BeginPicture(&key, x, y, bounds, HalfOutlineWidth(m_ipFrameFillSymbol) + kStrokeAllowance) != S_OK)
    return false;
  try {
    display->SetSymbol(ISymbolPtr(m_ipFrameFillSymbol.p));
    display->DrawPolygon(frame);
  } catch (...) {
    pictures->EndPicture();
    throw;
  }
  return pictures->EndPicture() == S_OK;
}
