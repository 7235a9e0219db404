// Damaged copies of file geodatabases for the tests of damaged system databases: the file that holds a
// table, and the damage done to one file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The file that holds a table of a file geodatabase ("a00000011.gdbtable"), found through the database's
// system catalogue; empty when the catalogue lists no such table.
std::filesystem::path TableFile(const std::filesystem::path& database, const std::string& table);

enum class Damage { Truncate, Overwrite, Empty, Remove, Count };

// Damages the file: cut at the offset, overwritten with the bytes at the offset, emptied or removed. The
// offset is taken modulo one more than the file's length.
void DamageFile(const std::filesystem::path& file, Damage damage, uint64_t offset = 0,
                const std::vector<uint8_t>& bytes = {});

}  // namespace testsupport
