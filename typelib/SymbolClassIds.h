// Class identifiers of the symbol library (quolsymbols). In the order of the library's class map.
#pragma once

#include "platform/InterfaceId.h"

QUOL_CLASS_ID(QuolMarkerSymbol, "B85C989C-6985-45BA-9959-1736FFC79003");
QUOL_CLASS_ID(QuolLineSymbol, "00E9B18F-0610-47D0-8725-F80836A9B2C3");
QUOL_CLASS_ID(QuolFillSymbol, "E08BD086-5F98-44B0-97B6-35AA49C51248");
QUOL_CLASS_ID(QuolGroupElement, "7DC03623-EC93-432F-A8B8-7AB4B90444AB");
QUOL_CLASS_ID(SimpleQuolRenderer, "9BBADF76-03A7-4139-ABC8-DC24EC2F5911");
QUOL_CLASS_ID(GeometryKey, "499BCFF0-8D44-4E57-96FE-329C93FCE20F");
QUOL_CLASS_ID(QuickQuolRenderer, "B60FCDDB-0533-4247-8145-EE871D8B0DB7");
