// Class identifiers of the host carto library ("hostcarto.so").
#pragma once

#include "platform/InterfaceId.h"

// Objects are made by these values, so an identifier must stay equal to the one its class is
// registered under.
QUOL_CLASS_ID(FeatureLayer, "0E77DFDC-DD3A-4ED2-A101-919F99E07BD7");
QUOL_CLASS_ID(HostMap, "80AC8DE4-F074-4DE0-8E98-70C91E5821BA");
QUOL_CLASS_ID(MapDocument, "C94578E4-2F36-4E70-94D7-E3BC5F0F3DC2");
QUOL_CLASS_ID(GlobeAdvancedOptions, "C8DF2D83-91A1-4524-8B75-DEBEC3CB85A9");
QUOL_CLASS_ID(GlobeLayerProperties, "82D56DE5-5CA9-447C-A63D-36319CEED08A");
