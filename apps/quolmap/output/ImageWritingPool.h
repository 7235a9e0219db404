// Image files drawn on the calling thread and finished (encoded, written and put in place) on a few threads
// of their own, so that the next image is drawn while the last ones are written. A finishing thread touches
// nothing but the file handed to it: what draws stays on the calling thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "apps/common/ErrorReport.h"
#include "apps/quolmap/output/ImageFile.h"

namespace quolmap {

class ImageWritingPool {
 public:
  // A file finished: whether it was written, the failure when not, and the file, to be let go on the thread
  // that opened it.
  struct Finished {
    bool written = false;
    quolapp::ErrorReport report;
    std::unique_ptr<ImageFile> file;
  };

  // At most `threads` finishing threads, started as files come; none (0) finishes each file on the calling
  // thread as it is handed over.
  explicit ImageWritingPool(unsigned threads);
  // Waits for the files handed over.
  ~ImageWritingPool();
  ImageWritingPool(const ImageWritingPool&) = delete;
  ImageWritingPool& operator=(const ImageWritingPool&) = delete;

  // Hands over a file drawn whole; what became of it once it is finished.
  std::future<Finished> Finish(std::unique_ptr<ImageFile> file);

  // The finishing threads for this machine: a few, one processor left to drawing.
  static unsigned ThreadsForMachine();

 private:
  void Work();

  const unsigned m_most;
  std::mutex m_lock;
  std::condition_variable m_ready;
  std::deque<std::packaged_task<Finished()>> m_queue;
  bool m_ending = false;
  unsigned m_idle = 0;
  std::vector<std::thread> m_threads;
};

}  // namespace quolmap
