// SceneManager3D: the minor updates of built renderables, dispatched by the graphic's kind. They move, turn,
// resize and show or hide a renderable in place and mark the display lists they touch stale; angles and sizes
// are set only when they differ from what the renderable holds.
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "scene3d/com/ComSupport.h"
#include "scene3d/renderables/CalloutBase.h"
#include "scene3d/renderables/RenderBillboard.h"
#include "scene3d/renderables/RenderEllipsoid.h"
#include "scene3d/renderables/RenderGroup.h"
#include "scene3d/scene/SceneManager3D.h"
#include "scene3d/scene/SceneSupport.h"
#include "typelib/Logger.h"

namespace halvo {

using scene::GeographicOf;
using scene::kSource;
using scene::UIDOf;

namespace {

// A held single-precision value against a new double: changed when they differ, a NaN always.
bool Differs(float held, double value) { return std::isnan(value) || static_cast<double>(held) != value; }

bool IsTrue(VARIANT_BOOL value) { return value == VARIANT_TRUE; }

// Sets heading, pitch and roll when any of them changed, and marks the orientation stale.
void TurnIfChanged(GraphicBase* renderable, IOrientation3D* orientation) {
  double heading = 0, pitch = 0, roll = 0;
  orientation->QueryOrientation(&heading, &pitch, &roll);
  float h = 0, p = 0, r = 0;
  renderable->QueryOrientation(&h, &p, &r);
  // Held angles are widened to double for the comparison: 45.5 fits a float exactly and compares
  // equal once held, while 0.1 has no exact float and counts as changed on every call. One changed
  // angle is enough to set all three.
  if (!Differs(h, heading) && !Differs(p, pitch) && !Differs(r, roll)) return;
  renderable->SetHeading(static_cast<float>(heading), false);
  renderable->SetPitch(static_cast<float>(pitch), false);
  renderable->SetRoll(static_cast<float>(roll), false);
  renderable->InvalidateOrientation();
}

// The billboard's or ellipsoid's size from its graphic: when it changed, the size list then stale; or set
// outright, the lists left as they are (the uncontrolled group update; both renderables scale every frame).
void ResizeBillboard(RenderBillboard* renderable, IBillboard3D* billboard, bool compare) {
  double x = 1, y = 1;
  billboard->QuerySize(&x, &y);
  float w = 0, h = 0;
  renderable->GetSize(&w, &h);
  if (compare && !Differs(w, x) && !Differs(h, y)) return;
  renderable->SetSize(static_cast<float>(x), static_cast<float>(y));
  // Its wind vane keeps its share of the billboard.
  double vane = 0, right = 0, up = 0;
  // The vane's size and its origin come through two separate interfaces, and each is taken only
  // when the graphic offers it and the call succeeds. A NaN size is passed over, so the renderable
  // keeps the vane size it had.
  if (ICallout3DPtr callout{billboard}; callout && SUCCEEDED(callout->get_WindVaneSize(&vane)) && !std::isnan(vane))
    renderable->SetWindVaneSize(static_cast<float>(vane));
  if (IWindVaneOrigin3DPtr origin{billboard}; origin && SUCCEEDED(origin->QueryWindVaneOrigin(&right, &up)))
    renderable->SetWindVaneOrigin(static_cast<float>(right), static_cast<float>(up));
  if (compare) renderable->InvalidateSize();
}

void ResizeEllipsoid(RenderEllipsoid* renderable, IEllipsoid3D* ellipsoid, bool compare) {
  double x = 1, y = 1, z = 1;
  ellipsoid->QuerySize(&x, &y, &z);
  float a = 0, b = 0, c = 0;
  renderable->GetSize(&a, &b, &c);
  if (compare && !Differs(a, x) && !Differs(b, y) && !Differs(c, z)) return;
  renderable->SetSize(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  if (compare) renderable->InvalidateSize();
}

// A group member's size from its graphic, for billboard and ellipsoid renderables; others keep theirs.
void ResizeMember(GraphicBase* member, IUnknown* source, bool compare) {
  // The cast gives null for a null member as well, so a group graphic with no renderable built for
  // it falls through both branches and nothing is resized.
  if (auto* billboard = dynamic_cast<RenderBillboard*>(member)) {
    IBillboard3DPtr sized(source);
    // A billboard renderable needs a billboard graphic as its source: a mismatch raises E_POINTER,
    // which leaves the loop over the group's members and ends in the caller's catch.
    if (!sized) throw ComError{E_POINTER};
    ResizeBillboard(billboard, sized, compare);
  } else if (auto* ellipsoid = dynamic_cast<RenderEllipsoid*>(member)) {
    IEllipsoid3DPtr sized(source);
    if (!sized) throw ComError{E_POINTER};
    ResizeEllipsoid(ellipsoid, sized, compare);
  }
}

// Starts from VARIANT_FALSE, so a graphic that does not report its visibility is treated as
// hidden.
bool VisibleOf(IGraphic3D* graphic) {
  VARIANT_BOOL visible = VARIANT_FALSE;
  graphic->get_Visible(&visible);
  return IsTrue(visible);
}

// The renderable under the UID in the map; indexing leaves an empty entry for a UID it does not hold.
GraphicBase* Indexed(RenderMap& map, const CComBSTR& uid) { return dynamic_cast<GraphicBase*>(map[uid]); }

// The members of a group by UID, looked up in one step each: the group's graphics are found in the order
// the group holds them, each among the members of its UID and kind (billboards, others), so that members
// sharing a UID (a billboard and one that shows its labels beside it) are each updated from their own graphic;
// a null UID apart from every other. An update of every member of a large group looked each up among all of
// them.
class MembersByUID {
 public:
  // Walks both lists once and files every non-null child in list order, which is the order Next
  // hands them out again. The pointers are borrowed from the group, so the object must not outlive
  // the group's renderables; the updates here build one per call and drop it at the end.
  explicit MembersByUID(const RenderGroup& group) {
    bool billboards = true;
    for (const RenderGroup::GraphicList* list : {&group.GetBillboardGraphics(), &group.GetOtherGraphics()}) {
      for (GraphicBase* child : *list) {
        if (!child) continue;
        const CComBSTR uid = child->GetUID();
        // The key takes the string's full counted length, and a null UID goes to m_Null, so it
        // does not meet a UID that is an empty string.
        Kinds& kinds = uid.m_str ? m_Members[std::wstring(uid.m_str, uid.Length())] : m_Null;
        (billboards ? kinds.billboards : kinds.others).members.push_back(child);
      }
      billboards = false;
    }
  }
  // The member built from the group's next graphic of the UID and kind; null when the group built none.
  GraphicBase* Next(const CComBSTR& uid, bool billboard) {
    // Each call uses up one member. With two billboards b1 and b2 under the UID A, the first call
    // gives b1, the second b2 and the third null, while the others under A keep their own
    // position. The caller must therefore ask once for every graphic of the group, in the group's
    // order, or later members are matched to the wrong graphic.
    Kinds* kinds = &m_Null;
    if (uid.m_str) {
      const auto found = m_Members.find(std::wstring(uid.m_str, uid.Length()));
      if (found == m_Members.end()) return nullptr;
      kinds = &found->second;
    }
    Run& run = billboard ? kinds->billboards : kinds->others;
    return run.next < run.members.size() ? run.members[run.next++] : nullptr;
  }
  // The member built from the graphic, which is the group's next one.
  GraphicBase* Next(IUnknown* graphic) {
    // The kind has to match the list the renderable was filed from: a graphic that answers to
    // either billboard interface is looked for among the billboards.
    const bool billboard = ILabeledBillboard3DPtr(graphic) || IBillboard3DPtr(graphic);
    return Next(UIDOf(IGraphic3DPtr(graphic)), billboard);
  }

 private:
  struct Run {
    std::vector<GraphicBase*> members;
    size_t next = 0;
  };
  struct Kinds {
    Run billboards, others;
  };
  std::unordered_map<std::wstring, Kinds> m_Members;
  Kinds m_Null;
};

}  // namespace

// Reads the parts the kinds share once, then tries every kind in turn. The tests are not
// exclusive: a graphic that answers to several of these interfaces goes through each matching
// update, and one that answers to none is left unchanged. LoxOnly leaves angles and sizes as they
// are; location, threshold elevation and visibility are updated either way.
void SceneManager3D::MinorUpdateGraphic(IGraphic3DPtr pGraphic, bool LoxOnly) {
  Logger::Debug(L"Entering LocalMoveGraphic...");
  try {
    IPointPtr centroid, anchor;
    IOrientation3DPtr orientation;
    pGraphic->get_Centroid(&centroid);
    pGraphic->get_Orientation(&orientation);
    // The anchor stays null for a graphic that is no callout, and the updates below take that as
    // no anchor to move.
    if (ICallout3DPtr callout = pGraphic; callout) callout->get_CalloutAnchorLocation(&anchor);
    if (IBillboard3DPtr billboard = pGraphic; billboard)
      MinorUpdateBillboardRenderable(billboard, centroid, anchor, orientation, LoxOnly);
    if (IGeoExtrusion3DPtr extrusion = pGraphic; extrusion)
      MinorUpdateGeoExtrusionRenderable(extrusion, centroid, LoxOnly);
    if (IEllipsoid3DPtr ellipsoid = pGraphic; ellipsoid)
      MinorUpdateEllipsoidRenderable(ellipsoid, centroid, anchor, orientation, LoxOnly);
    if (IGroupGraphic3DPtr group = pGraphic; group) {
      // Starts from VARIANT_FALSE, so a group that does not say takes the uncontrolled path, where
      // each member is placed from its own graphic instead of the group's centroid.
      VARIANT_BOOL controlled = VARIANT_FALSE;
      group->get_ControlAsGroup(&controlled);
      if (IsTrue(controlled)) MinorUpdateGroupRenderable(group, centroid, orientation, LoxOnly);
      else MinorUpdateGroupRenderableUncontrolled(group, LoxOnly);
    }
    if (ITextPoint3DPtr text = pGraphic; text)
      MinorUpdateTextRenderable(text, centroid, anchor, orientation, LoxOnly);
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting LocalMoveGraphic...");
}

// Updates the billboard and, when it has one, its sensor ellipsoid, which gets the same threshold,
// centroid, anchor and visibility so that the two stay together. Only the billboard itself is
// turned and resized.
void SceneManager3D::MinorUpdateBillboardRenderable(IBillboard3DPtr ipB3D, IPointPtr ipCP, IPointPtr ipAP,
                                                    IOrientation3DPtr ipO3D, bool LoxOnly) {
  Logger::Debug(L"Entering MinorUpdateBillboardRenderable...");
  try {
    if (ipB3D) {
      IGraphic3DPtr graphic(ipB3D);
      const CComBSTR uid = UIDOf(graphic);
      double threshold = 0;
      graphic->get_ThresholdElevation(&threshold);
      auto* renderable = dynamic_cast<RenderBillboard*>(Indexed(m_BillboardMap, uid));
      if (renderable) {
        renderable->SetThresholdElevation(static_cast<float>(threshold));
        // Converted once for both renderables. A null centroid raises E_POINTER here, before any
        // location is set.
        const Geopunctus where = GeographicOf(ipCP);
        renderable->SetCentroidLocation(where, false);
        RenderEllipsoid* sensor = renderable->GetSensorEllipsoid();
        if (sensor) {
          sensor->SetThresholdElevation(static_cast<float>(threshold));
          sensor->SetCentroidLocation(where, false);
        }
        if (ipAP) {
          const Geopunctus anchor = GeographicOf(ipAP);
          renderable->SetCalloutLocation(anchor);
          if (sensor) sensor->SetCalloutLocation(anchor);
        }
        renderable->InvalidateLocation();
        if (sensor) sensor->InvalidateLocation();
        if (!LoxOnly) {
          if (ipO3D) TurnIfChanged(renderable, ipO3D);
          ResizeBillboard(renderable, ipB3D, true);
        }
        const bool visible = VisibleOf(graphic);
        renderable->SetVisible(visible);
        if (sensor) sensor->SetVisible(visible);
      }
    }
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting MinorUpdateBillboardRenderable...");
}

// The flag is unnamed because an extrusion has no angle or size step to leave out: threshold,
// location and visibility are updated on every call.
void SceneManager3D::MinorUpdateGeoExtrusionRenderable(IGeoExtrusion3DPtr ipE3D, IPointPtr ipNP, bool) {
  Logger::Debug(L"Entering MinorUpdateGeoExtrusionRenderable...");
  try {
    if (ipE3D) {
      IGraphic3DPtr graphic(ipE3D);
      const CComBSTR uid = UIDOf(graphic);
      double threshold = 0;
      graphic->get_ThresholdElevation(&threshold);
      if (GraphicBase* renderable = Indexed(m_OtherMap, uid)) {
        renderable->SetThresholdElevation(static_cast<float>(threshold));
        renderable->SetCentroidLocation(GeographicOf(ipNP), true);
        renderable->InvalidateLocation();
        renderable->SetVisible(VisibleOf(graphic));
      }
    }
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting MinorUpdateGeoExtrusionRenderable...");
}

// The common part of the ellipsoid and text updates, which find the renderable and pass it here
// non-null. It has no catch of its own: an exception, such as the one for a null centroid, reaches
// the caller's handler, and the steps after it, visibility included, are not done.
void SceneManager3D::MinorUpdatePointRenderable(IGraphic3DPtr graphic, GraphicBase* renderable, IPointPtr ipCP,
                                                IPointPtr ipAP, IOrientation3DPtr ipO3D, bool LoxOnly) {
  double threshold = 0;
  graphic->get_ThresholdElevation(&threshold);
  renderable->SetThresholdElevation(static_cast<float>(threshold));
  renderable->SetCentroidLocation(GeographicOf(ipCP), false);
  if (ipAP) {
    if (auto* callout = dynamic_cast<CalloutBase*>(renderable)) callout->SetCalloutLocation(GeographicOf(ipAP));
  }
  renderable->InvalidateLocation();
  if (!LoxOnly) {
    if (ipO3D) TurnIfChanged(renderable, ipO3D);
    if (IEllipsoid3DPtr ellipsoid = graphic; ellipsoid) {
      // Both sides must be ellipsoids, the graphic to give the size and the renderable to take it,
      // so a plain text point is turned but not resized.
      if (auto* shape = dynamic_cast<RenderEllipsoid*>(renderable)) ResizeEllipsoid(shape, ellipsoid, true);
    }
  }
  renderable->SetVisible(VisibleOf(graphic));
}

void SceneManager3D::MinorUpdateEllipsoidRenderable(IEllipsoid3DPtr ipE3D, IPointPtr ipCP, IPointPtr ipAP,
                                                    IOrientation3DPtr ipO3D, bool LoxOnly) {
  Logger::Debug(L"Entering MinorUpdateEllipsoidRenderable...");
  try {
    if (ipE3D) {
      IGraphic3DPtr graphic(ipE3D);
      if (GraphicBase* renderable = Indexed(m_OtherMap, UIDOf(graphic)))
        MinorUpdatePointRenderable(graphic, renderable, ipCP, ipAP, ipO3D, LoxOnly);
    }
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting MinorUpdateEllipsoidRenderable...");
}

void SceneManager3D::MinorUpdateTextRenderable(ITextPoint3DPtr ipTP3D, IPointPtr ipCP, IPointPtr ipAP,
                                               IOrientation3DPtr ipO3D, bool LoxOnly) {
  Logger::Debug(L"Entering MinorUpdateTextRenderable...");
  try {
    if (ipTP3D) {
      IGraphic3DPtr graphic(ipTP3D);
      if (GraphicBase* renderable = Indexed(m_OtherMap, UIDOf(graphic)))
        MinorUpdatePointRenderable(graphic, renderable, ipCP, ipAP, ipO3D, LoxOnly);
    }
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting MinorUpdateTextRenderable...");
}

// Moves and turns a group as one object: the centroid and angles go to the group's own renderable,
// and of its members only the sizes are brought up to date, each from its own graphic.
void SceneManager3D::MinorUpdateGroupRenderable(IGroupGraphic3DPtr ipGG3D, IPointPtr ipNP, IOrientation3DPtr ipO3D,
                                                bool LoxOnly) {
  Logger::Debug(L"Entering MinorUpdateGroupRenderable...");
  try {
    if (ipGG3D) {
      IGraphic3DPtr graphic(ipGG3D);
      const CComBSTR uid = UIDOf(graphic);
      double threshold = 0;
      graphic->get_ThresholdElevation(&threshold);
      if (auto* group = dynamic_cast<RenderGroup*>(Indexed(m_OtherMap, uid))) {
        group->SetThresholdElevation(static_cast<float>(threshold));
        group->SetCentroidLocation(GeographicOf(ipNP), true);
        group->InvalidateLocation();
        if (!LoxOnly) {
          if (ipO3D) TurnIfChanged(group, ipO3D);
          IArrayPtr members;
          ipGG3D->get_Graphics(&members);
          LONG count = 0;
          members->get_Count(&count);
          MembersByUID built(*group);
          for (LONG i = 0; i < count; ++i) {
            IUnknownPtr element;
            members->get_Element(i, &element);
            // Asked for every element, callout or not, because each call moves the cursor:
            // skipping an element would hand its member to the next graphic with the same UID and
            // kind.
            GraphicBase* member = built.Next(element);
            if (ICallout3DPtr{element}) ResizeMember(member, element, true);
          }
        }
        group->SetVisible(VisibleOf(graphic));
        VARIANT_BOOL controlled = VARIANT_FALSE;
        ipGG3D->get_ControlAsGroup(&controlled);
        group->SetSelectAsGroup(IsTrue(controlled));
      }
    }
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting MinorUpdateGroupRenderable...");
}

// Places each member from its own graphic and gives the group's renderable only its selection
// flag; the group's own centroid, angles, threshold and visibility are not applied to it here.
void SceneManager3D::MinorUpdateGroupRenderableUncontrolled(IGroupGraphic3DPtr ipGG3D, bool LoxOnly) {
  Logger::Debug(L"Entering MinorUpdateGroupRenderableUncontrolled...");
  try {
    if (ipGG3D) {
      IGraphic3DPtr graphic(ipGG3D);
      if (auto* group = dynamic_cast<RenderGroup*>(Indexed(m_OtherMap, UIDOf(graphic)))) {
        IArrayPtr members;
        ipGG3D->get_Graphics(&members);
        LONG count = 0;
        members->get_Count(&count);
        MembersByUID built(*group);
        for (LONG i = 0; i < count; ++i) {
          IUnknownPtr element;
          members->get_Element(i, &element);
          IGraphic3DPtr source(element);
          // An element that is no graphic raises E_POINTER and ends the pass: members before it
          // are already updated, those after it are not, and the selection flag below is not set.
          if (!source) throw ComError{E_POINTER};
          GraphicBase* member = built.Next(element);
          if (!member) {
            Logger::Trace(L"COM/Native mismatch with GroupGraphic3D/RenderGroup");
            continue;
          }
          double threshold = 0;
          source->get_ThresholdElevation(&threshold);
          member->SetThresholdElevation(static_cast<float>(threshold));
          IPointPtr centroid;
          source->get_Centroid(&centroid);
          member->SetCentroidLocation(GeographicOf(centroid), false);
          ICallout3DPtr callout(source);
          if (callout) {
            IPointPtr anchor;
            callout->get_CalloutAnchorLocation(&anchor);
            // Converted before the cast is tried, so each callout graphic in the group must give
            // an anchor: a null one raises E_POINTER, whatever class the member has.
            const Geopunctus where = GeographicOf(anchor);
            if (auto* withCallout = dynamic_cast<CalloutBase*>(member)) withCallout->SetCalloutLocation(where);
          }
          member->InvalidateLocation();
          if (!LoxOnly) {
            IOrientation3DPtr orientation;
            source->get_Orientation(&orientation);
            if (orientation) TurnIfChanged(member, orientation);
            if (callout) ResizeMember(member, source, false);
          }
          member->SetVisible(VisibleOf(source));
        }
        VARIANT_BOOL controlled = VARIANT_FALSE;
        ipGG3D->get_ControlAsGroup(&controlled);
        group->SetSelectAsGroup(IsTrue(controlled));
      }
    }
  } catch (...) {
    Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting MinorUpdateGroupRenderableUncontrolled...");
}

}  // namespace halvo
