// Every catalogue identifier of the shipped system database drawn by the built core library, in the
// friend, hostile, neutral and unknown frames: nothing of the icon lies outside its frame; in the friend
// frame the icon is not too small for it; headings draw the frame alone; the icon carries letters
// exactly where the standard's symbol does, those of the table of text symbols; and mended figures draw
// their elements where they belong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "sysdb/generator/GdbReader.h"
#include "sysdb/generator/SourceText.h"
#include "sysdb/generator/SymbolCatalogue.h"
#include "tests/core/style/CoreObjectTest.h"
#include "tests/support/TestDisplay.h"
#include "typelib/CoreClassIds.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/ServiceInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

namespace {

// 60 pixels a symbol unit over a box of 2 by 2 about the symbol's origin.
constexpr LONG kSweepPixels = 120;
constexpr double kSweepHalf = 1.0;
constexpr double kSweepPixel = 2 * kSweepHalf / kSweepPixels;
// The frame's outline is drawn about its boundary: ink this close to it counts as the frame's.
constexpr double kSweepOutline = 2.5 * kSweepPixel;
// The smallest share of the frame's width or height that an icon spans.
constexpr double kSmallestIcon = 0.15;

// A frame area's ring read back from a drawn graphic, and its box.
struct SweepRing {
  std::vector<std::pair<double, double>> points;
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;

  // Distance to the boundary, negative inside (even-odd rule).
  double SignedDistance(double x, double y) const {
    bool inside = false;
    double nearest = 1e300;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      auto [ax, ay] = points[i];
      auto [bx, by] = points[j];
      if ((ay > y) != (by > y) && x < (bx - ax) * (y - ay) / (by - ay) + ax) inside = !inside;
      double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
      double t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0;
      nearest = std::min(nearest, std::hypot(x - ax - t * dx, y - ay - t * dy));
    }
    return inside ? -nearest : nearest;
  }
};

// What one drawn symbol shows: ink outside its frame, and the box of the dark ink inside it.
struct Drawn {
  bool made = false, framed = false;
  LONG status = 0, outside = 0, inside = 0;
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  SweepRing frame;
};

// The letters of each icon key that the standard draws with letters (a sysdb table).
std::map<std::string, std::vector<std::string>> TextSymbols() {
  const std::string path = QUOL_SOURCE_DIR "/sysdb/tables/text-symbols.txt";
  std::map<std::string, std::vector<std::string>> table;
  std::istringstream in(sysdb::ReadTextFile(path));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line.substr(0, line.find('#')));
    std::string key, letters;
    words >> key;
    while (words >> letters) table[key].push_back(letters);
    std::sort(table[key].begin(), table[key].end());
  }
  return table;
}

class IconSweepTest : public coreobjects::CoreObjectTest {
 protected:
  static void SetUpTestSuite() {
    s_catalogue = new sysdb::SymbolCatalogue();
    s_catalogue->LoadDirectory(QUOL_SOURCE_DIR "/sysdb/catalogue");
    const std::string list = QUOL_SOURCE_DIR "/sysdb/tables/not-drawable.txt";
    s_catalogue->LoadNotDrawable(sysdb::ReadTextFile(list), list);
  }
  static void TearDownTestSuite() {
    delete s_catalogue;
    s_catalogue = nullptr;
  }

  static IFEGraphicFactory* Factory() {
    static IFEGraphicFactory* factory = nullptr;  // one for the program, as the renderers share it
    if (!factory) {
      CComPtr<IFEGraphicFactory> made;
      EXPECT_EQ(S_OK, platform::CreateAndRun(CLSID_FEGraphicFactory, IID_IFEGraphicFactory, reinterpret_cast<void**>(&made)));
      factory = made.Detach();
    }
    return factory;
  }

  // The identifier of a catalogue entry in an affiliation, present, without modifiers.
  static std::string Identifier(const sysdb::CatalogueEntry& e, char affiliation) {
    return e.scheme + affiliation + e.dimension + "P" + e.function + "-----";
  }

