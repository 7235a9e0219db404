#include "apps/quolmap/output/ImageWritingPool.h"

#include <algorithm>

namespace quolmap {
namespace {

// Encoding an image takes less than drawing it: a few threads keep up with the drawing one.
constexpr unsigned kMostThreads = 3;

ImageWritingPool::Finished FinishNow(std::unique_ptr<ImageFile> file) {
  ImageWritingPool::Finished finished;
  finished.written = file->Finish(&finished.report);
  finished.file = std::move(file);
  return finished;
}

}  // namespace

unsigned ImageWritingPool::ThreadsForMachine() {
  const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
  return std::min(kMostThreads, processors - 1);
}

ImageWritingPool::ImageWritingPool(unsigned threads) : m_most(threads) {}

ImageWritingPool::~ImageWritingPool() {
  {
    std::lock_guard<std::mutex> hold(m_lock);
    m_ending = true;
  }
  m_ready.notify_all();
  for (std::thread& thread : m_threads) thread.join();
}

std::future<ImageWritingPool::Finished> ImageWritingPool::Finish(std::unique_ptr<ImageFile> file) {
  // The task holds the file until it runs (a shared pointer: a packaged task must be movable).
  auto held = std::make_shared<std::unique_ptr<ImageFile>>(std::move(file));
  std::packaged_task<Finished()> task([held] { return FinishNow(std::move(*held)); });
  std::future<Finished> result = task.get_future();
  if (m_most == 0) {
    task();
    return result;
  }
  {
    std::lock_guard<std::mutex> hold(m_lock);
    m_queue.push_back(std::move(task));
    if (m_idle == 0 && m_threads.size() < m_most) m_threads.emplace_back([this] { Work(); });
  }
  m_ready.notify_one();
  return result;
}

void ImageWritingPool::Work() {
  std::unique_lock<std::mutex> hold(m_lock);
  for (;;) {
    ++m_idle;
    m_ready.wait(hold, [this] { return m_ending || !m_queue.empty(); });
    --m_idle;
    if (m_queue.empty()) return;
    std::packaged_task<Finished()> task = std::move(m_queue.front());
    m_queue.pop_front();
    hold.unlock();
    task();
    hold.lock();
  }
}

}  // namespace quolmap
