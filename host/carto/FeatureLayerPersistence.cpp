// The two persisted forms of FeatureLayer.
//
// Byte form, little-endian: the 4-byte version, the name (counted text), visible (2 bytes), minimum and
// maximum scale (8 bytes each), show tips (2 bytes), transparency (2 bytes), selectable (2 bytes), the
// workspace factory's class identifier (16 bytes, zero when none), the workspace path (relative to the folder
// of a map document being saved, where the data lie in it or below), the class name, the definition
// expression and the display field (counted texts), from version 2 the class's kind of shapes (4 bytes:
// the host geometry type of points, lines or areas, 0 when not known), from version 3 the kinds of shapes its
// table held (4 bytes, see IFeatureLayerSavedKinds), then the renderer as an object record.
//
// Variant form, one item each in the same order: VT_I4 version, VT_BSTR name, VT_BOOL visible, VT_R8
// minimum and maximum scale, VT_BOOL show tips, VT_I2 transparency, VT_BOOL selectable, VT_BSTR factory
// (its braced class identifier, empty when none), VT_BSTR path, class name, definition expression and
// display field, from version 2 VT_I4 kind of shapes, from version 3 VT_I4 kinds of its table, VT_UNKNOWN
// renderer.
//
// A renderer that persists neither way is written as none. A load reads everything before it changes the
// layer: a stream that ends early, an item of another type or a newer version fails and changes nothing.
// Version 1 (no kind of shapes) is read as it was written: its class is found by its name alone; versions 1
// and 2 do not know the kinds of the table (0).
#include <string>

#include "host/carto/FeatureLayer.h"
#include "host/carto/CartoStreams.h"
#include "host/carto/DocumentOpening.h"
#include "host/carto/DocumentSaving.h"
#include "host/carto/CartoValues.h"
#include "host/data/DataInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/Guid.h"
#include "platform/StreamText.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"

namespace hostcarto {

namespace {

constexpr LONG kVersion = 3;
// The first version that keeps the class's kind of shapes, and the first that keeps its table's kinds.
constexpr LONG kKindVersion = 2;
constexpr LONG kTableKindsVersion = 3;

HRESULT TakeBool(ISequentialStream* stream, VARIANT_BOOL* value) {
  HRESULT hr = TakeValue(stream, value);
  if (SUCCEEDED(hr)) *value = *value ? VARIANT_TRUE : VARIANT_FALSE;
  return hr;
}

// The renderer as the streams should keep it: none when it cannot persist itself.
IUnknown* PersistableRenderer(IFeatureRenderer* renderer) {
  if (!renderer) return nullptr;
  CComQIPtr<IPersistStream> stream(renderer);
  CComQIPtr<IPersistVariant> variant(renderer);
  return stream || variant ? static_cast<IUnknown*>(renderer) : nullptr;
}

std::wstring ClassText(const CLSID& clsid) {
  if (clsid == GUID_NULL) return std::wstring();
  wchar_t text[40] = {};
  StringFromGUID2(clsid, text, 40);
  return text;
}

// Reads variant items of expected types; the first failure sticks.
class ItemReader {
 public:
  explicit ItemReader(IVariantStream* stream) : m_stream(stream) {}
  HRESULT Result() const { return m_hr; }

  void Long(LONG* value) {
    if (Next(VT_I4)) *value = m_item.lVal;
  }
  void Short(SHORT* value) {
    if (Next(VT_I2)) *value = m_item.iVal;
  }
  void Double(double* value) {
    if (Next(VT_R8)) *value = m_item.dblVal;
  }
  void Bool(VARIANT_BOOL* value) {
    if (Next(VT_BOOL)) *value = m_item.boolVal ? VARIANT_TRUE : VARIANT_FALSE;
  }
  void Text(std::wstring* value) {
    if (Next(VT_BSTR)) *value = m_item.bstrVal ? std::wstring(m_item.bstrVal, SysStringLen(m_item.bstrVal)) : std::wstring();
  }
  void Object(CComPtr<IUnknown>& value) {
    if (Next(VT_UNKNOWN)) value = m_item.punkVal;
  }

 private:
  bool Next(VARTYPE type) {
    if (FAILED(m_hr)) return false;
    m_item.Clear();
    m_hr = m_stream->Read(&m_item);
    if (SUCCEEDED(m_hr) && m_item.vt != type) m_hr = DISP_E_TYPEMISMATCH;
    return SUCCEEDED(m_hr);
  }

  IVariantStream* m_stream;
  CComVariant m_item;
  HRESULT m_hr = S_OK;
};

// Writes variant items; the first failure sticks.
class ItemWriter {
 public:
  explicit ItemWriter(IVariantStream* stream) : m_stream(stream) {}
  HRESULT Result() const { return m_hr; }
  void Write(const CComVariant& item) {
    if (SUCCEEDED(m_hr)) m_hr = m_stream->Write(item);
  }
  void Text(const std::wstring& text) { Write(CComVariant(text.c_str())); }
  void Bool(VARIANT_BOOL value) { Write(CComVariant(value == VARIANT_TRUE)); }

