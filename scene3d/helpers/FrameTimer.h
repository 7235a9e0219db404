// CTiming: the library's high-resolution clock (seconds) and the frame statistics of a caller that marks the
// top and bottom of each frame. All state is static and belongs to the drawing thread.
#pragma once

namespace halvo {

class CTiming {
 public:
  virtual ~CTiming() = default;

  static void Initialize();
  // Seconds of a monotonic clock.
  static double GetTickCount();
  // Cycles per second since the last call; 0 (and nothing changed) when no time has passed.
  static double GetFrequency();
  static void PrintIterationRate() { GetFrequency(); }
  static void Cycle();
  static void SetTopOfFrame();
  static void SetBottomOfFrame();

  static constexpr double TYPICAL_FRAME_TIME = 0.006;

  static bool s_Initialized;
  static double s_RealTime;
  static double s_fPrevTime;
  static int s_nCycleCount;
  static int s_nTotalCycleCount;
  static double s_fCurrentFreqInHertz;
  static double s_fIterationRate;
  static double s_fStartFrameTime;
  static double s_fEndFrameTime;
  static double s_fCurrentFrameTime;
  static double s_fTotalFrameTimes;
  static double s_fMaxFrameTime;
  static double s_fMinFrameTime;
  static int s_nFrameBusts;
};

}  // namespace halvo
