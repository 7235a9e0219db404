// The drawing tests' cached graphic (fixed bounds, filled red when drawn) that can also be exported, and
// whose bounds may stay empty until it is refreshed, or for good.
#pragma once

#include "tests/core/drawing/TestGraphic.h"

namespace exporttest {

class ExportTestGraphic : public drawingtest::TestGraphic, public IExportGraphic {
 public:
  enum class Bounds { Fixed, AfterRefresh, Never };

  ExportTestGraphic(double xMin, double yMin, double xMax, double yMax, Bounds bounds = Bounds::Fixed)
      : TestGraphic(xMin, yMin, xMax, yMax), m_mode(bounds) {
    emptyBounds = bounds != Bounds::Fixed;
  }
  // Fails the running test when something still holds the graphic: it would call a dead object later.
  ~ExportTestGraphic();
  ExportTestGraphic(const ExportTestGraphic&) = delete;
  ExportTestGraphic& operator=(const ExportTestGraphic&) = delete;

  STDMETHOD(QueryInterface)(REFIID iid, void** object) override;
  STDMETHOD_(ULONG, AddRef)() override { return TestGraphic::AddRef(); }
  STDMETHOD_(ULONG, Release)() override { return TestGraphic::Release(); }
  STDMETHOD(Refresh)(IDisplay* display) override;
  STDMETHOD(ExportToFile)(IDisplay*, BSTR, IEnvelope*, LONG, LONG, LONG, double, double, VARIANT_BOOL,
                          VARIANT_BOOL*) override {
    return E_NOTIMPL;
  }

  IExportGraphic* Exportable() { return this; }
  int refreshCalls = 0;

 private:
  Bounds m_mode;
};

// Exportable, but no cached graphic (as a layer would be).
class ExportOnly : public IExportGraphic {
 public:
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override;
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(ExportToFile)(IDisplay*, BSTR, IEnvelope*, LONG, LONG, LONG, double, double, VARIANT_BOOL,
                          VARIANT_BOOL*) override {
    return E_NOTIMPL;
  }
};

}  // namespace exporttest
