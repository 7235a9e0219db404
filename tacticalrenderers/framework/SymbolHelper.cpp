/*
 * Turns an affiliation letter into a colour, builds the standard line and fill symbols from it,
 * and finds ready-made symbols in a style gallery. MakeColor supplies the colour: the line makers
 * use it directly, and the outlined fills take a finished line symbol as their edge. The static
 * switches are read when a colour is made, so changing one does not alter symbols that already
 * exist. ReturnSymbol asks GetStylesDir for the directory only when it has to add a style file.
 */
#include "tacticalrenderers/framework/SymbolHelper.h"

#include <cwctype>
#include <string>

#include "host/display/DisplayClassIds.h"
#include "host/display/StyleGalleryInterfaces.h"
#include "platform/Registry.h"
#include "tacticalrenderers/framework/HostObjects.h"

VARIANT_BOOL SymbolHelper::s_bUseAffiliationColor = VARIANT_TRUE;
VARIANT_BOOL SymbolHelper::s_bUseGreenForBlack = VARIANT_FALSE;
// Null until GetStylesDir first fills it; a value set before then is used as it stands.
CComBSTR SymbolHelper::s_OrdavinStyleDir;

namespace {

// Red lies in the lowest byte: 128, 224, 255 gives 0xFFE080.
constexpr LONG Rgb(LONG red, LONG green, LONG blue) { return red | (green << 8) | (blue << 16); }
constexpr double kSymbolWidth = 2;
constexpr double kDashMark = 4;
constexpr double kDashGap = 4;
constexpr wchar_t kInstallKey[] = L"SOFTWARE\\Vexo\\Palvestry";
constexpr wchar_t kInstallValue[] = L"InstallDir";
// In bytes, not characters; the buffer has one character more for a closing null.
constexpr DWORD kInstallBufferBytes = 256;
constexpr wchar_t kWideMineAlias[] = L"G*MPOWA";
constexpr wchar_t kWideMineItem[] = L"G*MPOWS";

LONG AffiliationRgb(BSTR affiliation) {
  // Worked out first because it serves three cases: affiliation colours off, an empty affiliation,
  // and a letter not listed below.
  const LONG black = SymbolHelper::s_bUseGreenForBlack == VARIANT_TRUE ? Rgb(0, 255, 0) : Rgb(0, 0, 0);
  if (SymbolHelper::s_bUseAffiliationColor != VARIANT_TRUE || SysStringLen(affiliation) == 0) return black;
  // Only the low byte of the first character counts, in either case: "h" and "H" give the same
  // colour.
  switch (std::towupper(affiliation[0] & 0xFF)) {
    case L'A':
    case L'F':
      return Rgb(128, 224, 255);
    case L'H':
    case L'J':
    case L'K':
    case L'S':
      return Rgb(255, 128, 128);
    case L'N':
      return Rgb(170, 255, 170);
    case L'P':
    case L'U':
      return Rgb(255, 255, 128);
    case L'W':
      return Rgb(255, 255, 255);
    default:
      return black;
  }
}

}  // namespace

CComPtr<IRgbColor> SymbolHelper::MakeColor(BSTR sAffiliation) {
  CComPtr<IRgbColor> color = NewObject<IRgbColor>(CLSID_RgbColor);
  color->put_RGB(AffiliationRgb(sAffiliation));
  return color;
}

CComPtr<ISimpleLineSymbol> SymbolHelper::MakeSimpleLineSymbol(BSTR sAffiliation) {
  CComPtr<ISimpleLineSymbol> line = NewObject<ISimpleLineSymbol>(CLSID_SimpleLineSymbol);
  ILineSymbolPtr asLine(line.p);
  asLine->put_Color(IColorPtr(MakeColor(sAffiliation).p));
  asLine->put_Width(kSymbolWidth);
  return line;
}

CComPtr<ICartographicLineSymbol> SymbolHelper::MakeDashedLineSymbol(BSTR sAffiliation) {
  CComPtr<ICartographicLineSymbol> line = NewObject<ICartographicLineSymbol>(CLSID_CartographicLineSymbol);
  ILineSymbolPtr asLine(line.p);
  asLine->put_Color(IColorPtr(MakeColor(sAffiliation).p));
  asLine->put_Width(kSymbolWidth);
  CComPtr<ITemplate> pattern = NewObject<ITemplate>(CLSID_Template);
  pattern->put_Interval(1);
  pattern->AddPatternElement(kDashMark, kDashGap);
  ILinePropertiesPtr properties(line.p);
  Required(properties)->putref_Template(pattern);
  properties->put_Offset(0);
  return line;
}

