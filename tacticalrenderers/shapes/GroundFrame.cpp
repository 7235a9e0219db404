#include "tacticalrenderers/shapes/GroundFrame.h"

#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"

GroundFrame::GroundFrame(IPoint* about, IDisplayTransformation* pDT)
    : m_about(shapes::CoordsOf(Required(about))), m_share(RendererHelper::NorthSouthShare(about, pDT)) {}

IGeometry* GroundFrame::Squeeze(IGeometry* figure) const {
  if (m_share == 1 || !figure) return figure;
  ITransform2DPtr transform(figure);
  platform::ThrowIfFailed(Required(transform)->Scale(shapes::NewPoint(m_about), 1, m_share));
  return figure;
}

CComPtr<IPoint> GroundFrame::Place(shapes::XY at) const {
  return shapes::NewPoint(at.x, m_about.y + (at.y - m_about.y) * m_share);
}

CComPtr<IPoint> GroundFrame::Place(IPoint* at) const { return Place(shapes::CoordsOf(at)); }

CComPtr<IPoint> GroundFrame::InFrame(IPoint* onMap) const {
  const shapes::XY at = shapes::CoordsOf(onMap);
  return shapes::NewPoint(at.x, m_about.y + (at.y - m_about.y) / m_share);
}

double GroundFrame::Angle(double radians) const {
  if (m_share == 1) return radians;
  return std::atan2(m_share * std::sin(radians), std::cos(radians));
}
