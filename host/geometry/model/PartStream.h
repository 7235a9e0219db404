// Stream forms of segments and parts.
#pragma once

#include "host/geometry/model/ByteStream.h"
#include "host/geometry/model/Part.h"

namespace hostgeom {

class PartStream {
 public:
  static void SaveSegment(ByteWriter& out, const Segment& s);
  static Segment LoadSegment(ByteReader& in);
  static void SavePart(ByteWriter& out, const Part& part);
  static Part LoadPart(ByteReader& in);
};

}  // namespace hostgeom
