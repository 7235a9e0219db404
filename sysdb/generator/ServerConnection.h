// The server a system database is written to, as a connection file names it: the driver's connection text,
// a description without the password for messages, and the file the core library opens beside it.
#pragma once

#include <string>

#include "host/geodatabase/ConnectionFile.h"

namespace sysdb {

class ServerConnection {
 public:
  // Reads and checks the connection file; throws with the host's reason (never the password).
  explicit ServerConnection(const std::string& file);

  // The PostgreSQL driver's connection text ("PG:...").
  const std::string& Text() const { return m_text; }
  // "The server's database D on S:P as U".
  std::string Description() const;
  // The message with every occurrence of the password replaced by "***".
  std::string WithoutPassword(const std::string& message) const;
  // Writes the connection file to `path`, readable and writable by its owner alone (also when it existed).
  void WriteFile(const std::string& path) const;

 private:
  hostgeodatabase::ConnectionProperties m_properties;
  std::string m_text;
};

}  // namespace sysdb
