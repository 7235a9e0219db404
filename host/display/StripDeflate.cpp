#include "host/display/StripDeflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace hostdisplay {
namespace {

constexpr unsigned kMostThreads = 8;
constexpr size_t kStripsPerThread = 2;   // compressed strips a thread may have waiting for the sink
constexpr size_t kMostFed = 1u << 30;    // input handed to zlib in one call (its counts are 32-bit)
constexpr size_t kOutputSlack = 64;      // room kept for a flush's marker and the stream's end
constexpr size_t kMostHeld = 256u << 20;  // input and output held by all threads at once, at most (very wide rows)
constexpr size_t kMostKept = 2 * kStripBytes;  // buffers a thread keeps between images, at most
constexpr uint8_t kZlibHeader[2] = {0x78, 0x01};  // deflate, 32 KB window, fastest level

// A strip's compressed bytes, its input's Adler-32 and length.
struct Slot {
  std::vector<uint8_t> output;
  size_t size = 0;
  uLong adler = 1;
  size_t inputBytes = 0;
  bool done = false;
};

class StripDeflater {
 public:
  explicit StripDeflater(const StripDeflateJob& job)
      : m_job(job),
        m_rowsPerStrip(std::max<size_t>(1, kStripBytes / std::max<size_t>(1, job.rowBytes))),
        m_strips(std::max<size_t>(1, (job.rowCount + m_rowsPerStrip - 1) / m_rowsPerStrip)) {}

  bool Run(std::string* error) {
    const size_t perThread = std::max<size_t>(1, m_rowsPerStrip * m_job.rowBytes * (1 + kStripsPerThread));
    // An image of one strip (every symbol's) asks nothing of the system.
    const unsigned threads = m_strips == 1 ? 1u
                                           : static_cast<unsigned>(std::min<size_t>(
                                                 {kMostThreads, Processors(), m_strips, std::max<size_t>(1, kMostHeld / perThread)}));
    const bool ok = threads > 1 ? RunOnThreads(threads) : RunHere();
    if (!ok) *error = m_failure && *m_failure ? m_failure : "writing the file failed";
    return ok;
  }

 private:
  // The processors there are, asked once (the system reads them from files).
  static size_t Processors() {
    static const size_t processors = std::max(1u, std::thread::hardware_concurrency());
    return processors;
  }

  // The calling thread's compressor and buffers, kept from one image to the next: images written one after
  // another (a sheet's symbols) set up no compressor each. Reset before each strip, it deflates alike.
  struct Kept {
    z_stream stream{};
    bool begun = false;
    std::vector<uint8_t> input;
    Slot slot;
    ~Kept() {
      if (begun) deflateEnd(&stream);
    }
  };

  // Every strip compressed and handed on by the calling thread.
  bool RunHere() {
    thread_local Kept kept;
    if (!kept.begun && !(kept.begun = Begin(&kept.stream))) return false;
    uLong adler = 1;
    bool ok = true;
    for (size_t strip = 0; ok && strip < m_strips; ++strip) {
      ok = Compress(strip, &kept.stream, &kept.input, &kept.slot) && Hand(kept.slot, &adler);
    }
    // A strip of very wide rows is not held on to.
    if (kept.input.capacity() > kMostKept) std::vector<uint8_t>().swap(kept.input);
    if (kept.slot.output.capacity() > kMostKept) std::vector<uint8_t>().swap(kept.slot.output);
    return ok && Finish(adler);
  }

  bool RunOnThreads(unsigned threads) {
    std::vector<std::thread> workers;
    try {
      m_slots.resize(static_cast<size_t>(threads) * kStripsPerThread);
      workers.reserve(threads);
    } catch (const std::bad_alloc&) {
      return Fail("no memory for the image");
    }
    bool starved = false;
    try {
      for (unsigned i = 0; i < threads; ++i) workers.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      // No thread more to be had: the work goes on with those started.
    } catch (const std::bad_alloc&) {
      starved = true;
    }
    if (starved) {
      // The threads started stop before the image fails.
      {
        std::lock_guard lock(m_mutex);
        m_stop = true;
      }
      m_free.notify_all();
      for (std::thread& worker : workers) worker.join();
      return Fail("no memory for the image");
    }
    if (workers.empty()) return RunHere();  // no thread to be had: the work is done here
    uLong adler = 1;
    bool ok = true;
    for (size_t strip = 0; ok && strip < m_strips; ++strip) {
      Slot& slot = m_slots[strip % m_slots.size()];
      {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [&] { return slot.done || m_stop; });
        if (!slot.done) ok = false;
      }
      if (ok && !Hand(slot, &adler)) ok = false;
      {
        std::lock_guard lock(m_mutex);
        slot.done = false;
        m_written = strip + 1;
        if (!ok) m_stop = true;
      }
      m_free.notify_all();
    }
    for (std::thread& worker : workers) worker.join();
    return ok && Finish(adler);
  }

