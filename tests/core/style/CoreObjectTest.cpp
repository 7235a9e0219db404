/*
 * Before each test, asks the test support for a shared registry of these five libraries.
 */
#include "tests/core/style/CoreObjectTest.h"

#include "tests/support/TestEnvironment.h"

namespace coreobjects {

void CoreObjectTest::SetUp() {
  testsupport::UseSharedRegistry({"hostdata.so", "hostdisplay.so", "hostgeometry.so", "hostgeodatabase.so", "quolcore2.so"});
}

}  // namespace coreobjects
