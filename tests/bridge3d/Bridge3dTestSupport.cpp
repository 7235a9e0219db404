/*
 * Registers the libraries a bridge test needs, reads back the log it asked for, and moves bytes in
 * and out of memory streams. The log helpers share one file in the fixture's temporary folder, so
 * StartLog has to come before the code whose lines a test looks for. The stream helpers keep no
 * state of their own: what they change is the position and content of the stream passed in.
 */
#include "tests/bridge3d/Bridge3dTestSupport.h"

#include <algorithm>
#include <fstream>

namespace bridgetest {

void BridgeTest::SetUp() { testsupport::UseSharedRegistry({"hostdata.so", "hostgeometry.so", "hostdisplay.so", "quolddd.so"}); }

void CoreLayerTest::SetUp() {
  // This replaces the base fixture's SetUp without calling it, so the base's four libraries are
  // listed again.
  testsupport::UseSharedRegistry({"hostdata.so", "hostgeometry.so", "hostdisplay.so", "hostgeodatabase.so",
                                  "hostcarto.so", "quolcore2.so", "quolddd.so"});
}

void BridgeTest::StartLog() {
  CComPtr<IOrvelSettings> settings = Make<IOrvelSettings>(CLSID_OrvelSettings);
  // A failed ASSERT leaves only StartLog; the calling test runs on.
  ASSERT_EQ(S_OK, settings->put_LogFilePath(CComBSTR((m_temp.Path() / "quolddd.log").wstring().c_str())));
}

std::vector<std::string> BridgeTest::LogLines() const {
  // A log that was never written reads as no lines.
  std::ifstream in(m_temp.Path() / "quolddd.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool BridgeTest::Logged(const std::string& line) const {
  const std::vector<std::string> lines = LogLines();
  // The whole line has to match, not a part of it.
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

CComPtr<IStream> BridgeTest::NewStream() { return Make<IStream>(CLSID_MemoryStream); }

std::vector<uint8_t> BridgeTest::BytesOf(IStream* stream) {
  CComVariant bytes;
  EXPECT_EQ(S_OK, CComQIPtr<IMemoryStream>(stream)->ExportMemory(&bytes));
  std::vector<uint8_t> out;
  if (!(bytes.vt & VT_ARRAY) || !bytes.parray) return out;
  void* data = nullptr;
  LONG upper = -1;
  SafeArrayGetUBound(bytes.parray, 1, &upper);
  SafeArrayAccessData(bytes.parray, &data);
  // The upper bound is inclusive: 5 bytes give 4, hence the + 1. If the bound can't be read, upper
  // stays -1 and the result is empty.
  out.assign(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + upper + 1);
  SafeArrayUnaccessData(bytes.parray);
  return out;
}

CComPtr<IStream> BridgeTest::StreamOf(const std::vector<uint8_t>& bytes) {
  CComPtr<IStream> stream = NewStream();
  if (!bytes.empty()) stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
  // Writing leaves the position at the end, where a reader would find nothing.
  Rewind(stream);
  return stream;
}

void BridgeTest::Rewind(IStream* stream) {
  LARGE_INTEGER start{};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
}

ULONGLONG BridgeTest::PositionOf(IStream* stream) {
  LARGE_INTEGER none{};
  ULARGE_INTEGER position{};
  // Moving by 0 from the current place reports the position without changing it.
  stream->Seek(none, STREAM_SEEK_CUR, &position);
  return position.QuadPart;
}

CComPtr<IVariantStream> BridgeTest::ItemsOver(IStream* stream) {
  CComPtr<IVariantStream> items = Make<IVariantStream>(CLSID_VariantStream);
  CComQIPtr<IVariantStreamIO>(items)->putref_Stream(stream);
  return items;
}

}  // namespace bridgetest
