// Shared ground of the tactical-graphic layer tests: the stub family renderers registered under the real
// renderers' class identifiers (points "DPO", lines "GLP", areas "GAA" in the affiliation colour), feature
// classes of graphics in a file geodatabase, host feature layers and tactical-graphic layers over them, and
// host maps drawn into test displays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/carto/HostCarto.h"
#include "tests/tacticalrenderers/framework/FrameworkTestSupport.h"
#include "typelib/LayerInterfaces.h"

namespace tglayertest {

// The stub families' colour of a friendly graphic, and the default renderer's colour.
inline constexpr COLORREF kFriendBlue = RGB(128, 224, 255);
inline constexpr COLORREF kMagenta = RGB(255, 0, 255);

// True for a pixel near the colour.
inline auto Near(COLORREF colour) {
  return [colour](COLORREF pixel) { return testsupport::NearColour(pixel, colour, 40); };
}

// A feature to store: its shape and identifier.
struct StoredGraphic {
  IGeometryPtr shape;
  std::wstring id;
};

class TacticalLayerTest : public frameworktest::FrameworkTest {
 protected:
  void SetUp() override;

  // A new class of the geometry type holding features of the shapes and identifiers.
  CComPtr<IFeatureClass> Graphics(LONG geometryType, const std::vector<StoredGraphic>& features);
  CComPtr<IGeoFeatureLayer> HostLayer(IFeatureClass* featureClass);
  // A tactical-graphic layer over a new host layer of the class: affiliation colours on, text size 0.5.
  CComPtr<ITacticalGraphicLayer> Layer(IFeatureClass* featureClass);
  // A map of the box (0, 0)–(10, 10) on 200 × 200 pixels with the layers, the first on top.
  CComPtr<IHostMap> Map(const std::vector<IUnknown*>& layers);
  // The map drawn on a new display of its size.
  std::unique_ptr<testsupport::TestDisplay> Render(IHostMap* map);

  IGeometryPtr PointAt(double x, double y) { return IGeometryPtr(Point(x, y).GetInterfacePtr()); }
  IGeometryPtr LineOf(double x0, double y0, double x1, double y1) {
    return IGeometryPtr(Line(x0, y0, x1, y1).GetInterfacePtr());
  }
  IGeometryPtr SquareAt(double x, double y, double half) { return IGeometryPtr(Square(x, y, half).GetInterfacePtr()); }
};

// How many pixels of the display near the colour lie in the map box.
LONG CountIn(const testsupport::TestDisplay& display, COLORREF colour, double xMin, double yMin, double xMax,
             double yMax);

}  // namespace tglayertest
