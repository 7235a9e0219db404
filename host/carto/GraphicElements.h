// GraphicElements: an ordered list of graphic elements held by reference. XML type "ArrayOfGraphicElement":
// one "GraphicElement" object per element.
#pragma once

#include <vector>

#include "host/carto/CartoClassIds.h"
#include "host/carto/ElementInterfaces.h"
#include "host/data/XmlInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostcarto {

class GraphicElements : public CComObjectRootEx<CComSingleThreadModel>,
                        public CComCoClass<GraphicElements, &CLSID_GraphicElements>,
                        public IGraphicElements,
                        public IXMLSerialize,
                        public ISupportErrorInfoImpl<&IID_IGraphicElements> {
 public:
  DECLARE_REGISTRY_RESOURCEID(108)
  BEGIN_COM_MAP(GraphicElements)
    COM_INTERFACE_ENTRY(IGraphicElements)
    COM_INTERFACE_ENTRY(IXMLSerialize)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  STDMETHOD(get_Count)(LONG* count) override;
  STDMETHOD(get_Element)(LONG index, IGraphicElement** element) override;
  STDMETHOD(Add)(IGraphicElement* element) override;
  STDMETHOD(Remove)(LONG index) override;
  STDMETHOD(RemoveAll)() override;

  STDMETHOD(Serialize)(IXMLSerializeData* data) override;
  STDMETHOD(Deserialize)(IXMLSerializeData* data) override;

 private:
  std::vector<CComPtr<IGraphicElement>> m_elements;
};

}  // namespace hostcarto
