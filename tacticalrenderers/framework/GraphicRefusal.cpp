/*
 * Posts the reason on the thread, then takes that object off again to travel inside the thrown
 * ComError.
 */
#include "tacticalrenderers/framework/GraphicRefusal.h"

#include "platform/atl/ComError.h"
#include "platform/atl/ComPtr.h"

void RefuseGraphic(HRESULT hr, const std::wstring& why) {
  platform::ReportErrorText(L"TacticalGraphicRenderer", IID_NULL, hr, why.c_str());
  CComPtr<IErrorInfo> info;
  GetErrorInfo(0, &info);
  throw ComError(hr, info);
}
