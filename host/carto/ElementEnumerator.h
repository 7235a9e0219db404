// ElementEnumerator: an IEnumElement over its own list of elements, taken when it is made.
#pragma once

#include <vector>

#include "host/carto/ElementInterfaces.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"

namespace hostcarto {

class ElementEnumerator : public CComObjectRootEx<CComSingleThreadModel>, public IEnumElement {
 public:
  static constexpr bool kAggregatable = false;
  BEGIN_COM_MAP(ElementEnumerator)
    COM_INTERFACE_ENTRY(IEnumElement)
  END_COM_MAP()

  static HRESULT Create(const std::vector<CComPtr<IElement>>& elements, IEnumElement** out);

  STDMETHOD(Next)(IElement** element) override;
  STDMETHOD(Reset)() override;

 private:
  std::vector<CComPtr<IElement>> m_elements;
  size_t m_position = 0;
};

// Every element the enumeration gives from its start.
HRESULT ReadElements(IEnumElement* elements, std::vector<CComPtr<IElement>>* out);

}  // namespace hostcarto
