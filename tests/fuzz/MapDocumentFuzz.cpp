// The map-document target: a document file opened beside the data it may name (a GeoPackage of one class of
// points, lines and areas, as ogr2ogr makes it from a CSV, which also lists a class whose table is gone), its
// data read-only, and quolmap's grouping rule registered as quolmap registers it. What opens is saved, opened
// again and saved to the same bytes; what is refused says why.
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "apps/quolmap/layers/ProximityRule.h"
#include "host/carto/CartoClassIds.h"
#include "host/carto/MapInterfaces.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UserData.h"

namespace fuzzmapdocument {
namespace {

namespace fs = std::filesystem;
using fuzzsupport::Make;
using fuzzsupport::Require;

constexpr uint8_t kSeal = 1;
// The mode bit that saves the layers as variant items, as quolmap saves them (their grouping rules with them).
constexpr uint8_t kVariantLayers = 2;
// A document of the checked format: the magic, the format, the contents' byte count and check, the contents.
constexpr size_t kHeadSize = 16;
constexpr uint32_t kCheckedFormat = 2;

constexpr char kSituation[] =
    "WKT,Symbol_ID,Name\n"
    "\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company\n"
    "\"POINT (10.05 50.07)\",GFGPGPPC------X,C1\n"
    "\"LINESTRING (9.96 49.96,9.98 50.08)\",GFGPGLP-------X,AMBER\n"
    "\"POLYGON ((10.00 50.03,10.00 50.00,10.04 50.015,10.00 50.03))\",GFTPH---------X,BREACH\n";

// The folder of the documents and their data, made once for the process.
class Folder {
 public:
  Folder() {
    const std::string csv = (Path() / "situation.csv").string(), data = (Path() / "situation.gpkg").string();
    testsupport::WriteText(csv, kSituation);
    const std::string failed = testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "situation"}, data, csv);
    Require(failed.empty(), "the situation's GeoPackage can be made: " + failed);
    // A class its contents list whose table another tool dropped.
    const std::string edited = testsupport::ExecuteSql(
        data, {"INSERT INTO gpkg_contents (table_name, data_type, identifier, srs_id) VALUES ('lost', 'features', "
               "'lost', 4326)",
               "INSERT INTO gpkg_geometry_columns VALUES ('lost', 'geom', 'POINT', 4326, 0, 0)"});
    Require(edited.empty(), "the situation's GeoPackage lists a class without a table: " + edited);
  }
  fs::path Path() const { return m_dir.Path(); }

 private:
  testsupport::TempDirectory m_dir;
};

const Folder& TheFolder() {
  static Folder* folder = new Folder;  // until the process ends
  return *folder;
}

std::vector<uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
}

// Gives a document of the checked format the byte count and check of the contents it holds.
void Seal(std::vector<uint8_t>* bytes) {
  if (bytes->size() < kHeadSize) return;
  uint32_t format = 0;
  std::memcpy(&format, bytes->data() + 4, sizeof format);
  if (format != kCheckedFormat) return;
  const uint32_t size = static_cast<uint32_t>(bytes->size() - kHeadSize);
  const uint32_t check = static_cast<uint32_t>(crc32_z(0, bytes->data() + kHeadSize, size));
  for (int i = 0; i < 4; ++i) {
    (*bytes)[8 + i] = static_cast<uint8_t>(size >> (8 * i));
    (*bytes)[12 + i] = static_cast<uint8_t>(check >> (8 * i));
  }
}

CComPtr<IMapDocument> Opened(const fs::path& path, HRESULT* hr) {
  CComPtr<IMapDocument> document = Make<IMapDocument>(CLSID_MapDocument);
  document->put_OpensDataReadOnly(VARIANT_TRUE);
  SetErrorInfo(0, nullptr);
  *hr = document->Open(CComBSTR(path.wstring().c_str()));
  return document;
}

// A failure's code and the error information it left.
std::string Why(HRESULT hr) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
  return std::string(code) + ": " + platform::NarrowUtf8(fuzzsupport::TakeErrorText());
}

LONG LayerCount(IMapDocument* document) {
  CComPtr<IHostMap> map;
  LONG count = -1;
  if (SUCCEEDED(document->get_Map(&map)) && map) map->get_LayerCount(&count);
  return count;
}

}  // namespace
}  // namespace fuzzmapdocument

int FuzzMapDocument(const uint8_t* data, size_t size) {
  using namespace fuzzmapdocument;
  fuzzsupport::UseLibraries(
      {"hostcarto.so", "quolcore2.so", "quoltacticalrenderers2.so", "quolsymbols.so", "halvocore.so", "quolddd.so"});
  // The grouping rule that quolmap's documents of --stack and --leader hold.
  quolmap::ProximityRule::RegisterClass();
  if (size == 0) return 0;
  const Folder& folder = TheFolder();
  std::vector<uint8_t> bytes(data + 1, data + size);
  if (data[0] & kSeal) Seal(&bytes);
  const fs::path path = folder.Path() / "map.qmap", saved = folder.Path() / "saved.qmap",
                 again = folder.Path() / "again.qmap";
  WriteFile(path, bytes.data(), bytes.size());

  HRESULT hr = S_OK;
  CComPtr<IMapDocument> document = Opened(path, &hr);
  if (FAILED(hr)) {
    Require(!fuzzsupport::TakeErrorText().empty(), "a document that is not opened says why");
    return 0;
  }
  const vexoLayerPersistForm form = data[0] & kVariantLayers ? vexoLayerAsVariantItem : vexoLayerAsObjectRecord;
  document->put_LayerForm(form);
  hr = document->Save(CComBSTR(saved.wstring().c_str()));
  Require(SUCCEEDED(hr), "what opens can be saved (" + Why(hr) + ")");
  CComPtr<IMapDocument> reopened = Opened(saved, &hr);
  Require(SUCCEEDED(hr), "what is saved opens again (" + Why(hr) + ")");
  Require(LayerCount(reopened) == LayerCount(document), "what is opened again has the same layers");
  reopened->put_LayerForm(form);
  Require(SUCCEEDED(reopened->Save(CComBSTR(again.wstring().c_str()))), "what is opened again can be saved");
  Require(FileBytes(saved) == FileBytes(again), "what is opened again saves the same bytes");
  SetErrorInfo(0, nullptr);
  return 0;
}
