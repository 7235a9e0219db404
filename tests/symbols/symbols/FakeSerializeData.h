// A serialization context of text elements for reading tests: each element holds a text, and the typed
// reads convert it (a text that is no value of the kind asked for fails with DISP_E_TYPEMISMATCH).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/data/XmlInterfaces.h"

namespace symboltest {

// Serves a reader from a list of name and text pairs handed over at construction. The adding
// methods refuse with E_NOTIMPL, so objects can be read from it but not written into it. Type
// names may be set but are dropped, and asking for them fails.
class FakeSerializeData : public IXMLSerializeData {
 public:
  explicit FakeSerializeData(std::vector<std::pair<std::wstring, std::wstring>> elements)
      : m_elements(std::move(elements)) {}

  STDMETHOD(QueryInterface)(REFIID iid, void** object) override;
  // The counts are constants and nothing is deleted here, so a test can keep the object on the
  // stack; a reference held beyond that scope would dangle.
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }

  STDMETHOD(get_TypeName)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(put_TypeName)(BSTR) override { return S_OK; }
  STDMETHOD(get_TypeNamespaceURI)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(put_TypeNamespaceURI)(BSTR) override { return S_OK; }
  STDMETHOD(get_Count)(LONG* count) override;
  STDMETHOD(get_ElementName)(LONG index, BSTR* name) override;
  STDMETHOD(Find)(BSTR name, LONG* index) override;
  STDMETHOD(AddString)(BSTR, BSTR) override { return E_NOTIMPL; }
  STDMETHOD(AddInteger)(BSTR, LONG) override { return E_NOTIMPL; }
  STDMETHOD(AddDouble)(BSTR, DOUBLE) override { return E_NOTIMPL; }
  STDMETHOD(AddBoolean)(BSTR, VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(AddVariant)(BSTR, VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(AddObject)(BSTR, IUnknown*) override { return E_NOTIMPL; }
  STDMETHOD(GetString)(LONG index, BSTR* value) override;
  STDMETHOD(GetInteger)(LONG index, LONG* value) override;
  STDMETHOD(GetDouble)(LONG index, DOUBLE* value) override;
  STDMETHOD(GetBoolean)(LONG index, VARIANT_BOOL* value) override;
  STDMETHOD(GetVariant)(LONG index, VARIANT* value) override;
  // No element holds an object, so this fails with the same code as a text that does not convert.
  STDMETHOD(GetObject)(LONG, BSTR, BSTR, IUnknown**) override { return DISP_E_TYPEMISMATCH; }

 private:
  HRESULT Converted(LONG index, VARTYPE type, VARIANT* value) const;

  // Name first, text second. A vector keeps the order given, so a test decides which element comes
  // before a damaged one.
  std::vector<std::pair<std::wstring, std::wstring>> m_elements;
};

}  // namespace symboltest
