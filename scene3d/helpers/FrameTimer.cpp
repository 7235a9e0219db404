/*
 * Reads a monotonic clock in seconds and keeps cycle and frame statistics in static members.
 * Readings taken through GetTickCount initialize the class on first use. Cycle feeds the counter
 * that GetFrequency turns into a rate and then resets, while a frame lasts from SetTopOfFrame to
 * the SetBottomOfFrame after it. Nothing is locked, so calls from several threads would race.
 */
#include "scene3d/helpers/FrameTimer.h"

#include <chrono>

namespace halvo {

bool CTiming::s_Initialized = false;
double CTiming::s_RealTime = 0;
double CTiming::s_fPrevTime = 0;
int CTiming::s_nCycleCount = 0;
int CTiming::s_nTotalCycleCount = 0;
double CTiming::s_fCurrentFreqInHertz = 0;
double CTiming::s_fIterationRate = 0;
double CTiming::s_fStartFrameTime = 0;
double CTiming::s_fEndFrameTime = 0;
double CTiming::s_fCurrentFrameTime = 0;
double CTiming::s_fTotalFrameTimes = 0;
double CTiming::s_fMaxFrameTime = 0;
// Starts far above a normal frame time so that the first frame measured replaces it.
double CTiming::s_fMinFrameTime = 1000000.0;
int CTiming::s_nFrameBusts = 0;

namespace {

double Now() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

void EnsureInitialized() {
  if (!CTiming::s_Initialized) CTiming::Initialize();
}

}  // namespace

void CTiming::Initialize() {
  s_RealTime = static_cast<double>(std::chrono::steady_clock::period::den) / std::chrono::steady_clock::period::num;
  s_Initialized = true;
  s_fPrevTime = Now();
}

double CTiming::GetTickCount() {
  EnsureInitialized();
  return Now();
}

double CTiming::GetFrequency() {
  const double now = GetTickCount();
  const double elapsed = now - s_fPrevTime;
  // Leaves before any write, so the cycles counted so far go into the next interval.
  if (!(elapsed > 0)) return 0;
  s_fPrevTime = now;
  // For example, 120 cycles in 2 seconds give a rate of 60 and an iteration time of 1/60 second.
  const double rate = s_nCycleCount / elapsed;
  s_nCycleCount = 0;
  s_fCurrentFreqInHertz = rate;
  s_fIterationRate = 1 / rate;
  return rate;
}

void CTiming::Cycle() {
  EnsureInitialized();
  ++s_nCycleCount;
  ++s_nTotalCycleCount;
}

void CTiming::SetTopOfFrame() { s_fStartFrameTime = GetTickCount(); }

void CTiming::SetBottomOfFrame() {
  const double now = GetTickCount();
  s_fEndFrameTime = now;
  const double frame = now - s_fStartFrameTime;
  s_fCurrentFrameTime = frame;
  s_fTotalFrameTimes += frame;
  // The first 200 cycles are left out of the maximum, though they do count in the total, the
  // minimum and the busts.
  if (frame > s_fMaxFrameTime && s_nTotalCycleCount > 200) s_fMaxFrameTime = frame;
  if (frame > TYPICAL_FRAME_TIME) ++s_nFrameBusts;
  if (frame < s_fMinFrameTime) s_fMinFrameTime = frame;
}

}  // namespace halvo
