#include "host/carto/GraphicElements.h"

#include "host/carto/CartoValues.h"
#include "host/carto/ElementXml.h"
#include "platform/atl/ComBSTR.h"

namespace hostcarto {

STDMETHODIMP GraphicElements::get_Count(LONG* count) { return Give(static_cast<LONG>(m_elements.size()), count); }

STDMETHODIMP GraphicElements::get_Element(LONG index, IGraphicElement** element) {
  if (!element) return E_POINTER;
  *element = nullptr;
  if (index < 0 || index >= static_cast<LONG>(m_elements.size()))
    return Error(L"The list holds no element at that index.", IID_IGraphicElements, E_INVALIDARG);
  return m_elements[static_cast<size_t>(index)].CopyTo(element);
}

STDMETHODIMP GraphicElements::Add(IGraphicElement* element) {
  if (!element) return E_POINTER;
  m_elements.emplace_back(element);
  return S_OK;
}

STDMETHODIMP GraphicElements::Remove(LONG index) {
  if (index < 0 || index >= static_cast<LONG>(m_elements.size()))
    return Error(L"The list holds no element at that index.", IID_IGraphicElements, E_INVALIDARG);
  m_elements.erase(m_elements.begin() + index);
  return S_OK;
}

STDMETHODIMP GraphicElements::RemoveAll() {
  m_elements.clear();
  return S_OK;
}

STDMETHODIMP GraphicElements::Serialize(IXMLSerializeData* data) {
  if (!data) return E_POINTER;
  HRESULT hr = NameElementXmlType(data, L"ArrayOfGraphicElement");
  for (const CComPtr<IGraphicElement>& element : m_elements) {
    if (FAILED(hr)) break;
    hr = data->AddObject(CComBSTR(L"GraphicElement"), element);
  }
  return hr;
}

STDMETHODIMP GraphicElements::Deserialize(IXMLSerializeData* data) {
  if (!data) return E_POINTER;
  LONG count = 0;
  HRESULT hr = data->get_Count(&count);
  std::vector<CComPtr<IGraphicElement>> elements;
  for (LONG i = 0; SUCCEEDED(hr) && i < count; ++i) {
    CComBSTR name;
    hr = data->get_ElementName(i, &name);
    if (FAILED(hr) || TextOf(name) != L"GraphicElement") continue;
    CComPtr<IUnknown> object;
    hr = data->GetObject(i, nullptr, nullptr, &object);
    CComQIPtr<IGraphicElement> element(object);
    if (SUCCEEDED(hr) && object && !element)
      return Error(L"The list holds an object that is no graphic element.", IID_IXMLSerialize, E_INVALIDARG);
    if (SUCCEEDED(hr) && element) elements.push_back(element);
  }
  if (FAILED(hr)) return hr;
  m_elements = std::move(elements);
  return S_OK;
}

}  // namespace hostcarto
