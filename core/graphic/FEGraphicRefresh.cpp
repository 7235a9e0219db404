// The build of a FEGraphic for a display: the location re-read from the bound element or feature and
// projected, the components re-attached from the identifier, then frame area, open-frame outline, component
// parts (the echelon stretched per frame shape), text modifiers, symbols and direction, all in map units
// around the symbol origin (the location, the anchor point of a stacked or leadered graphic, or the
// location shifted so that a headquarters frame's lower-left corner stands on it).
#include <cwchar>

#include "core/graphic/FEGraphic.h"
#include "core/graphic/FieldText.h"
#include "core/graphic/LabelPlacement.h"
#include "core/records/CloneHelpers.h"
#include "core/services/SystemTables.h"
#include "core/style/HostObject.h"
#include "host/display/DisplayInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComCall.h"

namespace {

template <size_t N>
bool IsOneOf(BSTR field, const wchar_t* const (&texts)[N]) {
  for (const wchar_t* text : texts)
    if (FieldIs(field, text)) return true;
  return false;
}

// Vertical stretch of the echelon over frames of friendly shape: air and space frames stand higher, and so
// do ground equipment, sea surface and installation frames.
constexpr double kEchelonOverAir = 1.25;
constexpr double kEchelonOverOther = 1.2;
// The echelon stands on a point half the symbol size below the symbol origin, at twice the symbol scale.
constexpr double kEchelonBaseBelow = 0.5;
constexpr double kEchelonScale = 2.0;

}  // namespace

bool FEGraphic::IsHeadquarters() const { return LabelPlacement::IsHeadquartersModifier(m_tMessageString.strModifierA11); }

IPointPtr FEGraphic::RotationPoint(IPoint* symbolOrigin) const {
  if (m_bIsStacked != VARIANT_TRUE && m_bIsLeadered != VARIANT_TRUE && IsHeadquarters()) return IPointPtr(m_ipGeometry);
  return symbolOrigin;
}

STDMETHODIMP FEGraphic::Refresh(IDisplay* display) {
  return platform::ComInvoke([&] {
    try {
      return RefreshBuild(display);
    } catch (...) {
      m_bIsDirty = VARIANT_TRUE;
      throw;
    }
  });
}

