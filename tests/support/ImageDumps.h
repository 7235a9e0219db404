// Where the tests write the images they draw, for looking at: "<build>/test-images", whatever the working
// directory, so that a test run from anywhere leaves the checkout as it found it.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// The path of the named image file in the folder of image dumps (a subfolder when `name` has one), the folders
// made when missing.
std::filesystem::path ImageDumpPath(const std::string& name);

}  // namespace testsupport
