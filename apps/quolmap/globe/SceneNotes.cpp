/*
 * Uses the thread's single COM error object as a mailbox: GetErrorInfo removes the note as it
 * hands it over, so a second TakeSceneNote finds nothing until a later call leaves another.
 */
#include "apps/quolmap/globe/SceneNotes.h"

#include "platform/Automation.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"

namespace quolmap {

std::string TakeSceneNote(REFIID source) {
  CComPtr<IErrorInfo> info;
  GUID from{};
  if (GetErrorInfo(0, &info) != S_OK || !info || FAILED(info->GetGUID(&from)) || from != source) return std::string();
  CComBSTR description;
  info->GetDescription(&description);
  return platform::NarrowUtf8(std::wstring(description.View()));
}

void ClearSceneNotes() { SetErrorInfo(0, nullptr); }

}  // namespace quolmap
