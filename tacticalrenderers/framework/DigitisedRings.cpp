/*
 * Gives a construction an area whose vertices stand at the places the user gave them, although the
 * host may have reversed some rings. Construct looks the function code up in the family's table,
 * has ByRoles prepare the shape and runs the callback on a copy of the construction that carries
 * it. ByRoles asks the shape itself which rings were turned: for a sequence it reverses them back,
 * for a side it keeps their direction and moves their starting vertex. The given shape is handed
 * on as it is when no ring was turned.
 */
#include "tacticalrenderers/framework/DigitisedRings.h"

#include <cctype>

#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/DigitisedOrder.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "host/geometry/SpatialReference.h"
#include "tacticalrenderers/framework/FamilyFrame.h"
#include "tacticalrenderers/framework/HostObjects.h"

namespace {

// Counted from 0, so this is the twelfth character.
constexpr UINT kEchelonPlace = 11;  // in the identifier

bool TurnedRound(IDigitisedOrder* order, LONG ring) {
  VARIANT_BOOL turned = VARIANT_FALSE;
  // A failed call counts as not turned, which leaves the ring as the host gives it.
  return SUCCEEDED(order->get_TurnedRound(ring, &turned)) && turned == VARIANT_TRUE;
}

bool AnyTurnedRound(IDigitisedOrder* order, LONG rings) {
  for (LONG ring = 0; ring < rings; ++ring)
    if (TurnedRound(order, ring)) return true;
  return false;
}

LONG RingCount(IGeometry* shape) {
  LONG count = 0;
  // A shape that is no collection of geometries counts 0 rings, so ByRoles hands it back
  // unchanged.
  if (IGeometryCollectionPtr rings{shape}) rings->get_GeometryCount(&count);
  return count;
}

LONG SideCount(IGeometry* ring) {
  LONG count = 0;
  if (ISegmentCollectionPtr segments{ring}) segments->get_SegmentCount(&count);
  return count;
}

// The vertex a ring of `sides` sides turned round starts again at. The host kept vertex 0 of the digitised
// ring d and reversed the rest, so its vertex i is d(-i); the digitised ring reversed about side k is
// w(i) = d(2k + 1 - i) = the host's vertex i - 2k - 1.
LONG RestartOf(LONG sides, VertexRoles roles) {
  // The closing, echelon and name sides share the last case. With 4 sides, k = 0 gives start 3, k
  // = 1 gives 1 and k = 3 gives 1; with 3 sides, k = 1 gives 0, so that ring already starts at the
  // right vertex.
  const LONG k = roles == VertexRoles::FirstSide ? 0 : roles == VertexRoles::SecondSide ? 1 : sides - 1;
  // In C++ the remainder of a negative number is negative or zero (-7 % 4 is -3), so adding
  // `sides` and taking the remainder again brings it into 0 to sides - 1. `sides` must not be 0;
  // ByRoles calls this for 2 sides or more.
  return ((-2 * k - 1) % sides + sides) % sides;
}

CComPtr<IGeometry> RingRestartedAt(IGeometry* ring, LONG start, LONG sides) {
  ISegmentCollectionPtr segments(Required(ring));
  CComPtr<ISegmentCollection> restarted = NewObject<ISegmentCollection>(CLSID_Ring);
  for (LONG i = 0; i < sides; ++i) {
    // The index wraps round: from start 3 of 4 sides the segments come in the order 3, 0, 1, 2.
    // Their direction is kept, and whole segments are taken, so curved sides stay curved.
    ISegmentPtr segment;
    platform::ThrowIfFailed(Required(segments)->get_Segment((start + i) % sides, &segment));
    IClonePtr copy;
    // The new ring gets copies, because the segments still belong to the ring they are read from.
    platform::ThrowIfFailed(IClonePtr(Required(segment))->Clone(&copy));
    platform::ThrowIfFailed(restarted->AddSegment(ISegmentPtr(Required(copy))));
  }
  return CComPtr<IGeometry>(IGeometryPtr(restarted.p).GetInterfacePtr());
}

// A copy of the shape with its turned rings reversed back, keeping vertex 0.
CComPtr<IGeometry> InDigitisedOrder(IGeometry* shape, IDigitisedOrder* order, LONG rings) {
  // ReverseOrientation changes a ring in place, so it must work on a copy to leave the caller's
  // shape alone.
  IClonePtr copy;
  platform::ThrowIfFailed(IClonePtr(shape)->Clone(&copy));
  IGeometryCollectionPtr parts(Required(copy));
  for (LONG r = 0; r < rings; ++r) {
    if (!TurnedRound(order, r)) continue;
    IGeometryPtr ring;
    platform::ThrowIfFailed(Required(parts)->get_Geometry(r, &ring));
    platform::ThrowIfFailed(ICurvePtr(Required(ring))->ReverseOrientation());
  }
  return CComPtr<IGeometry>(IGeometryPtr(copy).GetInterfacePtr());
}

// Whether the graphic gives its side the role: an echelon's or a name's side only with an echelon or a name.
bool HasRoles(VertexRoles roles, const Construction& c) {
  if (roles == VertexRoles::NameSide) return c.texts.name.Length() > 0;
  if (roles != VertexRoles::EchelonSide) return true;
  // A null identifier has length 0 and ends here too, before the character is read.
  if (SysStringLen(c.symbolId) <= kEchelonPlace) return false;
  const char letter = static_cast<char>(std::toupper(c.symbolId[kEchelonPlace] & 0xFF));
  return RendererHelper::GetEchelonString(letter).Length() > 0;
}

}  // namespace

