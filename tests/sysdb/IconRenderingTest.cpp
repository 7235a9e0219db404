// Icons of the shipped system database drawn by the built core library, for a sample of identifiers of
// every battle dimension, coding scheme and basic affiliation: the factory assembles each without a
// substitute (no default icon, no default frame), the icon puts ink inside the frame, and nothing of the
// symbol lies outside its frame area.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "tests/core/style/CoreObjectTest.h"
#include "tests/support/TestDisplay.h"
#include "typelib/CoreClassIds.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/ServiceInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

namespace {

// 50 pixels a symbol unit: a symbol of size 1 at the origin fills the middle of a 4 by 4 box.
constexpr LONG kPixels = 200;
constexpr double kHalf = 2;
constexpr double kPixel = 2 * kHalf / kPixels;
// The frame's outline is drawn about its boundary: ink this close to it counts as the frame's.
constexpr double kOutline = 2.5 * kPixel;

struct Ring {
  std::vector<std::pair<double, double>> points;

  // Distance to the boundary, negative inside (even-odd rule).
  double SignedDistance(double x, double y) const {
    bool inside = false;
    double nearest = 1e300;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      auto [ax, ay] = points[i];
      auto [bx, by] = points[j];
      if ((ay > y) != (by > y) && x < (bx - ax) * (y - ay) / (by - ay) + ax) inside = !inside;
      double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
      double t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0;
      nearest = std::min(nearest, std::hypot(x - ax - t * dx, y - ay - t * dy));
    }
    return inside ? -nearest : nearest;
  }
};

class IconRenderingTest : public coreobjects::CoreObjectTest, public ::testing::WithParamInterface<const char*> {
 protected:
  static IFEGraphicFactory* Factory() {
    static IFEGraphicFactory* factory = nullptr;  // one for the program, as the renderers share it
    if (!factory) {
      CComPtr<IFEGraphicFactory> made;
      EXPECT_EQ(S_OK, platform::CreateAndRun(CLSID_FEGraphicFactory, IID_IFEGraphicFactory, reinterpret_cast<void**>(&made)));
      factory = made.Detach();
    }
    return factory;
  }
};

// Scheme, dimension and function; each is drawn for the affiliations F, H, N and U.
const char* const kSample[] = {
    "SPS-----", "SPL-----",                                            // space
    "SAMFB---", "SAMH----", "SAWMSA--", "SACF----", "SAMFQRW-",        // air
    "SGUCI---", "SGUCDMLA", "SGUSMT--", "SGUUS---", "SGUCFHE-",        // ground units
    "SGEWMAIE", "SGEVATHR", "SGEVCF--", "SGEXL---",                    // ground equipment
    "SGIMFPW-", "SGIBN---", "SGIXH---",                                // installations
    "SSCLCV--", "SSXFDR--", "SSNM----", "SSCH----",                    // sea surface
    "SUSNB---", "SUWT----", "SUSF----",                                // subsurface
    "SFAFUL--", "SFGPA---", "SFNB----",                                // special operations forces
    "IGSRAT--", "IASRMA--", "IUSCO---", "ISSRCI--", "IPSCD---",        // signals intelligence
    "OVA-----", "OIS-----", "OOYT----", "OLM-----",                    // operations other than war
};

TEST_P(IconRenderingTest, DrawsItsOwnIconInsideItsFrame) {
  const std::string sample = GetParam();
  for (char affiliation : std::string("FHNU")) {
    const std::string id = sample.substr(0, 1) + affiliation + sample.substr(1, 1) + "P" + sample.substr(2) + "-----";
    SCOPED_TRACE(id);
    IEngineStatusPtr status;
    ASSERT_EQ(S_OK, platform::CreateAndRun(CLSID_QuolCoreHelper, IID_IEngineStatus, reinterpret_cast<void**>(&status)));
    IFEGraphicPtr graphic;
    ASSERT_EQ(S_OK, Factory()->Make(CComBSTR(platform::WidenUtf8(id).c_str()), &graphic));
    LONG number = -1;
    status->get_Number(&number);
    EXPECT_EQ(number, 0) << "the factory substituted a part (10003 default icon, 10005 default frame)";

    CComPtr<IPoint> origin;
    ASSERT_EQ(S_OK, platform::CreateAndRun(CLSID_Point, IID_IPoint, reinterpret_cast<void**>(&origin)));
    origin->PutCoords(0, 0);
    ICachedGraphicPtr cached(graphic);
    cached->putref_Geometry(origin);
    cached->put_Size(1);
    testsupport::TestDisplay canvas(kPixels, kPixels, -kHalf, -kHalf, kHalf, kHalf);
    canvas.Start();
    EXPECT_EQ(S_OK, cached->Draw(canvas.Display(), nullptr));
    canvas.Finish();

    IPolygonPtr frameArea;
    ASSERT_EQ(S_OK, graphic->get_FrameArea(&frameArea));
    ASSERT_TRUE(frameArea);
    Ring ring;
    IPointCollectionPtr points(frameArea);
    LONG count = 0;
    points->get_PointCount(&count);
    CComPtr<IPoint> p;
    ASSERT_EQ(S_OK, platform::CreateAndRun(CLSID_Point, IID_IPoint, reinterpret_cast<void**>(&p)));
    for (LONG i = 0; i < count; ++i) {
      points->QueryPoint(i, p);
      double x = 0, y = 0;
      p->QueryCoords(&x, &y);
      ring.points.emplace_back(x, y);
    }
    ASSERT_GE(ring.points.size(), 4u);

    LONG outside = 0, iconInk = 0;
    for (LONG py = 0; py < kPixels; ++py)
      for (LONG px = 0; px < kPixels; ++px) {
        COLORREF c = canvas.Pixel(px, py);
        if (testsupport::NearColour(c, RGB(255, 255, 255), 40)) continue;
        double x = 0, y = 0;
        canvas.Transformation()->ToMapCoords(px + 0.5, py + 0.5, &x, &y);
        double d = ring.SignedDistance(x, y);
        if (d > kOutline) ++outside;
        else if (d < -kOutline && GetRValue(c) < 90 && GetGValue(c) < 90 && GetBValue(c) < 90) ++iconInk;
      }
    EXPECT_EQ(outside, 0) << "ink outside the frame; image: " << canvas.Dump("sysdb-icon-" + id).string();
    EXPECT_GT(iconInk, 20) << "no icon ink inside the frame; image: " << canvas.Dump("sysdb-icon-" + id).string();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDimension, IconRenderingTest, ::testing::ValuesIn(kSample),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