CComPtr<ISimpleFillSymbol> SymbolHelper::MakeSimpleFillSymbol(BSTR sAffiliation) {
  CComPtr<ISimpleFillSymbol> fill = NewObject<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  IFillSymbolPtr asFill(fill.p);
  asFill->put_Color(IColorPtr(MakeColor(sAffiliation).p));
  // A solid fill is drawn without an edge, unlike the two hollow ones below.
  asFill->put_Outline(nullptr);
  return fill;
}

CComPtr<ISimpleFillSymbol> SymbolHelper::MakeOutlinedFillSymbol(BSTR sAffiliation) {
  CComPtr<ISimpleFillSymbol> fill = NewObject<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  // Hollow, so the affiliation shows in the outline only.
  fill->put_Style(vexoSFSHollow);
  IFillSymbolPtr(fill.p)->put_Outline(ILineSymbolPtr(MakeSimpleLineSymbol(sAffiliation).p));
  return fill;
}

CComPtr<ISimpleFillSymbol> SymbolHelper::MakeDashedOutlinedFillSymbol(BSTR sAffiliation) {
  CComPtr<ISimpleFillSymbol> fill = NewObject<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  fill->put_Style(vexoSFSHollow);
  IFillSymbolPtr(fill.p)->put_Outline(ILineSymbolPtr(MakeDashedLineSymbol(sAffiliation).p));
  return fill;
}

CComBSTR SymbolHelper::GetStylesDir() {
  // The first result is kept even when the registry gave nothing: the text is then "/Styles/", and
  // later calls do not read again.
  if (!s_OrdavinStyleDir.m_str) {
    wchar_t value[kInstallBufferBytes / sizeof(wchar_t) + 1] = {};
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kInstallKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
      DWORD type = 0, size = kInstallBufferBytes;
      // A failed query can leave the buffer in an undefined state, so it is emptied.
      if (RegQueryValueExW(key, kInstallValue, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) != ERROR_SUCCESS)
        value[0] = 0;
      RegCloseKey(key);
    }
    // Registry strings need not be stored with a closing null, so the extra last character is set
    // to one.
    value[kInstallBufferBytes / sizeof(wchar_t)] = 0;
    s_OrdavinStyleDir = (std::wstring(value) + L"/Styles/").c_str();
  }
  return s_OrdavinStyleDir;
}

CComPtr<ISymbol> SymbolHelper::ReturnSymbol(BSTR Style, BSTR Class, BSTR Category, BSTR Name) {
  try {
    CComPtr<IStyleGallery> gallery;
    // Makes a second attempt when the first gives no gallery.
    for (int attempt = 0; attempt < 2 && !gallery; ++attempt)
      platform::CreateAndRun(CLSID_ServerStyleGallery, IID_IStyleGallery, reinterpret_cast<void**>(&gallery));
    if (!gallery) return nullptr;
    // A null BSTR must not reach the wstring constructor, so an empty text stands in for it.
    const std::wstring style(Style ? Style : L"", SysStringLen(Style));
    const std::wstring category(Category ? Category : L"", SysStringLen(Category));
    bool loaded = false;
    IEnumBSTRPtr categories;
    gallery->get_Categories(Class, &categories);
    if (categories) {
      categories->Reset();
      CComBSTR next;
      // Looks for the category among those the gallery already lists; finding it spares adding the
      // file again. An empty name ends the search too.
      while (!loaded && categories->Next(&next) == S_OK && next.Length() > 0) {
        loaded = std::wstring(next, next.Length()) == category;
        next.Empty();
      }
    }
    if (!loaded) {
      IStyleGalleryStoragePtr storage(gallery.p);
      if (storage) storage->AddFile(CComBSTR((std::wstring(GetStylesDir()) + style + L".ServerStyle").c_str()));
    }
    IEnumStyleGalleryItemPtr items;
    gallery->get_Items(Class, CComBSTR((style + L".ServerStyle").c_str()), Category, &items);
    if (!items) return nullptr;
    std::wstring wanted(Name ? Name : L"", SysStringLen(Name));
    int skip = 0;
    // This name stands for another item: the search looks for kWideMineItem and passes over its
    // first match.
    if (wanted == kWideMineAlias) {
      wanted = kWideMineItem;
      skip = 1;
    }
    items->Reset();
    IStyleGalleryItemPtr item;
    while (items->Next(&item) == S_OK && item) {
      CComBSTR name;
      item->get_Name(&name);
      // The counter changes only on a matching name, because && stops at a mismatch. With skip 1
      // the first match lowers it to 0 and the second is returned.
      if (std::wstring(name ? name.m_str : L"", name.Length()) == wanted && skip-- == 0) {
        IUnknownPtr object;
        item->get_Item(&object);
        // An object that is not an ISymbol gives null, and the search does not go on to later
        // items.
        return CComPtr<ISymbol>(ISymbolPtr(object).GetInterfacePtr());
      }
      item = nullptr;
    }
  } catch (...) {
  }
  return nullptr;
}
