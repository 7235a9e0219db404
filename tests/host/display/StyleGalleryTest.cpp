// The style gallery over the shipped minefield patterns and over style files written by the tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "tests/host/display/DisplayTestSupport.h"
#include "tests/support/TestDisplay.h"

namespace displaytest {
namespace {

const std::wstring kShipped = platform::WidenUtf8(QUOL_SOURCE_DIR "/host/display/styles/QUOL.ServerStyle");
const std::wstring kShippedObstacles =
    platform::WidenUtf8(QUOL_SOURCE_DIR "/host/display/styles/Military 2525B.ServerStyle");

std::vector<std::wstring> Names(IEnumStyleGalleryItem* items) {
  std::vector<std::wstring> names;
  CComPtr<IStyleGalleryItem> item;
  while (items->Next(&item) == S_OK) {
    CComBSTR name;
    item->get_Name(&name);
    names.emplace_back(name.m_str);
    item.Release();
  }
  return names;
}

class StyleGalleryTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    gallery = Create<IStyleGallery>(CLSID_ServerStyleGallery);
    storage = CComQIPtr<IStyleGalleryStorage>(gallery);
  }
  std::wstring WriteFile(const char* name, const char* text) {
    auto path = TempDir() / name;
    std::ofstream(path) << text;
    return path.wstring();
  }
  CComPtr<IStyleGallery> gallery;
  CComPtr<IStyleGalleryStorage> storage;
};

TEST_F(StyleGalleryTest, ShippedFileHoldsTheMinefieldFills) {
  ASSERT_EQ(storage->AddFile(CComBSTR(kShipped.c_str())), S_OK);
  CComPtr<IEnumBSTR> categories;
  ASSERT_EQ(gallery->get_Categories(CComBSTR(L"Fill Symbols"), &categories), S_OK);
  CComBSTR category;
  ASSERT_EQ(categories->Next(&category), S_OK);
  EXPECT_STREQ(category.m_str, L"QUOL");
  CComBSTR none;
  EXPECT_EQ(categories->Next(&none), S_FALSE);
  CComPtr<IEnumStyleGalleryItem> items;
  ASSERT_EQ(gallery->get_Items(CComBSTR(L"Fill Symbols"), CComBSTR(L"QUOL"), CComBSTR(L"QUOL"), &items), S_OK);
  const std::vector<std::wstring> expected = {L"ATMine", L"ATHDMine", L"ATDirMine", L"APMine", L"ATWideMine",
                                              L"UnspecifiedMine"};
  EXPECT_EQ(Names(items), expected);
  CComPtr<IEnumStyleGalleryItem> byFileName;
  gallery->get_Items(CComBSTR(L"Fill Symbols"), CComBSTR(L"QUOL.ServerStyle"), CComBSTR(L"QUOL"), &byFileName);
  EXPECT_EQ(Names(byFileName), expected);
}

TEST_F(StyleGalleryTest, MineFillsAreMarkerFillsOfMultiLayerMarkersThatTakeAColour) {
  ASSERT_EQ(storage->AddFile(CComBSTR(kShipped.c_str())), S_OK);
  CComPtr<IEnumStyleGalleryItem> items;
  gallery->get_Items(CComBSTR(L"Fill Symbols"), CComBSTR(L"QUOL"), CComBSTR(L"QUOL"), &items);
  CComPtr<IStyleGalleryItem> item;
  while (items->Next(&item) == S_OK) {
    CComBSTR name;
    item->get_Name(&name);
    SCOPED_TRACE(platform::NarrowUtf8(name.m_str));
    CComPtr<IUnknown> object;
    ASSERT_EQ(item->get_Item(&object), S_OK);
    CComQIPtr<IMultiLayerFillSymbol> fill(object);
    ASSERT_TRUE(fill);
    LONG count = 0;
    fill->get_LayerCount(&count);
    ASSERT_GE(count, 1);
    CComPtr<IFillSymbol> layer;
    fill->get_Layer(0, &layer);
    CComQIPtr<IMarkerFillSymbol> markers(layer);
    ASSERT_TRUE(markers);
    CComPtr<IMarkerSymbol> marker;
    markers->get_MarkerSymbol(&marker);
    CComQIPtr<IMultiLayerMarkerSymbol> multi(marker);
    ASSERT_TRUE(multi);
    // The walk the styles do: every marker layer takes the affiliation colour.
    LONG markerLayers = 0;
    multi->get_LayerCount(&markerLayers);
    for (LONG i = 0; i < markerLayers; ++i) {
      CComPtr<IMarkerSymbol> part;
      multi->get_Layer(i, &part);
      part->put_Color(Color(255, 0, 0));
    }
    markers->put_MarkerSymbol(multi);
    testsupport::TestDisplay display(60, 60, 0, 0, 60, 60);
    display.Start();
    display.Display()->SetSymbol(CComQIPtr<ISymbol>(fill));
    display.Display()->DrawPolygon(Polygon({{0, 0}, {0, 60}, {60, 60}, {60, 0}}));
    display.Finish();
    display.Dump("minefield-" + platform::NarrowUtf8(name.m_str));
    EXPECT_GT(display.Count([](COLORREF c) { return testsupport::NearColour(c, RGB(255, 0, 0), 60); }), 30);
    EXPECT_EQ(display.Count([](COLORREF c) { return GetRValue(c) < 128 && GetGValue(c) < 128; }), 0)
        << "no black is left";
    item.Release();
  }
}