  // Makes the identifier's graphic, with the engine's status after making it, and draws it at the origin,
  // one symbol unit its size.
  static IFEGraphicPtr DrawInto(const std::string& id, testsupport::TestDisplay& canvas, LONG* status = nullptr) {
    IEngineStatusPtr engine;
    platform::CreateAndRun(CLSID_QuolCoreHelper, IID_IEngineStatus, reinterpret_cast<void**>(&engine));
    IFEGraphicPtr graphic;
    if (FAILED(Factory()->Make(CComBSTR(platform::WidenUtf8(id).c_str()), &graphic)) || !graphic) return nullptr;
    if (status) engine->get_Number(status);
    CComPtr<IPoint> origin;
    platform::CreateAndRun(CLSID_Point, IID_IPoint, reinterpret_cast<void**>(&origin));
    origin->PutCoords(0, 0);
    ICachedGraphicPtr cached(graphic);
    cached->putref_Geometry(origin);
    cached->put_Size(1);
    canvas.Start();
    cached->Draw(canvas.Display(), nullptr);
    canvas.Finish();
    return graphic;
  }

  static Drawn Draw(const std::string& id) {
    Drawn d;
    testsupport::TestDisplay canvas(kSweepPixels, kSweepPixels, -kSweepHalf, -kSweepHalf, kSweepHalf, kSweepHalf);
    IFEGraphicPtr graphic = DrawInto(id, canvas, &d.status);
    if (!graphic) return d;
    d.made = true;

    IPolygonPtr frameArea;
    graphic->get_FrameArea(&frameArea);
    IPointCollectionPtr points(frameArea);
    LONG count = 0;
    if (points) points->get_PointCount(&count);
    CComPtr<IPoint> p;
    platform::CreateAndRun(CLSID_Point, IID_IPoint, reinterpret_cast<void**>(&p));
    for (LONG i = 0; i < count; ++i) {
      points->QueryPoint(i, p);
      double x = 0, y = 0;
      p->QueryCoords(&x, &y);
      d.frame.points.emplace_back(x, y);
      d.frame.x0 = std::min(d.frame.x0, x), d.frame.x1 = std::max(d.frame.x1, x);
      d.frame.y0 = std::min(d.frame.y0, y), d.frame.y1 = std::max(d.frame.y1, y);
    }
    d.framed = d.frame.points.size() >= 4;
    if (!d.framed) return d;
    for (LONG py = 0; py < kSweepPixels; ++py)
      for (LONG px = 0; px < kSweepPixels; ++px) {
        COLORREF c = canvas.Pixel(px, py);
        if (testsupport::NearColour(c, RGB(255, 255, 255), 40)) continue;
        double x = 0, y = 0;
        canvas.Transformation()->ToMapCoords(px + 0.5, py + 0.5, &x, &y);
        double distance = d.frame.SignedDistance(x, y);
        if (distance > kSweepOutline) {
          ++d.outside;
        } else if (distance < -kSweepOutline && Dark(c)) {
          ++d.inside;
          d.x0 = std::min(d.x0, x), d.x1 = std::max(d.x1, x + kSweepPixel);
          d.y0 = std::min(d.y0, y), d.y1 = std::max(d.y1, y + kSweepPixel);
        }
      }
    return d;
  }

  static bool Dark(COLORREF c) { return GetRValue(c) < 90 && GetGValue(c) < 90 && GetBValue(c) < 90; }

  static bool Frameless(const sysdb::CatalogueEntry& e) {
    static const std::set<std::string> kFrameless = {"SO-----", "UWM----", "UWMD---", "UWMG---", "UWMGD--", "UWMM---", "UWMMD--",
                                                      "UWMF---", "UWMFD--", "UWMO---", "UWMOD--", "UWDM---", "UND----"};
    return e.scheme == "S" && kFrameless.count(e.dimension + e.function);
  }

  static sysdb::SymbolCatalogue* s_catalogue;
};

sysdb::SymbolCatalogue* IconSweepTest::s_catalogue = nullptr;

