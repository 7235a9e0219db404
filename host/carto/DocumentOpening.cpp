/*
 * Keeps a stack of openings through one static pointer to the innermost, each object remembering
 * the one it replaced. The static methods answer from the innermost opening alone; without one,
 * nothing is read-only, paths come back unchanged and failures are not kept. Openings must end in
 * the reverse order of their start, as scoped locals do, or the pointer is left on the wrong one.
 */
#include "host/carto/DocumentOpening.h"

#include <filesystem>

#include "platform/Kernel.h"

namespace hostcarto {

namespace {

DocumentOpening*& Innermost() {
  static DocumentOpening* opening = nullptr;
  return opening;
}

}  // namespace

DocumentOpening::DocumentOpening(bool readOnly, const std::wstring& folder)
    : m_outer(Innermost()), m_readOnly(readOnly), m_folder(folder) {
  Innermost() = this;
}

DocumentOpening::~DocumentOpening() { Innermost() = m_outer; }

bool DocumentOpening::ReadOnly() { return Innermost() && Innermost()->m_readOnly; }

std::wstring DocumentOpening::DataPath(const std::wstring& stored) {
  if (!Innermost() || Innermost()->m_folder.empty() || stored.empty()) return stored;
  const std::filesystem::path path(platform::NarrowUtf8(stored));
  if (path.is_absolute()) return stored;
  // The join works on text alone: folder /maps/a and stored ../data/x give /maps/data/x.
  const std::filesystem::path found = (std::filesystem::path(platform::NarrowUtf8(Innermost()->m_folder)) / path).lexically_normal();
  return platform::WidenUtf8(found.string());
}

HRESULT DocumentOpening::EarlierFailure(const std::wstring& path, std::wstring* words) {
  if (!Innermost()) return S_OK;
  const auto found = Innermost()->m_failed.find(path);
  if (found == Innermost()->m_failed.end()) return S_OK;
  *words = found->second.second;
  return found->second.first;
}

void DocumentOpening::NoteFailure(const std::wstring& path, HRESULT failure, const std::wstring& words) {
  // emplace keeps the first failure noted for a path and ignores later ones.
  if (Innermost()) Innermost()->m_failed.emplace(path, std::make_pair(failure, words));
}

void DocumentOpening::TellDataProblem(const std::wstring& problem, HRESULT failure, bool dataFound) {
  if (Innermost()) Innermost()->m_problems.push_back({problem, failure, dataFound});
}

}  // namespace hostcarto
