/*
 * Saves a map with its view and layers to one file and builds it again from there. Save writes the
 * contents into memory, puts a head with their size and checksum before them and then stores the
 * whole; Open verifies the head and hands the contents to ReadContents. WriteView and ReadView,
 * and WriteLayer and ReadLayer, are pairs that must agree on order and types. Reading fills a new
 * map that replaces m_map after full success; layers whose data were found but do not fit are
 * skipped and listed for get_LayersLeftOut.
 */
#include "host/carto/MapDocument.h"
#include "host/carto/CartoValues.h"
#include "host/carto/DocumentOpening.h"
#include "host/carto/DocumentSaving.h"

#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "host/data/StreamInterfaces.h"
#include "host/carto/LayerInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/Automation.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/StreamText.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"

namespace hostcarto {

namespace {

// Four characters without a terminator, so that sizeof gives the 4 bytes written and compared.
constexpr char kMagic[4] = {'Q', 'M', 'A', 'P'};
// The format Save writes. Open also takes the unchecked one below, and a change to the layout of
// the contents has to keep both readable.
constexpr LONG kFormat = 2;
// The format of documents without a check, whose paths stand as they are.
constexpr LONG kUncheckedFormat = 1;
// The bytes before the contents: the magic, the format, the contents' byte count and check.
constexpr size_t kHeadSize = 16;
// A sanity bound on the layer count a file may claim.
constexpr LONG kMaximumLayers = 100000;

HRESULT DefinitionOf(ISpatialReference* reference, BSTR* definition) {
  // Leaves the definition null, which WriteView writes as empty text and ReferenceOf turns back
  // into no reference.
  if (!reference) return S_OK;
  CComQIPtr<ISpatialReferenceInfo> info(reference);
  if (!info) return MapDocument::Error(L"The map's spatial reference cannot be written down.", IID_IMapDocument, E_FAIL);
  return info->get_Definition(definition);
}

HRESULT ReferenceOf(BSTR definition, ISpatialReference** reference) {
  *reference = nullptr;
  // SysStringLen gives 0 for a null BSTR too, so both null and empty mean a map without a
  // reference.
  if (SysStringLen(definition) == 0) return S_OK;
  CComPtr<ISpatialReferenceFactory> factory;
  HRESULT hr = Make(CLSID_SpatialReferenceEnvironment, &factory);
  return FAILED(hr) ? hr : factory->CreateFromDefinition(definition, reference);
}

// The failure of reading a part of a document, worded: with the error information its reading left, else with
// what the failure says of the document.
HRESULT Worded(const std::wstring& what, HRESULT hr) {
  CComPtr<IErrorInfo> info;
  CComBSTR why;
  // GetErrorInfo takes the thread's error object away, so it is read before Error sets the new
  // one. The text is right only if the caller cleared older error information before the reading
  // that failed.
  if (GetErrorInfo(0, &info) == S_OK && info) info->GetDescription(&why);
  std::wstring text = what + L": ";
  if (why.Length() > 0)
    text += std::wstring(why.View());
  else if (hr == REGDB_E_CLASSNOTREG)
    text += L"it names a class that no registered library provides (the document is damaged, or was saved with "
            L"libraries that are not registered here).";
  else
    text += L"the document is damaged or cut short.";
  return MapDocument::Error(text.c_str(), IID_IMapDocument, hr);
}

// The folder of the document's file, absolute, links resolved: a document opened through a link finds the
// data beside the file it is.
std::wstring FolderOf(BSTR path) {
  std::error_code error;
  const std::filesystem::path file = std::filesystem::absolute(platform::NarrowUtf8(path), error);
  // Accepts a path whose last part does not exist yet, as when Save makes a new file. The call
  // also resets the error code, so the test below tells of this step; if it failed, the unresolved
  // absolute path serves.
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(file, error);
  return platform::WidenUtf8((error ? file : resolved).parent_path().string());
}

// CRC-32 from zlib, started at 0; empty contents give 0.
ULONG Check(const uint8_t* bytes, size_t size) { return static_cast<ULONG>(crc32_z(0, bytes, size)); }

// The whole content of a memory stream.
HRESULT BytesOf(IStream* stream, std::vector<uint8_t>* bytes) {
  CComQIPtr<IMemoryStream> memory(stream);
  ULONG size = 0;
  HRESULT hr = memory ? memory->get_Size(&size) : E_NOINTERFACE;
  LARGE_INTEGER start{};
  // The stream may stand anywhere, after writing at its end, so it is rewound first. Afterwards it
  // stands at the end, and a caller that reads on must seek.
  if (SUCCEEDED(hr)) hr = stream->Seek(start, STREAM_SEEK_SET, nullptr);
  bytes->assign(size, 0);
  if (SUCCEEDED(hr) && size > 0) hr = platform::ReadExact(stream, bytes->data(), size);
  return hr;
}

}  // namespace

// Makes the map on first need and keeps it from then on. WriteContents and WriteView use m_map
// without a test and rely on Save having called this.
HRESULT MapDocument::EnsureMap() { return m_map ? S_OK : Make(CLSID_HostMap, &m_map); }

STDMETHODIMP MapDocument::get_Map(IHostMap** map) {
  if (!map) return E_POINTER;
  *map = nullptr;
  HRESULT hr = EnsureMap();
  return FAILED(hr) ? hr : m_map.CopyTo(map);
}

STDMETHODIMP MapDocument::putref_Map(IHostMap* map) {
  // Refusing null means a map, once set, can be replaced but not taken away.
  if (!map) return E_POINTER;
  m_map = map;
  return S_OK;
}

STDMETHODIMP MapDocument::get_LayerForm(vexoLayerPersistForm* form) {
  if (!form) return E_POINTER;
  *form = m_form;
  return S_OK;
}

STDMETHODIMP MapDocument::put_LayerForm(vexoLayerPersistForm form) {
  if (form != vexoLayerAsObjectRecord && form != vexoLayerAsVariantItem)
    return Error(L"A layer is written as an object record or as a variant item.", IID_IMapDocument, E_INVALIDARG);
  m_form = form;
  return S_OK;
}

STDMETHODIMP MapDocument::Save(BSTR path) {
  if (!path) return E_POINTER;
  HRESULT hr = EnsureMap();
  CComPtr<IStream> contents, stream;
  if (SUCCEEDED(hr)) hr = Make(CLSID_MemoryStream, &contents);
  if (SUCCEEDED(hr)) {
    // Bound to this block so that it lives while the layers write themselves and ends before the
    // head is put together.
    DocumentSaving saving(FolderOf(path));
    hr = WriteContents(contents);
  }
  std::vector<uint8_t> bytes;
  // The contents come first because the head states their size and check, which are known only
  // once they are complete.
  if (SUCCEEDED(hr)) hr = BytesOf(contents, &bytes);
  if (SUCCEEDED(hr)) hr = Make(CLSID_MemoryStream, &stream);
  if (SUCCEEDED(hr)) hr = platform::WriteExact(stream, kMagic, sizeof kMagic);
  if (SUCCEEDED(hr)) hr = PutValue(stream.p, kFormat);
  if (SUCCEEDED(hr)) hr = PutValue(stream.p, static_cast<ULONG>(bytes.size()));
  if (SUCCEEDED(hr)) hr = PutValue(stream.p, Check(bytes.data(), bytes.size()));
  // With 100 bytes of contents the stream is 116 bytes long: the 16 of the head, then these.
  if (SUCCEEDED(hr) && !bytes.empty()) hr = platform::WriteExact(stream, bytes.data(), bytes.size());
  CComQIPtr<IMemoryStream> memory(stream);
  // The path is first written to here, so a layer that fails to save leaves a file already there
  // untouched.
  if (SUCCEEDED(hr)) hr = memory->SaveToFile(path);
  return hr;
}

HRESULT MapDocument::WriteContents(IStream* stream) {
  HRESULT hr = WriteView(stream);
  LONG count = 0;
  if (SUCCEEDED(hr)) hr = m_map->get_LayerCount(&count);
  // The count goes before the layers and tells ReadContents how many records to expect; they
  // follow in the map's own index order.
  if (SUCCEEDED(hr)) hr = PutValue(stream, count);
  for (LONG i = 0; SUCCEEDED(hr) && i < count; ++i) {
    CComPtr<IUnknown> layer;
    hr = m_map->get_Layer(i, &layer);
    if (SUCCEEDED(hr)) hr = WriteLayer(stream, layer);
  }
  return hr;
}

HRESULT MapDocument::WriteView(IStream* stream) {
  CComPtr<IEnvelope> extent;
  CComPtr<ISpatialReference> reference;
  CComBSTR definition;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0, dpi = 0, rotation = 0, referenceScale = 0;
  LONG width = 0, height = 0;
  HRESULT hr = m_map->get_Extent(&extent);
  if (SUCCEEDED(hr)) hr = extent->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  if (SUCCEEDED(hr)) hr = m_map->get_PixelWidth(&width);
  if (SUCCEEDED(hr)) hr = m_map->get_PixelHeight(&height);
  if (SUCCEEDED(hr)) hr = m_map->get_Resolution(&dpi);
  if (SUCCEEDED(hr)) hr = m_map->get_Rotation(&rotation);
  if (SUCCEEDED(hr)) hr = m_map->get_ReferenceScale(&referenceScale);
  if (SUCCEEDED(hr)) hr = m_map->get_SpatialReference(&reference);
  if (SUCCEEDED(hr)) hr = DefinitionOf(reference, &definition);
  // From here the order is fixed by ReadView: four bounds, width and height, then resolution,
  // rotation and reference scale, then the definition.
  for (double value : {xMin, yMin, xMax, yMax})
    if (SUCCEEDED(hr)) hr = PutValue(stream, value);
  if (SUCCEEDED(hr)) hr = PutValue(stream, width);
  if (SUCCEEDED(hr)) hr = PutValue(stream, height);
  for (double value : {dpi, rotation, referenceScale})
    if (SUCCEEDED(hr)) hr = PutValue(stream, value);
  if (SUCCEEDED(hr)) hr = platform::WriteStreamText(stream, definition ? definition.m_str : L"", definition.Length());
  return hr;
}

HRESULT MapDocument::WriteLayer(IStream* stream, IUnknown* layer) {
  CComQIPtr<IPersistStream> asStream(layer);
  CComQIPtr<IPersistVariant> asVariant(layer);
  if (!asStream && !asVariant) return Error(L"A layer of the map cannot save itself.", IID_IMapDocument, E_FAIL);
  // m_form decides only for a layer that supports both ways. One that has just IPersistStream
  // becomes an object record even when variant items are asked for, and one that has just
  // IPersistVariant becomes a variant item.
  const bool variant = asVariant && (m_form == vexoLayerAsVariantItem || !asStream);
  // One byte ahead of each layer tells ReadLayer which reader to use, so one document may mix both
  // forms.
  HRESULT hr = PutValue(stream, static_cast<BYTE>(variant ? vexoLayerAsVariantItem : vexoLayerAsObjectRecord));
  if (FAILED(hr)) return hr;
  if (variant) {
    CComPtr<IVariantStream> items;
    hr = Make(CLSID_VariantStream, &items);
    CComQIPtr<IVariantStreamIO> io(items);
    if (SUCCEEDED(hr)) hr = io->putref_Stream(stream);
    if (SUCCEEDED(hr)) hr = items->Write(CComVariant(layer));
    return hr;
  }
  CComPtr<IObjectStream> objects;
  hr = Make(CLSID_ObjectStream, &objects);
  // The object stream is laid over the document's stream and writes from its current position,
  // right behind the form byte.
  if (SUCCEEDED(hr)) hr = objects->putref_Stream(stream);
  if (SUCCEEDED(hr)) hr = objects->SaveObject(layer);
  return hr;
}

STDMETHODIMP MapDocument::Open(BSTR path) {
  if (!path) return E_POINTER;
  CComPtr<IStream> stream;
  HRESULT hr = Make(CLSID_MemoryStream, &stream);
  CComQIPtr<IMemoryStream> memory(stream);
  if (SUCCEEDED(hr)) hr = memory->LoadFromFile(path);
  if (FAILED(hr)) return hr;
  char magic[sizeof kMagic] = {};
  LONG format = 0;
  hr = platform::ReadExact(stream, magic, sizeof magic);
  if (SUCCEEDED(hr)) hr = TakeValue(stream.p, &format);
  // A file too short for magic and format is refused with the read's own error, a wrong magic or
  // format with E_FAIL.
  if (FAILED(hr) || std::memcmp(magic, kMagic, sizeof kMagic) != 0 || (format != kFormat && format != kUncheckedFormat))
    return Error(L"The file is no map document of this version.", IID_IMapDocument, FAILED(hr) ? hr : E_FAIL);
  // In this format the contents start right after the format, at byte 8, where the stream now
  // stands; there is no size or check to read, and no folder is passed on.
  if (format == kUncheckedFormat) return ReadContents(stream, std::wstring());
  ULONG size = 0, check = 0;
  hr = TakeValue(stream.p, &size);
  if (SUCCEEDED(hr)) hr = TakeValue(stream.p, &check);
  std::vector<uint8_t> bytes;
  // Reads the file from its first byte, head included, which is why the check below starts
  // kHeadSize bytes in.
  if (SUCCEEDED(hr)) hr = BytesOf(stream, &bytes);
  // The length is compared before the check is computed, as Check would otherwise run past the
  // buffer. A head that claims 100 bytes needs a file of exactly 116; one byte more or less is
  // refused.
  if (FAILED(hr) || bytes.size() != kHeadSize + size ||
      Check(bytes.data() + kHeadSize, size) != check)
    return Error(L"The map document is damaged: its contents no longer match the check it was saved with (it was "
                 L"changed or cut short since).",
                 IID_IMapDocument, HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT));
  LARGE_INTEGER head{};
  head.QuadPart = kHeadSize;
  // BytesOf left the stream at its end; the contents begin at byte 16.
  hr = stream->Seek(head, STREAM_SEEK_SET, nullptr);
  return FAILED(hr) ? hr : ReadContents(stream, FolderOf(path));
}

