// Dispatch table of the object dictionary, so that it is callable through IDispatch::Invoke. Dispatch
// identifiers count from 1 in slot order; a property's get and put share one; _NewEnum has DISPID_NEWENUM.
#pragma once

#include "platform/atl/DispatchImpl.h"
#include "typelib/ElementInterfaces.h"

QUOL_DUAL_DISPATCH_TABLE(IObjectDictionary,
    DISP_METHOD(1, L"Add", &IObjectDictionary::Add),
    DISP_PROPGET(2, L"Count", &IObjectDictionary::get_Count),
    DISP_METHOD(3, L"Item", &IObjectDictionary::Item),
    DISP_METHOD(4, L"Remove", &IObjectDictionary::Remove),
    DISP_PROPGET(DISPID_NEWENUM, L"_NewEnum", &IObjectDictionary::get__NewEnum));
