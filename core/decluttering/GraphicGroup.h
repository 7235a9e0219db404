// GraphicGroup: what the graphic leader and the graphic stack share as groups of cached graphics.
//  - The hull: a buffered outline around the members' locations, rebuilt by UpdateHull (a segment buffered
//    by a tenth of its length for two members, the convex hull for more, each widened by the buffer distance;
//    none for fewer than two) and drawn with the hull symbol under everything else. A group that does not draw
//    its hull keeps the locations and distance and builds it from them only when it is asked for.
//  - The callout-line settings and drawing, passed on to every member in order.
//  - The extent: the group's own envelope (for a leader together with its members' drawn bounds), cached by
//    QueryBounds until the group drops the cache.
//  - Output of the whole group to an image file, a bitmap or a picture, drawn on a private display.
// The members are held in a host array; every member answers ICachedGraphic and IGraphicCallout. The
// derived class supplies the membership, Draw and Refresh, and drops the cached bounds where it changes.
#pragma once

#include <type_traits>
#include <vector>

#include "core/decluttering/GroupMembership.h"
#include "core/displaylist/GroupLocationIndex.h"
#include "host/base/HostBase.h"
#include "host/data/DataInterfaces.h"
#include "host/display/HostDisplay.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComPtr.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/GraphicInterfaces.h"

