// The six task graphics that the task areas draw from a triangle and the task lines from a three-point line:
// breach and canalize (the fork with end slashes leaning together or apart), bypass, clear, penetrate and
// contain, dispatched by function code.
#pragma once

#include <string>

#include "tacticalrenderers/framework/FamilyFrame.h"

class TriangleTasks {
 public:
  TriangleTasks() = delete;

  // Builds the graphic of one of the six codes with the location and text size of the drawing; false (nothing
  // built) for another code.
  static bool Construct(const std::wstring& function, const Construction& c, BSTR location, double textSize);

 private:
  static void ConstructBreach(const Construction& c, BSTR location, double textSize);
  static void ConstructCanalize(const Construction& c, BSTR location, double textSize);
  static void ConstructBypass(const Construction& c, BSTR location, double textSize);
  static void ConstructClear(const Construction& c, BSTR location, double textSize);
  static void ConstructPenetrate(const Construction& c, BSTR location, double textSize);
  static void ConstructContain(const Construction& c, BSTR location, double textSize);
};
