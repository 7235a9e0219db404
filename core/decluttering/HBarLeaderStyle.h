// HBarLeaderStyle: the members of a leader laid out left to right in a row centred on the elbow, each as wide
// as its symbol is drawn on the display and half a size from its neighbour, between two bars as long as the
// row: the near bar through the elbow and the far bar two sizes out on the members' side (above the elbow
// when it lies above or level with the start point, below it otherwise). The members are ordered by parent
// and echelon while the custom property "Parent-Echelon Sort" holds, by echelon otherwise.
#pragma once

#include "core/decluttering/LeaderStyle.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"

class HBarLeaderStyle : public CComObjectRootEx<CComSingleThreadModel>,
                        public CComCoClass<HBarLeaderStyle, &CLSID_HBarLeaderStyle>,
                        public ISupportErrorInfoImpl<&IID_IHBarLeaderStyle>,
                        public IHBarLeaderStyle,
                        public LeaderStyle {
 public:
  DECLARE_REGISTRY_RESOURCEID(202)
  QUOL_LEADER_STYLE_CLASS_WITH_PROPERTIES(HBarLeaderStyle, IHBarLeaderStyle)
  HBarLeaderStyle();
  STDMETHOD(Construct)(IDisplay* display, IGraphicLeader* leader) override;

 private:
  HRESULT ConstructRow(IDisplay* display, IGraphicLeader* leader);
};
