// TextureAtlas: square pictures drawn from shared GL textures (pages), so that billboards of many pictures
// take the memory of their texels alone and are drawn a page at a time. A cell keeps of its picture only the
// texels that linear filtering over its ink (TextureInk) reads, the picture repeating past its edges, so that
// a rectangle drawn over the ink reads what a texture of the picture alone, repeating, would; what lies
// outside the ink is clear and is not drawn. Cells of every size share the pages, in shelves of rows a few
// texels apart in height, each cell's texels past what it keeps clear. Pages belong to the GL context current
// when they are made; a cell asked in another context comes from that context's pages. Sides up to
// kLargestSide.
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
    TextureInk::Box box;    // the whole picture in the page's texture coordinates (reaching past what is kept)
    TextureInk::Box ink;    // what its ink can show, in the picture's own coordinates (TextureInk)
    const void* context = nullptr;
    int side = 0;
    int x = 0, y = 0, width = 0, height = 0;  // the texels of the page the cell takes
  };

  // Places the RGBA picture (rows from t = 0) of `side` texels square in a free cell of a page, in the current
  // GL context; false (the cell empty) for a side beyond kLargestSide or without a context.
  static bool Place(const uint8_t* rgba, int side, Cell* cell);
  // Frees the cell (made empty) for another picture; a page left empty is deleted. Nothing without the cell's
  // context current.
  static void Release(Cell* cell);
  // Whether the cell is one of the current context's, its page alive.
  static bool Holds(const Cell& cell);
  // The page's texture coordinates of the part `part` (in the picture's own coordinates) of the picture that
  // lies at `box` (a cell's): a part within the ink lies among the texels the cell keeps.
  static TextureInk::Box PartOf(const TextureInk::Box& box, const TextureInk::Box& part);
};

}  // namespace halvo
