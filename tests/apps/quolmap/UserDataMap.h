// The fixture of quolmap's runs on data as GIS users make it (written by GDAL's own translator from CSV files),
// the colours its tests read and the rows they write.
#pragma once

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "tests/apps/quolmap/PngImage.h"
#include "tests/apps/quolmap/ProgramRun.h"
#include "tests/support/UserData.h"

namespace quolmaptest::userdata {

inline const Rgb kFriendFill{128, 224, 255};
inline const Rgb kHostileFill{255, 128, 128};
inline const Rgb kStandIn{255, 0, 255};
inline const Rgb kGraticule{222, 228, 236};  // the globe's, on the ground

inline constexpr char kUnitsCsv[] =
    "WKT,Symbol_ID,Name\n"
    "\"POINT (10.00 50.00)\",SFGPUCI----D---,A Company\n"
    "\"POINT (10.10 50.04)\",SHGPUCA----E---,Enemy Tank\n";
inline constexpr char kLinesCsv[] =
    "WKT,Symbol_ID,Name\n"
    "\"LINESTRING (9.96 49.96,9.98 50.08)\",GFGPGLP-------X,AMBER\n";

struct DataCase {
  const char* label;
  const char* written;  // what is handed to quolmap --data, relative to the scratch folder
  // ogr2ogr runs: destination (relative), source CSV ("units" or "lines"), arguments
  std::vector<std::tuple<const char*, const char*, std::vector<std::string>>> runs;
  const char* checked;  // the file or folder whose bytes must stay the same
  int layers;
  // The folder the run is in, relative to the scratch folder, and the image written into it; none: the
  // scratch folder's own image.
  const char* directory = nullptr;
};

// A symbol identifier as a test's name.
inline std::string NameOf(std::string identifier) {
  std::replace(identifier.begin(), identifier.end(), '-', '_');
  return identifier;
}

// Seven units round Varangerbotn, EPSG:4326: a TAC CP, a battalion HQ, three companies, mortars and engineers.
inline const std::vector<std::string> kVarangerbotnUnits = {
    "\"POINT (28.52 70.15)\",SFGPUCI---AH---,TAC CP\n",   "\"POINT (28.54 70.14)\",SFGPUCA---AF---,HQ\n",
    "\"POINT (28.6 70.135)\",SFGPUCI----E---,A\n",        "\"POINT (28.585 70.158)\",SFGPUCI----E---,B\n",
    "\"POINT (28.65 70.12)\",SFGPUCR----E---,C\n",         "\"POINT (28.548 70.128)\",SFGPUCFM---D---,MORTARS\n",
    "\"POINT (28.56 70.148)\",SFGPUCE----D---,ENGINEERS\n"};

class UserDataMapTest : public QuolmapRun {
 protected:
  // Runs the case's translations in the scratch folder and gives the path to draw.
  std::string Make(const DataCase& c) {
    testsupport::WriteText(File("units.csv"), kUnitsCsv);
    testsupport::WriteText(File("lines.csv"), kLinesCsv);
    for (const auto& [destination, source, arguments] : c.runs)
      EXPECT_EQ("", testsupport::Ogr2Ogr(arguments, File(destination), File(std::string(source) + ".csv")))
          << c.label << ": " << destination;
    return File(c.written);
  }
  // A GeoPackage made from the units CSV, its text columns without width and its geometry column generic.
  std::string UnitsGeoPackage(const std::string& name, const char* csv = kUnitsCsv) {
    testsupport::WriteText(File(name + ".csv"), csv);
    EXPECT_EQ("", testsupport::Ogr2Ogr({"-f", "GPKG", "-a_srs", "EPSG:4326", "-nln", "units"}, File(name + ".gpkg"),
                                       File(name + ".csv")));
    return File(name + ".gpkg");
  }
  // The friendly fill the rows of Varangerbotn's units draw in EPSG:25835 in the box at the size, with the options;
  // the run is to pass untold.
  int VarangerbotnFill(const std::string& name, const std::string& rows, const std::string& extent,
                       const std::string& pixels, const std::vector<std::string>& options) {
    const std::string data = UnitsGeoPackage(name, ("WKT,Symbol_ID,Name\n" + rows).c_str());
    std::vector<std::string> arguments = {"map", "--data", data, "--srs", "EPSG:25835", "--extent", extent,
                                          "--px", pixels, "--out", File(name + ".png")};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const Outcome run = Run(arguments);
    EXPECT_EQ(0, run.status) << run.err;
    return CountOf(PngImage(File(name + ".png")), kFriendFill);
  }
  // Varangerbotn's units' fill drawn each alone, and the rows of them all.
  int VarangerbotnAlone(const std::string& tag, const std::string& extent, const std::string& pixels,
                        std::string* all) {
    int alone = 0;
    for (size_t i = 0; i < kVarangerbotnUnits.size(); ++i) {
      alone += VarangerbotnFill("alone" + std::to_string(i) + "-" + tag, kVarangerbotnUnits[i], extent, pixels, {});
      *all += kVarangerbotnUnits[i];
    }
    return alone;
  }
  // Varangerbotn's units drawn each alone by VarangerbotnAlone with the tag.
  std::vector<PngImage> VarangerbotnAloneImages(const std::string& tag) const {
    std::vector<PngImage> images;
    for (size_t i = 0; i < kVarangerbotnUnits.size(); ++i)
      images.emplace_back(File("alone" + std::to_string(i) + "-" + tag + ".png"));
    return images;
  }
  static int CountOf(const PngImage& image, const Rgb& colour) {
    return image.Count([&](const Rgb& p) { return Near(p, colour); });
  }
  static int DarkCount(const PngImage& image) {
    return image.Count([](const Rgb& p) { return p[0] < 60 && p[1] < 60 && p[2] < 60; });
  }
};

}  // namespace quolmaptest::userdata
