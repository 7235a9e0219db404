/*
 * Writes units as a point layer of a GeoPackage and draws such a layer into an image with cairo.
 * The two functions share no state and meet only in the file, where both use the field names NAME
 * and Symbol_ID. Drawing makes one sprite for each distinct symbol identifier, stamps it centred
 * on the points and sets the name to its right.
 */
#include "host/carto/ReferenceMap.h"

#include <cairo.h>
#include <ogrsf_frmts.h>

#include <map>
#include <memory>

#include "host/display/ReferenceFigure.h"

namespace hostcarto {
namespace {

// Lets DatasetPtr close the dataset on every return path, early failures included.
struct DatasetCloser {
  void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using DatasetPtr = std::unique_ptr<GDALDataset, DatasetCloser>;

// A frame with an icon's diagonals, filled by the identifier's affiliation, on a transparent square.
cairo_surface_t* MakeSprite(const std::string& symbolId, int px) {
  cairo_surface_t* sprite = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px, px);
  cairo_t* cr = cairo_create(sprite);
  const double width = 0.9 * px, height = width / 1.5, left = 0.05 * px, top = (px - height) / 2;
  // The second character picks the fill: "SHG" gives 'H'. Identifiers shorter than two characters
  // count as 'F', which takes the last branch, as other letters do.
  const char affiliation = symbolId.size() > 1 ? symbolId[1] : 'F';
  cairo_rectangle(cr, left, top, width, height);
  if (affiliation == 'H')
    cairo_set_source_rgb(cr, 1, 0.5, 0.5);
  else if (affiliation == 'N')
    cairo_set_source_rgb(cr, 0.67, 1, 0.67);
  else if (affiliation == 'U')
    cairo_set_source_rgb(cr, 1, 1, 0.5);
  else
    cairo_set_source_rgb(cr, 0.5, 0.87, 1);
  // Keeps the path, so that the stroke below can outline the same rectangle.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, px / 24.0);
  cairo_stroke(cr);
  cairo_move_to(cr, left, top);
  cairo_line_to(cr, left + width, top + height);
  cairo_move_to(cr, left + width, top);
  cairo_line_to(cr, left, top + height);
  cairo_stroke(cr);
  cairo_destroy(cr);
  cairo_surface_flush(sprite);
  return sprite;
}

}  // namespace

bool WriteReferenceUnits(const std::string& path, const std::string& layer, const std::vector<ReferenceUnit>& units) {
  GDALAllRegister();
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
  if (!driver) return false;
  DatasetPtr dataset(driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
  if (!dataset) return false;
  OGRSpatialReference wgs84;
  wgs84.importFromEPSG(4326);
  // Makes x the longitude and y the latitude; by its authority's definition EPSG:4326 puts
  // latitude first.
  wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  const char* options[] = {"FID=OBJECTID", "GEOMETRY_NAME=SHAPE", nullptr};
  OGRLayer* target = dataset->CreateLayer(layer.c_str(), &wgs84, wkbPoint, const_cast<char**>(options));
  if (!target) return false;
  OGRFieldDefn name("NAME", OFTString);
  name.SetWidth(40);
  OGRFieldDefn symbolId("Symbol_ID", OFTString);
  symbolId.SetWidth(15);
  if (target->CreateField(&name) != OGRERR_NONE || target->CreateField(&symbolId) != OGRERR_NONE) return false;
  // One transaction around all units, so either every feature is stored or none.
  if (dataset->StartTransaction() != OGRERR_NONE) return false;
  for (const ReferenceUnit& unit : units) {
    OGRFeature feature(target->GetLayerDefn());
    feature.SetField("NAME", unit.name.c_str());
    feature.SetField("Symbol_ID", unit.symbolId.c_str());
    // The feature takes ownership of the point and deletes it.
    feature.SetGeometryDirectly(new OGRPoint(unit.x, unit.y));
    if (target->CreateFeature(&feature) != OGRERR_NONE) {
      dataset->RollbackTransaction();
      return false;
    }
  }
  return dataset->CommitTransaction() == OGRERR_NONE;
}

// Returns the number of point features drawn, counting those that fall outside the image, or -1
// when the layer cannot be opened or the image cannot be written. `extent` is read as left,
// bottom, right, top.
long DrawReferenceMap(const std::string& path, const std::string& layer, const double extent[4], int px, int spritePx,
                      const std::string& out) {
  GDALAllRegister();
  DatasetPtr dataset(static_cast<GDALDataset*>(GDALOpenEx(path.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr)));
  OGRLayer* source = dataset ? dataset->GetLayerByName(layer.c_str()) : nullptr;
  if (!source) return -1;
  const int nameIndex = source->GetLayerDefn()->GetFieldIndex("NAME");
  const int idIndex = source->GetLayerDefn()->GetFieldIndex("Symbol_ID");
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, px, px);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, spritePx / 3.0);
  std::map<std::string, cairo_surface_t*> sprites;
  // Pixels per map unit on each axis. With extent (0, 0, 10, 10) and px = 500 both are 50, and the
  // point (2, 9) lands at (100, 50), as rows count down from the top.
  const double perX = px / (extent[2] - extent[0]), perY = px / (extent[3] - extent[1]);
  long drawn = 0;
  source->ResetReading();
  while (OGRFeature* feature = source->GetNextFeature()) {
    const OGRGeometry* shape = feature->GetGeometryRef();
    // Flattening drops Z and M, so points that carry them are drawn too; features without a shape
    // or with another type are skipped.
    if (shape && wkbFlatten(shape->getGeometryType()) == wkbPoint) {
      const auto* point = shape->toPoint();
      const double x = (point->getX() - extent[0]) * perX, y = (extent[3] - point->getY()) * perY;
      const std::string symbolId = idIndex >= 0 ? feature->GetFieldAsString(idIndex) : "";
      // A new identifier enters the map as null and is filled through this reference, so later
      // features reuse the sprite.
      cairo_surface_t*& sprite = sprites[symbolId];
      if (!sprite) sprite = MakeSprite(symbolId, spritePx);
      cairo_set_source_surface(cr, sprite, x - spritePx / 2.0, y - spritePx / 2.0);
      cairo_paint(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_move_to(cr, x + spritePx / 2.0 + 1, y);
      // A layer without the name field still draws, with empty labels.
      cairo_show_text(cr, nameIndex >= 0 ? feature->GetFieldAsString(nameIndex) : "");
      ++drawn;
    }
    OGRFeature::DestroyFeature(feature);
  }
  cairo_destroy(cr);
  for (auto& [id, sprite] : sprites) cairo_surface_destroy(sprite);
  // Finishes pending drawing before the pixels are read directly.
  cairo_surface_flush(surface);

  const bool written = hostdisplay::WriteXrgbImage(out, cairo_image_surface_get_data(surface),
                                                   cairo_image_surface_get_stride(surface), px, px);
  // The pixel data belong to the surface, so it is destroyed only after the image is written.
  cairo_surface_destroy(surface);
  if (!written) return -1;
  return drawn;
}

}  // namespace hostcarto
