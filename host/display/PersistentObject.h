// Copying, comparing and persisting an object through the one description of its properties,
// `void Derived::Exchange(PropertyArchive&)`: Save and Load run it on a stream, Serialize and Deserialize on
// XML, Assign loads what the source saves, and IsEqual compares what both save.
#pragma once

#include "host/base/HostBase.h"
#include "host/data/XmlInterfaces.h"
#include "host/display/PropertyArchive.h"

namespace hostdisplay {

// Assign of objects through their stream form: E_INVALIDARG when the classes differ.
HRESULT AssignByStream(IPersistStream* target, REFCLSID targetClass, IClone* source);
// Equality of the stream forms of two objects of one class.
HRESULT EqualByStream(IPersistStream* self, REFCLSID selfClass, IClone* other, VARIANT_BOOL* equal);
HRESULT IdenticalObjects(IUnknown* self, IClone* other, VARIANT_BOOL* identical);
HRESULT StreamSizeOf(IPersistStream* self, ULARGE_INTEGER* size);
HRESULT NameXmlType(IXMLSerializeData* data, const wchar_t* typeName);

template <class Derived, const CLSID* pclsid>
class PersistentObject : public IClone, public IPersistStream, public IXMLSerialize {
 public:
  STDMETHOD(Clone)(IClone** clone) override {
    if (!clone) return E_POINTER;
    *clone = nullptr;
    CComPtr<IClone> copy;
    HRESULT hr = Derived::CreateInstance(&copy);
    if (FAILED(hr)) return hr;
    hr = copy->Assign(this);
    if (FAILED(hr)) return hr;
    *clone = copy.Detach();
    return S_OK;
  }
  STDMETHOD(Assign)(IClone* source) override { return AssignByStream(this, *pclsid, source); }
  STDMETHOD(IsEqual)(IClone* other, VARIANT_BOOL* equal) override { return EqualByStream(this, *pclsid, other, equal); }
  STDMETHOD(IsIdentical)(IClone* other, VARIANT_BOOL* identical) override {
    return IdenticalObjects(static_cast<IClone*>(this), other, identical);
  }

  STDMETHOD(GetClassID)(CLSID* clsid) override {
    if (!clsid) return E_POINTER;
    *clsid = *pclsid;
    return S_OK;
  }
  STDMETHOD(IsDirty)() override { return m_dirty ? S_OK : S_FALSE; }
  STDMETHOD(Load)(IStream* stream) override {
    HRESULT hr = LoadProperties(stream, &Run, this);
    if (SUCCEEDED(hr)) static_cast<Derived*>(this)->Loaded();
    return hr;
  }
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override {
    HRESULT hr = SaveProperties(stream, &Run, this, static_cast<Derived*>(this)->StreamVersion());
    if (SUCCEEDED(hr) && clearDirty) m_dirty = false;
    return hr;
  }
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override { return StreamSizeOf(this, size); }

  // The XML type is the class's name in the host's namespace.
  STDMETHOD(Serialize)(IXMLSerializeData* data) override {
    HRESULT hr = NameXmlType(data, Derived::kXmlType);
    return FAILED(hr) ? hr : SerializeProperties(data, &Run, this);
  }
  STDMETHOD(Deserialize)(IXMLSerializeData* data) override {
    HRESULT hr = DeserializeProperties(data, &Run, this);
    if (SUCCEEDED(hr)) static_cast<Derived*>(this)->Loaded();
    return hr;
  }

  // After a load: derived classes put the loaded values in order (sub-objects that must exist and the like).
  void Loaded() {}
  // The version of the stream form that Save writes: derived classes whose properties grew with a later one
  // name the lowest that holds what they have.
  LONG StreamVersion() const { return 1; }

 protected:
  void MarkDirty() { m_dirty = true; }

 private:
  static void Run(void* self, PropertyArchive& archive) {
    static_cast<Derived*>(static_cast<PersistentObject*>(self))->Exchange(archive);
  }
  bool m_dirty = false;
};

#define PERSISTENT_OBJECT_ENTRIES()                 \
  COM_INTERFACE_ENTRY(IClone)                       \
  COM_INTERFACE_ENTRY(IPersistStream)               \
  COM_INTERFACE_ENTRY2(IPersist, IPersistStream)    \
  COM_INTERFACE_ENTRY(IXMLSerialize)

}  // namespace hostdisplay
