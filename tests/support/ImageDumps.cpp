/*
 * Places image files under "test-images" beside the build's binary folder, creating the
 * directories they need.
 */
#include "tests/support/ImageDumps.h"

namespace testsupport {

std::filesystem::path ImageDumpPath(const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(QUOL_BIN_DIR).parent_path() / "test-images" / name;
  std::filesystem::create_directories(path.parent_path());
  return path;
}

}  // namespace testsupport
