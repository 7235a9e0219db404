/*
 * Keeps the items of added style files in one flat list and answers queries by scanning it with
 * filters. AddFile is what fills the item and file lists; the queries read them and move their
 * matches into a new enumerator.
 */
#include "host/display/ServerStyleGallery.h"

#include <algorithm>

#include "host/display/StyleGalleryItems.h"
#include "platform/Bstr.h"

namespace hostdisplay {
namespace {

// An empty filter lets every value through. The length test must come first: SysStringLen gives 0
// for a null BSTR, while comparing a wstring with a null pointer is undefined.
bool Matches(BSTR filter, const std::wstring& value) { return SysStringLen(filter) == 0 || value == filter; }

// A style set is named by its base name or by its file name ("<set>.ServerStyle").
bool MatchesStyleSet(BSTR filter, const std::wstring& styleSet) {
  return Matches(filter, styleSet) || styleSet + L".ServerStyle" == filter;
}

}  // namespace

STDMETHODIMP ServerStyleGallery::get_Categories(BSTR className, IEnumBSTR** categories) {
  if (!categories) return E_POINTER;
  std::vector<std::wstring> found;
  // Categories come in order of first appearance, each once.
  for (const auto& item : m_items)
    if (Matches(className, item->className) && std::find(found.begin(), found.end(), item->category) == found.end())
      found.push_back(item->category);
  return TextEnumerator::Create(std::move(found), categories);
}

STDMETHODIMP ServerStyleGallery::get_Items(BSTR className, BSTR styleSet, BSTR category,
                                           IEnumStyleGalleryItem** items) {
  if (!items) return E_POINTER;
  std::vector<std::shared_ptr<const StyleItem>> found;
  for (const auto& item : m_items)
    if (Matches(className, item->className) && MatchesStyleSet(styleSet, item->styleSet) && Matches(category, item->category))
      found.push_back(item);
  return StyleItemEnumerator::Create(std::move(found), items);
}

STDMETHODIMP ServerStyleGallery::AddFile(BSTR path) {
  if (SysStringLen(path) == 0) return E_INVALIDARG;
  std::vector<StyleItem> read;
  // Reads into a local list, so a file that fails leaves both members as they were.
  HRESULT hr = ReadStyleFile(path, &read);
  if (FAILED(hr)) return hr;
  m_files.emplace_back(path);
  for (StyleItem& item : read) m_items.push_back(std::make_shared<const StyleItem>(std::move(item)));
  return S_OK;
}

STDMETHODIMP ServerStyleGallery::get_FileCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(m_files.size());
  return S_OK;
}

STDMETHODIMP ServerStyleGallery::get_File(LONG index, BSTR* path) {
  if (!path) return E_POINTER;
  *path = nullptr;
  // With two files, 0 and 1 are valid; 2 gives E_INVALIDARG and a null path.
  if (index < 0 || index >= static_cast<LONG>(m_files.size())) return E_INVALIDARG;
  *path = SysAllocString(m_files[index].c_str());
  return *path ? S_OK : E_OUTOFMEMORY;
}

}  // namespace hostdisplay
