// ProximityRule: the grouping rule quolmap hands a force-element layer for --stack and --leader: a candidate
// joins another symbol (a stack, or a leader's group) when the middles of their frames, where they are drawn,
// lie within a distance in map units: a symbol standing alone by the frame it was built with (a headquarters'
// a staff's height above and beside its location), and so a leader that holds one symbol alone (a loaded
// document's saved leader as its symbols go back into it), a group and the symbols it draws by its location
// (the places the core's graphics tell, IGroupLocation). A rule that groups frames that meet also takes two
// symbols standing alone whose frames, as built, overlap by more than a twentieth of a size across and along,
// however far apart their middles, and, while it is told the display they are drawn on, two whose middles lie
// within a reach of texts where either's frame overlaps as far the texts beside the other's frame (its
// designation and the rest, as drawn). A stack holds one affiliation: as a stacking rule it refuses symbols (or
// a stack) of two. It tells the display list how far apart the places of a pair it may accept can lie (the
// distance, or the reach of frames that meet or of texts), and their locations (that and twice the most a frame
// stands from its location), so that only the groups near a candidate are asked about. It is saved with the
// layer (its class identifier, distance, that reach of frames and whether it groups frames that meet), and a
// quolmap that loads a map document makes it again through the class object it registers in its own process.
#pragma once

#include "apps/quolmap/layers/FrameExtent.h"
#include "host/display/HostDisplay.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/InterfaceId.h"
#include "platform/Persist.h"
#include "platform/atl/ComPtr.h"
#include "typelib/DisplayListInterfaces.h"

QUOL_CLASS_ID(QuolmapProximityRule, "9B12765B-0601-44F5-955F-AF384C9378D1");

namespace quolmap {

class TextReach;

class ProximityRule : public CComObjectRootEx<CComSingleThreadModel>,
                      public IStackingRule,
                      public ILeaderingRule,
                      public IAutoGroupRule,
                      public IAutoGroupRuleReach,
                      public IAutoGroupRulePlaceReach,
                      public IPersistStream,
                      public CComCoClass<ProximityRule, &CLSID_QuolmapProximityRule> {
 public:
  DECLARE_NOT_AGGREGATABLE(ProximityRule)
  BEGIN_COM_MAP(ProximityRule)
    COM_INTERFACE_ENTRY(IStackingRule)
    COM_INTERFACE_ENTRY(ILeaderingRule)
    COM_INTERFACE_ENTRY(IAutoGroupRule)
    COM_INTERFACE_ENTRY(IAutoGroupRuleReach)
    COM_INTERFACE_ENTRY(IAutoGroupRulePlaceReach)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY(IPersist)
  END_COM_MAP()

  // The most a frame's middle stands from its location, in symbol sizes: a headquarters' about 1.76 (a staff
  // of 1.5 under the frame's corner), an air or space frame's 0.15.
  static constexpr double kFrameReach = 2.0;
  // Boxes that overlap by no more than this share of the symbol size across or along only meet at their lines.
  static constexpr double kFrameMeetShare = 0.05;
  // The farthest apart, in symbol sizes, the middles of two frames that overlap stand across or along: the
  // widest frame is a land unit's, a size and a half.
  static constexpr double kFramesMeetReach = 1.6;
  // The farthest apart, in symbol sizes, the middles of two frames stand across where one is looked for over
  // the other's texts: a land unit's frame over the first one and a half sizes of a text beside the other's;
  // farther for a symbol whose texts reach farther (TextReach). Along, they stand as near as frames that
  // overlap: the texts beside a frame stand within its height and a line.
  static constexpr double kTextsReach = 3.0;
  // A rule that accepts pairs no farther apart than `distance` map units, for symbols `symbolSize` map units
  // high, and with `framesMeeting` those whose frames overlap.
  static CComPtr<IUnknown> Make(double distance, double symbolSize, bool framesMeeting = false);
  // Registers the class object of the rule in this process (for as long as it runs), so that a saved rule can
  // be loaded again.
  static HRESULT RegisterClass();
  // The display the symbols being grouped are drawn on, on which their texts are measured, and how far the
  // texts of the one being grouped reach; none (the rule measures no texts) once their draw has ended.
  void MeasureTextsOn(IDisplay* display, TextReach* reach) { m_display = display, m_textReach = reach; }
  // Whether it groups symbols whose frames overlap, or lie over each other's texts (a rule of the third form).
  bool GroupsFramesMeeting() const { return m_framesMeeting; }

  STDMETHOD(Evaluate)(IDisplayList* list, IStackable* candidate, IStackable* other, VARIANT_BOOL* accept) override;
  STDMETHOD(Evaluate)(IDisplayList* list, ILeaderable* candidate, ILeaderable* other, VARIANT_BOOL* accept) override;
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(get_Description)(BSTR* description) override;
  STDMETHOD(get_IsOn)(VARIANT_BOOL* isOn) override;
  STDMETHOD(put_IsOn)(VARIANT_BOOL isOn) override;
  // How far apart the locations of a pair it accepts can lie: the place reach and twice the reach of frames;
  // no promise (-1) for a rule of the first stream form, which kept no reach of frames.
  STDMETHOD(get_Reach)(double* reach) override;
  // How far apart the places of a pair it accepts can lie: the distance, or as far as frames that meet stand
  // apart when it groups them (a frame over another's texts, while it measures them, as far as the texts of the
  // symbol being grouped, or of one whose texts its frame lies on, reach), in every stream form.
  STDMETHOD(get_PlaceReach)(double* reach) override;
  // The stream form: the distance, the on switch, the reach of frames and whether it groups frames that meet
  // (the first form ends before the reach, the second before the last; a rule read from an earlier form, or one
  // that groups no frames that meet, is saved in the earlier form). A distance or reach that is not a finite
  // number of 0 or more, or a form of a later version, is refused (E_FAIL) and leaves the rule as it was.
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override { return S_FALSE; }
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

 private:
  VARIANT_BOOL Near(IUnknown* candidate, IUnknown* other) const;
  // Whether the frames of two symbols standing alone, their places `across` and `along` apart, overlap, or
  // either's frame the other's texts.
  bool FramesMeet(IUnknown* candidate, IUnknown* other, double across, double along) const;

  double m_distance = 0;
  double m_frameReach = -1;  // the most a frame's middle stands from its location; -1 unknown
  bool m_framesMeeting = false;  // groups symbols whose frames overlap (known with the reach of frames only)
  mutable FrameExtents m_frames;
  CComPtr<IDisplay> m_display;  // while the symbols it groups are drawn
  TextReach* m_textReach = nullptr;  // while they are
  mutable CComPtr<IEnvelope> m_scratch;  // to measure texts with
  VARIANT_BOOL m_isOn = VARIANT_TRUE;
};

}  // namespace quolmap
