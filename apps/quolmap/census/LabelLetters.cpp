/*
 * Finds the characters in a label that will not be drawn as written and puts them into one
 * sentence for the census. Two entry points collect the label texts, one from a graphic's set of
 * attribute texts and one from a symbol's property set, and join them with spaces. Both end in
 * TextLetterProblem, which looks for letters without a font, replacement characters and control
 * characters, and strings its findings together with semicolons.
 */
#include "apps/quolmap/census/LabelLetters.h"

#include <cstdio>

#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "host/data/DataInterfaces.h"
#include "platform/Variant.h"
#include "platform/atl/ComVariant.h"
#include "platform/gdi/GdiSurface.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/SymbolInterfaces.h"

namespace quolmap {

namespace labelletters {

// The control characters of the text in the order they first come: a label is drawn on one line, and the text
// drawing draws each of them (no installed font has one) as its font's box. A NUL ends the text drawn.
std::u32string ControlsOf(const std::wstring& text) {
  std::u32string controls;
  for (wchar_t unit : text) {
    const auto letter = static_cast<char32_t>(unit);
    if (letter == 0) break;
    // Covers 0x00 to 0x1F and 0x7F to 0x9F; 0xA0, the no-break space, is left alone. Each control
    // is kept once: "a\nb\tc\n" gives line feed, then tab.
    if ((letter < 0x20 || (letter >= 0x7F && letter < 0xA0)) && controls.find(letter) == std::u32string::npos)
      controls.push_back(letter);
  }
  return controls;
}

std::string ControlName(char32_t control) {
  char code[16];
  // At least four hexadecimal digits, so 0x0A becomes "U+000A". Even eight digits with the prefix
  // and the closing zero take 11 of the 16 characters.
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(control));
  switch (control) {
    case 0x09: return std::string(code) + " (tab)";
    case 0x0A: return std::string(code) + " (line feed)";
    case 0x0D: return std::string(code) + " (carriage return)";
    default: return code;
  }
}

}  // namespace labelletters

std::string TextLetterProblem(const std::wstring& text) {
  const std::u32string missing = platform::gdi::LettersWithoutFont(platform::NarrowUtf8(text));
  const std::u32string controls = labelletters::ControlsOf(text);
  std::string told;
  if (!missing.empty()) {
    std::string named;
    for (char32_t letter : missing) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(letter));
      named += (named.empty() ? "" : ", ") + std::string(code) + " \"" +
               platform::NarrowUtf8(std::wstring(1, static_cast<wchar_t>(letter))) + "\"";
    }
    told = std::string(missing.size() == 1 ? "a letter" : "letters") + " of its label no installed font has " +
           (missing.size() == 1 ? "is" : "are") + " drawn as " + (missing.size() == 1 ? "a box: " : "boxes: ") + named;
  }
  // Bytes that could not be decoded have become U+FFFD by now, so they are told by that character,
  // whether or not a font has it.
  if (text.find(L'\uFFFD') != std::wstring::npos)
    told += std::string(told.empty() ? "" : "; ") +
            "bytes of its label that are not UTF-8 are drawn as \"\xEF\xBF\xBD\" (U+FFFD)";
  if (!controls.empty()) {
    std::string named;
    for (char32_t control : controls) named += (named.empty() ? "" : ", ") + labelletters::ControlName(control);
    told += std::string(told.empty() ? "" : "; ") +
            (controls.size() == 1 ? "a control character of its label is drawn as a box"
                                  : "control characters of its label are drawn as boxes") +
            " (a label is drawn on one line): " + named;
  }
  return told;
}

std::string LabelLetterProblem(IUnknown* graphic) {
  CComQIPtr<ILabeledGraphic> labelled(graphic);
  CComPtr<ISet> texts;
  // A graphic without labels, or whose labels cannot be read, counts as having no problem.
  if (!labelled || FAILED(labelled->get_AttributeText(&texts)) || !texts) return std::string();
  std::wstring all;
  texts->Reset();
  // Next writes into the raw pointer, so the member is released before each further call, or its
  // reference would leak.
  for (CComPtr<IUnknown> member; texts->Next(&member) == S_OK; member.Release()) {
    CComQIPtr<IAttributeText> text(member);
    CComBSTR value;
    // The space keeps the labels apart. As they are checked as one text, a tab found in two labels
    // is named once.
    if (text && SUCCEEDED(text->get_Text(&value)) && value.Length() > 0) all += std::wstring(value.View()) + L' ';
  }
  return TextLetterProblem(all);
}

std::string SymbolLabelLetterProblem(IUnknown* symbol) {
  CComQIPtr<IQuolSymbol> quol(symbol);
  CComPtr<IPropertySet> labels;
  CComVariant names, values;
  if (!quol || FAILED(quol->get_TextLabels(&labels)) || !labels || FAILED(labels->GetAllProperties(&names, &values)) ||
      !(values.vt & VT_ARRAY) || !values.parray)
    return std::string();
  // With these starting bounds the loop does not run at all if the array's own bounds cannot be
  // read.
  LONG lower = 0, upper = -1;
  SafeArrayGetLBound(values.parray, 1, &lower);
  SafeArrayGetUBound(values.parray, 1, &upper);
  std::wstring all;
  for (LONG i = lower; i <= upper; ++i) {
    CComVariant value;
    // Values that are not strings, such as numbers or empty entries, are passed over.
    if (SUCCEEDED(SafeArrayGetElement(values.parray, &i, &value)) && value.vt == VT_BSTR && value.bstrVal)
      all += std::wstring(value.bstrVal, SysStringLen(value.bstrVal)) + L' ';
  }
  return TextLetterProblem(all);
}

}  // namespace quolmap
