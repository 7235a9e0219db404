// What the label fields that size and turn tactical graphics hold, and the order in which the task lines'
// points are placed, for the map command's help.
#pragma once

namespace quolmap {

const char* GraphicFieldsHelp();
const char* TaskLinesHelp();

}  // namespace quolmap
