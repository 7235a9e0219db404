/*
 * Wraps the platform's stream calls for saving objects, passing failures back as result codes, and
 * measures a saved object by really saving it to memory.
 */
#include "host/carto/CartoStreams.h"

#include "host/carto/CartoValues.h"
#include "platform/atl/ComBSTR.h"

namespace hostcarto {

HRESULT PutText(ISequentialStream* stream, const std::wstring& text) {
  return platform::WriteStreamText(stream, text.c_str(), text.size());
}

HRESULT TakeText(ISequentialStream* stream, std::wstring* text) {
  CComBSTR read;
  HRESULT hr = platform::ReadStreamText(stream, &read);
  // The counted length keeps embedded null characters; a null string becomes an empty text, and a
  // failed read leaves `text` untouched.
  if (SUCCEEDED(hr)) *text = read ? std::wstring(read, read.Length()) : std::wstring();
  return hr;
}

HRESULT MakeObjectStream(IStream* stream, CComPtr<IObjectStream>& objects) {
  HRESULT hr = Make(CLSID_ObjectStream, &objects);
  return FAILED(hr) ? hr : objects->putref_Stream(stream);
}

HRESULT SavedSize(IPersistStream* object, ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  if (!object) return E_POINTER;
  CComPtr<IStream> memory;
  HRESULT hr = Make(CLSID_MemoryStream, &memory);
  // FALSE keeps the dirty flag, so measuring does not make unsaved changes look saved.
  if (SUCCEEDED(hr)) hr = object->Save(memory, FALSE);
  STATSTG stat{};
  if (SUCCEEDED(hr)) hr = memory->Stat(&stat, STATFLAG_NONAME);
  if (SUCCEEDED(hr)) *size = stat.cbSize;
  return hr;
}

}  // namespace hostcarto
