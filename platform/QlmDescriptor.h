#pragma once
// Writing to a POSIX descriptor (a pipe, a shared file) through short
// writes and interrupted calls.
#include <sys/types.h>

#include <cstddef>

namespace QlmDescriptor {

// Writes all `length` bytes at `data` to `fd`, at `offset` when it is not
// negative (the descriptor's position left alone); false when the
// descriptor takes no more.
bool WriteAll(int fd, const void* data, size_t length, off_t offset = -1);

}  // namespace QlmDescriptor
