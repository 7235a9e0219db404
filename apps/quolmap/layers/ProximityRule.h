// ProximityRule: the grouping rule quolmap hands a force-element layer for --stack and --leader: a candidate
// joins another symbol (a stack, or a leader's group) when their locations lie within a distance in map
// units. It tells the display list its distance, so that only the groups near a candidate are asked about.
// It is saved with the layer (its class identifier and distance), and a quolmap that loads a map document
// makes it again through the class object it registers in its own process.
#pragma once

#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/InterfaceId.h"
#include "platform/Persist.h"
#include "platform/atl/ComPtr.h"
#include "typelib/DisplayListInterfaces.h"

QUOL_CLASS_ID(QuolmapProximityRule, "9B12765B-0601-44F5-955F-AF384C9378D1");

namespace quolmap {

class ProximityRule : public CComObjectRootEx<CComSingleThreadModel>,
                      public IStackingRule,
                      public ILeaderingRule,
                      public IAutoGroupRule,
                      public IAutoGroupRuleReach,
                      public IPersistStream,
                      public CComCoClass<ProximityRule, &CLSID_QuolmapProximityRule> {
 public:
  DECLARE_NOT_AGGREGATABLE(ProximityRule)
  BEGIN_COM_MAP(ProximityRule)
    COM_INTERFACE_ENTRY(IStackingRule)
    COM_INTERFACE_ENTRY(ILeaderingRule)
    COM_INTERFACE_ENTRY(IAutoGroupRule)
    COM_INTERFACE_ENTRY(IAutoGroupRuleReach)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY(IPersist)
  END_COM_MAP()

  // A rule that accepts pairs no farther apart than `distance` map units.
  static CComPtr<IUnknown> Make(double distance);
  // Registers the class object of the rule in this process (for as long as it runs), so that a saved rule can
  // be loaded again.
  static HRESULT RegisterClass();

  STDMETHOD(Evaluate)(IDisplayList* list, IStackable* candidate, IStackable* other, VARIANT_BOOL* accept) override;
  STDMETHOD(Evaluate)(IDisplayList* list, ILeaderable* candidate, ILeaderable* other, VARIANT_BOOL* accept) override;
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(get_Description)(BSTR* description) override;
  STDMETHOD(get_IsOn)(VARIANT_BOOL* isOn) override;
  STDMETHOD(put_IsOn)(VARIANT_BOOL isOn) override;
  // The distance itself: pairs farther apart are refused.
  STDMETHOD(get_Reach)(double* reach) override;
  // The stream form: the distance and the on switch. A distance that is not a finite number of 0 or more is
  // refused (E_FAIL) and leaves the rule as it was.
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override { return S_FALSE; }
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

 private:
  VARIANT_BOOL Near(IUnknown* candidate, IUnknown* other) const;

  double m_distance = 0;
  VARIANT_BOOL m_isOn = VARIANT_TRUE;
};

}  // namespace quolmap
