// A FEGraphic's frame and symbol parts drawn as a picture that the display keeps for the length of a drawing:
// every graphic of the same shared parts, symbols and frame and fill options stamps the same picture, so
// that a map of many units draws each kind of symbol once per quarter pixel and blits it for the others.
#include <algorithm>

#include "core/graphic/FEGraphic.h"
#include "core/graphic/SharedSymbolParts.h"
#include "core/records/CloneHelpers.h"
#include "core/style/HostObject.h"
#include "host/geometry/HostGeometry.h"

namespace {

// Lines drawn over their ends and corners stand out by more than half their width; this many points more.
constexpr double kStrokeAllowance = 2;
// Tells a stack member's frame picture from the full symbol's picture of the same parts.
constexpr double kStackFramePicture = -1;
// The shape of the shared parts' key (FEGraphic::ShareComponentParts) and the numbers of it the frame reads.
constexpr size_t kPartsObjects = 6;
constexpr size_t kPartsNumbers = 8;
constexpr size_t kFrameNumbers = 5;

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

bool FEGraphic::DrawAsPicture(IDisplay* display, quolStyleFrameEnum frameOption) {
  if (!m_sharedParts) return false;  // parts of its own: drawn as they are
  IPictureDisplayPtr pictures(display);
  if (!pictures) return false;
  quolStyleFillEnum fillOption = quolStyleFillSolid;
  m_ipStyle->get_FillOption(&fillOption);
  // The shared parts' key gives the components, size, angle and reference, and so the frame area's shape
  // about the same origin; the rest is what the draw chooses with. One key is filled again for every draw.
  static thread_local PictureKey key;
  const SharedSymbolParts::Key& parts = m_sharedParts->KeyOf();
  key.objects.assign(parts.objects.begin(), parts.objects.end());
  key.numbers.assign(parts.numbers.begin(), parts.numbers.end());
  for (IUnknown* symbol :
       {static_cast<IUnknown*>(m_ipFrameFillSymbol.p), static_cast<IUnknown*>(m_ipFrameFillNoOL.p),
        static_cast<IUnknown*>(m_ipFrameOLSymbol.p), static_cast<IUnknown*>(m_ipYellowFillSymbol.p),
        static_cast<IUnknown*>(m_ipWhiteFillSymbol.p), static_cast<IUnknown*>(m_ipAffilFillSymbol.p),
        static_cast<IUnknown*>(m_ipBlackFill.p), static_cast<IUnknown*>(m_ipFillSymbol.p),
        static_cast<IUnknown*>(m_ipNoFillSymbol.p), static_cast<IUnknown*>(m_ipBlackLine.p),
        static_cast<IUnknown*>(m_ipLineSymbol.p)})
    key.objects.push_back(symbol);
  key.numbers.insert(key.numbers.end(), {static_cast<double>(frameOption), static_cast<double>(fillOption),
                                         HasFrameArea() ? 1.0 : 0.0, HasFrameOutline() ? 1.0 : 0.0});
  if (pictures->StampPicture(&key, m_dPartsX, m_dPartsY) == S_OK) return true;

  CComPtr<IEnvelope> scratch;
  const PlainExtent extent = FrameAndPartsExtent(scratch);
  if (extent.IsEmpty()) return false;
  CComPtr<IEnvelope> bounds = NewHostObject<IEnvelope>(CLSID_Envelope);
  extent.Into(bounds);
  if (pictures->BeginPicture(&key, m_dPartsX, m_dPartsY, bounds, StrokeReach()) != S_OK) return false;
  try {
    DrawFrame(display, frameOption);
    DrawSymbolParts(display, frameOption);
  } catch (...) {
    pictures->EndPicture();  // the display draws on its device again
    throw;
  }
  return pictures->EndPicture() == S_OK;
}

bool FEGraphic::DrawStackFrameAsPicture(IDisplay* display, double dx, double dy) {
  // Only a frame shared by its kind has a shape that the shared parts' key names.
  if (!FrameIsShared() || !m_ipFrameFillSymbol) return false;
  IPictureDisplayPtr pictures(display);
  if (!pictures) return false;
  // The frame area depends on the frame component and the coordinate systems (the first and the last two of
  // the shared parts' objects) and on the height, scale, angle and turning point (their first five numbers),
  // not on the icon, echelon or mobility: symbols of one frame share its picture.
  const SharedSymbolParts::Key& parts = m_sharedParts->KeyOf();
  PictureKey key;
  if (parts.objects.size() == kPartsObjects && parts.numbers.size() == kPartsNumbers) {
    key.objects = {parts.objects[0], parts.objects[4], parts.objects[5]};
    key.numbers.assign(parts.numbers.begin(), parts.numbers.begin() + kFrameNumbers);
  } else {
    key = {parts.objects, parts.numbers};
  }
  key.objects.push_back(m_ipFrameFillSymbol.p);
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