HRESULT FEGraphic::RefreshBuild(IDisplay* display) {
  IDisplayPtr target(display);
  if (!target) return E_POINTER;
  m_ipDisplay = display;

  // A watched graphic tells when this build moves it (a new location of its element or feature, projected),
  // or its frame (a new size or symbol).
  double wasX = 0, wasY = 0, frameX = 0, frameY = 0;
  const bool wasLocated = m_lLocationWatchers > 0 && QueryLocation(&wasX, &wasY) == S_OK;
  const bool wasFramed = m_lLocationWatchers > 0 && QueryFrameMiddle(&frameX, &frameY) == S_OK;
  auto noteMove = [&] {
    double nowX = 0, nowY = 0;
    if (m_lLocationWatchers > 0 &&
        (!wasLocated || QueryLocation(&nowX, &nowY) != S_OK || nowX != wasX || nowY != wasY))
      LocationChanged();
  };
  if (m_ipForceElement) {
    IPointPtr shape;
    m_ipForceElement->get_Shape(&shape);
    m_ipGeometry = IGeometryPtr(shape).GetInterfacePtr();
  } else if (m_ipFeature) {
    IGeometryPtr shape;
    m_ipFeature->get_Shape(&shape);
    m_ipGeometry = shape.GetInterfacePtr();
  }

  IDisplayTransformationPtr transformation;
  target->get_DisplayTransformation(&transformation);
  ISpatialReferencePtr reference;
  transformation->get_SpatialReference(&reference);
  if (reference) {
    IGeometryPtr location(m_ipGeometry);
    // A location the display's system cannot hold (a latitude beyond the pole) has no place in it: the graphic
    // is not drawn where its numbers would fall unprojected.
    const HRESULT projected = location ? location->Project(reference) : S_OK;
    VARIANT_BOOL empty = VARIANT_FALSE;
    if (location) location->get_IsEmpty(&empty);
    if (FAILED(projected) || empty) {
      noteMove();
      m_bIsDirty = VARIANT_TRUE;
      return S_FALSE;
    }
  }

  noteMove();

  IFEGraphicFactoryPtr factory(m_ipFactory);
  IFEGraphic* self = this;
  if (m_ipForceElement) {
    CComBSTR symbolId;
    m_ipForceElement->get_MessageString(&symbolId);
    if (symbolId.Length() > 14) RaiseIfDamaged(factory->Attach(&self, symbolId));
  } else if (!m_ipFeature) {
    CComBSTR symbolId;
    factory->EncodeMessageString(&m_tMessageString, &symbolId);
    RaiseIfDamaged(factory->Attach(&self, symbolId));
  }

  if (!m_ipGeometry || !m_ipStyle) {
    m_bIsDirty = VARIANT_TRUE;
    return S_OK;
  }

  if (m_ipGeometryBag) m_ipGeometryBag->SetEmpty();
  double scale = 1;
  factory->CalculateScale(m_dHeight, &scale);
  IPointPtr location(m_ipGeometry);
  IPointPtr origin(location);
  if (m_bIsStacked == VARIANT_TRUE || m_bIsLeadered == VARIANT_TRUE) {
    origin = m_ipDrawAtPoint.p;
  } else if (IsHeadquarters() && m_ipFrameGraphic) {
    IPointPtr corner;
    IFrameGraphicComponentPtr frame(m_ipFrameGraphic);
    frame->get_LowerLeftCorner(&corner);
    if (corner) {
      double cx = 0, cy = 0;
      corner->QueryCoords(&cx, &cy);
      origin = GetClonedPtr<IPoint>(location.GetInterfacePtr()).p;
      ITransform2DPtr(origin)->Move(-scale * cx, -scale * cy);
    }
  }
  if (!origin) platform::ThrowComError(E_POINTER);
  double ox = 0, oy = 0;
  origin->QueryCoords(&ox, &oy);

  if (m_ipFrameGraphic) {
    m_ipFrameArea = nullptr;
    m_ipFrameOutline = nullptr;
  } else {
    // Without a frame component the graphic keeps the frame it was last built with, as its own.
    IPolygon* area = FrameArea();
    IPolyline* outline = FrameOutline();
    if (area != m_ipFrameArea.p) m_ipFrameArea = area ? GetClonedPtr<IPolygon>(area) : CComPtr<IPolygon>();
    if (outline != m_ipFrameOutline.p)
      m_ipFrameOutline = outline ? GetClonedPtr<IPolyline>(outline) : CComPtr<IPolyline>();
  }
  ShareComponentParts(origin, scale, reference);
  if (m_ipFrameGraphic && !m_sharedParts->HasFrame()) {
    CComPtr<IPolygon> area = BuildFrameArea(origin, scale);
    if (area) m_sharedParts->ShareFrame(area, BuildFrameOutline(area));
  }

  RefreshGraphicText(scale, origin);
  if (!m_bUseFonts && m_dAngle != 0.0) ITransform2DPtr(m_ipGraphicTextGeometry)->Rotate(RotationPoint(origin), m_dAngle);

  RefreshSymbols();
  UpdateDirectionOfMovement();

  m_currentBounds.reset();
  m_bIsDirty = VARIANT_FALSE;
  if (double nowX = 0, nowY = 0;
      m_lLocationWatchers > 0 && (QueryFrameMiddle(&nowX, &nowY) == S_OK ? !wasFramed || nowX != frameX || nowY != frameY
                                                                            : wasFramed))
    LocationChanged();
  return S_OK;
}

CComPtr<IPolygon> FEGraphic::BuildFrameArea(IPoint* symbolOrigin, double scale) {
  IFrameGraphicComponentPtr frame(m_ipFrameGraphic);
  if (!frame) return {};
  IGeometryPtr area;
  frame->get_FrameArea(&area);
  if (!area) return {};
  CComPtr<IPolygon> built = IPolygonPtr(GetClonedPtr<IGeometry>(area.GetInterfacePtr())).GetInterfacePtr();
  if (!built) return {};
  // Scaled about the origin and turned about the rotation point's place relative to the symbol origin.
  double ox = 0, oy = 0, rx = 0, ry = 0;
  symbolOrigin->QueryCoords(&ox, &oy);
  RotationPoint(symbolOrigin)->QueryCoords(&rx, &ry);
  IPointPtr pivot = GetClonedPtr<IPoint>(symbolOrigin).p;
  pivot->PutCoords(0, 0);
  ITransform2DPtr placed(built.p);
  placed->Scale(pivot, scale, scale);
  if (m_dAngle != 0.0) {
    pivot->PutCoords(rx - ox, ry - oy);
    placed->Rotate(pivot, m_dAngle);
  }
  return built;
}

