/*
 * Makes a second billboard that takes its looks and place from a labelled one but its side and
 * material from the caller, and, separately, a bitmap filled with one byte value. Each property is
 * read from the source and written straight to the new object; the locals' starting values stand
 * where a getter writes nothing.
 */
#include "bridge3d/helpers/LabelsAloneBillboard.h"

#include <cstring>

#include "bridge3d/com/BridgeSupport.h"
#include "host/display/DisplayInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComError.h"
#include "platform/gdi/TopDownDib.h"
#include "typelib/HalvoClassIds.h"

namespace quolddd {

HBITMAP BlankPicture(LONG side, BYTE background) {
  const BITMAPINFO info = platform::gdi::TopDown24BitInfo(side, side);
  void* bits = nullptr;
  HBITMAP made = CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!made || !bits) {
    if (made) DeleteObject(made);
    return 0;
  }
  // Rows of a 24-bit DIB are padded to four bytes, so the padding is filled too: a side of 5 has
  // 15 bytes of pixels in a row of 16, 80 bytes in all.
  std::memset(bits, background, platform::gdi::TopDown24BitRowBytes(side) * side);
  return made;
}

CComPtr<ILabeledBillboard3D> LabelsAloneBillboard(IGraphic3D* billboard, double side, IMaterial3D* material) {
  CComQIPtr<ILabeledBillboard3D> from(billboard);
  if (!from) platform::ThrowComError(E_POINTER);
  CComPtr<ILabeledBillboard3D> labels(Create<ILabeledBillboard3D>(CLSID_LabeledBillboard3D));
  CComQIPtr<IGraphic3D> asGraphic(labels);
  CComQIPtr<IBillboard3D> board(labels);
  if (!asGraphic || !board) platform::ThrowComError(E_POINTER);
  CComPtr<IFont3D> font;
  from->get_Font(&font);
  CComPtr<IRgbColor> colour;
  from->get_FontColor(&colour);
  labels->putref_Font(font);
  labels->putref_FontColor(colour);
  board->PutSize(side, side);
  CComBSTR uid;
  billboard->get_UID(&uid);
  asGraphic->put_UID(uid);
  // The UID serves as the name too; the source's own name is not read.
  asGraphic->put_Name(uid);
  LONG transparency = 255;
  billboard->get_Transparency(&transparency);
  asGraphic->put_Transparency(transparency);
  VARIANT_BOOL visible = VARIANT_TRUE;
  billboard->get_Visible(&visible);
  asGraphic->put_Visible(visible);
  CComPtr<IPoint> centroid;
  billboard->get_Centroid(&centroid);
  asGraphic->putref_Centroid(centroid);
  double elevation = 0.0;
  billboard->get_ThresholdElevation(&elevation);
  asGraphic->put_ThresholdElevation(elevation);
  asGraphic->putref_Material(material);
  VARIANT_BOOL over = VARIANT_FALSE;
  // The flag is carried over only when both billboards offer the interface and the source's getter
  // succeeds; otherwise the new one keeps its own setting.
  if (CComQIPtr<IBillboardStandsOver3D> standing{billboard}; standing && SUCCEEDED(standing->get_StandsOver(&over)))
    if (CComQIPtr<IBillboardStandsOver3D> alone{labels}) alone->put_StandsOver(over);
  return labels;
}

}  // namespace quolddd
