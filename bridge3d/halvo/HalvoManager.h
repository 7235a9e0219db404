// HalvoManager: the bridge library's one way to the 3D scene library: for the whole process, one GL display,
// the scene manager it owns and the default billboard font, created on first use by the initialising getters
// and torn down by UnInitHalvo (contents cleared, library unload); and the caches of texture materials by
// image key (emptied by every tear-down) and of billboard fonts by font name (kept while the library is
// loaded). Static members only; nothing is locked (callers run on the host's thread).
//
// A texture material's texture owns the bitmap it is made from: a copy of the caller's (an image table's, which
// stays the caller's), or the caller's own picture handed over, so that every bitmap has exactly one owner and
// outlives no texture drawing from it.
#pragma once

#include <string>

#include "bridge3d/com/BridgeSupport.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/HalvoSceneInterfaces.h"

struct IFont;

namespace quolddd {

class HalvoManager {
 public:
  HalvoManager() = delete;

  static void InitHalvo();
  static void UnInitHalvo();

  // Initialising getters (each runs InitHalvo when the holder is not initialised); null when absent.
  static CComPtr<IGLDisplay3D> GetHalvoGLDisplay();
  static CComPtr<ISceneManager3D> GetHalvoSceneManager();
  static CComPtr<ISelection3D> GetHalvoSelection();
  static CComPtr<IOrthoTrack3D> GetHalvoOrthoTrack();
  static CComPtr<ILocationHelper3D> GetHalvoLocationHelper();
  static CComPtr<IFont3D> GetDefaultBillboardFont();
  // The billboard font for a font's name: the default one for "Arial", else one per name, made on first use
  // around the font object itself. Null for a null font.
  static CComPtr<IFont3D> LookupBillboardFont(IFont* font);

  // The cached material of the key, else a new texture material (stretched) whose texture holds a copy of the
  // bitmap with the colour as its transparency colour. Does not initialise; null on failure.
  static CComPtr<IMaterial3D> GetTextureMaterial(const std::wstring& key, OLE_HANDLE bitmap, LONG red, LONG green,
                                                 LONG blue);
  // The cached material of the key; null when there is none.
  static CComPtr<IMaterial3D> LookupTextureMaterial(const std::wstring& key);
  // As GetTextureMaterial, but the texture takes the bitmap itself, which the caller no longer owns (deleted
  // when a material of the key is cached already or none can be made), so that the picture is kept once.
  static CComPtr<IMaterial3D> AdoptTextureMaterial(const std::wstring& key, OLE_HANDLE bitmap, LONG red, LONG green,
                                                   LONG blue);
  // A new simple material of the colour every call. Does not initialise.
  static CComPtr<IMaterial3D> GetSimpleMaterial(LONG red, LONG green, LONG blue);

  static bool IsInitialized() { return s_HalvoInitialized; }

 private:
  // The scene manager as another of the interfaces it answers; a failing query raises.
  template <class I>
  static CComPtr<I> SceneAs();
  // A new texture material of the key (cached) whose texture owns the bitmap.
  static CComPtr<IMaterial3D> MakeTextureMaterial(const std::wstring& key, HBITMAP owned, LONG red, LONG green,
                                                  LONG blue);

  static CComPtr<IGLDisplay3D> s_GLDisplay3D;
  static CComPtr<ISceneManager3D> s_SceneManager3D;
  static CComPtr<IFont3D> s_DefaultBBFont;
  static bool s_HalvoInitialized;
  static UidMap<CComPtr<IMaterial3D>> m_TexMats;
  static UidMap<CComPtr<IFont3D>> m_BillboardFontMap;
  // The font map keeps a null name apart from every other name.
  static CComPtr<IFont3D> s_NullNameFont;
};

}  // namespace quolddd
