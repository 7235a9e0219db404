// BillboardBatch: what the billboards of a group draw, gathered once and drawn in a few calls every frame:
// their textured rectangles (a run per texture, facing culling and depth writing; of each only the part that
// its picture's ink can show, TextureInk), their labels as textured quads of alpha textures (a picture of
// each label's text, or a quad per glyph; a run per texture, depth writing and standing over; those of
// billboards that stand over the others drawn over what is drawn before them), their callout lines (a run per
// width, pattern and depth writing), then what must be drawn on its own in the order given (wind vanes' arrows,
// which turn with the view, standing on the ground where a view grazes it; then sensors). What
// writes depth is drawn before what is seen through. The vertices hold no view: each keeps its
// billboard's centroid (relative to the batch's origin, drawn under ViewEye's view of it), its offset in the billboard's own frame and how far the billboard stands out towards
// the eye, and BillboardFacingProgram stands them in the frame's view, so that a batch is built again only
// when its billboards change. The runs go to vertex buffers at the first draw after they were built; each
// frame draws of a run the spans (what one billboard added to it) whose bounding sphere reaches into the
// view. A rectangle or label that faces the viewer unturned and is about square is also kept as one point
// sprite, which the renderer sets up at a fraction of a quad's two triangles: a frame draws it so wherever its
// centre stays in view and the point within the largest point size, and as its quad elsewhere. In a view that
// grazes the ground, a run's points or quads are drawn standing on the ground (BillboardFacingProgram's ground
// programs, which shade every fragment) only when the ground could cut one of those drawn. Drawn between the billboards' PreRender and PostRender, whose pushed state takes back what it
// changes; the GL context current.
#pragma once

#include <GL/gl.h>

#include <functional>
#include <vector>

#include "scene3d/imaging/TextureInk.h"
#include "scene3d/renderables/BillboardFacingProgram.h"
#include "scene3d/renderables/LabelRoom.h"

namespace halvo {

class ViewEye;

class AlphaTexture;

class BillboardBatch {
 public:
  // Where a billboard stands, its axes in its own frame scaled by its width and height (the unit square's
  // point (u, v) lies at origin + u x + v y as it faces the viewer) and how far it stands out towards the eye.
  struct Axes {
    double origin[3];
    float x[3];
    float y[3];
    BillboardFacingProgram::StandOut standOut;
  };
  // A quad of the unit square (left, bottom, right, top) with its texture's coordinates (t as atlas rows).
  struct GlyphQuad {
    float left, bottom, right, top;
    float s0, s1, row0, row1;
    bool operator==(const GlyphQuad&) const = default;
  };

  BillboardBatch() = default;
  ~BillboardBatch();
  BillboardBatch(const BillboardBatch&) = delete;
  BillboardBatch& operator=(const BillboardBatch&) = delete;

  // Whether batches can be drawn in the current context (the facing program can be made).
  static bool Available();
  // Empties the batch (and frees its buffers) to be built again.
  void Clear();
  // The rectangle shows the part `box` of the texture (the picture: all of it, or an atlas cell), of which the
  // part `ink` (in the picture's coordinates) is drawn; nothing of one without ink.
  void AddRectangle(GLuint texture, const TextureInk::Box& box, const TextureInk::Box& ink, bool cull,
                    bool depthWrite, float alpha, const Axes& axes);
  // Which label of which billboard a glyph's quad shows: the quads of one label are added in a row. The labels
  // of billboards that stand over the others (units') take room in the pass's frame (ViewEye::Room) in the
  // order added, and a label that would print over another billboard's, or over a text held, gives way (is
  // not drawn); the others' (graphics') are held (HoldLabels).
  struct LabelOf {
    int billboard;
    int label;
  };
  // A number for the labels of a billboard added next, its own in the batch.
  int NewLabelOwner() { return m_LabelOwners++; }
  void AddGlyph(AlphaTexture* atlas, bool depthWrite, const float colour[4], const Axes& axes, const GlyphQuad& quad,
                LabelOf of);
  // A line from a point that stands out by `fromStandOut` as a billboard's centroid does to a fixed point.
  void AddLine(float width, GLushort pattern, bool depthWrite, const float colour[4], const double from[3],
               BillboardFacingProgram::StandOut fromStandOut, const double to[3]);
  void Defer(std::function<void(const ViewEye&)> draw);
  // Lines of a billboard whose place is seen, drawn on their own after the batch, in a view that grazes the
  // ground standing in front of the ground that would cut them (BillboardFacingProgram::GroundLines).
  void DeferStanding(std::function<void(const ViewEye&)> draw);
  // Whether the ink of a rectangle's texture changed since the batch was built.
  bool InkChanged() const;
  // Holds in the pass's label room the labels of billboards that do not stand over the others (graphics'),
  // where the pass's eye sees them; before the pass draws.
  void HoldLabels(const ViewEye& eye);
  // Draws in the pass of the eye.
  void Draw(const ViewEye& eye);

