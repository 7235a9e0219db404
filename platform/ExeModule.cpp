// The module of a program (host applications and tests) that implements COM objects of its own.
#include "platform/atl/ComModule.h"

QUOL_DEFINE_MODULE()