HRESULT MapDocument::ReadContents(IStream* stream, const std::wstring& folder) {
  // Gathers the data problems met while layers load, so it has to live across the whole loop. The
  // read-only setting is taken here, and a later change counts from the next Open.
  DocumentOpening opening(m_readOnly, folder);
  CComPtr<IHostMap> map;
  HRESULT hr = Make(CLSID_HostMap, &map);
  // Worded quotes whatever error information it finds, so what earlier calls left is cleared
  // first.
  SetErrorInfo(0, nullptr);
  if (SUCCEEDED(hr) && FAILED(hr = ReadView(stream, map))) return Worded(L"The map's view cannot be read", hr);
  LONG count = 0;
  if (SUCCEEDED(hr)) hr = TakeValue(stream, &count);
  if (SUCCEEDED(hr) && (count < 0 || count > kMaximumLayers))
    hr = Error(L"The document claims an impossible number of layers.", IID_IMapDocument, E_FAIL);
  // Layers are stored top first; adding puts each on top, so they are added from the bottom up. A layer read
  // whose data no longer hold its class (a kind of shapes its table no longer holds, a class dropped) is left
  // out, and told; a layer whose data cannot be opened fails the document for want of its data, whether its
  // reading then failed (a tactical-graphic layer) or it was read without its data (a force-element layer).
  std::vector<CComPtr<IUnknown>> layers;
  std::vector<std::wstring> leftOut;
  for (LONG i = 0; SUCCEEDED(hr) && i < count; ++i) {
    CComPtr<IUnknown> layer;
    // The problem list grows over all layers; the entries from this position on belong to the
    // layer read next.
    const size_t told = opening.DataProblems().size();
    // What the layers before left (a standard that read-only data could not record) is not this one's reason.
    SetErrorInfo(0, nullptr);
    hr = ReadLayer(stream, &layer);
    // A layer's record is read whole, whether the layer loads from it or not: a layer that fails to load for
    // want of its class leaves the next where it begins.
    const std::vector<DocumentOpening::DataProblem>& problems = opening.DataProblems();
    // Looks for this layer's first problem whose data were not found. With told 2 and four
    // problems now, entries 2 and 3 are looked at: if both have their data the layer is left out,
    // if entry 3 lacks them the document fails with its text.
    auto fault = problems.begin() + static_cast<std::ptrdiff_t>(told);
    while (fault != problems.end() && fault->dataFound) ++fault;
    if (fault == problems.end() && problems.size() > told) {
      const std::wstring& why = problems[told].text;
      CComBSTR name;
      // The layer may be null here if its reading failed; the reason then stands without a name.
      if (CComQIPtr<ILayer> read{layer}) read->get_Name(&name);
      leftOut.push_back(name.Length() > 0 ? L"\"" + TextOf(name) + L"\": " + why : why);
      // Forgives a failed ReadLayer, since the loop would otherwise end at its next test of hr.
      hr = S_OK;
      continue;
    }
    // The case above took the layers whose problems all have their data, so fault points at a real
    // entry here. It fails the document even if ReadLayer succeeded.
    if (problems.size() > told) {
      hr = Error((L"The data of a layer cannot be opened: " + fault->text).c_str(), IID_IMapDocument, fault->failure);
    } else if (FAILED(hr)) {
      // Counted from 1 for the reader, in stored order, so layer 1 is the topmost.
      hr = Worded(L"Layer " + std::to_wstring(i + 1) + L" of the document cannot be read", hr);
    } else {
      layers.push_back(layer);
    }
  }
  for (auto it = layers.rbegin(); SUCCEEDED(hr) && it != layers.rend(); ++it) hr = map->AddLayer(*it);
  if (FAILED(hr)) return hr;
  // The map and the list change together, after the last layer is added. A failed Open keeps both
  // from before, and an Open without losses empties the list.
  m_map = map;
  m_leftOut = std::move(leftOut);
  return S_OK;
}

