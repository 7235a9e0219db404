// AlphaTexture: an alpha texture that labels' quads are drawn from (a glyph atlas, a page of label pictures),
// its rows turned into coordinates by RowScale (a texture that grows in height keeps its rows).
#pragma once

namespace halvo {

class AlphaTexture {
 public:
  virtual ~AlphaTexture() = default;
  // Binds the texture (uploading what was added since), with the filtering its quads are drawn with.
  virtual void Bind() = 0;
  // What turns a texture row into a coordinate.
  virtual float RowScale() const = 0;
};

}  // namespace halvo
