// The building, drawing, hit-testing, bounding, transforming and picture operations of FEGraphic. They are not
// available yet: each answers E_NOTIMPL.
#include "core/graphic/FEGraphic.h"

STDMETHODIMP FEGraphic::Refresh(IDisplay*) { return E_NOTIMPL; }

STDMETHODIMP FEGraphic::Draw(IDisplay*, ITrackCancel*) { return E_NOTIMPL; }

STDMETHODIMP FEGraphic::Draw(IDisplay* display, ITrackCancel*, LONG, quolQuadrantEnum) {
  m_ipDisplay = display;
  return E_NOTIMPL;
}

STDMETHODIMP FEGraphic::Highlight(IDisplay*, IColor*, ISymbol*) { return E_NOTIMPL; }

STDMETHODIMP FEGraphic::DrawLine(IDisplay*) { return E_NOTIMPL; }

STDMETHODIMP FEGraphic::HitTest(double, double, double, VARIANT_BOOL*) { return E_NOTIMPL; }

STDMETHODIMP FEGraphic::QueryBounds(IDisplay*, IEnvelope**) { return E_NOTIMPL; }

STDMETHODIMP FEGraphic::QueryBounds(IDisplay*, IEnvelope*) { return E_NOTIMPL; }

STDMETHODIMP FEGraphic::QueryEnvelope(IDisplay*, IEnvelope*) { return E_NOTIMPL; }

STDMETHODIMP FEGraphic::QueryOutline(IDisplay*, IPolygon*) { return E_NOTIMPL; }

STDMETHODIMP FEGraphic::get_SelectionTracker(ISelectionTracker**) { return E_NOTIMPL; }

STDMETHODIMP FEGraphic::get_SideToCenterDistance(double*) { return E_NOTIMPL; }

STDMETHODIMP FEGraphic::Move(double, double) { return E_NOTIMPL; }

STDMETHODIMP FEGraphic::MoveVector(ILine*) { return E_NOTIMPL; }

STDMETHODIMP FEGraphic::Scale(IPoint*, double, double) { return E_NOTIMPL; }

STDMETHODIMP FEGraphic::Rotate(IPoint*, double) { return E_NOTIMPL; }

STDMETHODIMP FEGraphic::ExportToFile(IDisplay*, BSTR, IEnvelope*, LONG, LONG, LONG, double, double, VARIANT_BOOL,
                                     VARIANT_BOOL*) {
  return E_NOTIMPL;
}

STDMETHODIMP FEGraphic::DrawToDIB(IDisplay*, LONG, LONG, double, IColor*, OLE_HANDLE*) { return E_NOTIMPL; }

STDMETHODIMP FEGraphic::DrawToPicture(IDisplay*, LONG, LONG, double, IColor*, IPictureDisp**) { return E_NOTIMPL; }

STDMETHODIMP FEGraphic::DrawToDIBWithExtent(IEnvelope*, LONG, LONG, IColor*, OLE_HANDLE*) { return E_NOTIMPL; }

STDMETHODIMP FEGraphic::DrawToPictureWithExtent(IEnvelope*, LONG, LONG, IColor*, IPictureDisp**) { return E_NOTIMPL; }
