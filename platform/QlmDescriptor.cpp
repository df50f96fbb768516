/*
 * Writes a whole buffer through repeated write or pwrite calls, resuming after each short write.
 */
#include "platform/QlmDescriptor.h"

#include <unistd.h>

#include <cerrno>

namespace QlmDescriptor {

bool WriteAll(int fd, const void* data, size_t length, off_t offset) {
  const char* bytes = static_cast<const char*>(data);
  while (length > 0) {
    const ssize_t written = offset < 0 ? write(fd, bytes, length) : pwrite(fd, bytes, length, offset);
    if (written < 0 && errno == EINTR) continue;
    // A zero-byte write counts as failure too, so a descriptor that accepts nothing cannot loop
    // forever.
    if (written <= 0) return false;
    bytes += written;
    length -= static_cast<size_t>(written);
    if (offset >= 0) offset += written;
  }
  return true;
}

}  // namespace QlmDescriptor