 private:
  IVariantStream* m_stream;
  HRESULT m_hr = S_OK;
};

}  // namespace

STDMETHODIMP FeatureLayer::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_FeatureLayer;
  return S_OK;
}

STDMETHODIMP FeatureLayer::IsDirty() { return m_dirty ? S_OK : S_FALSE; }

STDMETHODIMP FeatureLayer::Save(IStream* stream, BOOL clearDirty) {
  if (!stream) return E_POINTER;
  const Settings& s = m_settings;
  HRESULT hr = PutValue(stream, kVersion);
  if (SUCCEEDED(hr)) hr = PutText(stream, s.name);
  if (SUCCEEDED(hr)) hr = PutValue(stream, s.visible);
  if (SUCCEEDED(hr)) hr = PutValue(stream, s.minimumScale);
  if (SUCCEEDED(hr)) hr = PutValue(stream, s.maximumScale);
  if (SUCCEEDED(hr)) hr = PutValue(stream, s.showTips);
  if (SUCCEEDED(hr)) hr = PutValue(stream, s.transparency);
  if (SUCCEEDED(hr)) hr = PutValue(stream, s.selectable);
  if (SUCCEEDED(hr)) hr = PutValue(stream, s.factory);
  if (SUCCEEDED(hr)) hr = PutText(stream, DocumentSaving::StoredPath(s.workspacePath));
  if (SUCCEEDED(hr)) hr = PutText(stream, s.className);
  if (SUCCEEDED(hr)) hr = PutText(stream, s.definition);
  if (SUCCEEDED(hr)) hr = PutText(stream, s.displayField);
  if (SUCCEEDED(hr)) hr = PutValue(stream, s.shapeKind);
  if (SUCCEEDED(hr)) hr = PutValue(stream, SavedTableKinds());
  CComPtr<IObjectStream> objects;
  if (SUCCEEDED(hr)) hr = MakeObjectStream(stream, objects);
  if (SUCCEEDED(hr)) hr = objects->SaveObject(PersistableRenderer(s.renderer));
  if (SUCCEEDED(hr) && clearDirty) m_dirty = false;
  return hr;
}

STDMETHODIMP FeatureLayer::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  Settings s;
  LONG version = 0;
  HRESULT hr = TakeValue(stream, &version);
  if (SUCCEEDED(hr) && version > kVersion)
    return Error(L"The layer was saved by a newer version.", IID_IPersistStream, E_FAIL);
  if (SUCCEEDED(hr)) hr = TakeText(stream, &s.name);
  if (SUCCEEDED(hr)) hr = TakeBool(stream, &s.visible);
  if (SUCCEEDED(hr)) hr = TakeValue(stream, &s.minimumScale);
  if (SUCCEEDED(hr)) hr = TakeValue(stream, &s.maximumScale);
  if (SUCCEEDED(hr)) hr = TakeBool(stream, &s.showTips);
  if (SUCCEEDED(hr)) hr = TakeValue(stream, &s.transparency);
  if (SUCCEEDED(hr)) hr = TakeBool(stream, &s.selectable);
  if (SUCCEEDED(hr)) hr = TakeValue(stream, &s.factory);
  if (SUCCEEDED(hr)) hr = TakeText(stream, &s.workspacePath);
  if (SUCCEEDED(hr)) hr = TakeText(stream, &s.className);
  if (SUCCEEDED(hr)) hr = TakeText(stream, &s.definition);
  if (SUCCEEDED(hr)) hr = TakeText(stream, &s.displayField);
  if (SUCCEEDED(hr) && version >= kKindVersion) hr = TakeValue(stream, &s.shapeKind);
  if (SUCCEEDED(hr) && version >= kTableKindsVersion) hr = TakeValue(stream, &s.tableKinds);
  CComPtr<IObjectStream> objects;
  CComPtr<IUnknown> renderer;
  if (SUCCEEDED(hr)) hr = MakeObjectStream(stream, objects);
  if (SUCCEEDED(hr)) hr = objects->LoadObject(IID_IFeatureRenderer, nullptr, &renderer);
  if (FAILED(hr)) return hr;
  if (renderer) renderer->QueryInterface(IID_IFeatureRenderer, reinterpret_cast<void**>(&s.renderer));
  return Loaded(std::move(s));
}

