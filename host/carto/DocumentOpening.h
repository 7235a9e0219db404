// DocumentOpening: what a map document being opened asks of the feature layers it reads. While one lives,
// the layers open their workspaces read-only when it says so (then and whenever they open them again), find
// the data that the document names relative to its folder there, and each layer whose data cannot be opened
// tells why, so that the document can name the file and its fault when a layer then fails to load, or leave
// out a layer whose data no longer hold its class.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/HResult.h"

namespace hostcarto {

class DocumentOpening {
 public:
  // `folder`: the folder of the document that paths relative to it are found in; empty when the document's
  // paths are taken as they stand (those of documents saved before paths were kept relative).
  DocumentOpening(bool readOnly, const std::wstring& folder);
  ~DocumentOpening();
  DocumentOpening(const DocumentOpening&) = delete;
  DocumentOpening& operator=(const DocumentOpening&) = delete;

  // Whether layers read now open their data read-only.
  static bool ReadOnly();
  // The path of the data a layer read now names by `stored`.
  static std::wstring DataPath(const std::wstring& stored);
  // Tells the opening document that a layer's data cannot be opened, and the failure; `dataFound` when the
  // data are there but do not hold the class the layer names.
  static void TellDataProblem(const std::wstring& problem, HRESULT failure, bool dataFound = false);
  // The failure with which the data at `path` could not be opened before while the document opens, S_OK for
  // none, and its words: the layers of one data source are answered once, not each after its own wait for a
  // server that does not answer.
  static HRESULT EarlierFailure(const std::wstring& path, std::wstring* words);
  static void NoteFailure(const std::wstring& path, HRESULT failure, const std::wstring& words);
  // The data problems told to this opening, in order.
  struct DataProblem {
    std::wstring text;
    HRESULT failure = S_OK;
    bool dataFound = false;
  };
  const std::vector<DataProblem>& DataProblems() const { return m_problems; }

 private:
  DocumentOpening* m_outer;
  bool m_readOnly;
  std::wstring m_folder;
  std::vector<DataProblem> m_problems;
  std::map<std::wstring, std::pair<HRESULT, std::wstring>> m_failed;  // by data path
};

}  // namespace hostcarto
