// The direction-of-movement indicator of a FEGraphic: the direction and its visibility read from the bound
// feature or force element at every build, and the arrow: a staff down from the origin for ground units, a
// shaft in the direction of movement and a two-barbed head. Also the distance from the symbol's centre to
// the side of its frame that leaders ask for.
#include <cmath>
#include <cwchar>
#include <memory>
#include <numbers>

#include "core/graphic/FEGraphic.h"
#include "core/graphic/FeatureFieldIndex.h"
#include "core/graphic/LabelPlacement.h"
#include "core/style/HostObject.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "typelib/DirectionFigure.h"

namespace {

constexpr double kNoDirection = -999.0;
constexpr double kDirectionOffset = 450.0;     // degrees clockwise from up to counter-clockwise from +x

// The comparison is exact and case-sensitive, and a null string matches nothing.
bool Is(BSTR field, const wchar_t* text) { return field && std::wcscmp(field, text) == 0; }

// The value as a direction in degrees; false for "no direction": the value -999.0, a null, an empty value or
// one that is no number.
bool DirectionOf(const VARIANT& value, double* degrees) {
  if (value.vt == VT_NULL || value.vt == VT_EMPTY) return false;
  if (value.vt == VT_R8 && value.dblVal == kNoDirection) return false;
  CComVariant number;
  // Numeric text is converted as well, so the string 45 is read as 45.0.
  if (FAILED(VariantChangeType(&number, &value, 0, VT_R8)) || number.vt != VT_R8) return false;
  *degrees = number.dblVal;
  return true;
}

IPointPtr NewPoint(double x, double y) {
  IPointPtr point = NewHostObject<IPoint>(CLSID_Point).p;
  point->PutCoords(x, y);
  return point;
}

void Append(IPointCollection* path, double x, double y) {
  IPointPtr point = NewPoint(x, y);
  path->AddPoint(point);
}

}  // namespace

// Direction and visibility are stored together, and only once both are known. Every early return
// therefore leaves the pair from the previous build in place.
void FEGraphic::UpdateDirectionOfMovement() {
  // A bound feature takes precedence: if it yields no direction, the force element is not asked
  // instead.
  if (m_ipFeature) {
    IFeaturePtr feature(m_ipFeature.p);
    IFieldsPtr fields;
    feature->get_Fields(&fields);
    if (!fields) return;
    FeatureFieldIndex index(fields, m_ipFieldSet, &FindFeatureField);
    const LONG directionField = index.Find(L"Direction");
    if (directionField == -1) return;
    const LONG visibilityField = index.Find(L"DirectVis");
    CComVariant value;
    feature->get_Value(directionField, &value);
    double direction = 0;
    if (!DirectionOf(value, &direction)) return;
    // Without a visibility field the arrow is shown. With one, only a short integer is accepted,
    // and zero hides the arrow.
    VARIANT_BOOL visible = VARIANT_TRUE;
    if (visibilityField != -1) {
      CComVariant shown;
      feature->get_Value(visibilityField, &shown);
      if (shown.vt != VT_I2) return;
      visible = shown.iVal != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    }
    m_dDirection = direction;
    m_bDrawDirection = visible;
    return;
  }
  if (!m_ipForceElement) return;

  CComBSTR directionName(L"Direction");
  CComBSTR visibilityName(L"DirectVis");
  if (m_ipFieldSet) {
    // A mapped name replaces the default for the lookup below, and a name without a text mapping
    // stays as it is. std::addressof is needed because CComBSTR overloads the address operator.
    for (CComBSTR* name : {std::addressof(directionName), std::addressof(visibilityName)}) {
      CComVariant mapped;
      CComVariant text;
      if (SUCCEEDED(m_ipFieldSet->GetProperty(*name, &mapped)) &&
          SUCCEEDED(VariantChangeType(&text, &mapped, 0, VT_BSTR)) && text.vt == VT_BSTR)
        *name = text.bstrVal;
    }
  }
  IPropertySetPtr properties;
  m_ipForceElement->get_PropertySet(&properties);
  if (!properties) return;
  CComVariant value;
  double direction = 0;
  if (FAILED(properties->GetProperty(directionName, &value)) || !DirectionOf(value, &direction)) return;
  CComVariant shown;
  // Visibility is expected as text here, not as the short integer of a feature, and it is
  // required.
  if (FAILED(properties->GetProperty(visibilityName, &shown)) || shown.vt != VT_BSTR) return;
  m_dDirection = direction;
  // Only the exact text 0 hides the arrow; anything else, such as 00, shows it.
  m_bDrawDirection = Is(shown.bstrVal, L"0") ? VARIANT_FALSE : VARIANT_TRUE;
}

