// The frames an icon row is drawn in, read from a database that holds the frames and the affiliation
// map: the frames of the row's dimension for every affiliation letter it serves (every letter for a
// generic row, the letters mapped to its letter otherwise), the equipment frame where the factory
// chooses it, and none for the identifiers drawn without a frame. Answers whether points lie inside
// them and how far a figure must shrink about the origin to fit them.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "sysdb/generator/Database.h"
#include "sysdb/generator/Schema.h"

namespace sysdb {

class IconFrames {
 public:
  using Ring = std::vector<Vertex>;

  // Reads the frame keys, their frame areas and the affiliation map that `db` holds now.
  IconFrames(const Schema& schema, const Database& db);

  // The frame-area rings the icon row `key` is drawn in; none for a frameless identifier.
  std::vector<const Ring*> RingsOf(const std::string& key) const;
  // Whether an icon row is drawn without a frame.
  static bool IsFrameless(const std::string& key);

  // Inside the ring or on its boundary.
  static bool Inside(const Ring& ring, const Vertex& p);
  // The largest scale, at most 1, about the origin that keeps the paths (every vertex, and points at
  // most 0.02 apart along each segment) inside every ring that holds the origin.
  static double FitScale(const std::vector<const Ring*>& rings, const std::vector<std::vector<Vertex>>& paths);

 private:
  std::set<std::string> m_frameKeys;
  std::map<std::string, Ring> m_frameRing;  // frame key -> ring of its frame area
  std::map<char, char> m_mappedOf;          // affiliation letter -> mapped letter
};

}  // namespace sysdb
