// DigitisedRings: the rings of an area whose vertices take their roles from their places (a triangle's base as
// its first side, a base between two target vertices, a closing side left open for a name or an echelon), in
// the order the user digitised them. The host runs exterior rings clockwise and turns a ring stored the other
// way round as it reads it, keeping its vertex 0: the places of the vertices then give other roles.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "host/geometry/GeometryInterfaces.h"
#include "platform/atl/ComPtr.h"

struct Construction;

// How a graphic's area vertices take their roles from their places.
enum class VertexRoles {
  FirstSide,    // side 0, from vertex 0 to vertex 1, and the vertices after it
  SecondSide,   // side 1, from vertex 1 to vertex 2, and the vertices either side of it
  ClosingSide,  // the last side, back to vertex 0
  EchelonSide,  // the closing side, when it carries the identifier's echelon
  NameSide,     // the closing side, when it carries the name
  Sequence,     // the digitised sequence from vertex 0, whichever way round it runs
};

// A function code whose construction reads the area's vertices by their places.
struct CodeRoles {
  const wchar_t* code;
  VertexRoles roles;
};

class DigitisedRings {
 public:
  // The shape with every ring that the host turned round put back in the user's order: for the roles of a
  // side, started at another vertex so that the ring runs as the digitised ring reversed about that side (still
  // the host's way round, the side in its place run the other way, every vertex in the role the user gave it);
  // for a sequence, in the digitised order itself. The shape itself when no ring was turned round.
  static CComPtr<IGeometry> ByRoles(IGeometry* shape, VertexRoles roles);
  // Runs the construction on `c`, with its shape's rings by their roles when the table lists the function code
  // (for an echelon's or a name's side, when the graphic has one).
  static void Construct(std::span<const CodeRoles> table, const std::wstring& function, const Construction& c,
                        const std::function<void(const Construction&)>& construct);
};
