/*
 * Puts the process-wide state of the core services back to a known start and gives each test its
 * own home directory. SetUp sets the home path and the resource instance before it resets the
 * services. TearDown resets them first and only then clears both and lets go of the directory.
 */
#include "tests/core/services/ServicesTest.h"

#include "core/services/CoreGlobals.h"
#include "core/services/InternalHelper.h"
#include "typelib/Logger.h"
#include "platform/Kernel.h"
#include "platform/atl/ComModule.h"

namespace coretest {

void ResetServices() {
  InternalHelper::ShutDown();
  InternalHelper::s_DBStringMap.clear();
  InternalHelper::s_sStandard = 0;
  InternalHelper::s_bPromptForStandard = VARIANT_TRUE;
  InternalHelper::s_bRulesLoaded = VARIANT_FALSE;
  InternalHelper::s_bCallbacksLoaded = VARIANT_FALSE;
  InternalHelper::s_sFECallbackProgID = L"";
  InternalHelper::s_sTGCallbackProgID = L"";
  g_lVersionIn = 0;
  g_lEngineStatus = 0;
  Logger::Initialize(nullptr);
  Logger::atlLogOutput[0] = 0;
}

void ServicesTest::SetUp() {
  UseSharedRegistry();
  ASSERT_NE(nullptr, CoreLibrary());
  m_temp = std::make_unique<testsupport::TempDirectory>();
  m_home = m_temp->Path() / "home";
  std::filesystem::create_directory(m_home);
  g_bstrHome = platform::WidenUtf8(m_home.string() + "/").c_str();
  platform::ThisModule().SetResourceInstance(CoreLibrary());
  ResetServices();
}

void ServicesTest::TearDown() {
  ResetServices();
  platform::ThisModule().SetResourceInstance(nullptr);
  g_bstrHome.Empty();
  // Released last, because until ResetServices has shut the services down they may hold a database
  // open in this directory.
  m_temp.reset();
}


std::string ServicesTest::LogText() const { return ReadFile(m_home / "QUOL.log"); }

}  // namespace coretest
