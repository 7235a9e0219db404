// The platform library's own module, for the few COM objects it makes itself (error information, enumerators).
#include "platform/atl/ComModule.h"

QUOL_DEFINE_MODULE()
