// How quolmap globe readies the layers of its scene once they are made (see DataLayers): their labels legible
// on the dark globe, the 3D display mode asked (draped where a kind's 3D bridge cannot be made), their symbols
// sized for the camera's view, billboards standing on the ground, a 3D copy of each tactical layer shown both
// ways, and the 3D pass that hands the layers shown in 3D to their bridges before the globe draws its drape.
#pragma once

#include <string>
#include <vector>

#include "apps/quolmap/data/MapRequest.h"
#include "platform/atl/ComPtr.h"
#include "typelib/QuolTypes.h"

struct IEnvelope;
struct IGlobeDisplay;
struct IHostMap;
struct ILayer;

namespace quolapp {
class ProgramRegistry;
}

namespace quolmap {

// The layer's 3D display option; draped when it gives none.
quol3DDisplayEnum DisplayOptionOf(ILayer* layer);

// The layers' labels made legible on the dark globe and on the symbols: white, with a dark halo where the
// map draws them, through their text symbols (the 3D copies take the colour).
void LabelForTheGlobe(const std::vector<CComPtr<ILayer>>& layers);

// Gives the layers the display mode asked ("both", "drape" or "extrude"; "" leaves each its own). A layer shown
// in 3D whose kind of 3D bridge, or the 3D scene's graphics it makes, cannot be made is draped (a bridge without
// them draws nothing and fails no call), and what it loses is added to `lost` ("LAYERS: what", with the libraries
// of `registry` to register). A force-element layer shown both ways is then shown in 3D alone: its billboards
// stand on the ground where its draped copy would lie, so that each unit is drawn once, with its labels once.
void SetDisplayModes(const std::string& mode, const std::vector<CComPtr<ILayer>>& layers,
                     const quolapp::ProgramRegistry& registry, std::vector<std::string>* lost);

// The height of the walls that the layers shown in 3D stand their lines and areas on (metres); 0 for none.
double WallHeight(const std::vector<CComPtr<ILayer>>& layers);

// Whether the layer shows its points in 3D as billboards at their data's heights: a force-element layer shown
// in 3D, a tactical layer of points extruded (shown both ways, its points are draped).
bool LiftsItsBillboards(ILayer* layer);

// Of the layers, those whose classes keep a Z and that lift their billboards by it (LiftsItsBillboards).
std::vector<CComPtr<ILayer>> LayersLiftingBillboards(const std::vector<CComPtr<ILayer>>& layers);

// The height of the highest of what the layers stand up in 3D (metres): their walls, and the billboards their
// points' Z lifts; 0 for none.
double StandingHeight(const std::vector<CComPtr<ILayer>>& layers);

// Readies the layers of the globe's scene `map` for the 3D pass of a view in which a frame pixel spans
// `radiansPerPixel` of the globe (0: a view whose centre shows no surface) on a frame `frameHeight` pixels
// high: the tactical layers sized in degrees, in which the pass builds their walls and billboards, the
// force-element layers as a share of the view's height, the billboards standing at their data's height or on
// the ground. Gives the 3D copies of the tactical layers shown both ways (see TacticalGraphicLayerIn3D),
// sized alike, which draw the walls and tops of their lines and areas without labels and must be held until
// the globe is drawn.
std::vector<CComPtr<ILayer>> ReadyForThe3DPass(const MapRequest& request, IHostMap* map, double radiansPerPixel,
                                               long frameHeight, const std::vector<CComPtr<ILayer>>& layers);

// The globe's drape has a spatial reference, and on such a display a layer shown only in 3D draws nothing:
// the extruded force-element and tactical-graphic layers are given the globe and drawn once more, as the
// globe's 3D pass, on a display of the scene's extent and size, where they hand their graphics to their
// bridges (tactical graphics built for `seen`, what the camera sees, in degrees; null for the whole extent).
// Every force-element layer is given the globe, which binds the bridges to it. Gives the layers drawn in 3D,
// and in `lost` what the 3D displays left out of a layer's graphics and what the census watch of a 3D copy
// refused to build ("LAYER: what", naming the features).
std::vector<ILayer*> DrawExtrudedLayers(IHostMap* map, IEnvelope* seen, const std::vector<CComPtr<ILayer>>& layers,
                                        IGlobeDisplay* globe, std::vector<std::string>* lost);

// Sizes the draped layers for the globe's drape, in metres at the scale of the view's middle (the force
// elements too), after the 3D pass: the layers shown only in 3D keep the graphics the pass in degrees gave them
// (a new size would take them away).
void SizeForTheDrape(const MapRequest& request, IHostMap* map, double radiansPerPixel,
                     const std::vector<CComPtr<ILayer>>& layers);

}  // namespace quolmap
