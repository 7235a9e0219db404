// The persisted items of a graphic leader, the same in both forms: the start point and the elbow (x, y each),
// the object identifiers of the members closed by -9999, the custom property set and the angle in radians.
// Neither form carries a version, a class identifier or a count of its own; the angle is read only when the
// layer stream loaded last is newer than 9003, and only where the writer's data goes on.
#pragma once

#include <vector>

#include "host/data/DataInterfaces.h"
#include "host/data/StreamInterfaces.h"
#include "platform/atl/ComPtr.h"

struct LeaderRecord {
  // The value that closes the list of identifiers.
  static constexpr LONG kEndOfIdentifiers = -9999;
  // Streams of this version and older end before the angle.
  static constexpr LONG kAngleVersion = 9003;

  double startX = 0, startY = 0;
  double elbowX = 0, elbowY = 0;
  std::vector<LONG> identifiers;
  // Whether the property-set item held an object item, and its property set (null when it is none).
  bool hasProperties = false;
  CComPtr<IPropertySet> properties;
  bool hasAngle = false;
  double angle = 0;

  // Write every item; raise the first failure of the stream or of saving the property set.
  void Save(IVariantStream* stream) const;
  void Save(IStream* stream) const;
  // Read the items that `version` opens into this record. A stream that ends or fails early, or an item that
  // is no number where one is expected, raises that failure.
  void Load(IVariantStream* stream, LONG version);
  void Load(IStream* stream, LONG version);
};
