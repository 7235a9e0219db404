// RenderGroup: the renderables of one group graphic (any kind, nested groups too), owned and drawn together:
// the billboards first in one billboard pass (when drawing, those a batch can take in one batch, built again
// only when a billboard was added, removed or changed since it was built), then the others. It hands down its
// graphic settings, orientation (added to the children's own), material and picking name, and moves every
// child (their points and callout corners too) when its centroid moves with Center. It has no display list of
// its own.
#pragma once

#include <list>
#include <vector>

#include "scene3d/renderables/BillboardBatch.h"
#include "scene3d/renderables/GraphicBase.h"

namespace halvo {

class LabelRoom;
class ViewEye;

class RenderGroup : public GraphicBase {
 public:
  using GraphicList = std::list<GraphicBase*>;

  explicit RenderGroup(GLuint glName) : GraphicBase(glName) {}
  ~RenderGroup() override;

  void InvalidateLocation() override;
  void InvalidateOrientation() override;
  void InvalidateSize() override;
  void Render(const ViewEye& eye) override;
  // The texts of its billboards' batch (brought up to date for the pass, which Render then draws as it is)
  // and of its other children.
  void HoldTexts(const ViewEye& eye) override;
  void SetGLName(GLuint Name) override;
  void SetCentroidLocation(Geopunctus CentroidLocation, bool Center) override;
  void SetRenderMaterial(RenderMaterial rem) override;
  void SetHeading(float Heading, bool AddNotReplace) override;
  void SetPitch(float Pitch, bool AddNotReplace) override;
  void SetRoll(float Roll, bool AddNotReplace) override;

  // Takes the child (null is ignored) and gives it the group's GL name.
  void AddGraphic(GraphicBase* graphic);
  // The first child, billboards first, whose UID equals UID (null equals only null); not in nested groups.
  GraphicBase* FindGraphic(const CComBSTR& UID);
  void ClearGraphics();
  void SetSelectAsGroup(bool SelectAsGroup) { m_SelectAsGroup = SelectAsGroup; }
  bool GetSelectAsGroup() const { return m_SelectAsGroup; }
  void CascadeGraphicProperties();
  void ReCenterGraphics(Geopunctus Old, Geopunctus Neo);
  const GraphicList& GetBillboardGraphics() const { return m_BillboardGraphics; }
  const GraphicList& GetOtherGraphics() const { return m_OtherGraphics; }
  // How many times the billboards' batch was built.
  unsigned GetBatchBuilds() const { return m_BatchBuilds; }

 private:
  template <class Operation>
  void ForEachChild(Operation operation);
  // Whether a billboard was added, removed or changed, or a texture's ink, since the batch was built.
  bool BatchStale(const ViewEye& eye);
  void BuildBatch(const ViewEye& eye);
  // Whether a frame draws the billboards batched: drawing, with a batch available.
  static bool DrawsBatched();

  GraphicList m_BillboardGraphics;
  GraphicList m_OtherGraphics;
  bool m_SelectAsGroup = true;
  BillboardBatch m_Batch;
  std::vector<GraphicBase*> m_Batched;  // the billboards when the batch was built
  std::vector<GraphicBase*> m_Unbatched;  // of them, those drawn on their own
  unsigned m_BatchBuilds = 0;
  const LabelRoom* m_BatchReadyFor = nullptr;  // the room of the pass whose texts were held with the batch as is
};

}  // namespace halvo
