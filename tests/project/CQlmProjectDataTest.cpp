/*
 * Tests for saving and loading a project file. They build the bytes each section should hold by
 * hand and compare them with what the project data writes and reads, then change single 32-bit
 * words at computed offsets to check that damaged, inflated or cut files are refused. The
 * anonymous-namespace helpers do the shared work: they give the expected bytes of blocks and
 * strings, the offsets of the counts in a small project, and a loop that applies one change at a
 * time. The tests also cover the older 800900 layout and a save that fails under a file-size
 * limit.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkUnsignedCharArray.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <limits>

#include "ProjectFixtures.h"
#include "QlmBytes.h"
#include "QlmTempDir.h"
#include "ReportFixtures.h"
#include "output/CQlmPrintPreview.h"
#include "project/CQlmGeometryBlock.h"
#include "project/CQlmProjectRefusal.h"
#include "project/CQlmVolumeAttachment.h"

using namespace ProjectFixtures;

namespace {

using QlmBytes::ReadFile;
using QlmBytes::WriteFile;

// Bytes of a byte block as the file stores it: a 32-bit length, then the raw values. A block of
// 300 values gives 304 bytes.
Bytes BlockBytes(vtkUnsignedCharArray* block) {
  Bytes bytes;
  AppendInt32(bytes, static_cast<int32_t>(block->GetNumberOfValues()));
  bytes.insert(bytes.end(), block->GetPointer(0), block->GetPointer(0) + block->GetNumberOfValues());
  return bytes;
}

// Writes the string through a storing archive into a memory file, so the expected bytes carry
// whatever length prefix the archive adds; the archive is closed before the data is read.
Bytes StringBytes(const CString& text) {
  CMemFile file;
  CArchive archive(&file, CArchive::store);
  archive << text;
  archive.Close();
  return file.Data();
}

// The rich project with an orthodontic object of five parts, an endodontic
// one, a library mesh and two teeth of libraries that need not be installed.
void FillRichProjectWithLibraryObjects(CQlmProjectData& data) {
  FillRichProject(data);
  data.Orthodontic = {MultiPart(1, "Orto", " 3", "Braquete", {"Base", "Aleta", "Gancho", "Tubo", "Fio"})};
  data.Endodontic = {MultiPart(2, "Endo", " 9", "Lima", {"K15"}), MultiPart(3, "Endo", " 9", "Curta", {})};
  data.LibraryMeshes = {LibraryObject(1, "Malhas", " 5", "Barra")};
  // The second tooth has an empty item name, so an empty archive string also goes through the
  // round trip.
  data.Teeth = {LibraryObject(2, "Dentes Padrão", " 7", "Incisivo central"), LibraryObject(3, "Dentes", " 8", "")};
}

// Offsets of the counts in a project without attachments, second volume or geometries.
struct SmallLayout {
  // Offsets are counted from the three header words (12 bytes) and the length-prefixed main
  // volume. With a 100-value volume, GeometryCount = 12 + 104 + 8 = 124 and Implants = 132. They
  // hold only when every list is empty and the print flag is 0.
  explicit SmallLayout(const CQlmProjectData& data) {
    const size_t volume = 4 + static_cast<size_t>(data.MainVolumeBlock->GetNumberOfValues());
    // The 8 bytes after the volume lead up to the geometry count when there are no attachments and
    // no second volume.
    GeometryCount = 12 + volume + 4 + 4;
    // Skips the zero geometry count and the 4-byte length word of the empty geometry block.
    Implants = GeometryCount + 8;
    const size_t orthodontic = Implants + 4 + Stored(data.ImplantDefaults).size();
    // Six consecutive counts in file order: orthodontic, endodontic, library meshes, teeth, 3D
    // rulers and nerves.
    for (int i = 0; i < 6; ++i) Lists[i] = orthodontic + 4 * i;
    Arch = orthodontic + 24;
    RulerCounters = Arch + Stored(data.Arch).size() + Stored(data.ViewState).size();
    // Six ruler words with no ruler record between them, because every ruler list is empty.
    RequestStrings = RulerCounters + 24;
    // Notes and request texts are summed together; their order in the file (texts first) does not
    // change the total.
    PrintFlag = RequestStrings + StringBytes(data.Notes).size();
    for (const CString& text : data.RequestTexts) PrintFlag += StringBytes(text).size();
    // Values directly follows the print flag only because a zero flag writes no report record
    // after it.
    Values = PrintFlag + 4;
  }
  size_t GeometryCount, Implants, Lists[6], Arch, RulerCounters, RequestStrings, PrintFlag, Values;
};

// One change for ExpectEachRefused: the name reported on failure, the byte offset, and the 32-bit
// word written there.
struct Poke {
  const char* Name;
  size_t Offset;
  int32_t Value;
};

// Each poke alone turns `good` into a file refused with the archive error.
void ExpectEachRefused(const Bytes& good, std::initializer_list<Poke> pokes) {
  // Every poke is applied to a fresh copy of `good`, so a refusal caused by one change cannot hide
  // a missed refusal from another.
  for (const Poke& poke : pokes) {
    Bytes bad = good;
    PokeInt32(bad, poke.Offset, poke.Value);
    CQlmProjectData read;
    EXPECT_THROW(Load(bad, read), CArchiveException) << poke.Name;
  }
}

}  // namespace

TEST(CQlmProjectData, StoresTheSectionsInOrder) {
  CQlmProjectData data;
  FillRichProjectWithLibraryObjects(data);

  Bytes expected;
  // The format code, then the two reserved words (the 800900 test shows the third word landing in
  // ReservedWords[1]).
  for (int32_t word : {800901, 17, -4}) AppendInt32(expected, word);
  Append(expected, BlockBytes(data.MainVolumeBlock));
  Append(expected, Stored(data.AttachmentsA));
  // Second-volume flag 1: the second block and its attachment list follow.
  AppendInt32(expected, 1);
  Append(expected, BlockBytes(data.SecondVolumeBlock));
  Append(expected, Stored(data.AttachmentsB));
  AppendInt32(expected, 0);
  // Geometry count, then the records, then the shared block that holds their meshes.
  AppendInt32(expected, 2);
  for (const CQlmGeometryRecord& record : data.Geometries) Append(expected, Stored(record));
  Append(expected, BlockBytes(data.GeometryBlock));
  AppendInt32(expected, 2);
  for (const CQlmImplantRecord& record : data.Implants) Append(expected, Stored(record));
  Append(expected, Stored(data.ImplantDefaults));
  AppendInt32(expected, 1);
  Append(expected, Stored(data.Orthodontic[0]));
  AppendInt32(expected, 2);
  for (const CQlmMultiPartRecord& record : data.Endodontic) Append(expected, Stored(record));
  AppendInt32(expected, 1);
  Append(expected, Stored(data.LibraryMeshes[0]));
  AppendInt32(expected, 2);
  for (const CQlmLibraryObjectRecord& record : data.Teeth) Append(expected, Stored(record));
  AppendInt32(expected, 2);
  for (const CQlmRuller3DRecord& record : data.Rulers3D) Append(expected, Stored(record));
  AppendInt32(expected, 2);
  for (const CQlmNerveRecord& record : data.Nerves) Append(expected, Stored(record));
  Append(expected, Stored(data.Arch));
  Append(expected, Stored(data.ViewState));
  // Four ruler words. The last one, 1, is the count of the single axial ruler record that follows.
  for (int32_t word : {0, 2, 0, 1}) AppendInt32(expected, word);
  Append(expected, Stored(data.RulersAxial[0]));
  AppendInt32(expected, 0);
  // Cross-ruler count 2, then its records.
  AppendInt32(expected, 2);
  for (const CQlmRullerRecord& record : data.RulersCross) Append(expected, Stored(record));
  // Request texts come before the notes, which is the opposite of the order the fields are listed
  // in SmallLayout's sum.
  for (const CString& text : data.RequestTexts) Append(expected, StringBytes(text));
  Append(expected, StringBytes(data.Notes));
  // Print flag 1, so the serialized report follows and the values record comes last.
  AppendInt32(expected, 1);
  Append(expected, ReportFixtures::Serialized(*data.Report));
  Append(expected, Stored(data.Values));

  EXPECT_EQ(Stored(data), expected);
  // 4 + 384 + 8 = 396 bytes: a count word, 3 × 16 doubles and one trailing 8-byte value.
  EXPECT_EQ(Stored(data.Arch).size(), 4 + 3 * 16 * 8 + 8u);
  EXPECT_EQ(Stored(data.Rulers3D[0]).size(), 10 * 4u);
  // Translation, two lines of 50 slots, "Nervo Esquerdo 02" (1 + 17 bytes), side, diameter, visible, colour.
  EXPECT_EQ(Stored(data.Nerves[0]).size(), 3 * 4 + 2 * (4 + 50 * 12) + 18 + 3 * 4 + 3 * 4u);
  // 48 bytes per axial ruler. InflatedRulerSectionsAreRefused relies on this size when it inserts
  // records.
  EXPECT_EQ(Stored(data.RulersAxial[0]).size(), 12 * 4u);
  // 24 + 40 + 600 + 4 = 668 bytes.
  EXPECT_EQ(Stored(data.Values).size(), 6 * 4 + 10 * 4 + 150 * 4 + 4u);
}

TEST(CQlmProjectData, ReadingAndWritingAgainGivesTheSameBytes) {
  CQlmProjectData data;
  FillRichProjectWithLibraryObjects(data);
  const Bytes written = Stored(data);

  CQlmProjectData read;
  Load(written, read);
  EXPECT_EQ(read.FormatCode, 800901);
  // Writing the read data again must give identical bytes, so nothing the writer stores is dropped
  // or changed by the reader. The checks below are spot checks on top of that.
  EXPECT_EQ(Stored(read), written);
  EXPECT_EQ(read.Notes, data.Notes);
  for (int i = 0; i < CQlmRequestInfo::FormCount; ++i) EXPECT_EQ(read.RequestTexts[i], data.RequestTexts[i]) << i;
  EXPECT_EQ(read.AttachmentsB.GetAt(0)->DataSize, 300);
  EXPECT_EQ(read.Report->templates.GetCount(), 2);
  // The current template must be the same object as the second entry in the list, not a separate
  // copy.
  EXPECT_EQ(read.Report->currentTemplate, read.Report->templates.GetAt(1));
  ASSERT_EQ(read.Rulers3D.size(), 2u);
  EXPECT_EQ(read.Rulers3D[0].Point2[0], 12.5f);
  EXPECT_EQ(read.Rulers3D[0].Visible, 0);
  ASSERT_EQ(read.RulersCross.size(), 2u);
  EXPECT_EQ(read.RulersCross[0].Slice, 7);
  EXPECT_EQ(read.RulersCross[0].Point1[1], -3.0f);
  ASSERT_EQ(read.Nerves.size(), 2u);
  EXPECT_EQ(read.Nerves[0].Name, data.Nerves[0].Name);
  EXPECT_EQ(read.Nerves[0].Axial.Count, 3);
  EXPECT_EQ(read.Nerves[0].Axial.Points[2][0], -12.25f);
  EXPECT_EQ(read.Nerves[0].Translation[2], 19.5f);
  EXPECT_EQ(read.Nerves[1].Panoramic.Count, 50);
  ASSERT_EQ(read.Orthodontic.size(), 1u);
  ASSERT_EQ(read.Orthodontic[0].Parts.size(), 5u);
  EXPECT_EQ(read.Orthodontic[0].Parts[4].SectionName, "Fio");
  ASSERT_EQ(read.Endodontic.size(), 2u);
  EXPECT_TRUE(read.Endodontic[1].Parts.empty());
  ASSERT_EQ(read.Teeth.size(), 2u);
  EXPECT_EQ(read.Teeth[0].ItemName, "Incisivo central");
  EXPECT_EQ(read.Teeth[1].Selected, 1);
  ASSERT_EQ(read.LibraryMeshes.size(), 1u);
  EXPECT_EQ(read.LibraryMeshes[0].Matrix[3], -5.0);
  ASSERT_EQ(read.Geometries.size(), 2u);
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(read.Geometries[k].Name, data.Geometries[k].Name);
    EXPECT_EQ(read.Geometries[k].Pickable, data.Geometries[k].Pickable);
    EXPECT_EQ(read.Geometries[k].Mesh->GetNumberOfPolys(), data.Geometries[k].Mesh->GetNumberOfPolys());
  }
}

// The values in the order of the file, the four names as archive strings.
TEST(CQlmProjectData, AnImplantRecordHoldsItsValuesInFileOrder) {
  CQlmImplantRecord record = Implant(3);
  record.LibraryFlag = 1;
  record.ImplantName = "Cone 4.0";
  record.ComponentName = "Angulado 17°";
  record.LibraryName = "Sistema B";
  record.LibraryIdentifier = " 22";

  CMemFile file;
  CArchive archive(&file, CArchive::store);
  // int32_t(1) stands for the library flag set above, written as a 32-bit word.
  archive << record.Diameter << record.Length << record.ConnectorHeight << int32_t(1);
  archive << record.ImplantName << record.ComponentName << record.LibraryName << record.LibraryIdentifier;
  archive << record.ComponentValue << record.GenericComponent;
  for (const float* color : {record.ScrewColor, record.ConnectorColor, record.SelectedScrewColor,
                             record.SelectedConnectorColor}) {
    for (int c = 0; c < 3; ++c) archive << color[c];
  }
  for (int32_t flag : {record.Visible, record.ScrewShown, record.ConnectorShown, record.Selected, record.ScrewLine,
                       record.ConnectorLine, record.Number, record.NumberShown, record.ExtensionShown,
                       record.RingShown}) {
    archive << flag;
  }
  for (double element : record.Matrix) archive << element;
  for (double element : record.ConnectorMatrix) archive << element;
  archive.Close();
  // The record must store exactly these hand-written bytes, with no padding or extra fields.
  EXPECT_EQ(Stored(record), file.Data());
  EXPECT_EQ(Stored(Implant(0)).size(), CQlmImplantRecord::MinimumSize + 8 + 8);  // "Standard" twice

  CQlmProjectData data;
  FillSmallProject(data);
  data.Implants = {record, Implant(4)};
  CQlmProjectData read;
  Load(Stored(data), read);
  ASSERT_EQ(read.Implants.size(), 2u);
  // Inside a whole project the record still stores to the same bytes, so the project reader keeps
  // every field.
  EXPECT_EQ(Stored(read.Implants[0]), Stored(record));
  EXPECT_EQ(read.Implants[0].ComponentName, "Angulado 17°");
  EXPECT_EQ(read.Implants[1].Number, 4);
}

// Three names as archive strings, colour, visible, selected, placement row by row.
TEST(CQlmProjectData, ALibraryObjectRecordHoldsItsValuesInFileOrder) {
  const CQlmLibraryObjectRecord record = LibraryObject(3, "Dentes Padrão", " 7", "Incisivo central");
  CMemFile file;
  CArchive archive(&file, CArchive::store);
  archive << record.ItemName << record.LibraryName << record.LibraryIdentifier;
  for (float c : record.Color) archive << c;
  archive << record.Visible << record.Selected;
  for (double element : record.Matrix) archive << element;
  archive.Close();
  EXPECT_EQ(Stored(record), file.Data());
  // A default-constructed record stores exactly MinimumSize bytes.
  EXPECT_EQ(Stored(CQlmLibraryObjectRecord()).size(), CQlmLibraryObjectRecord::MinimumSize);
}

// The body as a library-object record, then the part count and per part its variant name, colour and visible flag.
TEST(CQlmProjectData, AMultiPartRecordHoldsItsValuesInFileOrder) {
  const CQlmMultiPartRecord record = MultiPart(4, "Orto Padrão", " 3", "Braquete", {"Base", "Gancho"});
  // The library-object body is stored through the base class first, and the part list follows it.
  Bytes expected = Stored(static_cast<const CQlmLibraryObjectRecord&>(record));
  AppendInt32(expected, 2);
  for (const CQlmMultiPartRecord::Part& part : record.Parts) Append(expected, StoredPart(part));
  EXPECT_EQ(Stored(record), expected);
  EXPECT_EQ(Stored(CQlmMultiPartRecord()).size(), CQlmMultiPartRecord::MinimumSize);
}

TEST(CQlmProjectData, GeometryBlockHoldsEachMeshAfterItsLength) {
  CQlmProjectData data;
  int32_t lengths = 0;
  // Cumulative sizes. For meshes of lengths L1, L2, L3 it holds 4+L1, 8+L1+L2 and so on.
  std::vector<int32_t> filled;  // 4 + L of the first k meshes
  for (int resolution : {5, 12, 8}) {
    CQlmGeometryRecord record;
    record.Mesh = Sphere(resolution);
    data.Geometries.push_back(record);
    vtkNew<vtkUnsignedCharArray> alone;
    ASSERT_TRUE(CQlmGeometryBlock::AppendMesh(alone, record.Mesh));
    // Appending to an empty block gives a mesh's full contribution: its length word plus its
    // bytes.
    lengths += static_cast<int32_t>(alone->GetNumberOfValues());  // 4 + L
    filled.push_back(lengths);
  }
  // The project's block must equal the three single-mesh blocks laid one after another.
  ASSERT_TRUE(data.BuildGeometryBlock());
  EXPECT_EQ(data.GeometryBlock->GetNumberOfValues(), lengths);

  // The bytes after the meshes asked for are not looked at: they are the reader's to judge.
  std::vector<vtkSmartPointer<vtkPolyData>> meshes;
  // ExtractMeshes returns the number of bytes it consumed, here the whole block.
  EXPECT_EQ(CQlmGeometryBlock::ExtractMeshes(data.GeometryBlock, 3, meshes), lengths);
  EXPECT_EQ(meshes.size(), 3u);
  // Asking for two meshes stops after the second one and returns filled[1]; the third mesh's bytes
  // are left unread.
  EXPECT_EQ(CQlmGeometryBlock::ExtractMeshes(data.GeometryBlock, 2, meshes), filled[1]);
  ASSERT_EQ(meshes.size(), 2u);
  EXPECT_EQ(meshes[1]->GetNumberOfPolys(), data.Geometries[1].Mesh->GetNumberOfPolys());
  // Asking for more meshes than the block holds returns -1 and leaves the output empty, so no
  // partial list is returned.
  EXPECT_EQ(CQlmGeometryBlock::ExtractMeshes(data.GeometryBlock, 4, meshes), -1) << "4 meshes";
  EXPECT_TRUE(meshes.empty());
  struct Case {
    const char* Name;
    int32_t FirstLength;
  };
  // Each case overwrites only the first length word. Using `lengths` as the first length claims
  // more bytes than follow it, because the block is 4 bytes shorter than 4 + lengths.
  for (const Case& c : {Case{"negative length", -4}, Case{"length past the block", lengths},
                        Case{"length inside another buffer", 10}}) {
    vtkNew<vtkUnsignedCharArray> bad;
    bad->DeepCopy(data.GeometryBlock);
    std::memcpy(bad->GetPointer(0), &c.FirstLength, 4);
    EXPECT_EQ(CQlmGeometryBlock::ExtractMeshes(bad, 3, meshes), -1) << c.Name;
  }
}

// No buffer of the block unpacks to a point that is not a number: a mesh
// with such a point, or whose points lie so far apart that the codec's grid
// step is no float, stays out; far apart within the floats goes in.
TEST(CQlmProjectData, AMeshThatWouldUnpackToANonNumberStaysOutOfTheBlock) {
  struct Case {
    const char* Name;
    double Coordinate;  // of the mesh's first point, x
    double Opposite;    // of its second point, x
    bool Appended;
  };
  const Case cases[] = {
      {"NaN", std::numeric_limits<double>::quiet_NaN(), 1.0, false},
      {"infinite", -std::numeric_limits<double>::infinity(), 1.0, false},
      {"spanning beyond the floats", -3e38, 3e38, false},
      {"far apart within the floats", -1e38, 1e38, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    vtkSmartPointer<vtkPolyData> mesh = Sphere(5);
    mesh->GetPoints()->SetPoint(0, c.Coordinate, 0, 0);
    mesh->GetPoints()->SetPoint(1, c.Opposite, 0, 0);
    vtkNew<vtkUnsignedCharArray> block;
    // A valid sphere goes in first, so a refused append must leave the existing bytes untouched.
    ASSERT_TRUE(CQlmGeometryBlock::AppendMesh(block, Sphere(4)));
    const vtkIdType before = block->GetNumberOfValues();
    EXPECT_EQ(CQlmGeometryBlock::AppendMesh(block, mesh), c.Appended);
    EXPECT_EQ(block->GetNumberOfValues() > before, c.Appended);
    // Whatever happens to the second mesh, nothing in the block may unpack to a non-number.
    EXPECT_EQ(CQlmGeometryBlock::FirstMeshHoldingNonNumber(block), -1);
  }
}

// A part count outside 0 .. 50 refuses the file with a message naming the
// item, whatever bytes follow; 50 parts are read.
TEST(CQlmProjectData, AMultiPartObjectOfMoreThanFiftyPartsIsRefusedNamingIt) {
  CQlmProjectData data;
  FillSmallProject(data);
  const CQlmMultiPartRecord endodontic = MultiPart(2, "Endo", " 9", "Lima", {"K15"});
  data.Endodontic = {endodontic};
  const Bytes good = Stored(data);
  const SmallLayout at(data);
  CQlmMultiPartRecord bodyOnly = endodontic;
  bodyOnly.Parts.clear();
  // The part count is the last word of a record with no parts. It starts 4 bytes past the
  // endodontic list count and the record's body-only size minus 4 bytes after that.
  const size_t partCount = at.Lists[1] + 4 + Stored(bodyOnly).size() - 4;
  ASSERT_EQ(PeekInt32(good, partCount), 1);

  // Just above the bound, negative, and the largest int; none may be read, whatever bytes follow.
  for (int32_t count : {51, -1, 0x7FFFFFFF}) {
    Bytes bad = good;
    PokeInt32(bad, partCount, count);
    CQlmProjectData read;
    try {
      Load(bad, read);
      ADD_FAILURE() << count << " parts accepted";
    } catch (const CQlmProjectRefusal& refusal) {
      EXPECT_NE(refusal.Message.Find("Lima"), -1) << refusal.Message.Str();
      // The refusal message must name both the item and the rejected count, for example "51
      // partes".
      EXPECT_NE(refusal.Message.Find(CString::Formatted("%d partes", count)), -1) << refusal.Message.Str();
    }
  }

  CQlmMultiPartRecord full = endodontic;
  // Exactly 50 parts is the upper bound and must still load.
  full.Parts.assign(50, endodontic.Parts[0]);
  data.Endodontic = {full};
  CQlmProjectData read;
  Load(Stored(data), read);
  ASSERT_EQ(read.Endodontic.size(), 1u);
  EXPECT_EQ(read.Endodontic[0].Parts.size(), 50u);
}

TEST(CQlmProjectData, MalformedFilesAreRefused) {
  CQlmProjectData data;
  FillSmallProject(data);
  const Bytes good = Stored(data);
  const SmallLayout at(data);
  // The saved-arch count is the word 44 bytes into the values record.
  const size_t savedArchCount = at.Values + 6 * 4 + 3 * 4 + 2 * 4;

  // Counts that are negative, larger than the remaining bytes or over a bound, plus a print flag
  // of 1 with no report after it, each make the load throw.
  ExpectEachRefused(good, {{"unknown format code", 0, 800902},
                           {"negative volume size", 12, -1},
                           {"volume past the end", 12, 0x7FFFFFFF},
                           {"geometry count past the end", at.GeometryCount, 1000000},
                           {"negative geometry count", at.GeometryCount, -2},
                           {"geometry block past the end", at.GeometryCount + 4, 1 << 30},
                           {"negative implant count", at.Implants, -1},
                           {"negative orthodontic count", at.Lists[0], -1},
                           {"orthodontic count past the end", at.Lists[0], 1000000},
                           {"endodontic count far past the end", at.Lists[1], 0x7FFFFFFF},
                           {"implant count past the end", at.Implants, 1000000},
                           {"implant count far past the end", at.Implants, 0x7FFFFFFF},
                           {"negative library-mesh count", at.Lists[2], -1},
                           {"library-mesh count past the end", at.Lists[2], 1000000},
                           {"library-mesh count far past the end", at.Lists[2], 0x7FFFFFFF},
                           {"negative tooth count", at.Lists[3], -2147483647 - 1},
                           {"tooth count past the end", at.Lists[3], 1000000},
                           {"tooth count far past the end", at.Lists[3], 0x7FFFFFFF},
                           {"one arch point", at.Arch, 1},
                           {"51 arch points", at.Arch, 51},
                           {"saved arch of 51 points", savedArchCount, 51},
                           {"negative saved arch count", savedArchCount, -1},
                           {"print flag without its record", at.PrintFlag, 1}});
}

// Ruler counts that the bytes left cannot hold, or above the bound, refuse the file.
TEST(CQlmProjectData, InflatedRulerSectionsAreRefused) {
  CQlmProjectData data;
  FillSmallProject(data);
  const Bytes good = Stored(data);
  const SmallLayout at(data);
  // The 3D ruler list count, then three of the ruler words that follow the view state.
  const size_t lists[] = {at.Lists[4], at.RulerCounters + 12, at.RulerCounters + 16, at.RulerCounters + 20};
  for (size_t list : lists) {
    SCOPED_TRACE("count at " + std::to_string(list));
    ExpectEachRefused(good, {{"one ruler past the end", list, 1},
                             {"negative count", list, -1},
                             {"count far past the end", list, 0x7FFFFFFF}});
  }
  // Enough bytes for the records, more rulers than a view may hold.
  Bytes large = good;
  // One over the bound, with real zero records inserted, so the refusal comes from the bound
  // rather than from running out of bytes.
  const int32_t count = CQlmProjectData::MaximumRulers + 1;
  PokeInt32(large, at.RulerCounters + 12, count);
  // count × 48 zero bytes go in right after the axial count at RulerCounters + 12, one 48-byte
  // axial record for each ruler counted.
  large.insert(large.begin() + static_cast<long>(at.RulerCounters + 16), static_cast<size_t>(count) * 48, 0);
  CQlmProjectData read;
  EXPECT_THROW(Load(large, read), CArchiveException);
}

// Nerve counts outside 0 .. 50 or past the end, and lines of fewer than 2 or
// more than 50 points, refuse the file.
TEST(CQlmProjectData, DamagedNerveSectionsAreRefused) {
  CQlmProjectData data;
  FillSmallProject(data);
  data.Nerves.resize(1);
  // Two points is the smallest line length that is accepted.
  data.Nerves[0].Axial.Count = data.Nerves[0].Panoramic.Count = 2;
  const Bytes good = Stored(data);
  const SmallLayout at(data);
  const size_t count = at.Lists[5];
  // The nerve count, then a 12-byte translation, then the axial line's count.
  const size_t axialCount = count + 4 + 12;
  // The panoramic count follows the axial count and its 50 slots of 12 bytes, written in full
  // whatever Count is.
  const size_t panoramicCount = axialCount + 4 + 600;
  ExpectEachRefused(good, {{"negative nerve count", count, -1},
                           {"one nerve past the end", count, 2},
                           {"count far past the end", count, 0x7FFFFFFF},
                           {"axial line of 51 points", axialCount, 51},
                           {"axial line of one point", axialCount, 1},
                           {"negative panoramic line", panoramicCount, -3},
                           {"panoramic line of 51 points", panoramicCount, 51}});
  // Enough bytes for the records, more nerves than a project may hold.
  Bytes large = good;
  const int32_t nerves = CQlmProjectData::MaximumNerves + 1;
  PokeInt32(large, count, nerves);
  const Bytes record = Stored(data.Nerves[0]);
  for (int32_t k = 1; k < nerves; ++k)
    large.insert(large.begin() + static_cast<long>(count + 4), record.begin(), record.end());
  CQlmProjectData read;
  EXPECT_THROW(Load(large, read), CArchiveException);
  // Fifty are taken.
  Bytes fifty = large;
  // Removing one record and lowering the count to 50 shows the bound itself is accepted.
  PokeInt32(fifty, count, nerves - 1);
  fifty.erase(fifty.begin() + static_cast<long>(count + 4),
              fifty.begin() + static_cast<long>(count + 4 + record.size()));
  EXPECT_NO_THROW(Load(fifty, read));
  EXPECT_EQ(read.Nerves.size(), 50u);
}

// A damaged report record refuses the whole file: nothing is half read.
TEST(CQlmProjectData, MalformedReportPagesAreRefused) {
  CQlmProjectData data;
  FillSmallProject(data);
  ReportFixtures::FillReport(*data.Report);
  const Bytes good = Stored(data);
  const SmallLayout at(data);
  ASSERT_EQ(PeekInt32(good, at.PrintFlag), 1);
  // The template count sits 12 bytes past the print flag.
  const size_t templateCount = at.PrintFlag + 12;
  ASSERT_EQ(PeekInt32(good, templateCount), 2);
  // The capture's description: 16 x 12 pixels, 64 bytes a row, 1 plane, 32 bits.
  const Bytes description = ReportFixtures::Record().Description(16, 12, 64).Data;
  // The picture header is found by its bytes. From its start, +4 is the width, +8 the height, +12
  // the row length, and +16 holds the planes in the low half and the bits in the high half of one
  // word.
  const auto found = std::search(good.begin(), good.end(), description.begin(), description.end());
  ASSERT_NE(found, good.end());
  const size_t picture = static_cast<size_t>(found - good.begin());

  ExpectEachRefused(good, {{"negative template count", templateCount, -1},
                           {"template count past the end", templateCount, 1000},
                           {"picture without width", picture + 4, 0},
                           {"picture of negative height", picture + 8, -12},
                           {"picture rows too short", picture + 12, 63},
                           {"picture past the end", picture + 8, 1 << 24},
                           {"picture of 16 bits in one plane", picture + 16, 0x00100001},
                           {"picture of 32 bits in two planes", picture + 16, 0x00200002}});
}

TEST(CQlmProjectData, EveryCutFileIsRefused) {
  CQlmProjectData data;
  FillRichProject(data);
  const Bytes whole = Stored(data);
  // Every strict prefix, down to an empty file, must throw instead of yielding a partial project.
  for (size_t size = 0; size < whole.size(); ++size) {
    CQlmProjectData read;
    EXPECT_THROW(LoadPrefix(whole, size, read), CArchiveException) << "cut at " << size;
  }
}

TEST(CQlmProjectData, Reads800900WithGeometriesBeforeTheSecondVolume) {
  CQlmProjectData source;
  FillRichProject(source);
  Bytes file;
  for (int32_t word : {800900, 5, 6}) AppendInt32(file, word);
  Append(file, BlockBytes(source.MainVolumeBlock));
  Append(file, Stored(source.AttachmentsA));
  AppendInt32(file, 2);
  // In 800900 the geometry section comes before the second volume.
  for (const CQlmGeometryRecord& record : source.Geometries) Append(file, Stored(record));
  Append(file, BlockBytes(source.GeometryBlock));
  AppendInt32(file, 1);
  Append(file, BlockBytes(source.SecondVolumeBlock));
  Append(file, Stored(source.AttachmentsB));
  // Seven trailing words that this generation reads in place of the sections written from the arch
  // onward.
  for (int32_t word : {99, -1, 2, 3, 4, 5, 6}) AppendInt32(file, word);

  CQlmProjectData read;
  Load(file, read);
  EXPECT_EQ(read.FormatCode, 800900);
  EXPECT_EQ(read.ReservedWords[1], 6);
  EXPECT_EQ(read.AttachmentsA.GetCount(), 2);
  EXPECT_EQ(read.AttachmentsB.GetCount(), 1);
  EXPECT_EQ(read.HasSecondVolume, 1);
  EXPECT_EQ(BlockBytes(read.SecondVolumeBlock), BlockBytes(source.SecondVolumeBlock));
  EXPECT_EQ(read.Geometries.size(), 2u);
  EXPECT_EQ(read.Arch.Points.size(), 0u);  // no arch in this generation

  // Dropping the last word must be refused, so all seven trailing words are needed.
  file.resize(file.size() - 4);
  CQlmProjectData cut;
  EXPECT_THROW(Load(file, cut), CArchiveException);
}

TEST(CQlmProjectData, AFailedSaveLeavesThePreviousFileAndNoTemporaryFile) {
  QlmTempDir folder;
  const std::string path = folder.File("Paciente.qlm");
  const Bytes previous = {1, 2, 3, 4, 5};
  WriteFile(path, previous);

  CQlmProjectData data;
  FillSmallProject(data);
  // 300000 values cannot fit under the 100000-byte limit set below.
  data.MainVolumeBlock->SetNumberOfValues(300000);  // larger than the file-size limit below
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit limited = saved;
  limited.rlim_cur = 100000;
  // With SIGXFSZ ignored, writing past the limit makes the write fail instead of ending the
  // process.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const bool saved1 = data.Save(path);
  // The limit and the signal handler are restored before any check, so a failure cannot leave them
  // changed for later tests.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(saved1);
  EXPECT_EQ(ReadFile(path), previous);
  // Only the previous file remains in the folder; the failed save left no extra file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

  // A save into a folder that does not exist must report failure.
  EXPECT_FALSE(data.Save(folder.File("missing/Paciente.qlm")));
  ASSERT_TRUE(data.Save(path));
  EXPECT_EQ(ReadFile(path), Stored(data));
  // A successful save replaces the content and still leaves only one file in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}