STDMETHODIMP FeatureLayer::GetSizeMax(ULARGE_INTEGER* size) {
  if (!size) return E_POINTER;
  CComPtr<IStream> memory;
  HRESULT hr = platform::CreateAndRun(CLSID_MemoryStream, IID_IStream, reinterpret_cast<void**>(&memory));
  if (SUCCEEDED(hr)) hr = Save(memory, FALSE);
  STATSTG stat{};
  if (SUCCEEDED(hr)) hr = memory->Stat(&stat, STATFLAG_NONAME);
  if (SUCCEEDED(hr)) *size = stat.cbSize;
  return hr;
}

STDMETHODIMP FeatureLayer::get_ID(IUID** id) {
  if (!id) return E_POINTER;
  *id = nullptr;
  CComPtr<IUID> uid;
  HRESULT hr = platform::CreateAndRun(CLSID_UID, IID_IUID, reinterpret_cast<void**>(&uid));
  if (SUCCEEDED(hr)) hr = uid->put_Value(CComVariant(ClassText(CLSID_FeatureLayer).c_str()));
  if (SUCCEEDED(hr)) *id = uid.Detach();
  return hr;
}

STDMETHODIMP FeatureLayer::Save(IVariantStream* stream) {
  if (!stream) return E_POINTER;
  const Settings& s = m_settings;
  ItemWriter out(stream);
  out.Write(CComVariant(static_cast<int>(kVersion)));
  out.Text(s.name);
  out.Bool(s.visible);
  out.Write(CComVariant(s.minimumScale));
  out.Write(CComVariant(s.maximumScale));
  out.Bool(s.showTips);
  out.Write(CComVariant(s.transparency));
  out.Bool(s.selectable);
  out.Text(ClassText(s.factory));
  out.Text(DocumentSaving::StoredPath(s.workspacePath));
  out.Text(s.className);
  out.Text(s.definition);
  out.Text(s.displayField);
  out.Write(CComVariant(static_cast<int>(s.shapeKind)));
  out.Write(CComVariant(static_cast<int>(SavedTableKinds())));
  out.Write(CComVariant(PersistableRenderer(s.renderer)));
  return out.Result();
}

STDMETHODIMP FeatureLayer::Load(IVariantStream* stream) {
  if (!stream) return E_POINTER;
  Settings s;
  ItemReader in(stream);
  LONG version = 0;
  in.Long(&version);
  if (SUCCEEDED(in.Result()) && version > kVersion)
    return Error(L"The layer was saved by a newer version.", IID_IPersistVariant, E_FAIL);
  std::wstring factory;
  CComPtr<IUnknown> renderer;
  in.Text(&s.name);
  in.Bool(&s.visible);
  in.Double(&s.minimumScale);
  in.Double(&s.maximumScale);
  in.Bool(&s.showTips);
  in.Short(&s.transparency);
  in.Bool(&s.selectable);
  in.Text(&factory);
  in.Text(&s.workspacePath);
  in.Text(&s.className);
  in.Text(&s.definition);
  in.Text(&s.displayField);
  if (version >= kKindVersion) in.Long(&s.shapeKind);
  if (version >= kTableKindsVersion) in.Long(&s.tableKinds);
  in.Object(renderer);
  HRESULT hr = in.Result();
  if (SUCCEEDED(hr) && !factory.empty() && FAILED(CLSIDFromString(factory.c_str(), &s.factory)))
    hr = Error(L"The layer names its workspace factory by a malformed class identifier.", IID_IPersistVariant, E_FAIL);
  if (FAILED(hr)) return hr;
  if (renderer) renderer->QueryInterface(IID_IFeatureRenderer, reinterpret_cast<void**>(&s.renderer));
  return Loaded(std::move(s));
}

LONG FeatureLayer::SavedTableKinds() const {
  const LONG now = m_class ? TableKindsOf(m_class) : 0;
  return now ? now : m_settings.tableKinds;
}

HRESULT FeatureLayer::Loaded(Settings&& settings) {
  if (settings.transparency < 0 || settings.transparency > 100)
    return Error(L"The layer's transparency is no percentage.", IID_IPersistStream, E_FAIL);
  if (settings.shapeKind != 0 && settings.shapeKind != vexoGeometryPoint && settings.shapeKind != vexoGeometryPolyline &&
      settings.shapeKind != vexoGeometryPolygon)
    return Error(L"The layer names no kind of shapes its class can be of.", IID_IPersistStream, E_FAIL);
  constexpr LONG kKinds = 1 << vexoGeometryPoint | 1 << vexoGeometryPolyline | 1 << vexoGeometryPolygon;
  if ((settings.tableKinds & ~kKinds) != 0)
    return Error(L"The layer names kinds of shapes its class's table cannot hold.", IID_IPersistStream, E_FAIL);
  m_class.Release();
  m_selection.Release();
  settings.readOnly = DocumentOpening::ReadOnly();
  settings.workspacePath = DocumentOpening::DataPath(settings.workspacePath);
  Apply(std::move(settings));
  Reopen();
  m_dirty = false;
  return S_OK;
}

}  // namespace hostcarto
