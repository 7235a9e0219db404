// Shared ground of the 3D bridge library's tests: the libraries registered once for the test program, a
// log file of the bridge library in a temporary folder, and streams to save into and load from.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/data/DataInterfaces.h"
#include "host/data/StreamInterfaces.h"
#include "host/display/HostDisplay.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/BridgeClassIds.h"
#include "typelib/BridgeInterfaces.h"

namespace bridgetest {

template <class I>
CComPtr<I> Make(REFCLSID clsid) {
  CComPtr<I> object;
  EXPECT_EQ(S_OK, platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object)));
  return object;
}

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Makes the bridge library log into a fresh file of this test (through a settings object).
  void StartLog();
  // The lines the bridge library has logged since StartLog.
  std::vector<std::string> LogLines() const;
  bool Logged(const std::string& line) const;

  // A new empty memory stream; its bytes; a stream holding bytes, at its start.
  static CComPtr<IStream> NewStream();
  static std::vector<uint8_t> BytesOf(IStream* stream);
  static CComPtr<IStream> StreamOf(const std::vector<uint8_t>& bytes);
  static void Rewind(IStream* stream);
  // The position of a stream.
  static ULONGLONG PositionOf(IStream* stream);
  // A variant stream over the byte stream.
  static CComPtr<IVariantStream> ItemsOver(IStream* stream);

 private:
  testsupport::TempDirectory m_temp;
};

// The core library and the host libraries it draws with registered too, for tests over real core layers and
// graphics.
class CoreLayerTest : public BridgeTest {
 protected:
  void SetUp() override;
};

}  // namespace bridgetest
