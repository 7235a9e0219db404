// The reason a failed call left on the thread, for tests that read what a user is told.
#pragma once

#include <string>

namespace testsupport {

// The description of the thread's error information, which it takes; empty when there is none.
std::wstring TakeErrorText();

}  // namespace testsupport
