// The dog-leg leader styles: the leader line runs from the start point to the elbow and on as a vertical
// column, downward when the elbow lies below the start point, upward otherwise; the members hang along the
// column two sizes apart, each on the side away from the start point at its own side-to-centre distance.
// The custom property "Base" moves the members and the column's end toward the elbow by that many sizes,
// "Flip" sends the column the other way. The second styles add a disc of a tenth of the size around the
// start point, drawn with their fill symbol. The "PE" styles order by parent and echelon, the others by
// echelon; read from top to bottom the column shows the members in the order's ascending sense.
#pragma once

#include "core/decluttering/LeaderStyle.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"

// The dog-leg figure of the four classes.
class DogLegConstruction : public LeaderStyle {
 protected:
  explicit DogLegConstruction(const LeaderStyleClass& style) : LeaderStyle(style) {}
  HRESULT ConstructDogLeg(IGraphicLeader* leader, bool byParentEchelon, bool withDisc);
};

class DogLegLeaderStyle : public CComObjectRootEx<CComSingleThreadModel>,
                          public CComCoClass<DogLegLeaderStyle, &CLSID_DogLegLeaderStyle>,
                          public ISupportErrorInfoImpl<&IID_IDogLegLeaderStyle>,
                          public IDogLegLeaderStyle,
                          public DogLegConstruction {
 public:
  DECLARE_REGISTRY_RESOURCEID(108)
  QUOL_LEADER_STYLE_CLASS_WITH_PROPERTIES(DogLegLeaderStyle, IDogLegLeaderStyle)
  DogLegLeaderStyle();
  STDMETHOD(Construct)(IDisplay* display, IGraphicLeader* leader) override;
};

class DogLegLeaderStyle2 : public CComObjectRootEx<CComSingleThreadModel>,
                           public CComCoClass<DogLegLeaderStyle2, &CLSID_DogLegLeaderStyle2>,
                           public ISupportErrorInfoImpl<&IID_IDogLegLeaderStyle2>,
                           public IDogLegLeaderStyle2,
                           public DogLegConstruction {
 public:
  DECLARE_REGISTRY_RESOURCEID(109)
  QUOL_LEADER_STYLE_CLASS_WITH_PROPERTIES(DogLegLeaderStyle2, IDogLegLeaderStyle2)
  DogLegLeaderStyle2();
  STDMETHOD(Construct)(IDisplay* display, IGraphicLeader* leader) override;
};

class DogLegLeaderStylePE : public CComObjectRootEx<CComSingleThreadModel>,
                            public CComCoClass<DogLegLeaderStylePE, &CLSID_DogLegLeaderStylePE>,
                            public ISupportErrorInfoImpl<&IID_IDogLegLeaderStylePE>,
                            public IDogLegLeaderStylePE,
                            public DogLegConstruction {
 public:
  DECLARE_REGISTRY_RESOURCEID(110)
  QUOL_LEADER_STYLE_CLASS_WITH_PROPERTIES(DogLegLeaderStylePE, IDogLegLeaderStylePE)
  DogLegLeaderStylePE();
  STDMETHOD(Construct)(IDisplay* display, IGraphicLeader* leader) override;
};

class DogLegLeaderStyle2PE : public CComObjectRootEx<CComSingleThreadModel>,
                             public CComCoClass<DogLegLeaderStyle2PE, &CLSID_DogLegLeaderStyle2PE>,
                             public ISupportErrorInfoImpl<&IID_IDogLegLeaderStyle2PE>,
                             public IDogLegLeaderStyle2PE,
                             public DogLegConstruction {
 public:
  DECLARE_REGISTRY_RESOURCEID(111)
  QUOL_LEADER_STYLE_CLASS_WITH_PROPERTIES(DogLegLeaderStyle2PE, IDogLegLeaderStyle2PE)
  DogLegLeaderStyle2PE();
  STDMETHOD(Construct)(IDisplay* display, IGraphicLeader* leader) override;
};

