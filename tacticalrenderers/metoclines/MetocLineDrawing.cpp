/*
 * Unpacks a construction into the long argument lists of the shared renderer helpers, so that both
 * line renderers pass the same texts and collections in the same order.
 */
#include "tacticalrenderers/metoclines/MetocLineDrawing.h"

#include "tacticalrenderers/framework/HostObjects.h"

namespace metoclines {

void DrawFront(const Construction& c, double size) {
  RendererHelper::ConstructFront(c.shape, c.parts, c.symbols, c.texts.name, c.texts.dtg, c.texts.function, size);
}

void DrawPressureLine(const Construction& c, double size) {
  RendererHelper::ConstructPressureLines(c.shape, c.symbolId, c.parts, c.symbols, c.texts.name, c.texts.dtg,
                                         c.texts.function, size);
}

// Spacing comes before size and both are doubles, so swapped arguments would still compile.
void DrawJetStream(const Construction& c, double spacing, double size) {
  RendererHelper::ConstructJetStream(c.shape, c.symbolId, c.parts, c.symbols, c.texts.name, c.texts.dtg,
                                     c.texts.function, spacing, size);
}

CComPtr<IGeometry> SampleLine(IEnvelope* referenceBounds, IPoint* location) {
  IPolylinePtr line =
      RendererHelper::Construct4PointPolyline(Required(referenceBounds), Required(location), VARIANT_FALSE);
  // The polyline is queried for its geometry interface; the returned pointer takes its own
  // reference before the temporary releases its own.
  return CComPtr<IGeometry>(IGeometryPtr(line).GetInterfacePtr());
}

}  // namespace metoclines
