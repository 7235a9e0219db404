// The shared constructions that RendererHelper offers every family as its own static members: composite
// shapes, line patterns and the meteorological line constructions, each declared with its parameters in the
// header of its unit. They keep no state: each appends to the shape set it is given (every geometry followed
// by the symbol that draws it) or returns new host geometry.
#pragma once

#include "tacticalrenderers/shapes/JaggedAndCrenellatedLines.h"
#include "tacticalrenderers/shapes/SampleTemplates.h"

class SharedShapes : public SampleTemplates, public JaggedAndCrenellatedLines {
 public:
  SharedShapes() = delete;
};
