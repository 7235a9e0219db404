// Numbers of a JSON text that are not written as JSON writes them ("10.05e", "1.", ".5", "01"). GDAL's GeoJSON
// driver reads such a number one way when it reads a file through and another when it reads one feature
// (10.05e is 10 or 10.05), so that a map is framed on one place and its symbols drawn at another.
#pragma once

#include <istream>
#include <string>

namespace hostgeodatabase {

// The first number outside strings of `text` that is not a JSON number, as written (at most 40 bytes of it)
// with its line and column (from 1): "\"10.05e\" at line 3, column 95"; "" when there is none. Words (true,
// NaN, Infinity) are not numbers here, "-Infinity" and "-NaN" neither. Reads the stream once, in constant
// memory.
std::string MalformedJsonNumber(std::istream& text);

}  // namespace hostgeodatabase
