/*
 * Three sections of command help, each returned whole by a function that takes no input and keeps
 * no state, so they can be called in any order. The sections lean on each other in content only:
 * one tells which field values size a graphic, one the order of a line's points, one the order of
 * an area's vertices. The task triangles appear in the last two, so a change to how they are read
 * must be made in both.
 */
#include "apps/quolmap/commands/GraphicFieldsHelp.h"

namespace quolmap {

// The pointer is to a string literal: it stays valid for the whole run and the caller must neither
// free nor write to it. The text opens with its own heading and ends in a single newline, so a
// blank line before the next section is the caller's to print.
const char* GraphicFieldsHelp() {
  // The same field changes meaning with the function code: Info is a width for ATR, a range for
  // AXC and a left limit for AXS. For ATR, an empty Info or one of 150 gives 200 metres, while
  // 500m is no number and leaves the target out. The attitude 1571 is 1.571 radians, a quarter
  // turn. In the closing example, Direction 45 with limits 30 and 30 spans bearings 15 to 75; its
  // values must stay in the order of the header row.
  return "graphic fields:\n"
         "  Some tactical graphics take their sizes and turns from label fields, as numbers (in text or number\n"
         "  fields). Graphics named by the function code of their identifier (GFFPATR-------X is ATR):\n"
         "  Direction        the radius in metres of a circular target or area (ATC, ACSC, ACAC, AZIC, ...);\n"
         "                   the width in metres of a rectangular area drawn from a two-point line along its\n"
         "                   middle (ACSR, ACAR, AZIR, ...); the attitude of a rectangular target (ATR) in mils,\n"
         "                   thousandths of a radian clockwise (0 lays its width east-west, 1571 north-south);\n"
         "                   the direction of engagement of a range fan (AXC, AXS), degrees clockwise from north\n"
         "  Info, Info1      the width and height in metres of a rectangular target (ATR; 200 at least, and\n"
         "                   when empty)\n"
         "  Info, Info1, Info2\n"
         "                   the ranges in metres of a circular range fan (AXC), a circle each\n"
         "  Info, Info1      the left and right limits of a sector range fan (AXS), degrees counter-clockwise\n"
         "                   and clockwise of its direction of engagement\n"
         "  Info2, Location  the minimum and maximum ranges in metres of a sector range fan (AXS)\n"
         "  Direction, Speed the direction of a wind plot (WAS-WP----P----) in degrees and its speed in\n"
         "                   knots, which sets its barbs\n"
         "  Every such number is read one way: an optional sign, digits with a decimal point and an\n"
         "  exponent, blanks around them; 500m, 1500 m, 1,500, 0x1F4, NaN and infinity are no numbers.\n"
         "  Another size, range or limit that is empty or not a number leaves out what it sizes, and the\n"
         "  census counts the graphic (see output): a circle or rectangular area without a size above 0,\n"
         "  a range fan without any range of 0 or more, a sector whose Direction is empty or no number, a\n"
         "  rectangular target whose width, height or attitude is none and a wind plot without a direction\n"
         "  are left out; a graphic drawn without a part (a fan's circle of a range that is no number or\n"
         "  below 0, a sector's arc and sides, a fan's arrow without a direction, a wind plot's barbs) is\n"
         "  drawn wrongly. A circular fan's empty ranges are no rings: given one or two, it draws those.\n"
         "  A direction is taken less its whole turns (370 is 10).\n"
         "  A sector fan facing north-east, 30 degrees to each side, from 2 to 12 km (a CSV for ogr2ogr):\n"
         "    WKT,Symbol_ID,Direction,Info,Info1,Info2,Location\n"
         "    \"POINT (10 50)\",GFFPAXS-------X,45,30,30,2000,12000\n";
}

// The rows are grouped by figure and state their number of points in brackets, because the same
// position means different things between groups: point 1 is the arrowhead of a delay but the
// tail's end of a delay until.
const char* TaskLinesHelp() {
  // In the closing example the base runs north along 10.0 E and the third point lies east of it,
  // which sets the side the block faces. By the rule for block, the reach is taken from the second
  // point, not from the base: about 1.07 km east and 1.11 km south of it, some 1.5 km. The quotes
  // round the WKT keep its commas from splitting the CSV column.
  return "task lines:\n"
         "  The task graphics (GFTP...) and the convoys are lines whose points are placed in this order:\n"
         "  fix, follow and assume, follow and support (2 points): the arrowhead, the tail\n"
         "  isolate, occupy, retain, secure (2): the circle's centre, the point on it where it starts\n"
         "      clockwise (its open end and arrowhead just short of it)\n"
         "  block, disrupt (3): the two ends of the base line, then a point on the side where the stem or\n"
         "      the arrows stand, as far from the second point as they reach\n"
         "  breach, bypass, canalize, clear, contain, penetrate (3): the two ends of the base (the breach's\n"
         "      mouth), then the apex; an area class draws them from a triangle, its first side the base\n"
         "  delay, retirement, withdraw, withdraw under pressure (4): the arrowhead, the end of the straight\n"
         "      shaft, a point the curled tail passes, the tail's end\n"         "  delay until (GFTPGLT, APP-6A; 4): the other way round, the tail's end, a point the curled tail\n"
         "      passes, the end of the straight shaft, the arrowhead\n"
         "  screen, guard, cover (4): the first arrowhead, the inner end of its shaft, the inner end of the\n"
         "      second shaft, the second arrowhead\n"
         "  seize (4): the circle's centre, the point on it where the arc starts, a point the arc passes,\n"
         "      the arc's arrowhead\n"
         "  relief in place (4 or 5): an arrowhead, the end of its leg at the turn, (a point the turn passes,)\n"
         "      the other end of the turn where the second arrowhead points, the second leg's tail\n"
         "  counterattack, counterattack by fire: as an axis of advance, tail to tip, then the width point,\n"
         "      whose distance from the line is the shaft's half-width\n"
         "  moving convoy, halted convoy (GFSPLCM, GFSPLCH; 2): the head (the arrowhead, or the halted\n"
         "      convoy's triangle), then the tail: against the way it drives, where a one-way route and every\n"
         "      arrow point to their last point (a convoy driving east is digitised east to west)\n"
         "  A block task facing east from a base line running north (a CSV for ogr2ogr):\n"
         "    WKT,Symbol_ID,Name\n"
         "    \"LINESTRING (10.0 50.0,10.0 50.02,10.015 50.01)\",GFTPB---------X,BLK\n";
}

// Sorts areas into those read by vertex order and those that draw the same either way, then names
// the formats that change the order.
const char* AreaOrderHelp() {
  // Keeping the first vertex does not keep the first side. A triangle digitised A, B, C
  // counter-clockwise is stored in a shapefile as A, C, B, so a task whose base is the first side
  // gets AC for its base instead of AB.
  return "area vertices:\n"
         "  An area whose vertices take their parts from their places (the task triangles, attack and support by\n"
         "  fire, the search area, the gap and the crossings GFMPOFG, GFMPBCA and GFMPBCB, the bridgehead,\n"
         "  battle positions and strong points with an echelon, the dose-rate contour GFMPNL with a name, the\n"
         "  bypass and ford triangles, the side of a series or group of targets GFFPAS that holds its name) and\n"
         "  one read along its vertices in turn (the series or group of targets GFFPATG, its name from the first\n"
         "  vertex; the UXO area GFMPOU, UXO on its middle and last sides; the tropical storm wind areas WSTSWA,\n"
         "  the centre first) are read from the first vertex in the order digitised, either way round; every\n"
         "  other area draws the same whichever way round its rings run. That order is kept by a GeoPackage, the\n"
         "  WKT of a CSV, plain GeoJSON and a server. Three writers turn exterior rings round, keeping the first\n"
         "  vertex: shapefiles and file geodatabases store them clockwise, GeoJSON written as RFC 7946 (ogr2ogr\n"
         "  -lco RFC7946=YES, and most web tools) counter-clockwise. Digitise such an area clockwise for a\n"
         "  shapefile or a file geodatabase, counter-clockwise for RFC 7946 GeoJSON: digitised the other way, it\n"
         "  draws there as another figure, untold.\n";
}

}  // namespace quolmap