  // A thread's loop: the next strip whose slot the sink has emptied, until none is left or the work stops.
  void Work() {
    z_stream stream{};
    const bool begun = Begin(&stream);
    std::vector<uint8_t> input;
    for (;;) {
      size_t strip = 0;
      {
        std::unique_lock lock(m_mutex);
        if (!begun) m_stop = true;
        m_free.wait(lock, [&] { return m_stop || m_next >= m_strips || m_next < m_written + m_slots.size(); });
        if (m_stop || m_next >= m_strips) break;
        strip = m_next++;
      }
      Slot& slot = m_slots[strip % m_slots.size()];  // this thread's alone until it is done
      const bool ok = Compress(strip, &stream, &input, &slot);
      {
        std::lock_guard lock(m_mutex);
        if (ok) slot.done = true;
        else m_stop = true;
      }
      m_ready.notify_all();
    }
    m_ready.notify_all();
    if (begun) deflateEnd(&stream);
  }

  bool Begin(z_stream* stream) {
    if (deflateInit2(stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK) return true;
    Fail("no memory for the compressor");
    return false;
  }

  // Deflates the strip's rows into the slot: raw deflate ending on a full flush, or the stream's end for the
  // last strip; the first begins with the zlib header.
  bool Compress(size_t strip, z_stream* stream, std::vector<uint8_t>* input, Slot* slot) {
    try {
      return CompressRows(strip, stream, input, slot);
    } catch (const std::bad_alloc&) {
      return Fail("no memory for the image");
    }
  }

  bool CompressRows(size_t strip, z_stream* stream, std::vector<uint8_t>* input, Slot* slot) {
    const size_t first = strip * m_rowsPerStrip, last = std::min(m_job.rowCount, first + m_rowsPerStrip);
    const bool final = strip + 1 == m_strips;
    input->resize((last - first) * m_job.rowBytes);
    for (size_t row = first; row < last; ++row) m_job.fillRow(row, input->data() + (row - first) * m_job.rowBytes);
    slot->adler = adler32_z(1, input->data(), input->size());
    slot->inputBytes = input->size();
    if (deflateReset(stream) != Z_OK) return Fail("the compressor failed");

    size_t written = 0;
    if (strip == 0) {
      slot->output.assign(std::begin(kZlibHeader), std::end(kZlibHeader));
      written = sizeof(kZlibHeader);
    }
    slot->output.resize(written + deflateBound(stream, input->size()) + kOutputSlack);
    size_t fed = 0;
    for (;;) {
      if (stream->avail_in == 0 && fed < input->size()) {
        const size_t piece = std::min(input->size() - fed, kMostFed);
        stream->next_in = input->data() + fed;
        stream->avail_in = static_cast<uInt>(piece);
        fed += piece;
      }
      const bool allFed = fed == input->size() && stream->avail_in == 0;
      const int flush = !allFed ? Z_NO_FLUSH : final ? Z_FINISH : Z_FULL_FLUSH;
      if (slot->output.size() - written < kOutputSlack) slot->output.resize(slot->output.size() * 2);
      stream->next_out = slot->output.data() + written;
      stream->avail_out = static_cast<uInt>(std::min<size_t>(slot->output.size() - written, UINT_MAX));
      const int result = deflate(stream, flush);
      written = static_cast<size_t>(stream->next_out - slot->output.data());
      if (result == Z_STREAM_ERROR) return Fail("the compressor failed");
      if (flush == Z_FINISH && result == Z_STREAM_END) break;
      if (flush == Z_FULL_FLUSH && stream->avail_out != 0) break;
    }
    slot->size = written;
    return true;
  }

  // The strip to the sink, its Adler-32 into the stream's.
  bool Hand(const Slot& slot, uLong* adler) {
    if (!m_job.sink(slot.output.data(), slot.size)) return Fail("");
    *adler = adler32_combine(*adler, slot.adler, static_cast<z_off_t>(slot.inputBytes));
    return true;
  }

  bool Finish(uLong adler) {
    const uint8_t trailer[4] = {static_cast<uint8_t>(adler >> 24), static_cast<uint8_t>(adler >> 16),
                                static_cast<uint8_t>(adler >> 8), static_cast<uint8_t>(adler)};
    return m_job.sink(trailer, sizeof(trailer)) || Fail("");
  }

  // Keeps the first reason (a literal: taking it needs no memory); "" for the sink's.
  bool Fail(const char* why) {
    std::lock_guard lock(m_failureMutex);
    if (!m_failure) m_failure = why;
    return false;
  }

  const StripDeflateJob& m_job;
  const size_t m_rowsPerStrip;
  const size_t m_strips;
  std::vector<Slot> m_slots;
  std::mutex m_mutex;               // guards the counts, the flags and the slots' done
  std::condition_variable m_ready;  // a strip is done, or the work stops
  std::condition_variable m_free;   // the sink has emptied a slot, or the work stops
  size_t m_next = 0;                // the next strip to compress
  size_t m_written = 0;             // strips handed to the sink
  bool m_stop = false;
  std::mutex m_failureMutex;
  const char* m_failure = nullptr;
};

}  // namespace

bool DeflateInStrips(const StripDeflateJob& job, std::string* error) { return StripDeflater(job).Run(error); }

}  // namespace hostdisplay
