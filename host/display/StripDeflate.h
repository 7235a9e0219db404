// One zlib stream of many rows, compressed in strips of rows on several threads: each strip is deflated on its
// own and ends on a full flush (a byte boundary, no reference back into the strip before), the last one ends
// the stream, and the stream's Adler-32 is combined from the strips'. The strips reach the sink in order, the
// zlib header before the first, the Adler-32 last, while the later strips are still being compressed; at most
// a few strips per thread are held at once, whatever the number of rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace hostdisplay {

struct StripDeflateJob {
  size_t rowCount = 0;
  size_t rowBytes = 0;
  // Writes the bytes of row `row` (rowBytes of them) at `target`; called on any of the threads.
  std::function<void(size_t row, uint8_t* target)> fillRow;
  // Takes the next piece of the stream, on the calling thread; false stops the work.
  std::function<bool(const uint8_t* data, size_t size)> sink;
};

// Rows of a strip: about kStripBytes of input, at least one row.
constexpr size_t kStripBytes = 256 * 1024;

// Compresses the rows at zlib's fastest level. False with the reason in `error` when zlib or the sink fails.
bool DeflateInStrips(const StripDeflateJob& job, std::string* error);

}  // namespace hostdisplay
