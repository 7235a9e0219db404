// ProximityRule: the grouping rule quolmap hands a force-element layer for --stack and --leader: a candidate
// joins another symbol (a stack, or a leader's group) when their locations lie within a distance in map
// units. It lives in the program and is not saved with the layer; it tells the display list its distance, so
// that only the groups near a candidate are asked about.
#pragma once

#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "typelib/DisplayListInterfaces.h"

namespace quolmap {

class ProximityRule : public CComObjectRootEx<CComSingleThreadModel>,
                      public IStackingRule,
                      public ILeaderingRule,
                      public IAutoGroupRule,
                      public IAutoGroupRuleReach {
 public:
  DECLARE_NOT_AGGREGATABLE(ProximityRule)
  BEGIN_COM_MAP(ProximityRule)
    COM_INTERFACE_ENTRY(IStackingRule)
    COM_INTERFACE_ENTRY(ILeaderingRule)
    COM_INTERFACE_ENTRY(IAutoGroupRule)
    COM_INTERFACE_ENTRY(IAutoGroupRuleReach)
  END_COM_MAP()

  // A rule that accepts pairs no farther apart than `distance` map units.
  static CComPtr<IUnknown> Make(double distance);

  STDMETHOD(Evaluate)(IDisplayList* list, IStackable* candidate, IStackable* other, VARIANT_BOOL* accept) override;
  STDMETHOD(Evaluate)(IDisplayList* list, ILeaderable* candidate, ILeaderable* other, VARIANT_BOOL* accept) override;
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(get_Description)(BSTR* description) override;
  STDMETHOD(get_IsOn)(VARIANT_BOOL* isOn) override;
  STDMETHOD(put_IsOn)(VARIANT_BOOL isOn) override;
  // The distance itself: pairs farther apart are refused.
  STDMETHOD(get_Reach)(double* reach) override;

 private:
  VARIANT_BOOL Near(IUnknown* candidate, IUnknown* other) const;

  double m_distance = 0;
  VARIANT_BOOL m_isOn = VARIANT_TRUE;
};

}  // namespace quolmap
