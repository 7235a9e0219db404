// Little-endian binary fields of the geometry stream forms: a writer that collects bytes, and a reader that
// takes them from a stream and remembers the first failure.
#pragma once

#include <cstdint>
#include <vector>

#include "host/geometry/model/GeometryMath.h"
#include "platform/Persist.h"

namespace hostgeom {

class ByteWriter {
 public:
  void U8(uint8_t v) { m_bytes.push_back(v); }
  void I32(int32_t v);
  void F64(double v);
  void Raw(const void* data, size_t size);
  void Point(const Vertex& v) {
    F64(v.x);
    F64(v.y);
    F64(v.z);
  }
  void Vec(Vec2 v) {
    F64(v.x);
    F64(v.y);
  }
  const std::vector<uint8_t>& Bytes() const { return m_bytes; }
  HRESULT WriteTo(IStream* stream) const;

 private:
  std::vector<uint8_t> m_bytes;
};

class ByteReader {
 public:
  explicit ByteReader(IStream* stream) : m_stream(stream) {}
  // Reads from bytes in memory instead of a stream.
  ByteReader(const uint8_t* data, size_t size) : m_stream(nullptr), m_data(data), m_size(size) {}
  bool AtEnd() const { return m_stream ? false : m_offset == m_size; }
  uint8_t U8();
  int32_t I32();
  double F64();
  void Raw(void* data, size_t size);
  Vertex Point() {
    Vertex v;
    v.x = F64();
    v.y = F64();
    v.z = F64();
    return v;
  }
  Vec2 Vec() {
    double x = F64();
    return {x, F64()};
  }
  // A count read from the stream, refused (and the reader failed) beyond `limit`.
  int32_t Count(int32_t limit = 100000000);
  HRESULT Result() const { return m_hr; }
  bool Ok() const { return SUCCEEDED(m_hr); }
  void Fail(HRESULT hr) {
    if (Ok()) m_hr = hr;
  }

 private:
  IStream* m_stream;
  const uint8_t* m_data = nullptr;
  size_t m_size = 0;
  size_t m_offset = 0;
  HRESULT m_hr = S_OK;
};

}  // namespace hostgeom
