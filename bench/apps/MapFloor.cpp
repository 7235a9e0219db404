// The floor of a force-element map, as a program: the units of a GeoPackage layer read through OGR, one
// sprite drawn per distinct identifier and blitted with Cairo for each unit beside its name, over the box of
// the units on a square image, written as a PNG.
//
//   MapFloor DATA LAYER PX OUT
//
// Prints the number of units drawn; status 1 when the data cannot be read or the image written.
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/carto/ReferenceMap.h"

namespace {

constexpr double kPoints = 24;
constexpr double kDpi = 96;
constexpr double kPointsPerInch = 72;

// The units' box in the layer's coordinates; false when it has none.
bool LayerBox(const std::string& path, const std::string& layer, double box[4]) {
  GDALAllRegister();
  std::unique_ptr<GDALDataset> dataset(
      static_cast<GDALDataset*>(GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr)));
  OGRLayer* source = dataset ? dataset->GetLayerByName(layer.c_str()) : nullptr;
  OGREnvelope envelope;
  if (!source || source->GetExtent(&envelope, TRUE) != OGRERR_NONE) return false;
  box[0] = envelope.MinX, box[1] = envelope.MinY, box[2] = envelope.MaxX, box[3] = envelope.MaxY;
  return box[2] > box[0] && box[3] > box[1];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: MapFloor DATA LAYER PX OUT\n");
    return 2;
  }
  const int px = std::atoi(argv[3]);
  double box[4];
  if (px <= 0 || !LayerBox(argv[1], argv[2], box)) {
    std::fprintf(stderr, "MapFloor: %s has no layer %s with units to draw\n", argv[1], argv[2]);
    return 1;
  }
  const long drawn = hostcarto::DrawReferenceMap(argv[1], argv[2], box, px, static_cast<int>(kPoints / kPointsPerInch * kDpi), argv[4]);
  if (drawn < 0) {
    std::fprintf(stderr, "MapFloor: the map cannot be drawn into %s\n", argv[4]);
    return 1;
  }
  std::printf("%ld\n", drawn);
  return 0;
}