STDMETHODIMP MapDocument::get_LayersLeftOut(VARIANT* layers) {
  if (!layers) return E_POINTER;
  // The variant is taken as uninitialised: a value it held is not freed. On a later failure the
  // caller gets it empty.
  VariantInit(layers);
  // The element count, then the lower bound 0. With nothing left out the caller gets an array of
  // no elements, not an empty variant.
  SAFEARRAYBOUND bound{static_cast<ULONG>(m_leftOut.size()), 0};
  SAFEARRAY* array = SafeArrayCreate(VT_BSTR, 1, &bound);
  if (!array) return E_OUTOFMEMORY;
  for (LONG i = 0; i < static_cast<LONG>(m_leftOut.size()); ++i) {
    CComBSTR text(m_leftOut[static_cast<size_t>(i)].c_str());
    // SafeArrayPutElement copies the string, so text frees its own at the end of each round.
    if (HRESULT hr = SafeArrayPutElement(array, &i, text.m_str); FAILED(hr)) {
      SafeArrayDestroy(array);
      return hr;
    }
  }
  layers->vt = VT_ARRAY | VT_BSTR;
  // The array now belongs to the caller, who frees it with VariantClear.
  layers->parray = array;
  return S_OK;
}

STDMETHODIMP MapDocument::get_OpensDataReadOnly(VARIANT_BOOL* readOnly) {
  if (!readOnly) return E_POINTER;
  *readOnly = m_readOnly ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP MapDocument::put_OpensDataReadOnly(VARIANT_BOOL readOnly) {
  m_readOnly = readOnly != VARIANT_FALSE;
  return S_OK;
}

HRESULT MapDocument::ReadView(IStream* stream, IHostMap* map) {
  double bounds[4] = {};
  double dpi = 0, rotation = 0, referenceScale = 0;
  LONG width = 0, height = 0;
  CComBSTR definition;
  HRESULT hr = S_OK;
  for (double& value : bounds)
    if (SUCCEEDED(hr)) hr = TakeValue(stream, &value);
  if (SUCCEEDED(hr)) hr = TakeValue(stream, &width);
  if (SUCCEEDED(hr)) hr = TakeValue(stream, &height);
  for (double* value : {&dpi, &rotation, &referenceScale})
    if (SUCCEEDED(hr)) hr = TakeValue(stream, value);
  // The stream is read to the end of the view before the map is touched, so a view cut short
  // changes nothing in it.
  if (SUCCEEDED(hr)) hr = platform::ReadStreamText(stream, &definition);
  CComPtr<IEnvelope> extent;
  CComPtr<ISpatialReference> reference;
  if (SUCCEEDED(hr)) hr = Make(CLSID_Envelope, &extent);
  if (SUCCEEDED(hr)) hr = extent->PutCoords(bounds[0], bounds[1], bounds[2], bounds[3]);
  if (SUCCEEDED(hr)) hr = map->put_Extent(extent);
  if (SUCCEEDED(hr)) hr = map->SetPixelSize(width, height);
  if (SUCCEEDED(hr)) hr = map->put_Resolution(dpi);
  if (SUCCEEDED(hr)) hr = map->put_Rotation(rotation);
  if (SUCCEEDED(hr)) hr = map->put_ReferenceScale(referenceScale);
  if (SUCCEEDED(hr)) hr = ReferenceOf(definition, &reference);
  // An empty definition arrives here as a null reference, which sets the map to have none.
  if (SUCCEEDED(hr)) hr = map->putref_SpatialReference(reference);
  return hr;
}

// The caller passes an empty pointer; a variant item that fails leaves it as it is.
HRESULT MapDocument::ReadLayer(IStream* stream, IUnknown** layer) {
  BYTE form = 0;
  HRESULT hr = TakeValue(stream, &form);
  if (FAILED(hr)) return hr;
  if (form == vexoLayerAsVariantItem) {
    CComPtr<IVariantStream> items;
    hr = Make(CLSID_VariantStream, &items);
    CComQIPtr<IVariantStreamIO> io(items);
    if (SUCCEEDED(hr)) hr = io->putref_Stream(stream);
    CComVariant item;
    if (SUCCEEDED(hr)) hr = items->Read(&item);
    // Checked before punkVal is used; an item of another type or a null object would otherwise be
    // called through.
    if (SUCCEEDED(hr) && (item.vt != VT_UNKNOWN || !item.punkVal))
      hr = Error(L"A layer item of the document holds no layer.", IID_IMapDocument, E_FAIL);
    // QueryInterface adds the caller's own reference, as item releases its one when the block
    // ends.
    if (SUCCEEDED(hr)) hr = item.punkVal->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(layer));
    return hr;
  }
  // An unknown form must stop the reading: without knowing the record's layout, the start of the
  // next layer cannot be found.
  if (form != vexoLayerAsObjectRecord) return Error(L"A layer of the document has an unknown form.", IID_IMapDocument, E_FAIL);
  CComPtr<IObjectStream> objects;
  hr = Make(CLSID_ObjectStream, &objects);
  if (SUCCEEDED(hr)) hr = objects->putref_Stream(stream);
  if (SUCCEEDED(hr)) hr = objects->LoadObject(IID_IUnknown, nullptr, layer);
  // A record can load without error and still hold no object. Refusing it here keeps null out of
  // the layers that ReadContents adds to the map.
  if (SUCCEEDED(hr) && !*layer) hr = Error(L"A layer record of the document holds no layer.", IID_IMapDocument, E_FAIL);
  return hr;
}

}  // namespace hostcarto
