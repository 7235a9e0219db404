/*
 * Holds one picture with an optional transparent colour and offers it to drawing in two forms: a
 * GL texture of its own and a cell in a shared atlas. Each form is built on demand, only while a
 * GL context is current, and has its own stale flag, which a new bitmap, a new colour or a load
 * sets. The picture is kept either as a bitmap or packed, and code that needs the bitmap goes
 * through Picture, which unpacks it.
 */
#include "scene3d/textures/Texture3D.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserApi.h"
#include "scene3d/com/ComSupport.h"
#include "scene3d/imaging/ImageHelper.h"
#include "scene3d/imaging/TextureInk.h"

namespace halvo {
namespace {

constexpr wchar_t kTexture3DSource[] = L"./Texture3D";

// GL calls need a current context: without one (a texture released or asked outside the scene's drawing)
// none is made.
bool GlContextCurrent() { return wglGetCurrentContext() != nullptr; }

}  // namespace

HRESULT Texture3D::FinalConstruct() {
  m_UID = L"";
  m_BMP = 0;
  m_Tex = 0;
  m_TransColor.Release();
  m_NeedRegen = true;
  return S_OK;
}

void Texture3D::FinalRelease() {
  try {
    m_UID.Empty();
    m_TransColor.Release();
    SetBitmap(0);
    // GL is asked only with a current context; without one the texture name is just dropped, while
    // the atlas cell is released in either case.
    if (m_Tex && GlContextCurrent() && glIsTexture(m_Tex)) glDeleteTextures(1, &m_Tex);
    TextureInk::Forget(m_Tex);
    m_Tex = 0;
    TextureAtlas::Release(&m_Cell);
  } catch (...) {
    Fail(kTexture3DSource, __LINE__);
  }
}

// Takes ownership of the bitmap and deletes the one before, unless the same handle is set again.
// The packed copy and the lent mark belonged to the old picture, so both go.
void Texture3D::SetBitmap(HBITMAP bitmap) {
  if (m_BMP && m_BMP != bitmap) DeleteObject(m_BMP);
  m_BMP = bitmap;
  m_Packed.Clear();
  m_Lent = false;
}

HBITMAP Texture3D::Picture() {
  if (!m_BMP && !m_Packed.Empty()) {
    m_BMP = m_Packed.Unpack();
    m_Packed.Clear();
  }
  return m_BMP;
}

STDMETHODIMP Texture3D::get_UID(BSTR* value) {
  HALVO_FRAME_BEGIN
  return GiveString(m_UID, value);
  HALVO_FRAME_END(kTexture3DSource)
}

STDMETHODIMP Texture3D::put_UID(BSTR value) {
  HALVO_FRAME_BEGIN
  m_UID = value;
  return S_OK;
  HALVO_FRAME_END(kTexture3DSource)
}

STDMETHODIMP Texture3D::get_BitmapHandle(OLE_HANDLE* value) {
  if (!value) return E_POINTER;
  // Once the handle is given out, KeepPacked must not delete the bitmap behind it; the mark lasts
  // until the next SetBitmap.
  m_Lent = true;
  return GiveValue<OLE_HANDLE>(Picture(), value);
}

STDMETHODIMP Texture3D::put_BitmapHandle(OLE_HANDLE value) {
  HALVO_FRAME_BEGIN
  if (value == 0) return E_POINTER;
  SetBitmap(static_cast<HBITMAP>(value));
  m_NeedRegen = true;
  m_CellStale = true;
  return S_OK;
  HALVO_FRAME_END(kTexture3DSource)
}

STDMETHODIMP Texture3D::get_TransparencyColor(IRgbColor** value) {
  HALVO_FRAME_BEGIN
  return GiveObject(m_TransColor.p, value);
  HALVO_FRAME_END(kTexture3DSource)
}

STDMETHODIMP Texture3D::putref_TransparencyColor(IRgbColor* value) {
  HALVO_FRAME_BEGIN
  m_TransColor = value;
  m_NeedRegen = true;
  m_CellStale = true;
  return S_OK;
  HALVO_FRAME_END(kTexture3DSource)
}

Texture3D::Key Texture3D::KeyColour() const {
  Key key;
  if (m_TransColor) {
    key.used = true;
    LONG r = 0, g = 0, b = 0;
    m_TransColor->get_Red(&r);
    m_TransColor->get_Green(&g);
    m_TransColor->get_Blue(&b);
    // Only the low byte counts: 255 stays 255 and 256 becomes 0.
    key.red = static_cast<uint8_t>(r & 0xFF);
    key.green = static_cast<uint8_t>(g & 0xFF);
    key.blue = static_cast<uint8_t>(b & 0xFF);
  }
  return key;
}

STDMETHODIMP Texture3D::get_TextureHandle(OLE_HANDLE* value) {
  if (!value) return E_POINTER;
  if (m_NeedRegen && GlContextCurrent()) {
    if (m_Tex && glIsTexture(m_Tex)) glDeleteTextures(1, &m_Tex);
    TextureInk::Forget(m_Tex);
    const Key key = KeyColour();
    if (Picture()) m_Tex = ImageHelper::CreateTexture(m_BMP, key.used, key.red, key.green, key.blue);
    // The flag is cleared only when a texture exists, so a failed creation is tried again on the
    // next call.
    if (m_Tex && glIsTexture(m_Tex)) m_NeedRegen = false;
  }
  *value = m_Tex;
  return S_OK;
}

bool Texture3D::AtlasCell(TextureAtlas::Cell* cell) {
  *cell = TextureAtlas::Cell{};
  if (!GlContextCurrent()) return false;
  const bool lost = m_Cell.page && !TextureAtlas::Holds(m_Cell);
  if (m_CellStale || lost) {
    // A cell of a context no longer current, or gone, is left as it is.
    if (lost) m_Cell = TextureAtlas::Cell{};
    TextureAtlas::Release(&m_Cell);
    const Key key = KeyColour();
    // A packed picture is read from a copy, and stays packed.
    const bool packed = !m_BMP && !m_Packed.Empty();
    const HBITMAP picture = packed ? m_Packed.Unpack() : m_BMP;
    if (picture) ImageHelper::CreateAtlasCell(picture, key.used, key.red, key.green, key.blue, &m_Cell);
    // Cleared even when no cell was made, so a picture that gets none is not tried again until the
    // picture or the colour changes.
    m_CellStale = false;
    if (packed) {
      if (picture) DeleteObject(picture);
    } else if (m_Cell.page) {
      // The cell shows the picture; the bitmap is kept packed until it is read.
      KeepPacked();
    }
  }
  *cell = m_Cell;
  return m_Cell.page != 0;
}

void Texture3D::KeepPacked() {
  BITMAP header = {};
  if (!m_BMP || m_Lent || !GetObjectW(m_BMP, sizeof header, &header)) return;
  const LONG height = header.bmHeight < 0 ? -header.bmHeight : header.bmHeight;
  // Only square bitmaps up to the atlas's largest side are packed, and the bitmap is deleted only
  // after packing has succeeded; otherwise it stays as it is.
  if (header.bmWidth != height || header.bmWidth > TextureAtlas::kLargestSide || !m_Packed.Pack(m_BMP)) return;
  DeleteObject(m_BMP);
  m_BMP = 0;
}

STDMETHODIMP Texture3D::get_ID(IUID** id) {
  HALVO_FRAME_BEGIN
  return ClassUid(CLSID_Texture3D, id);
  HALVO_FRAME_END(kTexture3DSource)
}

STDMETHODIMP Texture3D::Save(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  m_Serial.SaveBSTR(stream, m_UID);
  m_Serial.SaveUnknown(stream, m_TransColor);
  // Saving unpacks a packed picture, which then stays a bitmap until a cell is next built.
  m_Serial.SaveBitmap(stream, Picture());
  return S_OK;
  HALVO_FRAME_END(kTexture3DSource)
}

STDMETHODIMP Texture3D::Load(IVariantStream* stream) {
  HALVO_FRAME_BEGIN
  if (!stream) return E_POINTER;
  m_UID = m_Serial.LoadBSTR(stream);
  m_TransColor = Try<IRgbColor>(m_Serial.LoadUnknown(stream));
  // Frees the old picture before the new one is read, so the two are not held together.
  SetBitmap(0);
  SetBitmap(m_Serial.LoadBitmapW(stream));
  m_Tex = 0;
  m_NeedRegen = true;
  m_CellStale = true;
  return S_OK;
  HALVO_FRAME_END(kTexture3DSource)
}

}  // namespace halvo
