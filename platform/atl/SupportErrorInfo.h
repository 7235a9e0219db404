// ISupportErrorInfo for a class: S_OK for the listed interfaces, S_FALSE for any other.
#pragma once

#include "platform/Automation.h"

template <const IID*... piids>
class ISupportErrorInfoImpl : public ISupportErrorInfo {
 public:
  STDMETHOD(InterfaceSupportsErrorInfo)(REFIID iid) override { return ((iid == *piids) || ...) ? S_OK : S_FALSE; }
};
