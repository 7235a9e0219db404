#include "host/geometry/model/ByteStream.h"

#include <cstring>

#include "platform/StreamText.h"

namespace hostgeom {

void ByteWriter::I32(int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void ByteWriter::F64(double v) {
  uint64_t u;
  std::memcpy(&u, &v, sizeof u);
  for (int i = 0; i < 8; ++i) m_bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void ByteWriter::Raw(const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  m_bytes.insert(m_bytes.end(), p, p + size);
}

HRESULT ByteWriter::WriteTo(IStream* stream) const {
  if (!stream) return E_POINTER;
  if (m_bytes.empty()) return S_OK;
  return platform::WriteExact(stream, m_bytes.data(), static_cast<ULONG>(m_bytes.size()));
}

void ByteReader::Raw(void* data, size_t size) {
  if (!Ok()) {
    std::memset(data, 0, size);
    return;
  }
  if (!m_stream) {
    if (size > m_size - m_offset) {
      std::memset(data, 0, size);
      Fail(STG_E_READFAULT);
      return;
    }
    std::memcpy(data, m_data + m_offset, size);
    m_offset += size;
    return;
  }
  HRESULT hr = platform::ReadExact(m_stream, data, static_cast<ULONG>(size));
  if (FAILED(hr)) {
    std::memset(data, 0, size);
    Fail(hr);
  }
}

uint8_t ByteReader::U8() {
  uint8_t v = 0;
  Raw(&v, 1);
  return v;
}

int32_t ByteReader::I32() {
  uint8_t b[4];
  Raw(b, 4);
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(b[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

double ByteReader::F64() {
  uint8_t b[8];
  Raw(b, 8);
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(b[i]) << (8 * i);
  double v;
  std::memcpy(&v, &u, sizeof v);
  return v;
}

int32_t ByteReader::Count(int32_t limit) {
  int32_t n = I32();
  if (n < 0 || n > limit) {
    Fail(E_FAIL);
    return 0;
  }
  return n;
}

}  // namespace hostgeom
