#pragma once
// The teeth library file, "<name>.dnt" in the library folder (see CQlmLibraryFile).
#include "libraries/CQlmLibraryFile.h"
#include "libraries/vtkGeomsLib.h"

class CDentesLibFile : public CQlmLibraryFile<vtkGeomsLib> {
public:
  // The extension of the kind's files.
  static constexpr const char* FileExtension = ".dnt";

  CDentesLibFile() : CQlmLibraryFile(FileExtension) {}
};
