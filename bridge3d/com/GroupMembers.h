// The member graphics of a 3D group, in the group's order.
#pragma once

#include <vector>

#include "host/data/DataInterfaces.h"
#include "platform/atl/SmartPtr.h"
#include "typelib/HalvoInterfaces.h"

namespace quolddd {

// A null group raises ComError (E_POINTER).
inline std::vector<IUnknownPtr> GroupMembers(IGroupGraphic3D* group) {
  IArrayPtr graphics;
  IGroupGraphic3DPtr(group)->get_Graphics(&graphics);
  LONG count = 0;
  graphics->get_Count(&count);
  std::vector<IUnknownPtr> members(count > 0 ? count : 0);
  for (LONG i = 0; i < count; ++i) graphics->get_Element(i, &members[i]);
  return members;
}

}  // namespace quolddd
