#include "tacticalrenderers/framework/GuardedConstruction.h"

#include "tacticalrenderers/framework/GraphicRefusal.h"

void RefuseForWantOfMemory() { RefuseGraphic(E_OUTOFMEMORY, L"There is not enough memory to build the graphic."); }

void RefuseWithReason(const ComError& error) {
  if (error.ErrorInfo()) throw error;
  CComPtr<IErrorInfo> called;
  if (GetErrorInfo(0, &called) == S_OK && called) {
    SetErrorInfo(0, called);
    throw error;
  }
  RefuseGraphic(error.Error(),
                L"The graphic cannot be built from this shape: it has too few vertices, or lacks a part that the "
                L"graphic needs.");
}
