// LabelsAloneBillboard: a labelled billboard that shows nothing but its labels, standing where another billboard
// stands, so that labels of another height than a fifth of that billboard's side can be shown beside it.
#pragma once

#include "platform/atl/ComPtr.h"
#include "typelib/HalvoInterfaces.h"

namespace quolddd {

// A top-down 24-bit bitmap of the side, every byte the background (owned by the caller; 0 when none can be made).
HBITMAP BlankPicture(LONG side, BYTE background);
// A billboard of the side (globe units) in the material, with the billboard's font, font colour, UID, name,
// transparency, visibility, place and threshold elevation; it raises when the billboard is not a labelled one.
CComPtr<ILabeledBillboard3D> LabelsAloneBillboard(IGraphic3D* billboard, double side, IMaterial3D* material);

}  // namespace quolddd