CComPtr<IGeometry> DigitisedRings::ByRoles(IGeometry* shape, VertexRoles roles) {
  IDigitisedOrderPtr order(shape);
  const LONG rings = RingCount(shape);
  if (!order || !AnyTurnedRound(order, rings)) return CComPtr<IGeometry>(shape);
  if (roles == VertexRoles::Sequence) return InDigitisedOrder(shape, order, rings);
  IGeometryCollectionPtr parts(shape);
  CComPtr<IGeometryCollection> rebuilt = NewObject<IGeometryCollection>(CLSID_Polygon);
  for (LONG r = 0; r < rings; ++r) {
    IGeometryPtr ring;
    platform::ThrowIfFailed(parts->get_Geometry(r, &ring));
    // A ring that was not turned gets 0 sides here and so start 0, which adds it as it is.
    const LONG sides = TurnedRound(order, r) ? SideCount(ring) : 0;
    const LONG start = sides > 1 ? RestartOf(sides, roles) : 0;
    const IGeometryPtr added = start == 0 ? ring : IGeometryPtr(RingRestartedAt(ring, start, sides).p);
    platform::ThrowIfFailed(rebuilt->AddGeometry(added));
  }
  // A polygon made from nothing has neither the Z flag nor the spatial reference of the given
  // shape, so both are carried over.
  VARIANT_BOOL zAware = VARIANT_FALSE;
  if (IZAwarePtr given{shape}) given->get_ZAware(&zAware);
  if (IZAwarePtr made{rebuilt.p}) made->put_ZAware(zAware);
  ISpatialReferencePtr reference;
  shape->get_SpatialReference(&reference);
  CComPtr<IGeometry> result(IGeometryPtr(rebuilt.p).GetInterfacePtr());
  result->putref_SpatialReference(reference);
  return result;
}

void DigitisedRings::Construct(std::span<const CodeRoles> table, const std::wstring& function, const Construction& c,
                               const std::function<void(const Construction&)>& construct) {
  for (const CodeRoles& entry : table) {
    // An entry whose role does not apply is passed over and the search goes on, so a code may be
    // listed again further down with another role. The first entry that fits wins, which makes the
    // order of the table matter.
    if (function != entry.code || !HasRoles(entry.roles, c)) continue;
    // The construction holds a bare pointer to its shape, so this local reference must live until
    // the callback returns. Everything else in the copy still points to the same parts, symbols
    // and texts.
    const CComPtr<IGeometry> shape = ByRoles(c.shape, entry.roles);
    Construction byRoles = c;
    byRoles.shape = shape;
    return construct(byRoles);
  }
  construct(c);
}