// Pixels of the obstacle figures: a pixel is inked where the red drawing left it far from white.
bool Inked(COLORREF c) { return GetGValue(c) < 160; }

// Along a line drawn eastward on device row `row`: the columns where the figure reaches more than `band`
// pixels above or below the line (and less than `depth`), as runs (marks; an X, which crosses within the band,
// is one run across the few columns of its crossing), and how far it reaches up and down in each column.
struct LineProfile {
  std::vector<std::pair<LONG, LONG>> marks;
  std::vector<LONG> up, down;
  // Separate inked runs above the line in a column.
  std::vector<int> runsAbove;
};

LineProfile ProfileOf(const testsupport::TestDisplay& display, LONG row, LONG band, LONG depth) {
  LineProfile p;
  for (LONG x = 0; x < display.Width(); ++x) {
    LONG up = 0, down = 0;
    int runs = 0;
    bool inRun = false;
    for (LONG y = row - band - 1; y >= std::max<LONG>(0, row - depth); --y) {
      const bool inked = Inked(display.Pixel(x, y));
      if (inked) up = row - y;
      if (inked && !inRun) ++runs;
      inRun = inked;
    }
    for (LONG y = row + band + 1; y < std::min<LONG>(display.Height(), row + depth); ++y)
      if (Inked(display.Pixel(x, y))) down = y - row;
    p.up.push_back(up);
    p.down.push_back(down);
    p.runsAbove.push_back(runs);
    if (up || down) {
      if (p.marks.empty() || p.marks.back().second < x - 6) p.marks.push_back({x, x});
      else p.marks.back().second = x;
    }
  }
  return p;
}

class ShippedObstacleTest : public StyleGalleryTest {
 protected:
  void SetUp() override {
    StyleGalleryTest::SetUp();
    ASSERT_EQ(storage->AddFile(CComBSTR(kShippedObstacles.c_str())), S_OK);
  }
  // The `index`th item of the name in the category, recoloured red as the renderers recolour it.
  CComPtr<ISymbol> Item(const wchar_t* category, const wchar_t* name, int index = 0) {
    CComPtr<IEnumStyleGalleryItem> items;
    gallery->get_Items(CComBSTR(L"Line Symbols"), CComBSTR(L"Military 2525B"), CComBSTR(category), &items);
    CComPtr<IStyleGalleryItem> item;
    while (items && items->Next(&item) == S_OK) {
      CComBSTR itemName;
      item->get_Name(&itemName);
      if (std::wstring(itemName.m_str) == name && index-- == 0) {
        CComPtr<IUnknown> object;
        item->get_Item(&object);
        CComQIPtr<ILineSymbol> line(object);
        if (line) line->put_Color(Color(255, 0, 0));
        return CComQIPtr<ISymbol>(line);
      }
      item.Release();
    }
    ADD_FAILURE() << "no item " << platform::NarrowUtf8(name);
    return nullptr;
  }
  void Draw(testsupport::TestDisplay& display, ISymbol* symbol, IGeometry* shape) {
    display.Start();
    display.Display()->SetSymbol(symbol);
    vexoGeometryType type = vexoGeometryNull;
    shape->get_GeometryType(&type);
    if (type == vexoGeometryPolygon) display.Display()->DrawPolygon(shape);
    else display.Display()->DrawPolyline(shape);
    display.Finish();
  }
};

