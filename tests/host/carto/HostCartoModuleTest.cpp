// The carto library's registration (the host's install directory) and its globe classes.
#include <cmath>
#include <filesystem>

#include "platform/Registry.h"
#include "tests/host/carto/CartoTestSupport.h"

namespace cartotest {
namespace {

// Checks two things apart from map drawing: what registering the library leaves in the registry,
// and how the globe classes keep what the layers give them. The registration test reads a value
// written before it runs, takes the registration back and looks again. The globe tests create
// their objects by class id and go through the interfaces, once by raw table position.
constexpr wchar_t kInstallKey[] = L"SOFTWARE\\Vexo\\Palvestry";

using HostCartoModuleTest = CartoTest;

TEST_F(HostCartoModuleTest, RegistrationRecordsTheInstallDirectoryThatHoldsTheStyles) {
  std::wstring installDir;
  ASSERT_TRUE(platform::ReadRegistryText(HKEY_LOCAL_MACHINE, kInstallKey, L"InstallDir", &installDir));
  const std::filesystem::path expected = std::filesystem::path(QUOL_LIB_DIR).parent_path();
  EXPECT_TRUE(std::filesystem::equivalent(expected, installDir));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(installDir) / "Styles" / "QUOL.ServerStyle"));

  // The second argument, false, takes the registration back. The value read above must be gone
  // afterwards, so the order of the two reads matters.
  EXPECT_EQ(S_OK, testsupport::RegisterLibrary(testsupport::LibraryPath("hostcarto.so"), false));
  EXPECT_FALSE(platform::ReadRegistryText(HKEY_LOCAL_MACHINE, kInstallKey, L"InstallDir", &installDir));
}

TEST_F(HostCartoModuleTest, GlobeOptionsKeepTheirValuesInTheirDeclaredSlots) {
  CComPtr<IGlobeAdvancedOptions> options = Create<IGlobeAdvancedOptions>(CLSID_GlobeAdvancedOptions);
  // The layers set the twenty-fourth operation after IUnknown's to 2.0 and then call the twentieth.
  using DoubleSetter = HRESULT (*)(IGlobeAdvancedOptions*, double);
  using Action = HRESULT (*)(IGlobeAdvancedOptions*);
  // A COM object begins with the pointer to its method table. Its first three entries are
  // IUnknown's, so index 3 + 23 is the twenty-fourth operation after them and 3 + 19 the
  // twentieth.
  void** slots = *reinterpret_cast<void***>(options.p);
  EXPECT_EQ(S_OK, reinterpret_cast<DoubleSetter>(slots[3 + 23])(options, 2.0));
  EXPECT_EQ(S_OK, reinterpret_cast<Action>(slots[3 + 19])(options));
  double ratio = 0;
  EXPECT_EQ(S_OK, options->get_RasterizationRatio(&ratio));
  EXPECT_EQ(2.0, ratio);

  // A refused value must leave the old one standing: after NaN is turned down the ratio still
  // reads 2.0.
  EXPECT_EQ(E_INVALIDARG, options->put_RasterizationRatio(std::nan("")));
  EXPECT_EQ(E_INVALIDARG, options->put_TextureMemory(-1));
  options->get_RasterizationRatio(&ratio);
  EXPECT_EQ(2.0, ratio);
  EXPECT_EQ(S_OK, options->ClearCache());
}

TEST_F(HostCartoModuleTest, GlobeLayerPropertiesHoldTheGlobeDisplay) {
  CComPtr<IGlobeLayerProperties> properties = Create<IGlobeLayerProperties>(CLSID_GlobeLayerProperties);
  CComPtr<IGlobeDisplay> globe;
  EXPECT_EQ(S_OK, properties->get_GlobeDisplay(&globe));
  EXPECT_FALSE(globe);
  // Any object stands in for the globe display here: the layers only hand it on.
  CComPtr<IUnknown> standIn = Create<IUnknown>(CLSID_Array);
  EXPECT_EQ(S_OK, properties->putref_GlobeDisplay(reinterpret_cast<IGlobeDisplay*>(standIn.p)));
  EXPECT_EQ(S_OK, properties->get_GlobeDisplay(&globe));
  EXPECT_EQ(reinterpret_cast<IGlobeDisplay*>(standIn.p), globe.p);
}

}  // namespace
}  // namespace cartotest
