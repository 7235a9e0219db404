/*
 * Setters that check the extrusion's depth, opacity and outline before storing them; a refused
 * value leaves the field as it was, and the caller is not told.
 */
#include "scene3d/renderables/ExtrusionBase.h"
#include "scene3d/renderables/RenderConstants.h"

#include <cmath>

namespace halvo {

namespace {


}  // namespace

void ExtrusionBase::SetExDepth(float ExDepth) {
  StoreIfNumber(ExDepth, m_ExDepth);
}

void ExtrusionBase::SetExAlpha(float ExAlpha) {
  if (InUnitRange(ExAlpha)) m_ExAlpha = ExAlpha;
}

void ExtrusionBase::GetOutlineRGBA(float* R, float* G, float* B, float* A) const {
  *R = m_ExOutlineRed;
  *G = m_ExOutlineGreen;
  *B = m_ExOutlineBlue;
  *A = m_ExOutlineAlpha;
}

// The channels are checked one by one, so (0.5, 2, 0.5, 1) changes all but green.
void ExtrusionBase::SetOutlineRGBA(float R, float G, float B, float A) {
  if (InUnitRange(R)) m_ExOutlineRed = R;
  if (InUnitRange(G)) m_ExOutlineGreen = G;
  if (InUnitRange(B)) m_ExOutlineBlue = B;
  if (InUnitRange(A)) m_ExOutlineAlpha = A;
}

void ExtrusionBase::SetOutlineWidth(float OutlineWidth) {
  StoreIfNumber(OutlineWidth, m_ExOutlineWidth);
}

}  // namespace halvo
