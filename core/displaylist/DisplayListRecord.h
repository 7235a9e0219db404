// The persisted items of a force-element display list: the number of leaders, each leader as an object
// (the leader's own persisted form), then the rotation in degrees, which is read only when the layer stream
// loaded last is newer than 9003, and only where the writer's data goes on. The list writes no version of
// its own.
#pragma once

#include <vector>

#include "host/data/StreamInterfaces.h"
#include "platform/atl/ComPtr.h"
#include "typelib/DisplayListInterfaces.h"

struct DisplayListRecord {
  // Streams of this version and older end after the leaders.
  static constexpr LONG kRotationVersion = 9003;

  std::vector<CComPtr<IGraphicLeader>> leaders;
  // The count that the stream gave (0 when its item was no count); leader items of another kind count too.
  LONG count = 0;
  bool hasRotation = false;
  double rotation = 0;

  // Write the count, the leaders and the rotation; raise the first failure.
  void Save(IVariantStream* stream) const;
  void Save(IStream* stream) const;
  // Read what `version` opens. A stream that ends or fails early, an object that is no leader, or a rotation
  // that is no number raises that failure.
  void Load(IVariantStream* stream, LONG version);
  void Load(IStream* stream, LONG version);
};