// In each basic affiliation every identifier is drawn without a substitute, nothing of its icon lies
// outside its frame, an icon of its own puts ink inside the frame and a heading draws the frame alone;
// in the friend frame every icon spans a fair share of the frame.
TEST_F(IconSweepTest, EveryIdentifierDrawsItsIconInsideItsFrame) {
  int drawn = 0;
  for (const sysdb::CatalogueEntry& e : s_catalogue->Entries()) {
    const std::string key = sysdb::SymbolCatalogue::IconKey(e);
    if (key.empty() || Frameless(e)) continue;
    const bool heading = s_catalogue->NotDrawable().count(key) > 0;
    for (char affiliation : std::string("FHNU")) {
      const std::string id = Identifier(e, affiliation);
      SCOPED_TRACE(id + " " + e.name);
      Drawn d = Draw(id);
      ASSERT_TRUE(d.made);
      ASSERT_TRUE(d.framed);
      ++drawn;
      // The special headquarters component draws its frame's staff, below the frame.
      if (e.function != "UH----") {
        EXPECT_EQ(d.outside, 0) << "ink outside the frame";
      }
      EXPECT_EQ(d.status, 0) << "the factory substituted a part (10003 default icon, 10005 default frame)";
      if (heading) {
        EXPECT_EQ(d.inside, 0) << "a heading draws the frame alone";
        continue;
      }
      ASSERT_GT(d.inside, 20) << "no icon inside the frame";
      if (affiliation != 'F') continue;
      const double share = std::max((d.x1 - d.x0) / (d.frame.x1 - d.frame.x0), (d.y1 - d.y0) / (d.frame.y1 - d.frame.y0));
      EXPECT_GE(share, kSmallestIcon) << "the icon is too small for its frame";
      EXPECT_LE(share, 1.0);
    }
  }
  EXPECT_GT(drawn, 3000);
}

// Figures have their elements where the standard draws them: dark ink in a box of symbol units where an
// element belongs, none where one was wrongly drawn.
TEST_F(IconSweepTest, FiguresDrawTheirElementsWhereTheyBelong) {
  struct Case {
    const char* id;
    const char* element;
    double x0, y0, x1, y1;
    bool ink;
  };
  const Case cases[] = {
      {"SFGPUCFTR------", "the radar dish's lower end, right of the centre", 0.12, -0.26, 0.24, -0.18, true},
      {"SFGPUCFTR------", "nothing under the dish's foot", -0.2, -0.34, -0.1, -0.26, false},
      {"SFGPUCFTR------", "the radar's foot left of the dish", -0.27, -0.12, -0.21, -0.06, true},
      {"SHGPUCFTR------", "the radar dish's lower end in the diamond", 0.12, -0.26, 0.24, -0.18, true},
      {"SFGPUCDT-------", "the targeting radar's dish over the dome", 0.1, -0.04, 0.2, 0.02, true},
      {"SFGPUCDT-------", "nothing left of the dish's foot", -0.3, 0.05, -0.24, 0.15, false},
      {"SFGPUUMRG------", "the surveillance radar's dish right of its letters", 0.14, -0.12, 0.22, -0.05, true},
      {"SFGPUUMRG------", "nothing left of the letters", -0.26, -0.24, -0.17, -0.14, false},
      {"SFGPUUMRS------", "the sensor's trapezoid hides the line", -0.1, -0.02, 0.1, 0.06, false},
      {"SFGPUUMRS------", "the sensor's trapezoid wide at its top", 0.24, 0.06, 0.31, 0.1, true},
      {"SFGPUUMRS------", "the sensor's trapezoid narrow at its foot", 0.285, -0.08, 0.34, -0.03, false},
      {"SFGPUUMRSS-----", "the sensor's trapezoid hides the line", -0.1, -0.02, 0.1, 0.06, false},
      {"SFGPUUMRSS-----", "SCM clear of the trapezoid", -0.2, 0.115, 0.2, 0.135, false},
      {"SFGPUUMRSS-----", "SCM over the trapezoid", -0.2, 0.18, 0.2, 0.3, true},
      {"SFGPEVCM-------", "a window frame under the van's roof", -0.15, 0.1, -0.11, 0.2, true},
      {"SFGPEVCMH------", "the bus's size lines under its windows", -0.06, -0.16, 0.02, -0.06, true},
      {"SFGPEVCMH------", "no size lines over the roof", -0.15, 0.37, 0.15, 0.42, false},
      {"SFGPEVCML------", "the van's size line under its windows", -0.04, -0.16, 0.0, -0.06, true},
      {"SFGPEVCAH------", "a sedan's cab empty", -0.1, 0.16, 0.06, 0.4, false},
      {"SFGPEVCAH------", "a sedan's size lines in its body under the cab", -0.04, -0.18, 0.01, 0.04, true},
      {"SFGPEVCOH------", "an open-bed truck's cab empty", -0.35, 0.13, -0.18, 0.29, false},
      {"SFGPEVCOH------", "an open-bed truck's size lines in its bed", 0.03, -0.15, 0.07, 0.0, true},
      {"SFGPEVCJM------", "a jeep's size lines in its body", 0.02, -0.15, 0.08, 0.1, true},
      {"SFGPEVCUH------", "a box truck's size lines in its front under the box", -0.07, -0.15, -0.01, 0.05, true},
      {"SFGPEVCUH------", "a box truck's box empty", 0.05, 0.18, 0.3, 0.36, false},
      {"SFGPEVCUL------", "a sport utility vehicle's front lower than its box", -0.42, 0.2, -0.3, 0.3, false},
      {"SFGPEVCUL------", "a sport utility vehicle's box", 0.0, 0.39, 0.2, 0.45, true},
      {"SFGPEVEH-------", "the backhoe's arm rising to the left", -0.11, 0.04, -0.06, 0.08, true},
      {"SFGPEVUR-------", "the water craft on its wheels", -0.33, -0.36, -0.27, -0.31, true},
      {"SFUPWDM--------", "the mine decoy's left horn", -0.28, 0.25, -0.24, 0.3, true},
      {"SFUPWDM--------", "the mine decoy's wedges tall", -0.17, -0.42, -0.13, -0.36, true},
      {"SFGPEVEH-------", "no bucket in the upper right", 0.18, 0.1, 0.26, 0.16, false},
      {"OFIPG----------", "the graffiti's strokes apart", -0.02, -0.3, 0.02, 0.3, false},
      {"OFIPG----------", "the graffiti's left stroke", -0.25, -0.3, -0.04, 0.3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + ": " + c.element);
    testsupport::TestDisplay canvas(kSweepPixels, kSweepPixels, -kSweepHalf, -kSweepHalf, kSweepHalf, kSweepHalf);
    ASSERT_TRUE(DrawInto(c.id, canvas));
    LONG ink = 0;
    for (LONG py = 0; py < kSweepPixels; ++py)
      for (LONG px = 0; px < kSweepPixels; ++px) {
        double x = 0, y = 0;
        canvas.Transformation()->ToMapCoords(px + 0.5, py + 0.5, &x, &y);
        if (x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1 && Dark(canvas.Pixel(px, py))) ++ink;
      }
    if (c.ink) {
      EXPECT_GE(ink, 3) << "no ink where the element belongs";
    } else {
      EXPECT_EQ(ink, 0) << "ink where no element belongs";
    }
  }
}

