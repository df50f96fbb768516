#pragma once
// GDCM set up once for the DICOM reading: its dictionaries loaded before
// threads read files side by side, and its own warnings to stderr off (the
// reading says in Portuguese what went wrong).
namespace QlmDicomLibrary {

// Safe to call from any thread, any number of times.
void Initialize();

}  // namespace QlmDicomLibrary
