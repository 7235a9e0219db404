/*
 * Gives the export tests two graphics: one counts references through its base and fails the test
 * if any remain when it dies, the other keeps no count.
 */
#include "tests/core/export/ExportTestGraphic.h"

#include <gtest/gtest.h>

namespace exporttest {

ExportTestGraphic::~ExportTestGraphic() { EXPECT_EQ(0u, m_refs) << "the graphic is still referenced as it goes"; }

STDMETHODIMP ExportTestGraphic::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IExportGraphic) {
    *object = static_cast<IExportGraphic*>(this);
    AddRef();
    return S_OK;
  }
  return TestGraphic::QueryInterface(iid, object);
}

STDMETHODIMP ExportTestGraphic::Refresh(IDisplay*) {
  ++refreshCalls;
  // Never stays empty even now, though the call is counted and succeeds in each mode.
  if (m_mode == Bounds::AfterRefresh) emptyBounds = false;
  return S_OK;
}

STDMETHODIMP ExportOnly::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IUnknown && iid != IID_IExportGraphic) return E_NOINTERFACE;
  *object = static_cast<IExportGraphic*>(this);
  return S_OK;
}

}  // namespace exporttest
