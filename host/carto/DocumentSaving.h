// DocumentSaving: what a map document being saved asks of the feature layers it writes. While one lives,
// the layers name data that lie in the document's folder or below it relative to that folder, so that the
// folder can be moved or copied with its data; data elsewhere keep their whole path.
#pragma once

#include <string>

namespace hostcarto {

class DocumentSaving {
 public:
  // `folder`: the folder of the document being saved.
  explicit DocumentSaving(const std::wstring& folder);
  ~DocumentSaving();
  DocumentSaving(const DocumentSaving&) = delete;
  DocumentSaving& operator=(const DocumentSaving&) = delete;

  // How a layer saved now names the data at `path`.
  static std::wstring StoredPath(const std::wstring& path);

 private:
  DocumentSaving* m_outer;
  std::wstring m_folder;
};

}  // namespace hostcarto