 private:
  // Vertices added in a row from one place, and a sphere that holds them wherever they stand out to; a
  // quad's span and its point's know each other (twin, else -1), and a point's how far its rectangle reaches
  // from the place (standing out leaves its size on screen as it is); the place of the billboard they show,
  // which hides them with it behind the globe; the label of a unit they show (an index of m_Labels), else -1;
  // the most standing out leaves of their depths (BillboardFacingProgram::Standing).
  struct Span {
    GLint first;
    GLsizei count;
    float centre[3];
    float radius;
    int twin;
    float reach;
    float owner[3];
    int label;
    float standing;
  };
  struct Vertices {
    explicit Vertices(int floats) : floatsPerVertex(floats) {}
    int floatsPerVertex;
    std::vector<float> data;  // floatsPerVertex a vertex, until uploaded
    std::vector<Span> spans;
    GLuint buffer = 0;
    GLsizei count = 0;
    GLint Size() const { return static_cast<GLint>(data.size() / static_cast<size_t>(floatsPerVertex)); }
    void Add(const float origin[3], const float offset[3], BillboardFacingProgram::StandOut standOut, float s, float t,
             const float colour[4]);
    // Counts the vertices added since `first` into the span of their place (a new one unless the last span
    // ends there, has the same centre, billboard and label and no twin), its sphere grown to the radius.
    void Cover(GLint first, const float centre[3], float radius, const float owner[3], float standing,
               int label = -1);
    void Upload();
    void Free();
  };
  // A run's quads and the points of those that face the viewer unturned.
  struct Facing {
    Vertices quads{kQuadFloats};
    Vertices points{kPointFloats};
    // The axes' place given relative to the batch's origin, `place`; of a unit's label (an index of m_Labels)
    // or none (-1).
    void Add(const Axes& axes, const float place[3], float left, float bottom, float right, float top, float s0,
             float s1, float t0, float t1, const float colour[4], int label = -1);
    void Upload();
    void Free();
  };
  struct RectangleRun {
    GLuint texture;
    bool cull, depthWrite;
    TextureInk::Box ink;  // its texture's ink when the batch was built (InkChanged)
    Facing vertices;
  };
  struct GlyphRun {
    AlphaTexture* atlas;
    bool depthWrite, over;
    Facing vertices;
  };
  struct LineRun {
    float width;
    GLushort pattern;
    bool depthWrite;
    Vertices vertices{kQuadFloats};
  };
  // A quad's vertex: the centroid (3), the offset and how far it stands out (4, the facing attribute), whether
  // it stands over (1), the texture's coordinates (2) and the colour (4); a point's: the centroid, the centre's
  // offset and how far it stands out, whether it stands over, the half extents (2), the texture's corners (4)
  // and the colour.
  static constexpr int kQuadFloats = 14;
  static constexpr int kPointFloats = 18;
  // The program of a kind of vertices where the ground cannot cut them, and the one (made when first asked for;
  // none for lines) that stands them in front of the ground where it could.
  struct Programs {
    GLuint plain = 0;
    GLuint (*ground)() = nullptr;
  };

  // A label: where its billboard stands (relative to the batch's origin), its axes and stand-out, the part of
  // the unit square its quads cover, and its billboard.
  struct Label {
    float place[3];
    float x[3], y[3];
    BillboardFacingProgram::StandOut standOut;
    float left, bottom, right, top;
    int billboard;
  };
  // The frame's view of the batch: the current modelview matrix (its origin's) and projection, and the eye in
  // the batch's frame.
  struct Sight {
    double m[16], p[16], eye[3];
  };
  static Sight SightOfView();
  // The label's window pixels where the facing program stands its quads, the batch's view taken; false when
  // it is out of view, behind the globe or the eye.
  bool LabelBox(const Label& label, const Sight& sight, LabelRoom::Box* box) const;
  // Which units' labels the pass draws (m_LabelShown): each, in view, takes room in the pass's frame where the
  // facing program stands its quads, or gives way; the modelview matrix the batch's view.
  void PlaceLabels(const ViewEye& eye);
  bool GivenWay(const Span& span) const { return span.label >= 0 && !m_LabelShown[static_cast<size_t>(span.label)]; }

