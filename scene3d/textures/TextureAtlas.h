// TextureAtlas: square pictures of one side drawn from shared GL textures (pages), so that billboards of many
// pictures take the memory of their texels alone and are drawn a page at a time. A cell holds its picture
// with a border of one texel that repeats the opposite edges, so that linear filtering inside the cell reads
// what a texture of the picture alone, repeating, would. Pages belong to the GL context current when they are
// made; a cell asked in another context comes from that context's pages. Sides up to kLargestSide.
#pragma once

#include <cstdint>

#include <GL/gl.h>

#include "scene3d/imaging/TextureInk.h"

namespace halvo {

class TextureAtlas {
 public:
  static constexpr int kLargestSide = 128;

  struct Cell {
    GLuint page = 0;        // 0: no cell
    TextureInk::Box box;    // the picture's part of the page (texture coordinates)
    TextureInk::Box ink;    // what its ink can show, in the picture's own coordinates (TextureInk)
    const void* context = nullptr;
    int side = 0, index = -1;
  };

  // Places the RGBA picture (rows from t = 0) of `side` texels square in a free cell of a page of its side, in
  // the current GL context; false (the cell empty) for a side beyond kLargestSide or without a context.
  static bool Place(const uint8_t* rgba, int side, Cell* cell);
  // Frees the cell (made empty) for another picture; a page left empty is deleted. Nothing without the cell's
  // context current.
  static void Release(Cell* cell);
  // Whether the cell is one of the current context's, its page alive.
  static bool Holds(const Cell& cell);
};

}  // namespace halvo
