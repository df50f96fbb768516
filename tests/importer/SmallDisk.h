#pragma once
// A small disk of a test's own, to write on as a user's full, read-only or
// locked disk: a tmpfs mounted in the user and mount namespaces of a helper
// process (unshare), so that it needs no privilege and goes with the helper;
// this process and the programs it runs reach it through the helper's root,
// /proc/<helper>/root.
#include <sys/types.h>

#include <cstddef>
#include <string>

#include "QlmTempDir.h"

class SmallDisk {
public:
  // A disk of `bytes` bytes; see Why when it could not be made.
  explicit SmallDisk(size_t bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // Empty when the disk is there, else what went wrong.
  const std::string& Why() const { return this->Failure; }

  // The disk, writable until it is full.
  std::string Folder() const;
  // The same disk mounted read-only.
  std::string ReadOnlyFolder() const;
  // A new folder `name` on the disk that this process and the programs it
  // runs may not write in: its mode 0555, and for a process that the mode
  // does not stop (root), the immutable attribute. Empty, with Why, when
  // such a folder cannot be made here.
  std::string LockedFolder(const std::string& name);

private:
  std::string Inside(const std::string& name) const;

  QlmTempDir Mounts;
  pid_t Helper = -1;
  int Input = -1;
  std::string Failure;
};
