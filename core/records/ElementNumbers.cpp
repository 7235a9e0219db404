/*
 * Defines the counter at zero, so the first pre-increment yields 1.
 */
#include "core/records/ElementNumbers.h"

LONG g_lFEOID = 0;
