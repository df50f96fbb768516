#pragma once
// Reads the content of a library file from a loading archive: the library
// name, password and identifier, then the items of the file's kind with
// their meshes (int32 P, P points of three doubles, int32 T, T triangles of
// three int32 point indices).
//
// Every count is checked against the bytes left before anything is
// allocated and every triangle index against the points of its mesh; of
// every mesh the reader tells whether a coordinate is not a number or beyond
// what the views draw (ValuesOf), found while the points are narrowed. The
// reader passes over the meshes' points and indices and CQlmMeshBlocks reads
// them, the indices straight into the meshes' 32-bit cell arrays: for a file
// in the page cache after the whole structure, on every core; else each mesh
// at once, so that the disk is read from start to end. A file that breaks a
// rule, ends early or holds a malformed string raises CQlmLibraryFileError
// with the reason and place (CQlmLibraryPlace: an item by its name once
// read) of its first fault in the order of the file. The library should be
// new: what was read before a failure stays in it (callers discard it).
//
// See also: CQlmLibraryWriter, CQlmLibraryFile.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "libraries/CQlmLibraryPlace.h"
#include "libraries/CQlmMeshBlocks.h"
#include "platform/CString.h"

class CArchive;
class vtkCollection;
class vtkEndoImpLib;
class vtkGeomsLib;
class vtkImplantCustom;
class vtkImplantLib;
class vtkLibrary;
class vtkOrtoImpLib;
class vtkPolyData;

class CQlmLibraryReader {
public:
  explicit CQlmLibraryReader(CArchive& archive);

  void Read(vtkGeomsLib* library);
  void Read(vtkEndoImpLib* library);
  void Read(vtkOrtoImpLib* library);
  void Read(vtkImplantLib* library);
  // The identifier of the header alone (name, password, identifier), no
  // item read: the check of a new identifier against the folder's files.
  CString ReadIdentifier();
  // What the points of `mesh`, one this reader read whole, hold; Drawn for another.
  QlmBlockConversions::Values ValuesOf(const vtkPolyData& mesh) const;

private:
  // Runs `body`, turning the archive's errors into CQlmLibraryFileError at the current place.
  template <class Body>
  void Guarded(Body body);
  // Runs `body` guarded, then fills the meshes it passed over; raises the
  // first fault of either in the order of the file.
  template <class Body>
  void ReadThenFill(Body body);
  void FillMeshes();
  // Reads a count of records of at least `minimumSize` bytes, then for each
  // adds a new Item to `items` and lets `fill` read it, at the item known by
  // `word` (" no item") and its number (CQlmLibraryPlace::InItem).
  template <class Item, class Fill>
  void ReadItems(vtkCollection* items, const char* what, size_t minimumSize, const char* word, Fill fill);
  template <class Library>
  void ReadMultiPartItems(Library* library);
  void ReadHeader(vtkLibrary* library);
  void ReadImplant(vtkImplantCustom* item, bool withWasher);
  void ReadMesh(vtkPolyData* mesh);
  void ReadColor(float (&color)[3]);
  // The current item's name, which names its place from here on.
  void ReadName(CString& name);
  // An int32 count of records of at least `minimumRecordSize` bytes each.
  int32_t ReadCount(const char* what, size_t minimumRecordSize);
  [[noreturn]] void Fail(const CString& problem) const;

  CArchive& Archive;
  // Where the reader is, as a suffix of the reasons: " no item Canino".
  CQlmLibraryPlace Place;
  CQlmMeshBlocks Meshes;
  // Whether the meshes are read after the whole structure (the file is in the page cache).
  bool FillAtEnd = false;
  std::unordered_map<const vtkPolyData*, QlmBlockConversions::Values> MeshValues;
};