// Each wire obstacle drawn along an eastward line of 300 pixels: its marks, their sides and their shapes, and
// the second line some run beside the first.
TEST_F(ShippedObstacleTest, WireObstaclesDrawTheirFencesAndCoils) {
  enum class Group { Chain, Even, Pairs };
  enum class Shape { X, ChainedX, Loop, Any };
  enum class Strand { None, Over, Through };
  struct Case {
    const wchar_t* name;
    int index;       // of the items of that name (the double apron fence is the second G*MPOWS)
    bool above;      // marks on the line's left
    bool below;      // marks on its right
    Group group;
    Shape shape;
    LONG minReach;   // pixels the marks reach up from the line, at least
    Strand strand;   // a second line along the first: over the marks, or through them
    LONG strandAt;   // pixels above the line
  };
  const Case cases[] = {
      {L"G*MPOWU", 0, true, true, Group::Chain, Shape::Any, 4, Strand::None, 0},
      {L"G*MPOWS", 0, true, true, Group::Even, Shape::X, 4, Strand::None, 0},
      {L"G*MPOWS", 1, true, true, Group::Chain, Shape::ChainedX, 6, Strand::None, 0},  // the double apron fence
      {L"G*MPOWD", 0, true, true, Group::Pairs, Shape::X, 4, Strand::None, 0},
      {L"G*MPOWL", 0, true, false, Group::Even, Shape::X, 5, Strand::None, 0},
      {L"G*MPOWH", 0, true, false, Group::Even, Shape::X, 10, Strand::Over, 13},
      {L"G*MPOWCS", 0, true, false, Group::Chain, Shape::Loop, 9, Strand::None, 0},
      {L"G*MPOWCD", 0, true, false, Group::Chain, Shape::Loop, 9, Strand::Through, 6},
      {L"G*MPOWCT", 0, true, false, Group::Chain, Shape::Loop, 9, Strand::Over, 13},
  };
  // Each case in a function of its own, so that a failed assertion ends that case only.
  for (const Case& c : cases) [&] {
    SCOPED_TRACE(platform::NarrowUtf8(c.name) + " #" + std::to_string(c.index));
    CComPtr<ISymbol> symbol = Item(L"General Obstacle", c.name, c.index);
    ASSERT_TRUE(symbol);
    testsupport::TestDisplay display(340, 80, 0, 0, 340, 80);
    Draw(display, symbol, Polyline({{20, 40}, {320, 40}}));
    display.Dump("obstacle-" + platform::NarrowUtf8(c.name) + "-" + std::to_string(c.index));
    // A second line: the heights above the line inked along (nearly) all of it.
    std::vector<LONG> lines;
    for (LONG h = 4; h < 40; ++h) {
      int inked = 0;
      for (LONG x = 25; x <= 315; ++x) inked += Inked(display.Pixel(x, 40 - h)) ? 1 : 0;
      if (inked >= 291 * 95 / 100) lines.push_back(h);
    }
    if (c.strand == Strand::None) {
      EXPECT_TRUE(lines.empty()) << "one line, at " << (lines.empty() ? 0 : lines.front()) << " pixels up";
    } else {
      ASSERT_FALSE(lines.empty()) << "a second line";
      EXPECT_GE(lines.front(), c.strandAt - 2);
      EXPECT_LE(lines.back(), c.strandAt + 2);
    }
    // The marks: below a second line that runs over them.
    const LineProfile all = ProfileOf(display, 40, 2, 40);
    if (c.strand == Strand::Over) {
      EXPECT_LE(*std::max_element(all.up.begin(), all.up.end()), c.strandAt + 2) << "nothing over the second line";
    } else if (c.strand == Strand::Through) {
      EXPECT_GE(*std::max_element(all.up.begin(), all.up.end()), c.strandAt + 4) << "marks on both sides of it";
    }
    const LineProfile p = c.strand == Strand::Over && c.shape == Shape::X ? ProfileOf(display, 40, 2, c.strandAt - 2) : all;
    ASSERT_FALSE(p.marks.empty());
    EXPECT_GE(*std::max_element(p.up.begin(), p.up.end()), c.minReach);
    const bool anyBelow = std::any_of(p.down.begin(), p.down.end(), [](LONG d) { return d > 0; });
    const bool anyAbove = std::any_of(p.up.begin(), p.up.end(), [](LONG d) { return d > 0; });
    EXPECT_EQ(c.above, anyAbove);
    EXPECT_EQ(c.below, anyBelow);
    std::vector<double> centres;
    for (auto [from, to] : p.marks) centres.push_back((from + to) / 2.0);
    std::vector<double> gaps;
    for (size_t i = 1; i < centres.size(); ++i) gaps.push_back(centres[i] - centres[i - 1]);
    switch (c.group) {
      case Group::Chain:
        EXPECT_EQ(1u, p.marks.size()) << "one unbroken row of marks";
        EXPECT_GE(p.marks.front().second - p.marks.front().first, 290);
        break;
      case Group::Even:
        ASSERT_GE(gaps.size(), 4u);
        for (double gap : gaps) EXPECT_NEAR(gaps.front(), gap, 2.0);
        EXPECT_GT(gaps.front(), p.marks.front().second - p.marks.front().first + 4) << "marks stand apart";
        break;
      case Group::Pairs:
        ASSERT_GE(gaps.size(), 5u);
        for (size_t i = 0; i + 1 < gaps.size(); i += 2) {
          EXPECT_LT(gaps[i] * 2, gaps[i + 1]) << "two close marks, then a wide gap, at " << centres[i];
          EXPECT_NEAR(gaps[0], gaps[i], 2.0);
        }
        break;
    }
    for (size_t m = 0; m < p.marks.size() && c.shape != Shape::Any; ++m) {
      auto [from, to] = p.marks[m];
      if (c.shape == Shape::X) {
        // An X spreads from its crossing: at its middle it reaches less far than at its sides, by a quarter of
        // its width at least (a tick or a dot reaches farthest at its middle).
        EXPECT_GE(to - from, 6) << "an X is no tick";
        const LONG middle = (from + to) / 2;
        const LONG left = *std::max_element(p.up.begin() + from, p.up.begin() + middle);
        const LONG right = *std::max_element(p.up.begin() + middle + 1, p.up.begin() + to + 1);
        EXPECT_LE(p.up[middle] + (to - from) / 4, std::min(left, right)) << "mark at " << middle;
      } else if (c.shape == Shape::ChainedX) {
        // X's joined at the tips of their arms: the figure comes down to the line at every crossing and
        // reaches its height at every join, evenly (an X in a diamond reaches its height at its crossing).
        std::vector<double> dips;
        for (LONG x = from; x <= to; ++x) {
          if (p.up[x] > 1) continue;
          LONG end = x;
          while (end < to && p.up[end + 1] <= 1) ++end;
          dips.push_back((x + end) / 2.0);
          x = end;
        }
        ASSERT_GE(dips.size(), 15u);
        for (size_t i = 2; i + 1 < dips.size(); ++i) {
          EXPECT_NEAR(dips[2] - dips[1], dips[i] - dips[i - 1], 2.0) << "crossing at " << dips[i];
          const LONG join = *std::max_element(p.up.begin() + static_cast<LONG>(dips[i - 1]),
                                              p.up.begin() + static_cast<LONG>(dips[i]));
          EXPECT_GE(join, c.minReach) << "join before " << dips[i];
        }
      } else {
        // A coil's loops are open rings: columns that cross a ring's top and its bottom, white between.
        const int crossing = static_cast<int>(std::count_if(p.runsAbove.begin() + from, p.runsAbove.begin() + to + 1,
                                                            [](int runs) { return runs >= 2; }));
        EXPECT_GT(crossing, (to - from) / 3) << "loops, not dots or ticks";
      }
    }
  }();
}