  // The point relative to the batch's origin, the first place added (whose precision it keeps near the eye).
  void Local(const double point[3], float local[3]);
  // Takes the view's planes from the current modelview and projection matrices, and the pass's eye.
  void TakeView(const ViewEye& eye);
  // Inside the view's planes, and not behind the globe.
  bool InView(const Span& span) const { return InView(span.centre, span.radius, span.owner); }
  bool InView(const float centre[3], float radius, const float owner[3]) const;
  // Whether the span's point stays in view and within the largest point size wherever it stands out to.
  bool DrawnAsPoint(const Span& span) const;
  void DrawVertices(const Vertices& vertices, GLenum mode, const Programs& programs) const;
  // The quads and points of a run; the texture bound (an alpha texture's alpha alone modulating).
  void DrawFacing(const Facing& facing, bool alphaOnly) const;
  void DrawSelected(const Vertices& vertices, GLenum mode, bool textured, const Programs& programs,
                    bool alphaOnly) const;
  // The selection: spans to draw, in order, and whether any of them stands on the ground.
  void ClearSelection() const;
  void Select(const Span& span) const;
  void DrawSelection(GLenum mode, const Programs& programs, bool alphaOnly) const;
  // Whether the view of the current modelview matrix and the projection grazes the ground somewhere, so that
  // the ground in front of a billboard could cut it.
  bool Grazing(const double projection[16]) const;
  // Whether the span is drawn standing on the ground: the view grazes it, and the ground could cut what the
  // span draws (BillboardFacingProgram::MayStandOnGround).
  bool OnGround(const Span& span) const;
  GLuint ProgramFor(const Programs& programs, bool onGround) const;
  // Puts the program in use, given the frame's globe and viewport once and whether its texture is of alpha alone.
  void Use(GLuint program, bool alphaOnly) const;
  void DrawRectangles(bool depthWrite) const;
  void DrawGlyphs(bool depthWrite) const;
  void DrawLines(const Programs& programs) const;

  std::vector<RectangleRun> m_Rectangles;
  std::vector<GlyphRun> m_Glyphs;
  std::vector<LineRun> m_Lines;
  std::vector<Label> m_Labels;      // of units
  std::vector<Label> m_HeldLabels;  // of the billboards that do not stand over (graphics')
  std::vector<char> m_LabelShown;  // of the last pass, by unit label
  int m_LabelOwners = 0;
  int m_LabelOf = -1, m_HeldLabelOf = -1;  // which of its billboard's labels the last of m_Labels, m_HeldLabels is
  std::vector<std::function<void(const ViewEye&)>> m_Deferred;
  std::vector<std::function<void(const ViewEye&)>> m_DeferredStanding;
  double m_Origin[3] = {0, 0, 0};  // GL units; the vertices are relative to it
  bool m_HasOrigin = false;
  double m_Planes[6][4] = {};  // the view's clip planes in the scene's frame, inside positive, normals of length 1
  double m_Eye[3] = {};  // the frame's eye, GL units from the globe's centre
  float m_Globe[4] = {};  // the globe seen from the eye (BillboardFacingProgram::SetView)
  // What a point's clip w and pixels take from the scene's frame (row 3 of projection x modelview, and the
  // longer of rows 0 and 1 by half the viewport), the largest point and the viewport; points are drawn when
  // the view allows.
  double m_Depth[4] = {}, m_PixelSlope = 0;
  float m_LargestPoint = 0;
  bool m_Perspective = false;
  GLint m_Viewport[4] = {};
  GLuint m_PointProgram = 0;
  Programs m_QuadPrograms, m_PointPrograms;  // of the rectangles' and labels' quads, and of their points
  bool m_Grazing = false;
  double m_View[16] = {};  // the modelview matrix of the batch's origin
  BillboardFacingProgram::GroundView m_Ground = {};
  mutable std::vector<GLuint> m_Viewed;  // programs given the frame's view
  mutable GLuint m_InUse = 0;
  mutable int m_InUseAlphaOnly = -1;
  mutable std::vector<GLint> m_Firsts;  // what a frame draws of a run
  mutable std::vector<GLsizei> m_Counts;
  mutable bool m_SelectedOnGround = false;
  mutable std::vector<char> m_QuadsOfPoints;  // the quads' spans drawn for points that are not
};

}  // namespace halvo