CComPtr<IPolyline> FEGraphic::BuildFrameOutline(IPolygon* area) {
  const BSTR dimension = m_tMessageString.strDimension3;
  const BSTR affiliation = m_tMessageString.strAffiliation2;
  static const wchar_t* const kOpenFrames[] = {L"P", L"A", L"U"};
  if (!IsOneOf(dimension, kOpenFrames)) return {};
  ISegmentCollectionPtr ring(area);
  LONG n = 0;
  ring->get_SegmentCount(&n);

  // The segments of the frame ring that the outline keeps, in order: all but the open side.
  std::vector<LONG> kept;
  auto range = [&](LONG first, LONG last) {
    for (LONG i = first; i <= last; ++i) kept.push_back(i);
  };
  static const wchar_t* const kUnknownOrPending[] = {L"U", L"P"};
  static const wchar_t* const kFriendShaped[] = {L"A", L"F", L"J", L"K"};
  static const wchar_t* const kHostileShaped[] = {L"H", L"S"};
  const bool airOrSpace = FieldIs(dimension, L"P") || FieldIs(dimension, L"A");
  const bool subsurface = FieldIs(dimension, L"U");
  if (airOrSpace && IsOneOf(affiliation, kUnknownOrPending)) {
    range(1, n - 1);
  } else if (subsurface && IsOneOf(affiliation, kFriendShaped)) {
    range(1, n - 1);
  } else if (subsurface && FieldIs(affiliation, L"N")) {
    kept = {2, 3, 0};
  } else if (subsurface && IsOneOf(affiliation, kHostileShaped)) {
    kept = {2, 3, 4, 0};
  } else {
    range(0, n - 2);
  }

  ISegmentCollectionPtr outline = NewHostObject<ISegmentCollection>(CLSID_Polyline).p;
  for (LONG index : kept) {
    if (index < 0 || index >= n) continue;  // a ring with fewer sides than the frame shape has
    ISegmentPtr segment;
    ring->get_Segment(index, &segment);
    if (segment) outline->AddSegment(segment);
  }
  return CComPtr<IPolyline>(IPolylinePtr(outline).GetInterfacePtr());
}

void FEGraphic::ShareComponentParts(IPoint* symbolOrigin, double scale, ISpatialReference* reference) {
  double ox = 0, oy = 0, rx = 0, ry = 0;
  symbolOrigin->QueryCoords(&ox, &oy);
  RotationPoint(symbolOrigin)->QueryCoords(&rx, &ry);
  ISpatialReferencePtr originReference;
  symbolOrigin->get_SpatialReference(&originReference);
  auto identity = [](IUnknown* object) -> IUnknown* {
    if (!object) return nullptr;
    IUnknownPtr unknown;
    object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown));
    return unknown.GetInterfacePtr();  // the components and references outlive this call
  };
  // Unturned parts do not depend on the turning point (whose offset from the origin, worked out from two
  // placed points, differs in its last bits from place to place).
  const bool turned = m_dAngle != 0.0;
  const double pivotX = turned ? rx - ox : 0.0, pivotY = turned ? ry - oy : 0.0;
  const double echelonOffset = m_ipEchelonGraphic ? EchelonOffsetY() : 0.0;
  const SharedSymbolParts::Key key{
      {identity(m_ipFrameGraphic), identity(m_ipIconGraphic), identity(m_ipEchelonGraphic),
       identity(m_ipMobilityGraphic), identity(reference), identity(originReference)},
      {m_dHeight, scale, m_dAngle, pivotX, pivotY, echelonOffset, FirstCharacter(m_tMessageString.strDimension3),
       FirstCharacter(m_tMessageString.strAffiliation2)}};
  m_dPartsX = ox;
  m_dPartsY = oy;
  m_sharedParts = SharedSymbolParts::Find(key);
  if (m_sharedParts) return;

  // Each component's parts, built about a copy of the symbol origin at the map origin and turned about the
  // same relative point, are shared with every symbol of the component, size and turn.
  IPointPtr origin = GetClonedPtr<IPoint>(symbolOrigin).p;
  origin->PutCoords(0, 0);
  IPointPtr pivot;
  if (turned) {
    pivot = GetClonedPtr<IPoint>(symbolOrigin).p;
    pivot->PutCoords(pivotX, pivotY);
  }
  auto turn = [&](IGeometry* part) {
    if (ITransform2DPtr shape = part) shape->Rotate(pivot, m_dAngle);
  };
  std::vector<IUnknown*> components;
  std::vector<std::shared_ptr<SharedComponentParts>> parts;
  auto share = [&](IUnknown* component, double offset, const std::function<void(IGeometryCollection*)>& build) {
    SharedComponentParts::Key of{{identity(component), identity(reference), identity(originReference)},
                                 {m_dHeight, scale, m_dAngle, pivotX, pivotY, offset}};
    components.push_back(of.objects[0]);
    parts.push_back(SharedComponentParts::Of(of, build, turned ? std::function<void(IGeometry*)>(turn) : nullptr));
  };
  auto transformed = [&](IGraphicComponent* component) {
    return [&, component](IGeometryCollection* collection) {
      component->Transform(origin, origin, scale, &collection);
    };
  };
  if (m_ipFrameGraphic) share(m_ipFrameGraphic, 0, transformed(m_ipFrameGraphic));
  if (m_ipIconGraphic) share(m_ipIconGraphic, 0, transformed(m_ipIconGraphic));
  if (m_ipEchelonGraphic)
    share(m_ipEchelonGraphic, echelonOffset, [&](IGeometryCollection* collection) {
      AddEchelon(collection, origin, scale, reference);
    });
  if (m_ipMobilityGraphic) share(m_ipMobilityGraphic, 0, transformed(m_ipMobilityGraphic));
  m_sharedParts = SharedSymbolParts::Share(key, std::move(components), std::move(parts));
}