// The arrow starts at the anchor point if that is usable, otherwise at the location. The result is
// one polyline with two paths in map coordinates, or null when the arrow is switched off or has no
// starting point.
IGeometryPtr FEGraphic::GetDirectionIndicator() {
  if (m_bDrawDirection != VARIANT_TRUE) return nullptr;

  // A point whose emptiness cannot be queried is treated as empty.
  auto usable = [](IPoint* point) {
    VARIANT_BOOL empty = VARIANT_TRUE;
    return point && SUCCEEDED(point->get_IsEmpty(&empty)) && empty == VARIANT_FALSE;
  };
  double x = 0, y = 0;
  if (usable(m_ipDrawAtPoint)) {
    m_ipDrawAtPoint->QueryCoords(&x, &y);
  } else {
    IPointPtr location(m_ipGeometry);
    if (!usable(location)) return nullptr;  // nothing to start the arrow from
    location->QueryCoords(&x, &y);
    if (m_ipFrameGraphic && m_ipFactory && LabelPlacement::IsHeadquartersModifier(m_tMessageString.strModifierA11)) {
      IPointPtr corner;
      IFrameGraphicComponentPtr frame(m_ipFrameGraphic);
      if (frame) frame->get_LowerLeftCorner(&corner);
      if (corner) {
        double scale = 1;
        m_ipFactory->CalculateScale(m_dHeight, &scale);
        double cx = 0, cy = 0;
        corner->QueryCoords(&cx, &cy);
        // The scaled corner is subtracted from the location: with the location at (100, 100), a
        // scale of 2 and a corner at (-5, -3) the arrow starts at (110, 106). That point is then
        // turned about the location by the symbol's angle.
        IPointPtr foot = NewPoint(x - scale * cx, y - scale * cy);
        if (m_dAngle != 0.0) ITransform2DPtr(foot)->Rotate(location, m_dAngle);
        foot->QueryCoords(&x, &y);
      }
    }
  }

  IPointCollectionPtr shaft = NewHostObject<IPointCollection>(CLSID_Path).p;
  Append(shaft, x, y);
  const DirectionFigure figure = DirectionFigure::OfUnit(m_tMessageString.strCodingScheme1,
                                                         m_tMessageString.strDimension3, m_bIsLeadered == VARIANT_TRUE);
  const double length = figure.arrow * m_dHeight;
  if (figure.staff > 0) {
    // The staff runs straight down before rotation and turns with the symbol. Afterwards x and y
    // hold its lower end, from which the arrow goes on.
    IPointPtr end = NewPoint(x, y - figure.staff * m_dHeight);
    if (m_dAngle != 0.0) ITransform2DPtr(end)->Rotate(NewPoint(x, y), m_dAngle);
    end->QueryCoords(&x, &y);
    shaft->AddPoint(end);
  }

  // Turns a clockwise bearing into a counter-clockwise angle: 90 gives 360 and then 0, along +x,
  // while 0 gives 450 and then 90, straight up. Fractions are dropped, so 45.5 becomes 44. The
  // symbol's own rotation does not enter, so the arrow keeps its bearing when the symbol is
  // turned.
  const double whole = std::trunc(kDirectionOffset - m_dDirection);
  const double degrees = std::fmod(whole, 360.0);
  const double angle = degrees * std::numbers::pi / 180.0;
  const double tipX = x + length * std::cos(angle);
  const double tipY = y + length * std::sin(angle);
  Append(shaft, tipX, tipY);

  // Both barbs start from the reversed direction, one on each side of it. With the tip as middle
  // point the head is a single stroke.
  const double back = angle + std::numbers::pi;
  const double barb = figure.barb * m_dHeight;
  IPointCollectionPtr head = NewHostObject<IPointCollection>(CLSID_Path).p;
  constexpr double kBarbAngle = DirectionFigure::kBarbRadians;
  Append(head, tipX + barb * std::cos(back + kBarbAngle), tipY + barb * std::sin(back + kBarbAngle));
  Append(head, tipX, tipY);
  Append(head, tipX + barb * std::cos(back - kBarbAngle), tipY + barb * std::sin(back - kBarbAngle));

  // Shaft and head stay separate paths; in a single path a stray segment would join the tip to the
  // first barb.
  IGeometryCollectionPtr arrow = NewHostObject<IGeometryCollection>(CLSID_Polyline).p;
  arrow->AddGeometry(IGeometryPtr(shaft));
  arrow->AddGeometry(IGeometryPtr(head));
  return IGeometryPtr(arrow);
}

// Half the frame's width at the current size: an unscaled width of 60 at scale 0.5 gives 15.
// Without a frame component the symbol size itself is returned.
STDMETHODIMP FEGraphic::get_SideToCenterDistance(double* distance) {
  if (!distance) return E_POINTER;
  return platform::ComInvoke([&] {
    double scale = 1;
    IFEGraphicFactoryPtr(m_ipFactory)->CalculateScale(m_dHeight, &scale);
    if (!m_ipFrameGraphic) {
      *distance = m_dHeight;
      return S_OK;
    }
    IGeometryPtr frameArea;
    IFrameGraphicComponentPtr(m_ipFrameGraphic)->get_FrameArea(&frameArea);
    // The unscaled width is cached for the polygon it was measured on, and measured again when the
    // component returns a different one.
    if (!frameArea || frameArea.GetInterfacePtr() != m_ipMeasuredFrameArea.p) {
      IEnvelopePtr envelope;
      frameArea->get_Envelope(&envelope);
      double width = 0;
      envelope->get_Width(&width);
      m_ipMeasuredFrameArea = frameArea.GetInterfacePtr();
      m_dMeasuredFrameWidth = width;
    }
    // Scaling about any point multiplies the width alike, so the location is not needed.
    *distance = 0.5 * m_dMeasuredFrameWidth * scale;
    return S_OK;
  });
}
