// Databases made through the host geodatabase factories, for the fixtures a sysdb writer cannot make: a
// personal geodatabase, and feature classes with metadata inside feature datasets.
#pragma once

#include <filesystem>
#include <utility>
#include <vector>

#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"

namespace coretest {

struct ColumnSpec {
  const wchar_t* name;
  vexoFieldType type;
  LONG length = 0;
};

// A new empty database `directory`/`fileName` of the factory's kind, opened.
CComPtr<IFeatureWorkspace> NewHostDatabase(REFCLSID factory, const std::filesystem::path& directory,
                                           const wchar_t* fileName);
CComPtr<ITable> NewTable(IFeatureWorkspace* workspace, const wchar_t* name, const std::vector<ColumnSpec>& columns);
// A point feature class in the workspace, or inside the feature dataset when one is given.
CComPtr<IFeatureClass> NewFeatureClass(IFeatureWorkspace* workspace, IFeatureDataset* dataset, const wchar_t* name);
void AddRow(ITable* table, const std::vector<std::pair<const wchar_t*, CComVariant>>& values);

}  // namespace coretest