class GraphicGroup : public IGraphicGroup,
                     public ICachedGraphic,
                     public IGraphicCallout,
                     public IExportGraphic,
                     public ICreateBitmap,
                     public IGroupLocation,
                     public IGroupLocationWatch,
                     public IGroupMembership {
 public:
  // The three places where a leader and a stack differ: the stack draws its hull only with two or more
  // members, a leader's extent takes in its members' bounds, and a stack exported without a scale factor
  // gets a margin for its fanned members.
  enum class Kind { Leader, Stack };

  // IGroupLocation (the derived class reads its location; a group has no frame of its own), IGroupLocationWatch
  STDMETHOD(QueryFrameMiddle)(double* x, double* y) override { return x && y ? S_FALSE : E_POINTER; }
  STDMETHOD(Watch)(LONG delta) override;

  // IGroupMembership
  STDMETHOD(IndexOf)(IUnknown* graphic, LONG* position) override;
  STDMETHOD(MembersNear)(double x, double y, double reach, std::vector<LONG>* positions) override;
  STDMETHOD(MemberMoved)(IUnknown* member) override;
  STDMETHOD(Reorder)(const std::vector<IUnknown*>&) override { return E_NOTIMPL; }

  // IGraphicGroup: the hull
  STDMETHOD(get_ShouldDrawHull)(VARIANT_BOOL* shouldDrawHull) override;
  STDMETHOD(put_ShouldDrawHull)(VARIANT_BOOL shouldDrawHull) override;
  STDMETHOD(get_HullSymbol)(IFillSymbol** hullSymbol) override;
  STDMETHOD(putref_HullSymbol)(IFillSymbol* hullSymbol) override;
  STDMETHOD(DrawHull)(IDisplay* display) override;
  STDMETHOD(get_HullBufferDistance)(double* hullBufferDistance) override;
  STDMETHOD(put_HullBufferDistance)(double hullBufferDistance) override;

  // IGraphicCallout: the members' callout lines
  STDMETHOD(get_ShouldDrawLine)(VARIANT_BOOL* shouldDrawLine) override;
  STDMETHOD(put_ShouldDrawLine)(VARIANT_BOOL shouldDrawLine) override;
  STDMETHOD(putref_LineSymbol)(ILineSymbol* lineSymbol) override;
  STDMETHOD(DrawLine)(IDisplay* display) override;

  // ICachedGraphic: the cached extent
  STDMETHOD(QueryBounds)(IDisplay* display, IEnvelope** bounds) override;

  // IExportGraphic
  STDMETHOD(ExportToFile)(IDisplay* display, BSTR fileName, IEnvelope* extent, LONG symbolHeightInPixels,
                          LONG imageHeight, LONG imageWidth, double scaleBy, double resolution,
                          VARIANT_BOOL outputWorldFile, VARIANT_BOOL* succeeded) override;

  // ICreateBitmap
  STDMETHOD(DrawToDIB)(IDisplay* display, LONG width, LONG height, double expand, IColor* backColor,
                       OLE_HANDLE* bitmap) override;
  STDMETHOD(DrawToPicture)(IDisplay* display, LONG width, LONG height, double expand, IColor* backColor,
                           IPictureDisp** picture) override;

 protected:
  explicit GraphicGroup(Kind kind) : m_eKind(kind) {}
  ~GraphicGroup() = default;

  // Makes the member array and the group's envelope (left null when they cannot be made) and the hollow
  // hull symbol (whose failure fails the construction).
  HRESULT ConstructGroup();
  // Empties the member array and releases every object the group holds.
  void ReleaseGroup();

  // The member count (0 without a member array) and a member by position; null outside the array.
  LONG MemberCount() const;
  CComPtr<IUnknown> Member(LONG index) const;
  // The member as I; raises E_POINTER when it is missing or lacks I, and a failed query's own code. The
  // interfaces the group uses most are those it asked for when the member came.
  template <class I>
  ComSmartPtr<I> MemberAs(LONG index) const {
    ComSmartPtr<I> member;
    if constexpr (std::is_same_v<I, ICachedGraphic> || std::is_same_v<I, ILeaderable> ||
                  std::is_same_v<I, IStackable>)
      member = Known<I>(index);
    else
      member = ComSmartPtr<I>(Member(index).p);
    if (!member) platform::ThrowComError(E_POINTER);
    return member;
  }
  // The position of the member that is the same COM object as `graphic`; -1 when none is.
  LONG FindMember(IUnknown* graphic) const;
  // The member array changed through these alone, so that the group keeps what it knows of each member.
  HRESULT AppendMember(IUnknown* member);
  HRESULT InsertMember(LONG index, IUnknown* member);
  HRESULT RemoveMemberAt(LONG index);
  void RemoveAllMembers();
  // Puts the members in the order given (their identities, each once); false, nothing changed, for any other.
  bool PermuteMembers(const std::vector<IUnknown*>& order);

  // What the group asked of a member once, when it came: its identity and the interfaces it is used by; and,
  // for a member whose moves are counted (it answers IGroupLocationWatch, and the group watches it), its
  // location, kept while the group follows every move (GroupLocationIndex::Followed).
  struct MemberEntry {
    CComPtr<IUnknown> identity;
    CComPtr<ICachedGraphic> cached;
    CComPtr<ILeaderable> leaderable;
    CComPtr<IStackable> stackable;
    CComPtr<IGroupLocation> location;
    CComPtr<IGraphicStack> stack;  // a stack among a leader's members
    bool feGraphic = false;        // whose location is its geometry, read in place
    bool watched = false;
    // Kept: the location by IGroupLocation, and as EntryPoint reads it.
    bool located = false, isPoint = false, pointed = false;
    double x = 0, y = 0, pointX = 0, pointY = 0;
  };
  static MemberEntry EntryOf(IUnknown* member);
  const MemberEntry* EntryAt(LONG index) const;
  template <class I>
  I* Known(LONG index) const {
    const MemberEntry* entry = EntryAt(index);
    if (!entry) return nullptr;
    if constexpr (std::is_same_v<I, ICachedGraphic>) return entry->cached;
    if constexpr (std::is_same_v<I, ILeaderable>) return entry->leaderable;
    if constexpr (std::is_same_v<I, IStackable>) return entry->stackable;
  }
  // The location of a member as MemberPoint reads it: kept, or read now from a member that is not watched.
  bool EntryPoint(const MemberEntry& entry, bool* isPoint, double* x, double* y) const;

  // The x and y of a geometry when it is a point.
  static bool PointCoords(IGeometry* geometry, double* x, double* y);
  // The member's location as a copy of its geometry gives it: whether that geometry is a point (`isPoint`,
  // may be null), and true with its x and y when it is a point that is not empty.
  static bool MemberPoint(ICachedGraphic* member, bool* isPoint, double* x, double* y);
  // The mean of the members' locations that are points; a member standing at no point counts neither way.
  // False when no member stands at a point. Raises E_POINTER for a member without ICachedGraphic.
  bool MeanLocation(double* x, double* y) const;

  // Rebuilds the hull from the members' locations, at once when the group draws its hull (raising the failure
  // of a host call), else when it is next asked for.
  void UpdateHull();
  // Builds the hull from the locations kept by UpdateHull, if it waits for them. Raises as UpdateHull.
  void BuildPendingHull();
  // Moves the hull with the group, so that it does not stay behind until the next rebuild.
  void ScaleHull(IPoint* origin, double sx, double sy);
  void RotateHull(IPoint* origin, double angle);

  // To be called after every change of the group's location.
  void LocationChanged();

  CComPtr<IArray> m_ipGraphics;
  VARIANT_BOOL m_bShouldDrawHull = VARIANT_FALSE;
  CComPtr<IFillSymbol> m_ipHullFillSymbol;
  double m_dHullBufferDistance = 0.0;
  CComPtr<IGeometry> m_ipHull;
  // The members' locations and the buffer distance of the hull waiting to be built.
  bool m_bHullPending = false;
  std::vector<CComPtr<IGeometry>> m_pendingHullLocations;
  double m_dPendingHullBuffer = 0.0;
  CComPtr<IEnvelope> m_ipEnvelope;
  CComPtr<IEnvelope> m_ipCurrentBounds;

 private:
  void DetermineCurrentExtent(IDisplay* display, IEnvelope* bounds);
  // The bounds of the whole group on the display, refreshed once when empty; false when they stay empty.
  bool BuiltBounds(IDisplay* display, IEnvelope* bounds);
  HRESULT ExportGroup(IDisplay* display, BSTR fileName, IEnvelope* extent, LONG symbolHeightInPixels,
                      LONG imageHeight, LONG imageWidth, double scaleBy, double resolution,
                      VARIANT_BOOL outputWorldFile, VARIANT_BOOL* succeeded);
  HRESULT RenderGroup(IDisplay* display, LONG width, LONG height, double expand, IColor* backColor,
                      OLE_HANDLE* bitmap);

  const Kind m_eKind;
  LONG m_lLocationWatchers = 0;
  // Reads the kept locations anew unless every move since they were read is settled.
  void KeepLocations() const;
  static void ReadLocation(MemberEntry& entry);
  static void Unwatch(const MemberEntry& entry);
  static bool LiveEntryPoint(const MemberEntry& entry, bool* isPoint, double* x, double* y);

  mutable std::vector<MemberEntry> m_members;  // beside the member array, entry for entry
  mutable uint64_t m_locationsSeen = GroupLocationIndex::Moves();
  // Counts the changes of kept entries other than an appended one's reading: a read anew, an insertion, a removal.
  mutable uint64_t m_entriesChanged = 0;
  // The sums MeanLocation last took over the first `members` entries, all watched, at the count of changes
  // `changes`: an appended member adds to them.
  struct MeanSums {
    uint64_t changes = 0;
    size_t members = 0;
    double x = 0, y = 0;
    LONG points = 0;
  };
  mutable MeanSums m_meanSums;
};
