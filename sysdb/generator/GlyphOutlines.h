// Glyph outlines of an outline font (read through FreeType), flattened into rings in em units with the
// baseline at y = 0: outer rings clockwise, holes counter-clockwise.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sysdb/generator/Database.h"

namespace sysdb {

class GlyphOutlines {
 public:
  struct Glyph {
    std::vector<std::vector<Vertex>> rings;
    double advance = 0;
    std::string name;
  };

  // Throws when the font cannot be loaded.
  explicit GlyphOutlines(const std::string& fontPath);
  ~GlyphOutlines();
  GlyphOutlines(const GlyphOutlines&) = delete;
  GlyphOutlines& operator=(const GlyphOutlines&) = delete;

  // The glyph of a character; no rings when the font has none for it.
  Glyph Get(char32_t code) const;
  // Height of the capital H above the baseline, in em units.
  double CapitalHeight() const { return m_capitalHeight; }

 private:
  struct Face;
  std::unique_ptr<Face> m_face;
  double m_capitalHeight = 0.7;
};

}  // namespace sysdb
