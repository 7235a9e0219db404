/*
 * Settles the list of class names to draw by trying three sources in order: the layers of the
 * request, the class in the path, then the whole dataset. The first that applies ends the search,
 * so classes are opened to learn their shape type only in the last case. There the dataset is gone
 * through once for each geometry type, which puts areas before lines and lines before points.
 * Classes that do not open are passed over with a message and do not stop the rest.
 */
#include "apps/quolmap/data/ClassChoice.h"

#include <cstdio>

#include "apps/common/ErrorReport.h"
#include "apps/quolmap/data/Datasets.h"
#include "apps/quolmap/data/HostCalls.h"
#include "apps/quolmap/data/MixedTables.h"
#include "host/geodatabase/GeodatabaseEnums.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/GeometryEnums.h"
#include "platform/atl/ComBSTR.h"

namespace quolmap {

bool OfPoints(LONG shapeType) { return shapeType == vexoGeometryPoint || shapeType == vexoGeometryMultipoint; }

namespace classchoice {

// The names of the dataset's feature classes of the geometry type (of points: points or multipoints), in the
// dataset's order; those that cannot be opened as feature classes go to `refused` with the host's reason, when
// asked for.
std::vector<std::string> ClassNamesOf(IFeatureWorkspace* workspace, LONG geometryType,
                                      std::vector<std::string>* refused = nullptr,
                                      std::vector<std::string>* refusedNames = nullptr) {
  std::vector<std::string> names;
  for (const std::wstring& listed : DatasetNamesOf(workspace, vexoDTFeatureClass)) {
    const CComBSTR held(listed.c_str());
    CComPtr<IFeatureClass> featureClass;
    LONG type = 0;
    if (FAILED(workspace->OpenFeatureClass(held, &featureClass)) || !featureClass) {
      // Taken straight after the failed call, before another host call can replace the error.
      const std::string why = quolapp::TakeErrorDescription();
      if (refused) refused->push_back(hostcalls::Narrow(held) + (why.empty() ? "" : ": " + why));
      if (refusedNames) refusedNames->push_back(hostcalls::Narrow(held));
      continue;
    }
    // A class that opens but has another shape type, or does not tell its type, is left out
    // without an entry in `refused`. Asked for points, a multipoint class is taken too.
    if (SUCCEEDED(featureClass->get_ShapeType(&type)) &&
        (OfPoints(geometryType) ? OfPoints(type) : type == geometryType))
      names.push_back(hostcalls::Narrow(held));
  }
  return names;
}

}  // namespace classchoice

std::vector<std::string> MapClassNames(IFeatureWorkspace* workspace, std::vector<std::string>* refused,
                                       std::vector<std::string>* refusedNames) {
  std::vector<std::string> names;
  for (LONG type : {vexoGeometryPolygon, vexoGeometryPolyline, vexoGeometryPoint}) {
    // A class that cannot be opened fails in all three passes, so the refusals are collected in
    // the last one alone; otherwise each would be told three times.
    const bool last = type == vexoGeometryPoint;
    for (const std::string& name :
         classchoice::ClassNamesOf(workspace, type, last ? refused : nullptr, last ? refusedNames : nullptr))
      names.push_back(name);
  }
  return names;
}

std::vector<std::string> ClassesToDraw(const MapRequest& request, const std::string& path, IFeatureWorkspace* workspace,
                                       std::vector<std::string>* refusedNames) {
  if (!request.layers.empty()) {
    // A table of several kinds of shape is drawn as its kinds' classes.
    std::vector<std::string> names;
    for (const std::string& name : request.layers) {
      // A name without kinds is kept as it is. One with two kinds is replaced by both classes at
      // its place, so the order of the request holds.
      const std::vector<std::string> kinds = KindClassesOf(workspace, name);
      if (kinds.empty()) names.push_back(name);
      names.insert(names.end(), kinds.begin(), kinds.end());
    }
    return names;
  }
  // Neither this case nor the one above adds to `refusedNames`.
  if (!ClassOfPath(path).empty()) return {ClassOfPath(path)};
  std::vector<std::string> refused;
  std::vector<std::string> names = MapClassNames(workspace, &refused, refusedNames);
  for (const std::string& why : refused)
    std::fprintf(stderr, "quolmap: passed over the class %s\n", quolapp::Printable(why).c_str());
  return names;
}

}  // namespace quolmap
