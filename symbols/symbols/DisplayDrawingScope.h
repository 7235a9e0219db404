// A drawing started on a display and finished when the scope ends, however it ends; and a memory device
// context compatible with the screen, deleted with its scope, for drawing that only measures.
#pragma once

#include "host/display/DisplayInterfaces.h"
#include "platform/atl/ComError.h"
#include "platform/gdi/Gdi.h"

class DisplayDrawingScope {
 public:
  DisplayDrawingScope(IDisplayPtr display, HDC dc, SHORT cacheId) : m_display(std::move(display)) {
    platform::ThrowIfFailed(m_display->StartDrawing(static_cast<OLE_HANDLE>(dc), cacheId));
  }
  ~DisplayDrawingScope() { m_display->FinishDrawing(); }
  DisplayDrawingScope(const DisplayDrawingScope&) = delete;
  DisplayDrawingScope& operator=(const DisplayDrawingScope&) = delete;

 private:
  IDisplayPtr m_display;
};

class MeasuringDC {
 public:
  MeasuringDC() : m_dc(CreateCompatibleDC(0)) {
    if (!m_dc) platform::ThrowComError(E_OUTOFMEMORY);
  }
  ~MeasuringDC() { DeleteDC(m_dc); }
  MeasuringDC(const MeasuringDC&) = delete;
  MeasuringDC& operator=(const MeasuringDC&) = delete;
  HDC Handle() const { return m_dc; }

 private:
  HDC m_dc;
};