// The mined areas' outlines carry upright "M"s outside the area (a clockwise ring: the left of its way); the
// fenced one also the fence's X's on the outline. The decoy chevron is dashed.
TEST_F(ShippedObstacleTest, MinedAreasStandTheirMsOutsideAndTheFencedOneHasItsFence) {
  for (const wchar_t* name : {L"G*GPPM", L"G*GPPY"}) {
    SCOPED_TRACE(platform::NarrowUtf8(name));
    const bool fenced = std::wstring(name) == L"G*GPPY";
    CComPtr<ISymbol> symbol = Item(L"General Maneuver Deception", name);
    ASSERT_TRUE(symbol);
    testsupport::TestDisplay display(200, 120, 0, 0, 200, 120);
    // Clockwise: device rows 30 (top side) to 90, columns 30 to 170.
    Draw(display, symbol, Polygon({{30, 90}, {170, 90}, {170, 30}, {30, 30}, {30, 90}}));
    display.Dump(std::string("obstacle-") + (fenced ? "GPPY" : "GPPM"));
    LONG outside = 0, inside = 0, deepInside = 0;
    for (LONG y = 0; y < 120; ++y)
      for (LONG x = 0; x < 200; ++x) {
        if (!Inked(display.Pixel(x, y))) continue;
        const bool in = x > 32 && x < 168 && y > 32 && y < 88;
        const bool out = x < 28 || x > 172 || y < 28 || y > 92;
        inside += in;
        outside += out;
        deepInside += x > 40 && x < 160 && y > 40 && y < 80;
      }
    EXPECT_GT(outside, 300);
    EXPECT_EQ(0, deepInside);
    if (fenced) {
      EXPECT_GT(inside, 40) << "the fence's X's cross the outline";
    } else {
      EXPECT_EQ(0, inside) << "nothing inside the area";
    }
    // Above the top side the Ms stand on their feet: just above their lowest row their outer strokes are
    // inked, their middle is not (a W, an M upside down, is inked there).
    LineProfile top = ProfileOf(display, 30, 2, 20);
    int upright = 0, figures = 0;
    for (auto [from, to] : top.marks) {
      if (from < 40 || to > 160 || to - from < 6) continue;
      ++figures;
      LONG lowest = 0;
      for (LONG y = 10; y < 28; ++y)
        for (LONG x = from; x <= to; ++x)
          if (Inked(display.Pixel(x, y))) lowest = y;
      const LONG feet = lowest - 1, middle = (from + to) / 2;
      const bool left = Inked(display.Pixel(from, feet)) || Inked(display.Pixel(from + 1, feet));
      const bool right = Inked(display.Pixel(to, feet)) || Inked(display.Pixel(to - 1, feet));
      upright += left && right && !Inked(display.Pixel(middle, feet));
    }
    EXPECT_GE(figures, 3);
    if (!fenced) {
      EXPECT_EQ(figures, upright);
    }
  }
}

