// The sanitized build sets the DICOM reading no memory limit (the limit
// would break the sanitizer's shadow memory): its allocator refuses instead
// what a damaged length asks, as the limit does, so that the damaged-file
// corpus runs as fast as it does unsanitized.
extern "C" const char* __asan_default_options() {
  return "max_allocation_size_mb=1024:allocator_may_return_null=1";
}
