// The bracket leader styles: the leader line from the start point to the elbow and, through the elbow, a
// vertical bracket (2n - 1 sizes long for n members, centred on the elbow) whose end ticks point towards the
// members; the members stand one above the other beside it, two sizes apart, the highest ranked on top.
// BracketLeaderStyle ranks by echelon, BracketLeaderStylePE by parent and echelon.
#pragma once

#include "core/decluttering/LeaderStyle.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"

// The bracket figure of either class.
class BracketConstruction : public LeaderStyle {
 protected:
  explicit BracketConstruction(const LeaderStyleClass& style) : LeaderStyle(style) {}
  HRESULT ConstructBracket(IGraphicLeader* leader, bool byParentEchelon);
};

class BracketLeaderStyle : public CComObjectRootEx<CComSingleThreadModel>,
                           public CComCoClass<BracketLeaderStyle, &CLSID_BracketLeaderStyle>,
                           public ISupportErrorInfoImpl<&IID_IBracketLeaderStyle>,
                           public IBracketLeaderStyle,
                           public BracketConstruction {
 public:
  DECLARE_REGISTRY_RESOURCEID(106)
  QUOL_LEADER_STYLE_CLASS(BracketLeaderStyle, IBracketLeaderStyle)
  BracketLeaderStyle();
  STDMETHOD(Construct)(IDisplay* display, IGraphicLeader* leader) override;
};

class BracketLeaderStylePE : public CComObjectRootEx<CComSingleThreadModel>,
                             public CComCoClass<BracketLeaderStylePE, &CLSID_BracketLeaderStylePE>,
                             public ISupportErrorInfoImpl<&IID_IBracketLeaderStylePE>,
                             public IBracketLeaderStylePE,
                             public BracketConstruction {
 public:
  DECLARE_REGISTRY_RESOURCEID(107)
  QUOL_LEADER_STYLE_CLASS(BracketLeaderStylePE, IBracketLeaderStylePE)
  BracketLeaderStylePE();
  STDMETHOD(Construct)(IDisplay* display, IGraphicLeader* leader) override;
};
