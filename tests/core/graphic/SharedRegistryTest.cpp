// The registry of shared symbol parts finds an entry under its own key only: keys that differ in one object
// or one number, or in their lengths, never share; a zero of either sign and a NaN find their own entry.
#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "core/graphic/SharedRegistry.h"

namespace {

struct Entry {
  int id = 0;
};

IUnknown* Object(uintptr_t n) { return reinterpret_cast<IUnknown*>(n * 16); }

TEST(SharedRegistryTest, KeysShareOnlyWithTheirEquals) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const SharedKey kept{{Object(1), Object(2)}, {12.0, 1.5, 0.0, nan}};
  struct Case {
    const char* name;
    SharedKey key;
    bool shares;
  };
  const Case cases[] = {
      {"the same key", {{Object(1), Object(2)}, {12.0, 1.5, 0.0, nan}}, true},
      {"a negative zero", {{Object(1), Object(2)}, {12.0, 1.5, -0.0, nan}}, true},
      {"another size", {{Object(1), Object(2)}, {12.5, 1.5, 0.0, nan}}, false},
      {"another scale, by its last bit", {{Object(1), Object(2)}, {12.0, std::nextafter(1.5, 2.0), 0.0, nan}}, false},
      {"a number where the NaN was", {{Object(1), Object(2)}, {12.0, 1.5, 0.0, 0.0}}, false},
      {"another object", {{Object(1), Object(3)}, {12.0, 1.5, 0.0, nan}}, false},
      {"the objects swapped", {{Object(2), Object(1)}, {12.0, 1.5, 0.0, nan}}, false},
      {"one number fewer", {{Object(1), Object(2)}, {12.0, 1.5, 0.0}}, false},
      {"one object fewer", {{Object(1)}, {12.0, 1.5, 0.0, nan}}, false},
  };
  SharedRegistry<SharedKey, Entry> registry;
  auto entry = std::make_shared<Entry>(Entry{1});
  registry.Keep(kept, entry);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(registry.Find(c.key) == entry, c.shares);
  }
}

// Entries live while something holds them; keys let go of are dropped as the registry grows.
TEST(SharedRegistryTest, EntriesLiveWhileHeld) {
  SharedRegistry<SharedKey, Entry> registry;
  auto held = std::make_shared<Entry>(Entry{1});
  registry.Keep({{Object(1)}, {1.0}}, held);
  for (int i = 0; i < 1000; ++i) registry.Keep({{Object(2)}, {static_cast<double>(i)}}, std::make_shared<Entry>());
  EXPECT_EQ(registry.Find({{Object(1)}, {1.0}}), held);
  EXPECT_FALSE(registry.Find({{Object(2)}, {5.0}}));
}

}  // namespace
