// Template: a dash pattern of (mark, gap) elements in units of Interval (new: interval 1, no elements).
#pragma once

#include <utility>
#include <vector>

#include "host/display/DisplayClassIds.h"
#include "host/display/PersistentObject.h"
#include "host/display/SymbolInterfaces.h"
#include "platform/atl/ComModule.h"

namespace hostdisplay {

class Template : public CComObjectRootEx<CComSingleThreadModel>,
                 public CComCoClass<Template, &CLSID_Template>,
                 public ITemplate,
                 public PersistentObject<Template, &CLSID_Template> {
 public:
  static constexpr const wchar_t* kXmlType = L"Template";
  DECLARE_REGISTRY_RESOURCEID(113)
  BEGIN_COM_MAP(Template)
    COM_INTERFACE_ENTRY(ITemplate)
    PERSISTENT_OBJECT_ENTRIES()
  END_COM_MAP()

  STDMETHOD(get_Interval)(double* interval) override;
  STDMETHOD(put_Interval)(double interval) override;
  STDMETHOD(AddPatternElement)(double mark, double gap) override;
  STDMETHOD(get_PatternElementCount)(LONG* count) override;
  STDMETHOD(QueryPatternElement)(LONG index, double* mark, double* gap) override;
  STDMETHOD(ClearPatternElements)() override;

  void Exchange(PropertyArchive& archive);

 private:
  double m_interval = 1.0;
  std::vector<std::pair<double, double>> m_elements;
};

// The dash lengths in pixels of a template for a line `widthPoints` wide; empty (solid) when there is no
// template, no element or no gap.
std::vector<double> TemplateDashes(ITemplate* pattern, double widthPoints, double pixelsPerPoint);

}  // namespace hostdisplay