// The ink of each letter a marker line drew: its pixels (map positions of their centres, y up) and the
// middle of the box holding them.
struct Letter {
  std::vector<std::pair<double, double>> ink;
  double x = 0, y = 0;
};

std::vector<Letter> LettersOf(const testsupport::TestDisplay& display) {
  const LONG w = display.Width(), h = display.Height();
  std::vector<char> seen(static_cast<size_t>(w * h), 0);
  std::vector<Letter> letters;
  for (LONG y0 = 0; y0 < h; ++y0)
    for (LONG x0 = 0; x0 < w; ++x0) {
      if (seen[y0 * w + x0] || !Inked(display.Pixel(x0, y0))) continue;
      std::vector<std::pair<LONG, LONG>> todo{{x0, y0}};
      seen[y0 * w + x0] = 1;
      Letter letter;
      double left = w, right = 0, top = 0, bottom = h;
      while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        const double mx = x + 0.5, my = h - y - 0.5;
        letter.ink.push_back({mx, my});
        left = std::min(left, mx), right = std::max(right, mx), bottom = std::min(bottom, my), top = std::max(top, my);
        for (LONG dy = -1; dy <= 1; ++dy)
          for (LONG dx = -1; dx <= 1; ++dx) {
            const LONG nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[ny * w + nx] || !Inked(display.Pixel(nx, ny))) continue;
            seen[ny * w + nx] = 1;
            todo.push_back({nx, ny});
          }
      }
      letter.x = (left + right) / 2, letter.y = (bottom + top) / 2;
      letters.push_back(std::move(letter));
    }
  return letters;
}

