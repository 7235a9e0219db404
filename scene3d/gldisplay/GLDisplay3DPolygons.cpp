// GLDisplay3D: drawn polygons, one polygon extrusion per exterior ring with its holes as inner geometries.
#include <memory>
#include <utility>
#include <vector>

#include "host/data/DataInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "host/geometry/SpatialReference.h"
#include "scene3d/com/ComSupport.h"
#include "scene3d/gldisplay/GLDisplay3D.h"
#include "typelib/Logger.h"

namespace halvo {

namespace {
constexpr wchar_t kPolygonSource[] = L"./GLDisplay3D";
}  // namespace

void GLDisplay3D::DistillPolygonGeometries(IGeometryCollectionPtr ipGC, IGeometryCollectionPtr* ipOuterGC,
                                           IArrayPtr* ipInnerArray) {
  *ipOuterGC = nullptr;
  *ipInnerArray = nullptr;
  Logger::Debug(L"Entering DistillPolygonGeometries");
  try {
    IGeometryPtr whole(ipGC);
    ISpatialReferencePtr reference;
    whole->get_SpatialReference(&reference);
    IGeometryCollectionPtr outer;
    platform::ThrowIfFailed(outer.CreateInstance(CLSID_GeometryBag));
    IGeometryPtr(outer)->putref_SpatialReference(reference);
    LONG count = 0;
    ipGC->get_GeometryCount(&count);
    double best = 0.0;
    IGeometryPtr largest;
    IEnvelopePtr largestEnvelope;
    LONG largestIndex = -1;
    for (LONG i = 0; i < count; ++i) {
      IGeometryPtr part;
      ipGC->get_Geometry(i, &part);
      IEnvelopePtr envelope;
      part->get_Envelope(&envelope);
      double width = 0, height = 0;
      envelope->get_Width(&width);
      envelope->get_Height(&height);
      if (width * height > best) {
        best = width * height;
        largest = part;
        largestEnvelope = envelope;
        largestIndex = i;
      }
    }
    // Parts whose envelopes have no area leave nothing to tell holes from outer rings by.
    if (count > 0 && !largest) throw ComError{E_FAIL};
    if (largest) outer->AddGeometry(largest);
    IArrayPtr inner;
    for (LONG i = 0; i < count && largest; ++i) {
      IGeometryPtr part;
      ipGC->get_Geometry(i, &part);
      // The largest part itself; a collection may hand out a new object for the same part on every call.
      if (i == largestIndex || IUnknownPtr(part).GetInterfacePtr() == IUnknownPtr(largest).GetInterfacePtr()) continue;
      IEnvelopePtr overlap;
      platform::ThrowIfFailed(overlap.CreateInstance(CLSID_Envelope));
      double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
      largestEnvelope->QueryCoords(&xMin, &yMin, &xMax, &yMax);
      overlap->PutCoords(xMin, yMin, xMax, yMax);
      IEnvelopePtr envelope;
      part->get_Envelope(&envelope);
      overlap->Intersect(envelope);
      VARIANT_BOOL empty = VARIANT_TRUE;
      IGeometryPtr(overlap)->get_IsEmpty(&empty);
      if (empty == VARIANT_TRUE) {
        outer->AddGeometry(part);
      } else {
        if (!inner) platform::ThrowIfFailed(inner.CreateInstance(CLSID_Array));
        inner->Add(part);
      }
    }
    *ipOuterGC = outer;
    *ipInnerArray = inner;
  } catch (...) {
    *ipOuterGC = nullptr;
    *ipInnerArray = nullptr;
    Fail(kPolygonSource, __LINE__);
    return;
  }
  Logger::Debug(L"Exiting DistillPolygonGeometries...");
}

void GLDisplay3D::DrawPolygonPart(IGeometry* outer, IArray* outerHoles) {
  const IGeometryPtr ring = CurvesInViewSteps(outer);
  IArrayPtr inner;
  if (outerHoles) {
    platform::ThrowIfFailed(inner.CreateInstance(CLSID_Array));
    LONG count = 0;
    outerHoles->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      IUnknownPtr element;
      outerHoles->get_Element(i, &element);
      if (IGeometryPtr hole = element; hole) inner->Add(IUnknownPtr(CurvesInViewSteps(hole)));
    }
  }
  IGeoExtrusion3DPtr extrusion;
  platform::ThrowIfFailed(extrusion.CreateInstance(CLSID_GeoExtrusion3D));
  const bool onTheGround = LiesOnTheGround(ring);
  IMaterial3DPtr fill = CreateMaterial(m_FillRed, m_FillGreen, m_FillBlue, onTheGround);
  IMaterial3DPtr side = CreateMaterial(m_LineRed, m_LineGreen, m_LineBlue);
  SetMaterialLineStyle(fill, m_LineStyle);
  SetMaterialLineStyle(side, m_LineStyle);
  SetMaterialFillStyle(fill, m_FillStyle);
  if (onTheGround) {
    ApplyExtrusionSettings(IExtrusion3DPtr(extrusion), side, m_LineOpacity, GroundStroke());
    IExtrusion3DPtr(extrusion)->put_EnableExtrusion(VARIANT_FALSE);
    IExtrusion3DPtr(extrusion)->put_EnableOutlining(VARIANT_TRUE);
  } else {
    ApplyExtrusionSettings(IExtrusion3DPtr(extrusion), side, m_LineAlpha, m_LineRed, m_LineGreen, m_LineBlue,
                           m_LineStyle, m_LineWidth);
  }
  extrusion->put_Type(vexoGLExtrusionTypePolygon);
  extrusion->putref_Geometry(ring);
  extrusion->putref_InnerGeometries(inner);
  if (!m_DisplayTargetGroup && !m_Scene) throw ComError{E_POINTER};
  PlaceGraphic(IGraphic3DPtr(extrusion), fill, onTheGround ? m_FillOpacity : m_FillAlpha, nullptr);
  if (m_LineMarkers.Empty()) return;
  DrawLineMarkers(ring, true);
  LONG holes = 0;
  if (inner) inner->get_Count(&holes);
  for (LONG i = 0; i < holes; ++i) {
    IUnknownPtr element;
    inner->get_Element(i, &element);
    if (IGeometryPtr hole = element; hole) DrawLineMarkers(hole, true);
  }
}