// The icons of the shipped database carry the letters of the table of text symbols and no others.
// Letters are the text primitives ("TX.<place>.<letters>") and parts named "<...>.LETTER.<letters>".
TEST_F(IconSweepTest, IconsCarryTheStandardsLettersOnly) {
  const sysdb::Database db = sysdb::GdbReader::Read(QUOL_LIB_DIR "/quolCore.gdb");
  const sysdb::Table* links = db.Find("IconLinks");
  ASSERT_NE(links, nullptr);
  std::map<std::string, std::vector<std::string>> letters;  // icon row -> its letters
  std::set<std::string> rows;
  for (const sysdb::Row& r : links->rows) {
    const std::string key = links->Text(r, "SymbolID"), prim = links->Text(r, "PrimID");
    rows.insert(key);
    std::string text;
    if (prim.rfind("TX.", 0) == 0) text = prim.substr(prim.find('.', 3) + 1);
    else if (prim.find(".LETTER.") != std::string::npos) text = prim.substr(prim.find(".LETTER.") + 8);
    if (text.empty()) continue;
    text = text.substr(0, text.find("@fit"));
    letters[key].push_back(text);
  }
  const auto table = TextSymbols();
  std::set<std::string> catalogued;
  for (const sysdb::CatalogueEntry& e : s_catalogue->Entries()) {
    std::string key = sysdb::SymbolCatalogue::IconKey(e);
    if (key.empty() || !catalogued.insert(key).second) continue;
    std::string row = key;
    if (!rows.count(row)) row[1] = 'F';  // stored per affiliation: the friend row
    std::vector<std::string> drawn = letters[row];
    std::sort(drawn.begin(), drawn.end());
    auto expected = table.find(key);
    if (expected == table.end()) {
      EXPECT_TRUE(drawn.empty()) << key << " " << e.name << ": letters where the standard draws a figure alone: " << drawn.front();
    } else {
      EXPECT_EQ(drawn, expected->second) << key << " " << e.name;
    }
  }
  for (const auto& [key, words] : table) EXPECT_TRUE(catalogued.count(key)) << key << " in the table of text symbols is no catalogue icon";
}

}  // namespace
