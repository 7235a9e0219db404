// The static helpers: GL selection names, update levels that only rise, UIDs, line styles as GL stipples, the
// notice that a headless host logs, the fill stipple rows, and the frame timer's statistics.
#include <cmath>
#include <cstdint>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "host/display/SymbolInterfaces.h"
#include "scene3d/helpers/Corvath.h"
#include "scene3d/helpers/FillStipples.h"
#include "scene3d/helpers/FrameTimer.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/Logger.h"

namespace halvo {
namespace {

// The tests call static helpers directly and compare the results with literal values. The GL name
// counter, the log target and the frame timer's fields are static, so they outlive a single test:
// the first name test needs an untouched counter, and the timer test compares counts with an
// earlier reading. Row packs the four bytes of one stipple row into a word, first byte in the
// highest bits, so that a pattern reads as 32 hex words. It does no range check, so row must be 0
// to 31.
uint32_t Row(const GLubyte* pattern, int row) {
  const GLubyte* b = pattern + 4 * row;
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}

TEST(CorvathTest, GlNamesStartAtTwo) {
  // Nothing else in this program hands out names.
  EXPECT_EQ(2u, Corvath::GetNextGLNameNoInc());
  // Asked twice without taking a name, the answer stays 2: looking does not advance the counter.
  EXPECT_EQ(2u, Corvath::GetNextGLNameNoInc());
  EXPECT_EQ(2u, Corvath::GetNextGLName());
  EXPECT_EQ(3u, Corvath::GetNextGLName());
  // The number set counts as already used, so after 100 the next name handed out is 101.
  Corvath::SetNextGLName(100);
  EXPECT_EQ(101u, Corvath::GetNextGLName());
}

TEST(CorvathTest, UpdateLevelOnlyRises) {
  vexoGLUpdateLevel level = vexoGLUpdateMinor;
  // The level is changed in place. A request that ranks no higher than the present level leaves it
  // alone, so a minor update is not lowered to a location update.
  Corvath::IncreaseUpdateLevel(level, vexoGLUpdateLocation);
  EXPECT_EQ(vexoGLUpdateMinor, level);
  Corvath::IncreaseUpdateLevel(level, vexoGLUpdateMajor);
  EXPECT_EQ(vexoGLUpdateMajor, level);
}

TEST(CorvathTest, GuidsAreRegistryTextWithoutBraces) {
  CComBSTR first = Corvath::GenerateGUID(), second = Corvath::GenerateGUID();
  // 32 hex digits and 4 hyphens make 36. This is an assertion because the loop below indexes up to
  // character 35.
  ASSERT_EQ(36u, first.Length());
  EXPECT_NE(std::wstring(first.m_str), std::wstring(second.m_str));
  for (unsigned i = 0; i < 36; ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      EXPECT_EQ(L'-', first.m_str[i]);
    } else {
      // Digits and capital A to F pass; a small letter fails.
      EXPECT_TRUE(std::iswxdigit(first.m_str[i]) && !std::iswlower(first.m_str[i])) << i;
    }
  }
}

TEST(CorvathTest, LineStylesAsStipples) {
  // The index is the line style's value. Styles 5 and 6 share the unbroken 0xFFFF with style 0.
  const GLushort expected[] = {0xFFFF, 0x0FFF, 0x0F0F, 0x33FF, 0x333F, 0xFFFF, 0xFFFF};
  for (int style = 0; style < 7; ++style)
    EXPECT_EQ(expected[style], Corvath::ConvertLineStyle(static_cast<vexoSimpleLineStyle>(style))) << style;
  // A value outside the enumeration also falls back to the unbroken line.
  EXPECT_EQ(0xFFFF, Corvath::ConvertLineStyle(static_cast<vexoSimpleLineStyle>(42)));
}

TEST(CorvathTest, NoticeGoesToTheLogOnAHeadlessHost) {
  // Declared first, the folder is destroyed last, after the stream that reads from it has closed.
  const testsupport::TempDirectory folder(testsupport::BuildScratchFolder());
  const std::filesystem::path path = folder.Path() / "halvo-notice.log";
  ASSERT_TRUE(Logger::Initialize(path.wstring().c_str()));
  Corvath::Notify(L"the layer could not be drawn", L"Globe");
  Logger::Initialize(nullptr);
  std::ifstream file(path);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The caption comes first in the log line, although Notify takes it second.
  EXPECT_NE(std::string::npos, text.find("Globe: the layer could not be drawn")) << text;
}

TEST(FillStipplesTest, RowsOfThePatterns) {
  for (int row = 0; row < 32; ++row) {
    EXPECT_EQ(0xFFFFFFFFu, Row(FillStipples::SOLID, row));
    EXPECT_EQ(0u, Row(FillStipples::HOLLOW, row));
    EXPECT_EQ(row % 4 == 0 ? 0xFFFFFFFFu : 0u, Row(FillStipples::HORIZONTAL, row));
    EXPECT_EQ(0x88888888u, Row(FillStipples::VERTICAL, row));
    // One bit in each half moves up a place per row and starts over after 16 rows. The shift is at
    // most 15, so no bit is lost: row 1 gives 0x00020002.
    EXPECT_EQ(0x00010001u << (row % 16), Row(FillStipples::FWD_DIAG, row));
    EXPECT_EQ(0x80008000u >> (row % 16), Row(FillStipples::BCK_DIAG, row));
    // The upright lines use the lowest bit of every four, where VERTICAL uses the highest, so
    // CROSS is not simply HORIZONTAL and VERTICAL laid over each other.
    EXPECT_EQ(row % 4 == 0 ? 0xFFFFFFFFu : 0x11111111u, Row(FillStipples::CROSS, row));
  }
  const uint32_t diagonal[] = {0x81818181, 0x42424242, 0x24242424, 0x18181818,
                               0x18181818, 0x24242424, 0x42424242, 0x81818181};
  for (int row = 0; row < 32; ++row) EXPECT_EQ(diagonal[row % 8], Row(FillStipples::DIAG_CROSS, row));
  EXPECT_EQ(0x80008000u, Row(FillStipples::FWD_DIAG, 15));
  EXPECT_EQ(0x00010001u, Row(FillStipples::BCK_DIAG, 15));
}

TEST(FillStipplesTest, FillStylesPickTheirPattern) {
  // These compare addresses, so the shared arrays themselves must be returned, not copies.
  EXPECT_EQ(FillStipples::SOLID, FillStipples::ForFillStyle(0));
  EXPECT_EQ(FillStipples::HOLLOW, FillStipples::ForFillStyle(1));
  EXPECT_EQ(FillStipples::DIAG_CROSS, FillStipples::ForFillStyle(7));
  EXPECT_EQ(FillStipples::SOLID, FillStipples::ForFillStyle(8));
  EXPECT_EQ(FillStipples::SOLID, FillStipples::ForFillStyle(-1));
}

// A frame that began the given seconds before its bottom is marked.
void FrameOf(double seconds) {
  CTiming::SetTopOfFrame();
  // Moving the start back replaces a sleep. The measured time is the given seconds plus the little
  // that really passed, hence the checks for at least that long.
  CTiming::s_fStartFrameTime -= seconds;
  CTiming::SetBottomOfFrame();
}

TEST(FrameTimerTest, FrameStatistics) {
  CTiming::Initialize();
  // Read after Initialize and compared as a difference, so the test does not rely on the count
  // being 0.
  const int bustsBefore = CTiming::s_nFrameBusts;
  FrameOf(0.007);
  EXPECT_EQ(bustsBefore + 1, CTiming::s_nFrameBusts) << "longer than a typical frame";
  EXPECT_GE(CTiming::s_fCurrentFrameTime, 0.007);
  EXPECT_EQ(0, CTiming::s_fMaxFrameTime) << "the longest frame waits for 200 cycles";
  EXPECT_LE(CTiming::s_fMinFrameTime, CTiming::s_fCurrentFrameTime) << "the shortest from the first frame on";
  // 201 cycles take the timer past the 200 it waits for before it records a longest frame.
  for (int i = 0; i < 201; ++i) CTiming::Cycle();
  FrameOf(0.05);
  EXPECT_GE(CTiming::s_fMaxFrameTime, 0.05);
}

// Spins until the clock is strictly past the last count, so that the rate taken next covers a time
// span above zero.
void UntilTheClockMovesOn() {
  while (!(CTiming::GetTickCount() > CTiming::s_fPrevTime)) {
  }
}

TEST(FrameTimerTest, RatesOfTheCyclesSinceTheLastCount) {
  UntilTheClockMovesOn();
  CTiming::Cycle();
  CTiming::Cycle();
  // Taking the rate also starts a new count, which is why the second call below sees no cycles.
  EXPECT_GT(CTiming::GetFrequency(), 0);
  EXPECT_EQ(0, CTiming::s_nCycleCount) << "counted again from 0";
  // No cycle since: rate 0 and an iteration rate without bound.
  UntilTheClockMovesOn();
  EXPECT_EQ(0, CTiming::GetFrequency());
  EXPECT_TRUE(std::isinf(CTiming::s_fIterationRate));
}

}  // namespace
}  // namespace halvo
