// What the benchmarks measure a force-element map against, outside the product: a GeoPackage of point units
// written through OGR in one transaction, and the floor of drawing one, the features read through OGR and
// each drawn as a sprite (one per distinct identifier, made once) blitted with Cairo beside its name, the
// image written as a PNG.
#pragma once

#include <string>
#include <vector>

namespace hostcarto {

struct ReferenceUnit {
  double x = 0, y = 0;
  std::string symbolId;
  std::string name;
};

// Writes the units into a new GeoPackage at `path` (layer `layer`, WGS 84, fields NAME and Symbol_ID), all
// in one transaction; false when it cannot be written.
bool WriteReferenceUnits(const std::string& path, const std::string& layer, const std::vector<ReferenceUnit>& units);

// Draws the layer's units within the extent on an image of px × px pixels, a sprite of `spritePx` pixels
// centred on each with its name to the right, and writes it to `out`; the number of units drawn, or -1 when
// the data cannot be read or the image written.
long DrawReferenceMap(const std::string& path, const std::string& layer, const double extent[4], int px, int spritePx,
                      const std::string& out);

}  // namespace hostcarto
