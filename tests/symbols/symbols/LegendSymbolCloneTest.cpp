// The simple renderer's legend symbols: cloning the symbol held in its legend slot gives that very symbol,
// cloning any other gives a copy; the library's release empties the slots. The symbols are made here, in the
// test program, so that they see its slots.
#include "platform/atl/ComObject.h"
#include "symbols/symbols/HelperBot.h"
#include "symbols/symbols/QuolFillSymbol.h"
#include "symbols/symbols/QuolLineSymbol.h"
#include "symbols/symbols/QuolMarkerSymbol.h"
#include "tests/symbols/symbols/SymbolsTestSupport.h"

namespace symboltest {
namespace {

template <class Class>
CComPtr<IClone> MadeHere() {
  CComObject<Class>* made = nullptr;
  EXPECT_EQ(S_OK, CComObject<Class>::CreateInstance(&made));
  CComPtr<IClone> clone;
  if (made) made->QueryInterface(IID_IClone, reinterpret_cast<void**>(&clone));
  return clone;
}

template <class Class, class Slot>
void ExpectLegendCloneIsItself(Slot& slot) {
  CComPtr<IClone> legend = MadeHere<Class>();
  CComPtr<IClone> other = MadeHere<Class>();
  ASSERT_TRUE(legend && other);
  slot = Slot(legend.p);
  CComPtr<IClone> same, copy;
  ASSERT_EQ(S_OK, legend->Clone(&same));
  ASSERT_EQ(S_OK, other->Clone(&copy));
  EXPECT_EQ(As<IUnknown>(legend.p).p, As<IUnknown>(same.p).p);
  EXPECT_NE(As<IUnknown>(other.p).p, As<IUnknown>(copy.p).p);
  VARIANT_BOOL equal = VARIANT_FALSE;
  copy->IsEqual(other, &equal);
  EXPECT_EQ(VARIANT_TRUE, equal);
}

class LegendSymbolCloneTest : public SymbolTest {
 protected:
  void TearDown() override {
    HelperBot::Shutdown();
    SymbolTest::TearDown();
  }
};

TEST_F(LegendSymbolCloneTest, LegendSymbolsCloneToThemselves) {
  ExpectLegendCloneIsItself<QuolMarkerSymbol>(HelperBot::s_LegendMarker);
  ExpectLegendCloneIsItself<QuolLineSymbol>(HelperBot::s_LegendLine);
  ExpectLegendCloneIsItself<QuolFillSymbol>(HelperBot::s_LegendFill);
  HelperBot::Shutdown();
  EXPECT_FALSE(HelperBot::s_LegendMarker);
  EXPECT_FALSE(HelperBot::s_LegendLine);
  EXPECT_FALSE(HelperBot::s_LegendFill);
}

}  // namespace
}  // namespace symboltest
