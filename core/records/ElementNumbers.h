// Object numbers of force and tactical elements: one process-wide counter, incremented before each new
// element takes its value, so the first element is number 1 and the two kinds never share a number.
#pragma once

#include "platform/WinTypes.h"

extern LONG g_lFEOID;
