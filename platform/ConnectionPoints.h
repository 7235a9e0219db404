// Connection points: the outgoing-interface protocol of event sources.
#pragma once

#include "platform/Unknown.h"

// A listener is attached by asking the source's container for the point of one outgoing interface,
// then passing its sink to Advise, which yields the cookie that Unadvise later needs. The
// enumerators walk a container's points or a point's live connections. Methods must keep their
// declared order, since callers reach them by vtable slot.
struct IConnectionPointContainer;

struct CONNECTDATA {
  // Under COM's rules, a sink handed out by Next carries a reference that the caller must release.
  IUnknown* pUnk;
  DWORD dwCookie;
};

QUOL_INTERFACE(IEnumConnections, "B196B287-BAB4-101A-B69C-00AA00341D07");
struct IEnumConnections : IUnknown {
  STDMETHOD(Next)(ULONG cConnections, CONNECTDATA* rgcd, ULONG* pcFetched) PURE;
  STDMETHOD(Skip)(ULONG cConnections) PURE;
  STDMETHOD(Reset)() PURE;
  STDMETHOD(Clone)(IEnumConnections** ppEnum) PURE;
};

QUOL_INTERFACE(IConnectionPoint, "B196B286-BAB4-101A-B69C-00AA00341D07");
struct IConnectionPoint : IUnknown {
  STDMETHOD(GetConnectionInterface)(IID* pIID) PURE;
  STDMETHOD(GetConnectionPointContainer)(IConnectionPointContainer** ppCPC) PURE;
  STDMETHOD(Advise)(IUnknown* pUnkSink, DWORD* pdwCookie) PURE;
  STDMETHOD(Unadvise)(DWORD dwCookie) PURE;
  STDMETHOD(EnumConnections)(IEnumConnections** ppEnum) PURE;
};

QUOL_INTERFACE(IEnumConnectionPoints, "B196B285-BAB4-101A-B69C-00AA00341D07");
struct IEnumConnectionPoints : IUnknown {
  STDMETHOD(Next)(ULONG cConnections, IConnectionPoint** ppCP, ULONG* pcFetched) PURE;
  STDMETHOD(Skip)(ULONG cConnections) PURE;
  STDMETHOD(Reset)() PURE;
  STDMETHOD(Clone)(IEnumConnectionPoints** ppEnum) PURE;
};

QUOL_INTERFACE(IConnectionPointContainer, "B196B284-BAB4-101A-B69C-00AA00341D07");
struct IConnectionPointContainer : IUnknown {
  STDMETHOD(EnumConnectionPoints)(IEnumConnectionPoints** ppEnum) PURE;
  STDMETHOD(FindConnectionPoint)(REFIID riid, IConnectionPoint** ppCP) PURE;
};

// Finds the source's connection point for `iid` and advises `sink` on it.
STDAPI AtlAdvise(IUnknown* source, IUnknown* sink, REFIID iid, DWORD* cookie);
// A cookie has meaning only at the point that issued it, so pass the same source and interface as
// when advising.
STDAPI AtlUnadvise(IUnknown* source, REFIID iid, DWORD cookie);
