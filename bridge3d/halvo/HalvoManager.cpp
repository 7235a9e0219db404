/*
 * Holds the process's GL display, scene manager and default billboard font in static pointers and
 * creates them when a getter finds s_HalvoInitialized false. InitHalvo logs a failure instead of
 * raising it and leaves the flag false, so the next initialising getter tries again. The
 * selection, tracking and location getters query the scene manager for a further interface.
 * Texture materials go through a cache by key, and MakeTextureMaterial settles who frees the
 * bitmap.
 */
#include "bridge3d/halvo/HalvoManager.h"

#include "bridge3d/helpers/PlainBitmap.h"

#include "host/display/DisplayClassIds.h"
#include "host/display/DisplayInterfaces.h"
#include "platform/gdi/Gdi.h"
#include "platform/ole/OleFont.h"
#include "typelib/HalvoClassIds.h"
#include "typelib/Logger.h"

namespace quolddd {

namespace {

constexpr wchar_t kHalvoManagerSource[] = L"./HalvoManager";
constexpr wchar_t kDefaultFontName[] = L"Arial";

IRgbColorPtr Colour(LONG red, LONG green, LONG blue) {
  IRgbColorPtr colour = Create<IRgbColor>(CLSID_RgbColor);
  colour->put_Red(red);
  colour->put_Green(green);
  colour->put_Blue(blue);
  return colour;
}

}  // namespace

CComPtr<IGLDisplay3D> HalvoManager::s_GLDisplay3D;
CComPtr<ISceneManager3D> HalvoManager::s_SceneManager3D;
CComPtr<IFont3D> HalvoManager::s_DefaultBBFont;
bool HalvoManager::s_HalvoInitialized = false;
UidMap<CComPtr<IMaterial3D>> HalvoManager::m_TexMats;
UidMap<CComPtr<IFont3D>> HalvoManager::m_BillboardFontMap;
CComPtr<IFont3D> HalvoManager::s_NullNameFont;

void HalvoManager::InitHalvo() {
  try {
    // Clears what an earlier start left, a half-finished one included. Calling InitHalvo on a
    // running library therefore also drops the scene's graphics and the cached materials.
    UnInitHalvo();
    Logger::Trace(L"HalvoManager initializing...");
    IGLDisplay3DPtr display;
    display.CreateInstance(CLSID_GLDisplay3D);
    s_GLDisplay3D = display.GetInterfacePtr();
    // Taking the address of a CComPtr that still holds a pointer would overwrite it without a
    // release. UnInitHalvo empties this one only when there was a display.
    s_SceneManager3D.Release();
    display->get_Scene(&s_SceneManager3D);
    IFont3DPtr font;
    font.CreateInstance(CLSID_BillboardFont3D);
    s_DefaultBBFont = font.GetInterfacePtr();
    // Set last, so that an exception in any step above leaves the flag false and the start is
    // repeated on the next request.
    s_HalvoInitialized = true;
  } catch (...) {
    LogException(kHalvoManagerSource, __LINE__);
  }
}

void HalvoManager::UnInitHalvo() {
  try {
    if (s_GLDisplay3D) {
      s_GLDisplay3D->UninitializeContext();
      ISceneManager3DPtr(s_SceneManager3D.p)->ClearAllGraphics();
      s_GLDisplay3D.Release();
      s_SceneManager3D.Release();
    }
    m_TexMats.clear();
    s_DefaultBBFont.Release();
    s_HalvoInitialized = false;
  } catch (...) {
    LogException(kHalvoManagerSource, __LINE__);
  }
}

CComPtr<IGLDisplay3D> HalvoManager::GetHalvoGLDisplay() {
  Logger::Debug(L"Entering GetHalvoGLDisplay...");
  if (!s_HalvoInitialized) InitHalvo();
  Logger::Debug(L"Exiting GetHalvoGLDisplay...");
  return s_GLDisplay3D;
}

CComPtr<ISceneManager3D> HalvoManager::GetHalvoSceneManager() {
  Logger::Debug(L"Entering GetHalvoSceneManager...");
  if (!s_HalvoInitialized) InitHalvo();
  Logger::Debug(L"Exiting GetHalvoSceneManager...");
  return s_SceneManager3D;
}

// The selection, track and location helper are the scene manager itself seen through another
// interface, not separate objects. Nothing is caught here, so a failing query reaches the caller
// of the public getter.
template <class I>
CComPtr<I> HalvoManager::SceneAs() {
  if (!s_HalvoInitialized) InitHalvo();
  ComSmartPtr<I> as(s_SceneManager3D.p);
  return CComPtr<I>(as.GetInterfacePtr());
}

CComPtr<ISelection3D> HalvoManager::GetHalvoSelection() {
  Logger::Debug(L"Entering GetHalvoSelection...");
  CComPtr<ISelection3D> selection = SceneAs<ISelection3D>();
  Logger::Debug(L"Exiting GetHalvoSelection...");
  return selection;
}

CComPtr<IOrthoTrack3D> HalvoManager::GetHalvoOrthoTrack() {
  Logger::Debug(L"Entering GetHalvoOrthoTrack...");
  CComPtr<IOrthoTrack3D> track = SceneAs<IOrthoTrack3D>();
  Logger::Debug(L"Exiting GetHalvoOrthoTrack...");
  return track;
}

CComPtr<ILocationHelper3D> HalvoManager::GetHalvoLocationHelper() {
  Logger::Debug(L"Entering GetHalvoLocationHelper...");
  CComPtr<ILocationHelper3D> helper = SceneAs<ILocationHelper3D>();
  Logger::Debug(L"Exiting GetHalvoLocationHelper...");
  return helper;
}

CComPtr<IFont3D> HalvoManager::GetDefaultBillboardFont() {
  Logger::Debug(L"Entering GetDefaultBillboardFont...");
  if (!s_HalvoInitialized) InitHalvo();
  Logger::Debug(L"Exiting GetDefaultBillboardFont...");
  return s_DefaultBBFont;
}

CComPtr<IFont3D> HalvoManager::LookupBillboardFont(IFont* font) {
  CComPtr<IFont3D> found;
  try {
    if (!s_HalvoInitialized) InitHalvo();
    if (!font) return found;
    CComBSTR name;
    font->get_Name(&name);
    // The comparison is exact, case included: "arial" does not match and goes to the map.
    if (name && Text(name) == kDefaultFontName) return s_DefaultBBFont;
    // A reference to the slot, which is filled only once the font is made; after a failure it
    // stays empty and the next call tries again. The name alone is the key, so fonts that differ
    // only in size share the first one's entry.
    CComPtr<IFont3D>& entry = name ? m_BillboardFontMap[Text(name)] : s_NullNameFont;
    if (entry) return entry;
    IFont3DPtr made = Create<IFont3D>(CLSID_BillboardFont3D);
    made->putref_Font(font);
    found = made.GetInterfacePtr();
    entry = found;
  } catch (...) {
    LogException(kHalvoManagerSource, __LINE__);
  }
  return found;
}

CComPtr<IMaterial3D> HalvoManager::GetTextureMaterial(const std::wstring& key, OLE_HANDLE bitmap, LONG red,
                                                      LONG green, LONG blue) {
  try {
    // Checked before the copy, so a hit copies no bitmap. The bitmap and colour passed with a hit
    // are ignored: the material keeps those it was made with.
    if (CComPtr<IMaterial3D> cached = LookupTextureMaterial(key)) return cached;
    return MakeTextureMaterial(key, PlainBitmapCopy(static_cast<HBITMAP>(bitmap)), red, green, blue);
  } catch (...) {
    LogException(kHalvoManagerSource, __LINE__);
    return nullptr;
  }
}

CComPtr<IMaterial3D> HalvoManager::LookupTextureMaterial(const std::wstring& key) {
  // Uses find because indexing would leave an empty entry for each unknown key.
  const auto found = m_TexMats.find(key);
  return found == m_TexMats.end() ? nullptr : found->second;
}

CComPtr<IMaterial3D> HalvoManager::AdoptTextureMaterial(const std::wstring& key, OLE_HANDLE bitmap, LONG red,
                                                        LONG green, LONG blue) {
  HBITMAP owned = static_cast<HBITMAP>(bitmap);
  try {
    if (CComPtr<IMaterial3D> cached = LookupTextureMaterial(key)) {
      if (owned) DeleteObject(owned);
      return cached;
    }
    return MakeTextureMaterial(key, owned, red, green, blue);
  } catch (...) {
    LogException(kHalvoManagerSource, __LINE__);
    return nullptr;
  }
}

CComPtr<IMaterial3D> HalvoManager::MakeTextureMaterial(const std::wstring& key, HBITMAP owned, LONG red, LONG green,
                                                       LONG blue) {
  try {
    IRgbColorPtr colour = Colour(red, green, blue);
    ITexture3DPtr texture = Create<ITexture3D>(CLSID_Texture3D);
    texture->put_UID(CComBSTR(key.c_str()));
    if (owned && FAILED(texture->put_BitmapHandle(owned))) DeleteObject(owned);
    // The handle now belongs to the texture or has been deleted. Were it kept, an exception in the
    // steps below would make the handler delete a bitmap the texture draws from; an exception
    // before this point leaves it set, and the handler frees it.
    owned = 0;
    texture->putref_TransparencyColor(colour);
    ITextureMaterial3DPtr material = Create<ITextureMaterial3D>(CLSID_TextureMaterial3D);
    material->putref_Texture(texture);
    material->put_TextureMode(vexoGLTextureStretch);
    IMaterial3DPtr asMaterial(material);
    // Cached only when complete, so a failed attempt leaves no entry behind.
    CComPtr<IMaterial3D>& entry = m_TexMats[key];
    entry = asMaterial.GetInterfacePtr();
    return entry;
  } catch (...) {
    if (owned) DeleteObject(owned);
    LogException(kHalvoManagerSource, __LINE__);
    return nullptr;
  }
}

// Not entered in m_TexMats, so a tear-down does not release it: the material lives as long as its
// holders, such as the sensor sphere it is made for.
CComPtr<IMaterial3D> HalvoManager::GetSimpleMaterial(LONG red, LONG green, LONG blue) {
  try {
    ISimpleMaterial3DPtr material = Create<ISimpleMaterial3D>(CLSID_SimpleMaterial3D);
    material->putref_Color(Colour(red, green, blue));
    IMaterial3DPtr asMaterial(material);
    return CComPtr<IMaterial3D>(asMaterial.GetInterfacePtr());
  } catch (...) {
    LogException(kHalvoManagerSource, __LINE__);
    return nullptr;
  }
}

}  // namespace quolddd
