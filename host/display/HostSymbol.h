// The symbols of this library draw themselves straight into a display's Cairo context through IHostSymbol;
// SymbolProtocol gives each of them ISymbol (SetupDC, Draw, ResetDC, QueryBoundary) on top of it.
#pragma once

#include "host/display/DrawContext.h"

// Private to this library: the symbols of this library draw straight into a display's context.
QUOL_INTERFACE(IHostSymbol, "3172B24E-2015-413F-BB5E-8103869E997D");
struct IHostSymbol : IUnknown {
  // Paints the geometry (E_INVALIDARG, painting nothing, for a kind the symbol cannot draw).
  STDMETHOD(DrawShape)(const hostdisplay::DrawContext* ctx, IGeometry* geometry) PURE;
};

// Text symbols of this library write a given text (in place of their own) at a point.
QUOL_INTERFACE(IHostTextSymbol, "4EF1333C-FDDD-42F8-8628-9A65D13C33C7");
struct IHostTextSymbol : IUnknown {
  STDMETHOD(DrawString)(const hostdisplay::DrawContext* ctx, IGeometry* point, BSTR text) PURE;
};

namespace hostdisplay {

// ISymbol::Draw of a host symbol: on the device context of SetupDC (nothing is painted without one).
HRESULT DrawHostSymbol(IHostSymbol* symbol, OLE_HANDLE hDC, IDisplayTransformation* transformation,
                       IGeometry* geometry);
// ISymbol::QueryBoundary of a host symbol: the device box of what it paints, as a map ring.
HRESULT QueryHostSymbolBoundary(IHostSymbol* symbol, ITransformation* transformation, IGeometry* geometry,
                                IPolygon* boundary);

template <class Derived>
class SymbolProtocol : public ISymbol, public IHostSymbol {
 public:
  STDMETHOD(SetupDC)(OLE_HANDLE hDC, ITransformation* transformation) override {
    m_hDC = hDC;
    m_transformation.Release();
    if (transformation)
      transformation->QueryInterface(IID_IDisplayTransformation, reinterpret_cast<void**>(&m_transformation));
    return S_OK;
  }
  STDMETHOD(ResetDC)() override {
    m_hDC = 0;
    m_transformation.Release();
    return S_OK;
  }
  STDMETHOD(Draw)(IGeometry* geometry) override {
    return DrawHostSymbol(this, m_hDC, m_transformation, geometry);
  }
  STDMETHOD(QueryBoundary)(OLE_HANDLE, ITransformation* transformation, IGeometry* geometry,
                           IPolygon* boundary) override {
    return QueryHostSymbolBoundary(this, transformation, geometry, boundary);
  }
  STDMETHOD(get_ROP2)(LONG*) override { return E_NOTIMPL; }
  STDMETHOD(put_ROP2)(LONG) override { return E_NOTIMPL; }

 private:
  OLE_HANDLE m_hDC = 0;
  CComPtr<IDisplayTransformation> m_transformation;
};

#define HOST_SYMBOL_ENTRIES()   \
  COM_INTERFACE_ENTRY(ISymbol)  \
  COM_INTERFACE_ENTRY(IHostSymbol)

}  // namespace hostdisplay
