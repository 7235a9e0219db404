#include "apps/quolmap/documents/MapDocumentFile.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "apps/quolmap/data/Datasets.h"
#include "apps/quolmap/data/LayerData.h"
#include "apps/quolmap/layers/ClassStandard.h"
#include "apps/quolmap/output/ImageFile.h"
#include "host/carto/HostCarto.h"
#include "host/data/TemporaryFileName.h"
#include "host/geodatabase/TableInterfaces.h"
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

// A map document opened: its map, its layers and the names of those left out.
struct OpenedDocument {
  CComPtr<IHostMap> map;
  std::vector<CComPtr<ILayer>> layers;
  std::vector<std::wstring> leftOut;
};

// Opens the document at `path`, its data read-only or not; false after telling why.
bool OpenDocument(const std::string& path, bool readOnly, Engine& engine, OpenedDocument* opened) {
  CComPtr<IMapDocument> document;
  HRESULT hr = platform::CreateAndRun(CLSID_MapDocument, IID_IMapDocument, reinterpret_cast<void**>(&document));
  if (SUCCEEDED(hr)) hr = document->put_OpensDataReadOnly(readOnly ? VARIANT_TRUE : VARIANT_FALSE);
  if (SUCCEEDED(hr)) hr = document->Open(CComBSTR(platform::WidenUtf8(path).c_str()));
  if (SUCCEEDED(hr)) hr = document->get_Map(&opened->map);
  if (FAILED(hr) || !opened->map) {
    quolapp::ErrorReport report = quolapp::FailedCall("cannot open the map document " + path, FAILED(hr) ? hr : E_FAIL);
    std::error_code error;
    const bool dataProblem = report.description.rfind(kDataProblem, 0) == 0;
    if (!std::filesystem::exists(path, error))
      report.remedy = "name a map document that --save wrote";
    else if (dataProblem && !TellServerRemedy(&report, ConnectionFileNamed(report.description)))
      report.remedy = "put the data back where the document names them (data that lay beside the document or below "
                      "its folder when it was saved are named relative to it, others by their whole path), or draw "
                      "them again with --data and --save a new document";
    engine.Tell(report);
    return false;
  }
  CComVariant gone;
  if (SUCCEEDED(document->get_LayersLeftOut(&gone))) opened->leftOut = platform::TextsOf(gone);
  LONG count = 0;
  opened->map->get_LayerCount(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> layer;
    opened->map->get_Layer(i, &layer);
    if (CComQIPtr<ILayer> asLayer{layer}) opened->layers.push_back(asLayer);
  }
  return true;
}

}  // namespace mapdocumentfile

using namespace mapdocumentfile;

CComPtr<IHostMap> MapDocumentFile::Load(const std::string& path, bool recordStandard, Engine& engine,
                                        std::vector<CComPtr<ILayer>>* layers, ISpatialReference** reference,
                                        std::vector<std::string>* leftOut) {
  OpenedDocument opened;
  if (!OpenDocument(path, true, engine, &opened)) return {};
  // Opened for writing, the layers record the standard in force in the classes that record none as they are
  // bound, before they read the standard they were saved under: they are read first, then recorded that.
  if (recordStandard) {
    std::vector<std::optional<quolSymbologyStandardEnum>> unrecorded;
    for (const CComPtr<ILayer>& layer : opened.layers)
      unrecorded.push_back(RecordedStandard(FeatureClassOf(layer)) ? std::nullopt
                                                                    : std::optional(StandardOfLayer(layer)));
    opened = OpenedDocument{};
    if (!OpenDocument(path, false, engine, &opened)) return {};
    for (size_t i = 0; i < opened.layers.size() && i < unrecorded.size(); ++i)
      if (unrecorded[i]) RecordStandard(FeatureClassOf(opened.layers[i]), *unrecorded[i]);
  }
  for (const std::wstring& layer : opened.leftOut)
    leftOut->push_back("left out a layer of the document, whose data no longer hold its class: " +
                       platform::NarrowUtf8(layer));
  opened.map->get_SpatialReference(reference);
  for (const CComPtr<ILayer>& layer : opened.layers) {
    // A layer draws under the standard it was saved under, which its renderers keep; one saved before its
    // class was drawn under one standard held both all-graphics renderers, and keeps those of its class's.
    KeepRenderersOfStandard(layer, StandardOfLayer(layer));
    layers->push_back(layer);
  }
  if (layers->empty()) {
    for (const std::string& line : *leftOut) std::fprintf(stderr, "quolmap: %s\n", quolapp::Printable(line).c_str());
    quolapp::ErrorReport report;
    report.step = "nothing to draw: the data of every layer of the map document " + path + " no longer hold its class";
    report.remedy = "draw the data again with --data and --save a new document";
    engine.Tell(report);
    return {};
  }
  return opened.map;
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
