// Closes a GDAL dataset owned by a unique_ptr.
#pragma once

#include <gdal_priv.h>

namespace sysdb {

struct DatasetCloser {
  void operator()(GDALDataset* ds) const { GDALClose(ds); }
};

}  // namespace sysdb
