// Files of every 8000xx generation, written field by field from one model,
// read by CQlmProjectData: each reads as the model without what its generation
// lacks, and a file cut at any field boundary is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "GenerationFixtures.h"
#include "ProjectFixtures.h"
#include "platform/CArchive.h"

using namespace ProjectFixtures;
using GenerationFixtures::Codes;

namespace {

// Everything of FillRichProject, library and generic implants, library objects,
// 3D rulers, a ruler in each 2D view and the values before the sagittal/coronal state.
void FillModel(CQlmProjectData& data) {
  FillRichProject(data);
  CQlmImplantRecord library = Implant(3);
  library.LibraryFlag = 1;
  library.ImplantName = "Cone 4.0";
  library.ComponentName = "Reto";
  library.LibraryName = "Atual";
  library.LibraryIdentifier = " 11";
  data.Implants.push_back(library);
  data.Orthodontic = {MultiPart(1, "Orto", " 3", "Braquete", {"Base", "Aleta"})};
  data.Endodontic = {MultiPart(2, "Endo", " 9", "Lima", {"K15"})};
  data.LibraryMeshes = {LibraryObject(1, "Malhas", " 5", "Barra")};
  data.Teeth = {LibraryObject(2, "Dentes", " 7", "Incisivo central")};
  CQlmRullerRecord ruler;
  ruler.Point2[1] = 6.5f;
  ruler.Slice = 9;
  ruler.CurrentSlice = 8;
  data.RulersPanoramic = {ruler};
  data.ViewState.CurveCountValue = 21;
  data.ViewState.SplitterFractions[1] = 0.375f;
  data.Values.PanoramicThickness = 12.5f;
  data.Values.PanoramicMode = 1;
  data.Values.ImplantFontSize = 16;
  data.Values.NotesShown = 1;
}

}  // namespace

TEST(ProjectGenerations, TheFixtureWriterWrites800901AsTheProgramDoes) {
  CQlmProjectData model;
  FillModel(model);
  EXPECT_EQ(GenerationFixtures::File(model, 800901), Stored(model));
}

TEST(ProjectGenerations, EachGenerationReadsAsTheModelWithoutWhatItLacks) {
  for (int32_t code : Codes) {
    CQlmProjectData model;
    FillModel(model);
    CQlmProjectData read;
    ASSERT_NO_THROW(Load(GenerationFixtures::File(model, code), read)) << code;
    EXPECT_EQ(read.FormatCode, code);
    CQlmProjectData expected;
    FillModel(expected);
    GenerationFixtures::DropWhatItLacks(expected, code);
    EXPECT_EQ(Stored(read), Stored(expected)) << code;
  }
}

TEST(ProjectGenerations, FieldsStandWhereTheLayoutsPutThem) {
  CQlmProjectData model;
  FillSmallProject(model);
  CQlmNerveRecord nerve;
  nerve.Axial.Count = 3;
  nerve.Panoramic.Count = 2;
  model.Nerves = {nerve};
  const size_t n = static_cast<size_t>(model.MainVolumeBlock->GetNumberOfValues());
  const Bytes file = GenerationFixtures::File(model, 800001);
  // Header, main block; no attachment list: the second-volume flag, the empty
  // geometries and block, no implants, 64 bytes of implant defaults, the nerve count.
  EXPECT_EQ(PeekInt32(file, 12), static_cast<int32_t>(n));
  const size_t nerves = 16 + n + 4 + 4 + 4 + 4 + 64;
  EXPECT_EQ(PeekInt32(file, nerves), 1);
  // Translation, then each line 4 + 50 x 12 bytes whatever its count.
  EXPECT_EQ(PeekInt32(file, nerves + 4 + 12), 3);
  EXPECT_EQ(PeekInt32(file, nerves + 4 + 12 + 604), 2);

  // A 2D ruler takes 11 words in 800001, 12 in 800701; a geometry record 325
  // bytes with an empty name in 800701, 205 without its points in 800001.
  CQlmProjectData more;
  FillSmallProject(more);
  more.Nerves = model.Nerves;
  more.RulersAxial = {CQlmRullerRecord()};
  CQlmGeometryRecord geometry;
  geometry.Mesh = Sphere(4);
  more.Geometries = {geometry};
  ASSERT_TRUE(more.BuildGeometryBlock());
  const size_t block = static_cast<size_t>(more.GeometryBlock->GetNumberOfValues());
  EXPECT_EQ(GenerationFixtures::File(more, 800001).size() - file.size(), 11 * 4 + 205 + block);
  EXPECT_EQ(GenerationFixtures::File(more, 800701).size() - GenerationFixtures::File(model, 800701).size(),
            12 * 4 + 325 + block);
}

TEST(ProjectGenerations, AFileCutAtAnyFieldBoundaryIsRefused) {
  CQlmProjectData model;
  FillModel(model);
  for (int32_t code : Codes) {
    std::vector<size_t> boundaries;
    const Bytes file = GenerationFixtures::File(model, code, &boundaries);
    ASSERT_EQ(boundaries.back(), file.size());
    boundaries.pop_back();
    for (size_t size : boundaries) {
      CQlmProjectData read;
      EXPECT_THROW(LoadPrefix(file, size, read), CArchiveException) << code << " cut at " << size;
    }
  }
}

// A read ends at the file's last byte: bytes after the last field refuse the
// file, and so does a damaged length that leads the read out of step to an
// end of its own (an attachment's text made two bytes longer, which read as
// an 800700 project without its two imported objects).
TEST(ProjectGenerations, AReadThatEndsBeforeTheLastByteIsRefused) {
  CQlmProjectData model;
  FillModel(model);
  for (int32_t code : Codes) {
    Bytes file = GenerationFixtures::File(model, code);
    AppendInt32(file, 0);
    CQlmProjectData read;
    EXPECT_THROW(Load(file, read), CArchiveException) << code;
  }
  Bytes file = GenerationFixtures::File(model, 800700);
  const std::string text = "Anexo 1";
  const auto found = std::search(file.begin(), file.end(), text.begin(), text.end());
  ASSERT_NE(found, file.end());
  uint8_t& length = *(found - 1);
  ASSERT_EQ(length, text.size());
  length += 2;
  CQlmProjectData read;
  EXPECT_THROW(Load(file, read), CArchiveException);
}

TEST(ProjectGenerations, ANerveLineOfMoreThanFiftyPointsIsRefused) {
  // The older layouts give such a line as many slots as it has points, but a
  // save holds 50 a line: the project could not be read back.
  constexpr float Marker = 1234.5f;
  for (int32_t code : {800701, 800501, 800001}) {
    CQlmProjectData model;
    FillSmallProject(model);
    model.Nerves = {CQlmNerveRecord()};
    model.Nerves[0].Axial.Count = model.Nerves[0].Panoramic.Count = 2;
    model.Nerves[0].Translation[2] = Marker;
    Bytes file = GenerationFixtures::File(model, code);
    CQlmProjectData read;
    ASSERT_NO_THROW(Load(file, read)) << code;

    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&Marker);
    const auto marker = std::search(file.begin(), file.end(), bytes, bytes + 4);
    ASSERT_NE(marker, file.end());
    const size_t count = static_cast<size_t>(marker - file.begin()) + 4;
    PokeInt32(file, count, 51);
    file.insert(file.begin() + static_cast<std::ptrdiff_t>(count + 4 + 50 * 12), 12, uint8_t(0));
    CQlmProjectData refused;
    EXPECT_THROW(Load(file, refused), CArchiveException) << code;
  }
}