IGeometryBag* FEGraphic::ComponentParts() {
  if (m_sharedParts) return m_sharedParts->At(m_dPartsX, m_dPartsY);
  if (!m_ipGeometryBag) {
    platform::ThrowIfFailed(
        platform::CreateAndRun(CLSID_GeometryBag, IID_IGeometryBag, reinterpret_cast<void**>(&m_ipGeometryBag)));
  }
  return m_ipGeometryBag.p;
}

bool FEGraphic::FrameIsShared() const { return m_sharedParts && m_sharedParts->HasFrame(); }

IPolygon* FEGraphic::FrameArea() {
  return FrameIsShared() ? m_sharedParts->FrameAreaAt(m_dPartsX, m_dPartsY) : m_ipFrameArea.p;
}

IPolyline* FEGraphic::FrameOutline() {
  return FrameIsShared() ? m_sharedParts->FrameOutlineAt(m_dPartsX, m_dPartsY) : m_ipFrameOutline.p;
}

bool FEGraphic::HasFrameArea() const { return FrameIsShared() || m_ipFrameArea; }

bool FEGraphic::HasFrameOutline() const {
  return FrameIsShared() ? m_sharedParts->HasFrameOutline() : m_ipFrameOutline != nullptr;
}

PlainExtent FEGraphic::FrameAndPartsExtent(CComPtr<IEnvelope>& scratch) {
  PlainExtent extent;
  if (m_sharedParts) {
    extent = m_sharedParts->ExtentAt(m_dPartsX, m_dPartsY);
  } else {
    extent.IncludeGeometry(m_ipGeometryBag, scratch);
  }
  if (FrameIsShared()) {
    extent.Include(m_sharedParts->FrameExtentAt(m_dPartsX, m_dPartsY));
  } else {
    extent.IncludeGeometry(m_ipFrameArea, scratch);
  }
  return extent;
}

void FEGraphic::OwnComponentParts() {
  if (!m_sharedParts) return;
  CComPtr<IGeometryBag> own = GetClonedPtr<IGeometryBag>(m_sharedParts->At(m_dPartsX, m_dPartsY));
  if (!own) platform::ThrowComError(E_POINTER);
  if (FrameIsShared()) {
    IPolygon* area = FrameArea();
    IPolyline* outline = FrameOutline();
    m_ipFrameArea = area ? GetClonedPtr<IPolygon>(area) : CComPtr<IPolygon>();
    m_ipFrameOutline = outline ? GetClonedPtr<IPolyline>(outline) : CComPtr<IPolyline>();
  }
  m_sharedParts.reset();
  m_ipGeometryBag = own;
}

double FEGraphic::EchelonOffsetY() const {
  const BSTR affiliation = m_tMessageString.strAffiliation2;
  const BSTR dimension = m_tMessageString.strDimension3;
  const BSTR scheme = m_tMessageString.strCodingScheme1;
  static const wchar_t* const kFriendShaped[] = {L"F", L"A", L"J", L"K"};
  if (!IsOneOf(affiliation, kFriendShaped)) return 1.0;
  const BSTR function = m_tMessageString.strFunction5;
  const bool groundEquipment = function && function[0] == L'E' && FieldIs(dimension, L"G") && FieldIs(scheme, L"S");
  if (FieldIs(dimension, L"P") || FieldIs(dimension, L"A")) return kEchelonOverAir;
  if (groundEquipment || FieldIs(dimension, L"S") || (FieldIs(scheme, L"I") && FieldIs(dimension, L"G")))
    return kEchelonOverOther;
  return 1.0;
}

void FEGraphic::AddEchelon(IGeometryCollection* parts, IPoint* symbolOrigin, double scale,
                           ISpatialReference* reference) {
  IEchelonGraphicComponentPtr echelon(m_ipEchelonGraphic);
  echelon->put_OffsetY(EchelonOffsetY());
  double ox = 0, oy = 0;
  symbolOrigin->QueryCoords(&ox, &oy);
  IPointPtr base = NewHostObject<IPoint>(CLSID_Point).p;
  base->PutCoords(ox, oy - kEchelonBaseBelow * m_dHeight);
  base->putref_SpatialReference(reference);
  IGeometryCollection* collection = parts;
  m_ipEchelonGraphic->Transform(base, base, kEchelonScale * scale, &collection);
}