STDMETHODIMP GLDisplay3D::DrawPolygon(IGeometry* polygon) {
  Logger::Debug(L"Entering DrawPolygon...");
  try {
    IPolygon4Ptr shape(polygon);
    if (!shape) throw ComError{E_POINTER};
    IGeometryBagPtr bag;
    shape->get_ExteriorRingBag(&bag);
    IGeometryCollectionPtr outer(bag);
    IArrayPtr shared;
    if (!outer) {
      IGeometryCollectionPtr parts(shape);
      DistillPolygonGeometries(parts, std::addressof(outer), std::addressof(shared));
      if (!outer) throw ComError{E_FAIL};
      LONG exterior = 0;
      outer->get_GeometryCount(&exterior);
      if (exterior > 1) {
        outer = parts;
        shared = nullptr;
      }
    }
    LONG count = 0;
    outer->get_GeometryCount(&count);
    // The exterior rings in view, each with its holes.
    std::vector<std::pair<IGeometryPtr, IArrayPtr>> seen;
    size_t vertices = 0;
    const ViewBox reach = ReachOfView();
    for (LONG i = 0; i < count; ++i) {
      IGeometryPtr part;
      outer->get_Geometry(i, &part);
      if (!part || !ReachesView(part, reach)) continue;
      IArrayPtr inner;
      platform::ThrowIfFailed(inner.CreateInstance(CLSID_Array));
      if (shared) {
        inner = shared;
      } else if (IRingPtr ring = part; ring) {
        IGeometryBagPtr holes;
        shape->get_InteriorRingBag(ring, &holes);
        if (IGeometryCollectionPtr holeParts = holes; holeParts) {
          LONG holeCount = 0;
          holeParts->get_GeometryCount(&holeCount);
          for (LONG h = 0; h < holeCount; ++h) {
            IGeometryPtr hole;
            holeParts->get_Geometry(h, &hole);
            inner->Add(hole);
          }
        }
      }
      vertices += VerticesOf(part);
      LONG holes = 0;
      inner->get_Count(&holes);
      for (LONG h = 0; h < holes; ++h) {
        IUnknownPtr element;
        inner->get_Element(h, &element);
        vertices += VerticesOf(IGeometryPtr(element));
      }
      seen.emplace_back(part, inner);
    }
    if (!Affords(seen.size(), vertices)) seen.clear();
    for (const auto& [part, inner] : seen) DrawPolygonPart(part, inner);
  } catch (...) {
    return Fail(kPolygonSource, __LINE__);
  }
  Logger::Debug(L"Exiting DrawPolygon...");
  return S_OK;
}

}  // namespace halvo
