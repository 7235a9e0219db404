// What the label fields that size and turn tactical graphics hold, the order in which the task lines' and
// convoys' points are placed, and where the order of an area's vertices is kept, for the map command's help.
#pragma once

namespace quolmap {

const char* GraphicFieldsHelp();
const char* TaskLinesHelp();
const char* AreaOrderHelp();

}  // namespace quolmap
