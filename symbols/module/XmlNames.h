// The XML type and element names of the symbol library. Each name is a wide-string constant with a twin
// automation string (BSTR_ followed by the constant's name) that the serialisers use; the twins are made when
// the library is loaded and freed when it is unloaded. XML_NS_VEXO is the host's namespace of its own types,
// taken at load from the versioned XML_NS_VEXO_92.
#pragma once

#include "platform/Automation.h"

// In the order in which the twins are made.
#define QUOL_SYMBOLS_XML_NAMES(X)                               \
  X(XML_TYPE_QUOLMARKERSYMBOL, L"QuolMarkerSymbol")             \
  X(XML_ELEMENT_SHOWFILL, L"ShowFill")                          \
  X(XML_ELEMENT_SHOWFRAME, L"ShowFrame")                        \
  X(XML_ELEMENT_SHOWICON, L"ShowIcon")                          \
  X(XML_ELEMENT_STYLE, L"SymbologyStyle")                       \
  X(XML_ELEMENT_SYMBOLID, L"SymbolID")                          \
  X(XML_ELEMENT_QUOLTEXTLABELS, L"QuolTextLabels")              \
  X(XML_ELEMENT_UID, L"UID")                                    \
  X(XML_ELEMENT_TEXTSIZE, L"TextSize")                          \
  X(XML_ELEMENT_SIZE, L"Size")                                  \
  X(XML_ELEMENT_ANGLE, L"Angle")                                \
  X(XML_ELEMENT_XOFFSET, L"XOffset")                            \
  X(XML_ELEMENT_YOFFSET, L"YOffset")                            \
  X(XML_ELEMENT_CUSTOMFRAMECOLOR, L"CustomFrameColor")          \
  X(XML_ELEMENT_USERDATA, L"UserData")                          \
  X(XML_TYPE_QUOLLINESYMBOL, L"QuolLineSymbol")                 \
  X(XML_ELEMENT_GRAPHICSIZE, L"GraphicSize")                    \
  X(XML_ELEMENT_CUSTOMLINECOLOR, L"CustomLineColor")            \
  X(XML_ELEMENT_CUSTOMLINEWIDTH, L"CustomLineWidth")            \
  X(XML_TYPE_QUOLFILLSYMBOL, L"QuolFillSymbol")                 \
  X(XML_ELEMENT_CUSTOMFILLCOLOR, L"CustomFillColor")            \
  X(XML_ELEMENT_CUSTOMOUTLINESYMBOL, L"CustomOutlineSymbol")    \
  X(XML_TYPE_GEOMETRYKEY, L"GeometryKey")                       \
  X(XML_ELEMENT_GEOTYPE, L"GeometryType")                       \
  X(XML_ELEMENT_GEOMETRY, L"Geometry")                          \
  X(XML_TYPE_QUOLGROUPELEMENT, L"QuolGroupElement")             \
  X(XML_ELEMENT_OPTION, L"DeclutterOption")                     \
  X(XML_ELEMENT_ENABLEDECLUTTER, L"EnableDeclutter")            \
  X(XML_ELEMENT_DECLUTTERSYMBOL, L"DeclutterLineSymbol")        \
  X(XML_ELEMENT_GROUP, L"GroupElement")                         \
  X(XML_ELEMENT_ANCHORKEYS, L"AnchorKeys")                      \
  X(XML_ELEMENT_DECLUTTERKEYS, L"DeclutterKeys")                \
  X(XML_ELEMENT_STACKQUAD, L"StackQuadrant")                    \
  X(XML_ELEMENT_LEADERQUAD, L"LeaderQuadrant")                  \
  X(XML_ELEMENT_VISIBLE, L"Visible")                            \
  X(XML_ELEMENT_LEADERLINE, L"LeaderLineSymbol")                \
  X(XML_ELEMENT_LEADERANCHOR, L"LeaderAnchorPoint")             \
  X(XML_ELEMENT_LEADERMARKER, L"LeaderAnchorSymbol")            \
  X(XML_ELEMENT_LEADERBASE, L"LeaderBasePoint")                 \
  X(XML_TYPE_QUOLELEMENTS, L"QuolElements")                     \
  X(XML_TYPE_SIMPLEQUOLRENDERER, L"SimpleQuolRenderer")         \
  X(XML_ELEMENT_SICCOLUMN, L"SymbolIdColumn")                   \
  X(XML_ELEMENT_SHOWLABELS, L"ShowLabels")                      \
  X(XML_ELEMENT_LABELVISSET, L"LabelVisibilitySet")             \
  X(XML_ELEMENT_LABELCOLSET, L"LabelColumnSet")                 \
  X(XML_TYPE_QUICKQUOLRENDERER, L"QuickQuolRenderer")

#define QUOL_SYMBOLS_DECLARE_XML_NAME(name, text) \
  extern const wchar_t* const name;               \
  extern BSTR BSTR_##name;
QUOL_SYMBOLS_XML_NAMES(QUOL_SYMBOLS_DECLARE_XML_NAME)
#undef QUOL_SYMBOLS_DECLARE_XML_NAME

extern const wchar_t* const XML_NS_VEXO_92;
extern const wchar_t* const XML_NS_VEXO_BASE;
extern const wchar_t* XML_NS_VEXO;
extern BSTR BSTR_XML_NS_VEXO;

// Makes the twins (at attach) and frees them (at detach); each may be called again after the other.
void MakeXmlNameStrings();
void FreeXmlNameStrings();
