#pragma once
// Project files of the serialised generations (767768, 445890, 645789) built
// from a source controller: the object records by the objects' own Serialize,
// the plain values one by one in file order, with the offset after every item.
#include <cstdint>
#include <vector>

#include "ReportFixtures.h"
#include "platform/CString.h"
#include "project/CQlmStoredViewValues.h"

class CObject;
class CQlmCTData;
class CQlmQuorvantile;
class vtkPolyData;
template <class T>
class vtkSmartPointer;

namespace SerialisedFixtures {

using Bytes = std::vector<uint8_t>;

class FileBuilder {
public:
  explicit FileBuilder(int32_t code) { this->Int(code); }
  FileBuilder& Int(int32_t value) { return this->Mark(this->Record.Int(value)); }
  FileBuilder& Float(float value) { return this->Mark(this->Record.Float(value)); }
  FileBuilder& Double(double value) { return this->Mark(this->Record.Double(value)); }
  // In the archive's string form, Windows-1252.
  FileBuilder& Text(const CString& text);
  // What the object's Serialize writes.
  FileBuilder& Object(CObject& object);
  FileBuilder& SecondVolume(CQlmCTData& volume);
  FileBuilder& Raw(const Bytes& bytes) { return this->Mark(this->Record.Append(bytes)); }

  const Bytes& Data() const { return this->Record.Data; }
  // Where the next item begins.
  size_t End() const { return this->Record.Data.size(); }
  // Every offset at which an item ends, the last one the file's size.
  std::vector<size_t> Boundaries;
  // Where the objects' names begin (767768 and 645789).
  size_t NamesStart = 0;
  // Where the items from the names on end, which a file cut short keeps
  // when they are whole (0: not in the file): each object's name and shine
  // value, the cut and ring visibilities, the second volume, the nerves, the
  // request, the prosthetic-extension value, the print pages, the reserved words.
  struct ItemEnds {
    std::vector<size_t> Names;
    std::vector<size_t> Shines;
    size_t Visibilities = 0;
    size_t SecondVolume = 0;
    size_t Nerves = 0;
    size_t Request = 0;
    size_t Extension = 0;
    size_t PrintPages = 0;
    size_t ReservedWords = 0;
  };
  ItemEnds Ends;

private:
  FileBuilder& Mark(ReportFixtures::Record&) {
    this->Boundaries.push_back(this->Record.Data.size());
    return *this;
  }
  ReportFixtures::Record Record;
};

// The stored view values in the layout's order.
void WriteViewValues(FileBuilder& file, const CQlmStoredViewValues& values, CQlmStoredViewValues::Layout layout);

// The optional part of a 767768 file.
struct Trailer767768 {
  int32_t Flag = 1;
  bool Reserved = false;
  int32_t Words[2] = {31, -7};
};
FileBuilder Build767768(CQlmQuorvantile& source, const Trailer767768& trailer);
FileBuilder Build445890(CQlmQuorvantile& source, const CQlmStoredViewValues& values);

// The optional sections of a 645789 file; a flag of 0 ends the file there.
struct Sections645789 {
  int32_t Section1 = 2;  // 1 nerves, 2 second volume and nerves
  int32_t Section2 = 1;  // request
  int32_t Section3 = 1;  // prosthetic extension
  int32_t Extension = 0;
  int32_t Section4 = 1;  // print pages and reserved words
  int32_t PrintFlag = 1;
  int32_t ReservedFlag = 1;
  int32_t Words[2] = {31, -7};
};
FileBuilder Build645789(CQlmQuorvantile& source, const CQlmStoredViewValues& values, const Sections645789& sections);

// The mesh as an imported-object record reads it back: equal vertices shared.
vtkSmartPointer<vtkPolyData> AsRead(vtkPolyData* mesh);

}  // namespace SerialisedFixtures
