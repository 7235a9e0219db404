#include "apps/quolmap/documents/MapDocumentFile.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "apps/quolmap/data/Datasets.h"
#include "apps/quolmap/layers/ClassStandard.h"
#include "apps/quolmap/output/ImageFile.h"
#include "host/carto/HostCarto.h"
#include "host/data/TemporaryFileName.h"
#include "apps/common/PrintableText.h"
#include "platform/TextArray.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "typelib/CoreClassIds.h"

namespace quolmap {

namespace mapdocumentfile {

// How the host's map document begins its failure for want of a layer's data.
constexpr char kDataProblem[] = "The data of a layer cannot be opened";

// The data the host's failure for want of a layer's data names: "... class "NAME" of "PATH": ..."; "the
// connection file the document names" when it names none.
std::string ConnectionFileNamed(const std::string& description) {
  constexpr char kOf[] = "\" of \"";
  const size_t start = description.find(kOf);
  const size_t end = start == std::string::npos ? start : description.find("\": ", start + sizeof kOf - 1);
  if (end == std::string::npos) return "the connection file the document names";
  return description.substr(start + sizeof kOf - 1, end - start - (sizeof kOf - 1));
}

}  // namespace mapdocumentfile

using namespace mapdocumentfile;

CComPtr<IHostMap> MapDocumentFile::Load(const std::string& path, bool recordStandard, Engine& engine,
                                        std::vector<CComPtr<ILayer>>* layers, ISpatialReference** reference,
                                        bool* leftOut) {
  CComPtr<IMapDocument> document;
  HRESULT hr = platform::CreateAndRun(CLSID_MapDocument, IID_IMapDocument, reinterpret_cast<void**>(&document));
  if (SUCCEEDED(hr)) hr = document->put_OpensDataReadOnly(recordStandard ? VARIANT_FALSE : VARIANT_TRUE);
  if (SUCCEEDED(hr)) hr = document->Open(CComBSTR(platform::WidenUtf8(path).c_str()));
  CComPtr<IHostMap> map;
  if (SUCCEEDED(hr)) hr = document->get_Map(&map);
  if (FAILED(hr) || !map) {
    quolapp::ErrorReport report = quolapp::FailedCall("cannot open the map document " + path, FAILED(hr) ? hr : E_FAIL);
    std::error_code error;
    const bool dataProblem = report.description.rfind(kDataProblem, 0) == 0;
    const std::string server =
        dataProblem ? ServerRemedy(report.hr, report.description, ConnectionFileNamed(report.description))
                    : std::string();
    if (!std::filesystem::exists(path, error))
      report.remedy = "name a map document that --save wrote";
    else if (!server.empty())
      report.remedy = server;
    else if (dataProblem)
      report.remedy = "put the data back where the document names them (data that lay beside the document or below "
                      "its folder when it was saved are named relative to it, others by their whole path), or draw "
                      "them again with --data and --save a new document";
    engine.Tell(report);
    return {};
  }
  CComVariant gone;
  if (SUCCEEDED(document->get_LayersLeftOut(&gone)))
    for (const std::wstring& layer : platform::TextsOf(gone)) {
      std::fprintf(stderr, "quolmap: warning: left out a layer of the document, whose data no longer hold its class: %s\n",
                   quolapp::Printable(platform::NarrowUtf8(layer)).c_str());
      *leftOut = true;
    }
  map->get_SpatialReference(reference);
  LONG count = 0;
  map->get_LayerCount(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> layer;
    map->get_Layer(i, &layer);
    if (CComQIPtr<ILayer> asLayer{layer}) {
      // A document saved before its classes were drawn under one standard held both all-graphics renderers.
      KeepRenderersOfItsStandard(asLayer);
      layers->push_back(asLayer);
    }
  }
  if (layers->empty()) {
    quolapp::ErrorReport report;
    report.step = "nothing to draw: the data of every layer of the map document " + path + " no longer hold its class";
    report.remedy = "draw the data again with --data and --save a new document";
    engine.Tell(report);
    return {};
  }
  return map;
}

MapDocumentFile::MapDocumentFile(const std::string& path)
    : m_path(path), m_temporary(hostdata::TemporaryFilePath(path, static_cast<long>(getpid())).string()) {
  m_temporaries.AddOutput(path);
  // The document's own write goes through a temporary of the temporary.
  m_temporaries.AddFile(hostdata::TemporaryFilePath(m_temporary, static_cast<long>(getpid())).string());
}

MapDocumentFile::~MapDocumentFile() {
  std::error_code error;
  if (m_saved) std::filesystem::remove(m_temporary, error);
}

bool MapDocumentFile::Save(IHostMap* map, Engine& engine) {
  m_temporaries.RemoveStale();
  CComPtr<IMapDocument> document;
  HRESULT hr = platform::CreateAndRun(CLSID_MapDocument, IID_IMapDocument, reinterpret_cast<void**>(&document));
  // The layers' variant form holds their stacking and leadering rules; their byte form does not.
  if (SUCCEEDED(hr)) hr = document->put_LayerForm(vexoLayerAsVariantItem);
  if (SUCCEEDED(hr)) hr = document->putref_Map(map);
  if (SUCCEEDED(hr)) {
    const OutputTemporaries::Writing writing;
    hr = document->Save(CComBSTR(platform::WidenUtf8(m_temporary).c_str()));
  }
  if (FAILED(hr)) {
    quolapp::ErrorReport report = quolapp::FailedCall("cannot save the map document " + m_path, hr);
    if (hr == STG_E_MEDIUMFULL) report.remedy = "free space on the disk, or save the document on another one";
    engine.Tell(report);
    return false;
  }
  m_saved = true;
  return true;
}

bool MapDocumentFile::Commit(Engine& engine, ImageFile* image) {
  const OutputTemporaries::Replacing replacing;
  if (quolapp::ErrorReport report; image && !image->Commit(&report)) {
    engine.Tell(report);
    return false;
  }
  std::error_code error;
  std::filesystem::rename(m_temporary, m_path, error);
  if (error) {
    quolapp::ErrorReport report;
    report.step = "cannot save the map document " + m_path;
    report.details.push_back("the system says: " + error.message());
    engine.Tell(report);
    return false;
  }
  m_saved = false;
  return true;
}

}  // namespace quolmap
