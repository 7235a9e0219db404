// The shapefiles whose texts are read as bytes of no known code page: GDAL recodes a shapefile's texts to
// UTF-8 from the code page its .cpg names, else the one its .dbf's header marks, else from SHAPE_ENCODING;
// without any of them it hands the bytes on as they stand, so that texts written in a Windows code page
// (cp1256 for Arabic) come out as no UTF-8 and every letter of theirs is drawn as "�".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quolmap {

// Each shapefile the path names (one ".shp", or each of a folder's) that has neither a .cpg nor a code page
// mark in its .dbf's header, while SHAPE_ENCODING names none, and whose text fields hold bytes that are no
// UTF-8 (its first 16 MiB of records looked at): what is wrong and the remedy, "NAME.shp: ...\n  to do: ...".
std::vector<std::string> UnnamedCodePages(const std::filesystem::path& path);

}  // namespace quolmap
