#include "tacticalrenderers/tasks/TriangleTasks.h"

#include "tacticalrenderers/shapes/TaskArrows.h"

bool TriangleTasks::Construct(const std::wstring& function, const Construction& c, BSTR location, double textSize) {
  using Build = void (*)(const Construction&, BSTR, double);
  static const struct {
    const wchar_t* code;
    Build build;
  } kDispatch[] = {
      {L"H-----", &ConstructBreach},    {L"Y-----", &ConstructBypass},  {L"C-----", &ConstructCanalize},
      {L"X-----", &ConstructClear},     {L"P-----", &ConstructPenetrate}, {L"J-----", &ConstructContain},
  };
  for (const auto& entry : kDispatch) {
    if (function == entry.code) {
      entry.build(c, location, textSize);
      return true;
    }
  }
  return false;
}

void TriangleTasks::ConstructBreach(const Construction& c, BSTR location, double textSize) {
  RendererHelper::ConstructBreach(c.shape, c.symbolId, c.parts, c.symbols, c.texts.name, c.texts.dtg, c.texts.dtg1,
                                  VARIANT_FALSE, location, textSize);
}

void TriangleTasks::ConstructCanalize(const Construction& c, BSTR location, double textSize) {
  RendererHelper::ConstructBreach(c.shape, c.symbolId, c.parts, c.symbols, c.texts.name, c.texts.dtg, c.texts.dtg1,
                                  VARIANT_TRUE, location, textSize);
}

void TriangleTasks::ConstructBypass(const Construction& c, BSTR location, double textSize) {
  TaskArrows::ConstructBypass(c.shape, c.symbolId, c.parts, c.symbols, c.texts.name, c.texts.dtg, c.texts.dtg1,
                              location, textSize);
}

void TriangleTasks::ConstructClear(const Construction& c, BSTR location, double textSize) {
  TaskArrows::ConstructClear(c.shape, c.symbolId, c.parts, c.symbols, c.texts.name, c.texts.dtg, c.texts.dtg1,
                             location, textSize);
}

void TriangleTasks::ConstructPenetrate(const Construction& c, BSTR location, double textSize) {
  TaskArrows::ConstructPenetrate(c.shape, c.symbolId, c.parts, c.symbols, c.texts.name, c.texts.dtg, c.texts.dtg1,
                                 location, textSize);
}

void TriangleTasks::ConstructContain(const Construction& c, BSTR location, double textSize) {
  RendererHelper::ConstructContain(c.shape, c.symbolId, c.parts, c.symbols, c.texts.name, c.texts.dtg, c.texts.dtg1,
                                   location, textSize);
}
