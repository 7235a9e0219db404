// An IVertexSink on the caller's stack that collects all parts of IGeometryVertices::QueryVertices:
// part i is points[partStarts[i] .. partStarts[i+1]) with the flags partFlags[i].
#pragma once

#include <vector>

#include "host/geometry/GeometryVertices.h"

class VertexCollector final : public IVertexSink {
 public:
  std::vector<VertexZ> points;
  std::vector<LONG> partStarts{0};
  std::vector<DWORD> partFlags;

  LONG PartCount() const { return static_cast<LONG>(partFlags.size()); }
  void Clear() {
    points.clear();
    partStarts.assign(1, 0);
    partFlags.clear();
  }

  STDMETHOD(AddPart)(const VertexZ* part, LONG count, DWORD flags) override {
    if (count < 0 || (count > 0 && !part)) return E_INVALIDARG;
    points.insert(points.end(), part, part + count);
    partStarts.push_back(static_cast<LONG>(points.size()));
    partFlags.push_back(flags);
    return S_OK;
  }
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IVertexSink) {
      *object = static_cast<IVertexSink*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Lives on the caller's stack: reference counts are not kept.
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
};