// The mined areas' Ms stand outside the area and read as Ms, never as Ws, round rings whose sides run every
// way: turned with a side that runs at most a quarter turn from east (up the left side, along the top, down
// the right), their peaks point away from the area; along a side that runs farther round (westward) they are
// turned half a turn more, each where it stood, and stand on their feet. An M's axis stands across its side
// either way; which end its peaks are at tells its middle, where its diagonals meet nearer its feet.
TEST_F(ShippedObstacleTest, MinedAreasKeepTheirMsReadableOutsideRingsThatRunEveryWay) {
  struct Case {
    const char* name;
    std::vector<XY> ring;  // clockwise, map units of pixels
  };
  const Case cases[] = {
      {"square", {{50, 150}, {150, 150}, {150, 50}, {50, 50}, {50, 150}}},
      {"triangle with oblique sides", {{40, 50}, {100, 160}, {160, 50}, {40, 50}}},
      {"triangle with a side westward", {{50, 40}, {50, 160}, {160, 90}, {50, 40}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<ISymbol> symbol = Item(L"General Maneuver Deception", L"G*GPPM");
    ASSERT_TRUE(symbol);
    // The Ms alone: the outline layer (the last) taken out.
    CComQIPtr<IMultiLayerLineSymbol> layers(symbol);
    ASSERT_TRUE(layers);
    CComPtr<ILineSymbol> outline;
    layers->get_Layer(1, &outline);
    layers->DeleteLayer(outline);
    testsupport::TestDisplay display(200, 200, 0, 0, 200, 200);
    Draw(display, symbol, Polygon(c.ring));
    display.Dump(std::string("obstacle-GPPM-") + c.name);
    const size_t sides = c.ring.size() - 1;
    int checked = 0;
    for (const Letter& m : LettersOf(display)) {
      if (m.ink.size() < 12) continue;
      // The side the M stands by, and how far from the ring's corners.
      size_t side = 0;
      double nearest = 1e9, corner = 1e9;
      for (size_t i = 0; i < sides; ++i) {
        const XY a = c.ring[i], b = c.ring[i + 1];
        const double dx = b.first - a.first, dy = b.second - a.second, length = std::hypot(dx, dy);
        const double t = std::clamp(((m.x - a.first) * dx + (m.y - a.second) * dy) / (length * length), 0.0, 1.0);
        const double d = std::hypot(m.x - a.first - t * dx, m.y - a.second - t * dy);
        if (d < nearest) nearest = d, side = i;
        corner = std::min(corner, std::hypot(m.x - a.first, m.y - a.second));
      }
      if (corner < 16) continue;  // Ms of two sides may meet at a corner
      ++checked;
      const XY a = c.ring[side], b = c.ring[side + 1];
      const double length = std::hypot(b.first - a.first, b.second - a.second);
      const double alongX = (b.first - a.first) / length, alongY = (b.second - a.second) / length;
      // Left of the way of a clockwise ring: outside.
      const double outX = -alongY, outY = alongX;
      const double outward = (m.x - a.first) * outX + (m.y - a.second) * outY;
      // The ink on the M's axis, across the side through its middle: on which side of the middle it lies.
      double middle = 0;
      int onAxis = 0;
      for (auto [x, y] : m.ink)
        if (std::fabs((x - m.x) * alongX + (y - m.y) * alongY) <= 1.0) {
          middle += (x - m.x) * outX + (y - m.y) * outY;
          ++onAxis;
        }
      ASSERT_GT(onAxis, 0);
      middle /= onAxis;
      const double peaksOut = middle < 0 ? 1 : -1;  // the peaks face away from the middle's ink
      const std::string where = "M at " + std::to_string(m.x) + "," + std::to_string(m.y) + " by side " +
                                std::to_string(side) + ", its middle " + std::to_string(middle) + " outwards";
      EXPECT_GT(outward, 3) << where << ": outside the area";
      EXPECT_GT(peaksOut * outY, -1e-6) << where << ": not upside down";
      EXPECT_GT(std::fabs(middle), 0.4) << where;
      if (alongX > -1e-9) {
        EXPECT_EQ(1, peaksOut) << where << ": peaks away from the area";
      } else {
        EXPECT_EQ(-1, peaksOut) << where << ": on its feet, its peaks to the area";
      }
    }
    EXPECT_GE(checked, 6);
  }
}

// Each mine of the fills carries the figure of its single-mine symbol about its dot: the directional mine's
// arrow and the antipersonnel mine's prongs above it, the antihandling device's stem and the wide-area mine's
// W below it.
TEST_F(StyleGalleryTest, MineFillsDrawEachMineWithItsFigure) {
  ASSERT_EQ(storage->AddFile(CComBSTR(kShipped.c_str())), S_OK);
  struct Case {
    const wchar_t* name;
    bool above, below;  // ink more than 7 pixels above or below the mine's point
  };
  const Case cases[] = {{L"ATMine", false, false},   {L"ATHDMine", false, true}, {L"ATDirMine", true, false},
                        {L"APMine", true, false},    {L"ATWideMine", false, true},
                        {L"UnspecifiedMine", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::NarrowUtf8(c.name));
    CComPtr<IEnumStyleGalleryItem> items;
    gallery->get_Items(CComBSTR(L"Fill Symbols"), CComBSTR(L"QUOL"), CComBSTR(L"QUOL"), &items);
    CComPtr<IStyleGalleryItem> item;
    CComPtr<IMarkerSymbol> marker;
    while (!marker && items->Next(&item) == S_OK) {
      CComBSTR name;
      item->get_Name(&name);
      CComPtr<IUnknown> object;
      item->get_Item(&object);
      CComPtr<IFillSymbol> layer;
      if (std::wstring(name.m_str) == c.name) CComQIPtr<IMultiLayerFillSymbol>(object)->get_Layer(0, &layer);
      if (layer) CComQIPtr<IMarkerFillSymbol>(layer)->get_MarkerSymbol(&marker);
      item.Release();
    }
    ASSERT_TRUE(marker);
    testsupport::TestDisplay display(60, 60, 0, 0, 60, 60);
    display.Start();
    display.Display()->SetSymbol(CComQIPtr<ISymbol>(marker));
    display.Display()->DrawPoint(Point(30, 30));
    display.Finish();
    RECT box{};
    display.Count([](COLORREF colour) { return GetRValue(colour) < 128; }, &box);
    EXPECT_EQ(c.above, box.top < 30 - 7) << box.top;
    EXPECT_EQ(c.below, box.bottom > 30 + 7) << box.bottom;
    EXPECT_LE(box.right - box.left, 16) << "one mine, no wider than the grid leaves room for";
  }
}

TEST_F(StyleGalleryTest, ItemsOfOneNameComeInFileOrder) {
  std::wstring path = WriteFile("Military 2525B.ServerStyle",
                                "item Line Symbols|General Obstacle|G*MPOWS\n"
                                "  simpleline width=1 color=255,0,0\n"
                                "item Line Symbols|General Obstacle|G*MPOWS\n"
                                "  cartographicline width=2 template=4,4\n");
  ASSERT_EQ(storage->AddFile(CComBSTR(path.c_str())), S_OK);
  CComPtr<IEnumStyleGalleryItem> items;
  gallery->get_Items(CComBSTR(L"Line Symbols"), CComBSTR(L"Military 2525B"), CComBSTR(L"General Obstacle"), &items);
  CComPtr<IStyleGalleryItem> first, second;
  ASSERT_EQ(items->Next(&first), S_OK);
  ASSERT_EQ(items->Next(&second), S_OK);
  CComPtr<IUnknown> object;
  second->get_Item(&object);
  EXPECT_TRUE(CComQIPtr<ICartographicLineSymbol>(object)) << "the second item is the second of the file";
  CComPtr<IEnumStyleGalleryItem> otherSet;
  gallery->get_Items(CComBSTR(L"Line Symbols"), CComBSTR(L"QUOL"), nullptr, &otherSet);
  EXPECT_TRUE(Names(otherSet).empty());
}

TEST_F(StyleGalleryTest, CartographicLinesTakeOffsetAndCap) {
  struct Case {
    const char* file;
    const wchar_t* set;
    const char* text;
    double offset;
    vexoLineCapStyle cap;
  };
  const Case cases[] = {
      {"butt.ServerStyle", L"butt", "item Line Symbols|Caps|Line\n  cartographicline width=2\n", 0, vexoLCSButt},
      {"round.ServerStyle", L"round", "item Line Symbols|Caps|Line\n  cartographicline offset=3 cap=round\n", 3,
       vexoLCSRound},
      {"square.ServerStyle", L"square", "item Line Symbols|Caps|Line\n  cartographicline offset=-1.5 cap=square\n",
       -1.5, vexoLCSSquare}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::wstring path = WriteFile(c.file, c.text);
    ASSERT_EQ(storage->AddFile(CComBSTR(path.c_str())), S_OK);
    CComPtr<IEnumStyleGalleryItem> items;
    gallery->get_Items(CComBSTR(L"Line Symbols"), CComBSTR(c.set), CComBSTR(L"Caps"), &items);
    CComPtr<IStyleGalleryItem> item;
    ASSERT_EQ(items->Next(&item), S_OK);
    CComPtr<IUnknown> object;
    item->get_Item(&object);
    CComQIPtr<ICartographicLineSymbol> line(object);
    ASSERT_TRUE(line);
    double offset = 99;
    CComQIPtr<ILineProperties>(line)->get_Offset(&offset);
    EXPECT_EQ(c.offset, offset);
    vexoLineCapStyle cap = vexoLCSSquare;
    line->get_Cap(&cap);
    EXPECT_EQ(c.cap, cap);
  }
  std::wstring bad = WriteFile("badcap.ServerStyle", "item Line Symbols|Caps|Line\n  cartographicline cap=pointed\n");
  EXPECT_EQ(storage->AddFile(CComBSTR(bad.c_str())), E_FAIL);
}

TEST_F(StyleGalleryTest, BadFilesAreRefusedWhole) {
  std::wstring bad = WriteFile("bad.ServerStyle",
                               "item Fill Symbols|QUOL|Good\n"
                               "  simplefill color=1,2,3\n"
                               "item Fill Symbols|QUOL|Bad\n"
                               "  markerfill separation=abc\n"
                               "    simplemarker\n");
  EXPECT_EQ(storage->AddFile(CComBSTR(bad.c_str())), E_FAIL);
  CComPtr<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
  CComBSTR description;
  info->GetDescription(&description);
  EXPECT_NE(std::wstring(description.m_str).find(L"line 4"), std::wstring::npos);
  LONG files = -1;
  storage->get_FileCount(&files);
  EXPECT_EQ(files, 0);
  CComPtr<IEnumStyleGalleryItem> items;
  gallery->get_Items(nullptr, nullptr, nullptr, &items);
  EXPECT_TRUE(Names(items).empty()) << "nothing of a bad file is added";
  EXPECT_TRUE(FAILED(storage->AddFile(CComBSTR((TempDir() / "missing.ServerStyle").wstring().c_str()))));
  EXPECT_EQ(storage->AddFile(nullptr), E_INVALIDARG);
  std::wstring unknown = WriteFile("unknown.ServerStyle", "item Fill Symbols|X|Y\n  gradientfill\n");
  EXPECT_EQ(storage->AddFile(CComBSTR(unknown.c_str())), E_FAIL);
  // A marker line holds one marker, no fill.
  std::wstring bare = WriteFile("bare.ServerStyle", "item Line Symbols|X|Y\n  markerline template=1,1\n");
  EXPECT_EQ(storage->AddFile(CComBSTR(bare.c_str())), E_FAIL);
  std::wstring filled = WriteFile("filled.ServerStyle", "item Line Symbols|X|Y\n  markerline\n    simplefill\n");
  EXPECT_EQ(storage->AddFile(CComBSTR(filled.c_str())), E_FAIL);
}

}  // namespace
}  // namespace displaytest
