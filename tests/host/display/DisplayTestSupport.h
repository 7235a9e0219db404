// Geometry, colours and the registry fixture for the host display tests.
#pragma once

#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "host/display/HostDisplay.h"
#include "host/geometry/HostGeometry.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "platform/gdi/Gdi.h"
#include "tests/support/TestEnvironment.h"

namespace displaytest {

using XY = std::pair<double, double>;

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);

CComPtr<IGeometry> Point(double x, double y);
CComPtr<IGeometry> Multipoint(std::initializer_list<XY> points);
CComPtr<IGeometry> Polyline(std::initializer_list<XY> points);
// One ring through the points (closed by the polygon).
CComPtr<IGeometry> Polygon(std::initializer_list<XY> points);
CComPtr<IGeometry> Polyline(const std::vector<XY>& points);
CComPtr<IGeometry> Polygon(const std::vector<XY>& points);
CComPtr<IEnvelope> Envelope(double xMin, double yMin, double xMax, double yMax);
CComPtr<IColor> Color(BYTE red, BYTE green, BYTE blue, BYTE alpha = 255);

template <class I>
CComPtr<I> Create(REFCLSID clsid) {
  CComPtr<I> object;
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, uuidof<I>(), reinterpret_cast<void**>(&object)), S_OK);
  return object;
}

// Registers the geometry, data and display libraries into a private registry once for the test suite (the
// registration is the slow part), and gives each test a temporary directory.
class DisplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override { m_temp = std::make_unique<testsupport::TempDirectory>(); }
  void TearDown() override { m_temp.reset(); }
  const std::filesystem::path& TempDir() const { return m_temp->Path(); }

 private:
  std::unique_ptr<testsupport::TempDirectory> m_temp;
};

}  // namespace displaytest
