// A fixture for tests of the core library's COM classes: one private registry for the whole test program
// holding the host data, display, geometry and geodatabase libraries and the core library.
#pragma once

#include <gtest/gtest.h>

#include "platform/ComRuntime.h"
#include "platform/atl/ComPtr.h"

namespace coreobjects {

class CoreObjectTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // CoCreateInstance for IUnknown, run, then the interface; fails the test when a step fails.
  template <class I>
  CComPtr<I> Create(REFCLSID clsid) {
    CComPtr<I> object;
    EXPECT_EQ(S_OK, platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object)));
    return object;
  }
};

}  // namespace coreobjects
