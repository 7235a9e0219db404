// The letters of a drawn graphic's labels that no installed font has, and the control characters in them (line
// breaks, tabs: a label is drawn on one line): the text drawing falls back letter by letter to any installed
// font, and draws a letter none has, and a control character, as its font's missing-glyph box, so that a
// graphic labelled with one is drawn wrongly.
#pragma once

#include <string>

struct IUnknown;

namespace quolmap {

// The census reason for a force element's or tactical graphic's labels ("" when every letter of them has a font):
// "a letter of its label no installed font has is drawn as a box: U+0D9A \"...\"", "bytes of its label that are
// not UTF-8 are drawn as \"\xEF\xBF\xBD\" (U+FFFD)" (read from data of another code page), "a control character
// of its label is drawn as a box (a label is drawn on one line): U+000A (line feed)", or several.
std::string LabelLetterProblem(IUnknown* graphic);
// The same for a military symbol's text labels, which the plain layers' renderers give it from its feature.
std::string SymbolLabelLetterProblem(IUnknown* symbol);
// The same for a text ("" when every letter has a font and none is a control character).
std::string TextLetterProblem(const std::wstring& text);

}  // namespace quolmap
