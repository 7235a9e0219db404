// A run's map document: the map of one opened, and the map saved as one. A save is written under the run's
// temporary name beside the document and replaces it only once the run's other outputs are written
// (Commit), so that a run that fails or is ended before leaves the document and the image of an earlier run
// together; a save that is not committed is removed.
#pragma once

#include <string>
#include <vector>

#include "apps/quolmap/run/CommandSupport.h"
#include "apps/quolmap/output/OutputTemporaries.h"
#include "platform/atl/ComPtr.h"

struct IHostMap;
struct ILayer;
struct ISpatialReference;

namespace quolmap {

class ImageFile;

class MapDocumentFile {
 public:
  // The map of the document at `path`, its layers and its coordinate system; its data opened read-only
  // unless the standard is to be recorded in them. A layer whose data no longer hold its class (a kind of
  // shapes its table no longer holds) is told and left out, and `leftOut` set. None after telling why, also
  // when every layer is left out.
  static CComPtr<IHostMap> Load(const std::string& path, bool recordStandard, Engine& engine,
                                std::vector<CComPtr<ILayer>>* layers, ISpatialReference** reference, bool* leftOut);

  explicit MapDocumentFile(const std::string& path);
  ~MapDocumentFile();
  MapDocumentFile(const MapDocumentFile&) = delete;
  MapDocumentFile& operator=(const MapDocumentFile&) = delete;

  // Writes the map under the temporary name; false after telling why.
  bool Save(IHostMap* map, Engine& engine);
  // Puts the saved document in the place of the file, with the files of the image that Finish left for it
  // (written whole, replaced first), a signal that ends the run held off until all are in their places; false
  // after telling why.
  bool Commit(Engine& engine, ImageFile* image = nullptr);

 private:
  std::string m_path;
  std::string m_temporary;
  bool m_saved = false;
  OutputTemporaries m_temporaries;  // removed when the run is interrupted
};

}  // namespace quolmap
