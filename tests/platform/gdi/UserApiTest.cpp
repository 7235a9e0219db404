// The window-less USER and WGL calls: system cursors load and set without a screen, a message box answers at
// once (whatever its style, with nothing to read from), and the current OpenGL context is what the registered
// query answers.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/gdi/UserApi.h"

namespace {

TEST(UserApiTest, SystemCursorsLoadAndSetWithoutAScreen) {
  const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
  EXPECT_EQ(32514u, wait);
  EXPECT_EQ(0u, LoadCursorW(reinterpret_cast<HINSTANCE>(1), IDC_WAIT)) << "no module cursors";
  EXPECT_EQ(0u, LoadCursorW(nullptr, L"custom")) << "no named cursors";
  const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  const HCURSOR before = SetCursor(wait);
  EXPECT_EQ(wait, SetCursor(arrow)) << "the cursor set before";
  SetCursor(before);
}

TEST(UserApiTest, AMessageBoxAnswersOkAtOnceWhateverItAsks) {
  // Nothing to read from: a box that waited for an answer would fail here or hang.
  std::FILE* input = std::freopen("/dev/null", "r", stdin);
  ASSERT_NE(nullptr, input);
  testing::internal::CaptureStderr();
  EXPECT_EQ(IDOK, MessageBoxW(0, L"Symbol database missing", L"quol", MB_YESNO | MB_ICONERROR));
  EXPECT_EQ(IDOK, MessageBoxW(0, nullptr, nullptr, MB_OKCANCEL));
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string::npos, logged.find("quol: Symbol database missing")) << logged;
}

HGLRC FakeContext() { return reinterpret_cast<HGLRC>(0x1234); }

TEST(UserApiTest, TheCurrentContextIsWhatTheRegisteredQueryAnswers) {
  platform::CurrentContextQuery previous = platform::RegisterCurrentContextQuery(nullptr);
  EXPECT_EQ(nullptr, wglGetCurrentContext()) << "no query, no context";
  platform::RegisterCurrentContextQuery(&FakeContext);
  EXPECT_EQ(FakeContext(), wglGetCurrentContext());
  EXPECT_EQ(&FakeContext, platform::RegisterCurrentContextQuery(previous));
}

}  // namespace
