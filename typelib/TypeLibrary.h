// The whole shared type library: enumerations, structure, interfaces and class identifiers of every library.
// Dispatch tables of the dual interfaces are in the *Dispatch.h headers, which need the host headers of their
// parameter types.
#pragma once

#include "typelib/BridgeClassIds.h"
#include "typelib/BridgeInterfaces.h"
#include "typelib/CoreClassIds.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/HalvoClassIds.h"
#include "typelib/HalvoInterfaces.h"
#include "typelib/HalvoSceneInterfaces.h"
#include "typelib/LayerInterfaces.h"
#include "typelib/QuolTypes.h"
#include "typelib/RendererInterfaces.h"
#include "typelib/ServiceInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"
#include "typelib/SymbolClassIds.h"
#include "typelib/SymbolInterfaces.h"
#include "typelib/TacticalRendererClassIds.h"
