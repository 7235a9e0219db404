// Interfaces of the test-only COM server that exercises the platform's plumbing.
#pragma once

#include "platform/Automation.h"
#include "platform/atl/DispatchImpl.h"
#include "platform/atl/SmartPtr.h"

QUOL_INTERFACE(ICalculator, "AD58D09B-8240-4BD5-9258-A2EA28DD248E");
struct ICalculator : IDispatch {
  STDMETHOD(get_Value)(LONG* value) PURE;
  STDMETHOD(put_Value)(LONG value) PURE;
  STDMETHOD(get_Name)(BSTR* name) PURE;
  STDMETHOD(put_Name)(BSTR name) PURE;
  // Adds to the value; a negative amount fails with E_INVALIDARG and error information.
  STDMETHOD(Add)(LONG amount, LONG* result) PURE;
  STDMETHOD(Scale)(double factor, BSTR label, double* result) PURE;
  // The module-relative string resource `id` as the library's resource instance gives it.
  STDMETHOD(LoadText)(LONG id, BSTR* text) PURE;
  STDMETHOD(get_IsPositive)(VARIANT_BOOL* positive) PURE;
};
QUOL_SMARTPTR(ICalculator);

QUOL_DISPATCH_TABLE(ICalculator,
                    DISP_PROPGET(1, L"Value", &ICalculator::get_Value),
                    DISP_PROPPUT(1, L"Value", &ICalculator::put_Value),
                    DISP_PROPGET(2, L"Name", &ICalculator::get_Name),
                    DISP_PROPPUT(2, L"Name", &ICalculator::put_Name),
                    DISP_METHOD(3, L"Add", &ICalculator::Add),
                    DISP_METHOD(4, L"Scale", &ICalculator::Scale),
                    DISP_PROPGET_BOOL(5, L"IsPositive", &ICalculator::get_IsPositive));

QUOL_INTERFACE(IInner, "A4863B4B-C729-4749-8552-EBE03882A50F");
struct IInner : IUnknown {
  STDMETHOD(get_Outer)(IUnknown** outer) PURE;
};

QUOL_DISPINTERFACE_ID(ICalculatorEvents, "78FC3138-FEB7-4819-A65A-2DC42AE51FD7");
QUOL_CLASS_ID(Calculator, "6CC69C8C-9A05-410D-B3CF-283622C2057E");
QUOL_CLASS_ID(FailingObject, "74145437-358D-4303-9DC0-201987652B6C");
QUOL_CLASS_ID(Inner, "CC476131-A0BA-470E-B910-E16D832D21B4");
inline constexpr GUID LIBID_QuolTest = platform::MakeGuid("AF7DE1DB-0AD5-4554-BDA4-D66B0236CFD1");

inline constexpr DISPID kCalculatorChanged = 1;
