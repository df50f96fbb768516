/*
 * Builds byte images of project files from a source controller, item by item in file order. Each
 * builder starts with the generation code, writes the head records, then the generation's values
 * through FileBuilder. Every Int, Float, Double, Text, Object or SecondVolume call appends its
 * bytes and records a boundary. Object records come from the objects' own serialisation; text and
 * the second volume come from a store archive over a memory file. The builders also fill Ends with
 * the offsets of items a shortened file may keep, so a test can cut the image at one of those
 * offsets.
 */
#include "SerialisedProjectFixtures.h"

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include "app/CQlmQuorvantile.h"
#include "ct/CQlmCTData.h"
#include "ct/CQlmPolyLine.h"
#include "objects/CQlmGeometries.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplant3DList.h"
#include "objects/CQlmImplants.h"
#include "objects/CQlmNerves.h"
#include "objects/CQlmObject.h"
#include "objects/CQlmRullers.h"
#include "output/CQlmPrintPreview.h"
#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "project/CQlmRequestInfo.h"

namespace SerialisedFixtures {

namespace {

template <class Write>
Bytes Stored(Write write) {
  CMemFile file;
  CArchive archive(&file, CArchive::store);
  write(archive);
  // Close flushes the archive's buffer into the memory file, so it has to come before Data is
  // read.
  archive.Close();
  return file.Data();
}

void WriteCamera2D(FileBuilder& file, const CQlmStoredViewValues::Camera& camera) {
  for (float value : camera.Position) file.Float(value);
  for (float value : camera.FocalPoint) file.Float(value);
  file.Double(camera.ParallelScale);
}

// Writes -1 for each word the layout holds but the builder does not set; Skip(file, 3) adds 12
// bytes and three boundaries.
void Skip(FileBuilder& file, int words) {
  for (int i = 0; i < words; ++i) file.Int(-1);
}

// The volume, the imported objects and, but for 767768, the arch.
FileBuilder Head(int32_t code, CQlmQuorvantile& source, bool arch) {
  FileBuilder file(code);
  file.Object(*source.CTData).Object(source.Geometries->GetObjectList());
  if (arch) file.Object(*source.PolyLine);
  return file;
}

// NamesStart is the offset before the first name, and names are pushed in list order, so
// Ends.Names[i] is where object i's name ends.
void WriteNames(FileBuilder& file, CQlmQuorvantile& source) {
  file.NamesStart = file.End();
  source.Geometries->GetObjectList().ForEach([&file](CQlmObject* object) {
    file.Text(object->Name);
    file.Ends.Names.push_back(file.End());
  });
}

}  // namespace

FileBuilder& FileBuilder::Text(const CString& text) {
  return this->Raw(Stored([&text](CArchive& archive) { archive << text; }));
}

FileBuilder& FileBuilder::Object(CObject& object) { return this->Raw(ReportFixtures::Serialized(object)); }

FileBuilder& FileBuilder::SecondVolume(CQlmCTData& volume) {
  return this->Raw(Stored([&volume](CArchive& archive) { volume.SerializeVolume(archive); }));
}

void WriteViewValues(FileBuilder& file, const CQlmStoredViewValues& v, CQlmStoredViewValues::Layout layout) {
  const bool generation645789 = layout == CQlmStoredViewValues::Layout::Generation645789;
  file.Int(v.CurveCountValue).Float(v.CurveSpacing).Float(v.SectionWidth).Float(v.SectionSpacing);
  file.Int(v.AxialSlice).Int(v.CrossPosition).Int(v.PanoramicCurve);
  WriteCamera2D(file, v.AxialCamera);
  WriteCamera2D(file, v.CrossCamera);
  WriteCamera2D(file, v.PanoramicCamera);
  for (float value : v.Camera3D.FocalPoint) file.Float(value);
  for (float value : v.Camera3D.Position) file.Float(value);
  file.Double(v.Camera3D.ParallelScale);
  for (float value : v.Background3D) file.Float(value);
  file.Float(v.DisplayMinimum).Float(v.DisplayMaximum);
  // The layouts place SingleCrossSection differently: 645789 writes it and then three skipped
  // words (4 words in all), while other layouts write four skipped words, then it, then three more
  // (8 words).
  if (generation645789) {
    file.Int(v.SingleCrossSection);
    Skip(file, 3);
  } else {
    Skip(file, 4);
    file.Int(v.SingleCrossSection);
    Skip(file, 3);
  }
  for (int32_t shown : v.Indicators3DShown) file.Int(shown);
  Skip(file, 1);
  for (int32_t enabled : v.ViewsInUse) file.Int(enabled);
  Skip(file, 1);
  for (float fraction : v.SplitterFractions) file.Float(fraction);
  // Only 645789 goes on past the splitter fractions, adding the implant values, three floats per
  // entry of ImplantColors, and three skipped words.
  if (!generation645789) return;
  file.Int(v.Indicators3DTransparent).Float(v.ImplantDiameter).Float(v.ImplantLength).Float(v.ImplantConnector);
  for (const float(&color)[3] : v.ImplantColors) {
    for (float value : color) file.Float(value);
  }
  Skip(file, 3);
}

FileBuilder Build767768(CQlmQuorvantile& source, const Trailer767768& trailer) {
  FileBuilder file = Head(767768, source, false);
  WriteNames(file, source);
  file.Int(trailer.Flag);
  // A flag of 0 ends the file right after it, so no Ends beyond the names are set.
  if (!trailer.Flag) return file;
  file.Int(source.SecondVolume);
  // Ends.SecondVolume is set only when the volume is written; otherwise it stays 0, meaning the
  // volume is not in the file.
  if (source.SecondVolume) file.Ends.SecondVolume = file.SecondVolume(*source.CTData2).End();
  file.Int(trailer.Reserved ? 1 : 0);
  if (!trailer.Reserved) return file;
  file.Ends.ReservedWords = file.Int(trailer.Words[0]).Int(trailer.Words[1]).End();
  return file.Int(99);
}

FileBuilder Build445890(CQlmQuorvantile& source, const CQlmStoredViewValues& values) {
  FileBuilder file = Head(445890, source, true);
  WriteViewValues(file, values, CQlmStoredViewValues::Layout::Generation445890);
  return file;
}

FileBuilder Build645789(CQlmQuorvantile& source, const CQlmStoredViewValues& values, const Sections645789& sections) {
  FileBuilder file = Head(645789, source, true);
  WriteViewValues(file, values, CQlmStoredViewValues::Layout::Generation645789);
  file.Object(*source.ImplantContainer).Object(*source.Rullers);
  WriteNames(file, source);
  CQlmObjectList& objects = source.Geometries->GetObjectList();
  FileBuilder::ItemEnds& ends = file.Ends;
  // Each object gets one shine int with its end recorded, then each object's CutShown values, then
  // each implant's RingVisible; Visibilities marks where all of these end.
  objects.ForEach([&file, &ends](CQlmObject* object) { ends.Shines.push_back(file.Int(object->GetShine()).End()); });
  objects.ForEach([&file](CQlmObject* object) {
    for (int shown : object->CutShown) file.Int(shown);
  });
  source.ImplantContainer->GetList3D()->ForEach([&file](CQlmImplant3D* implant) { file.Int(implant->RingVisible); });
  ends.Visibilities = file.End();
  file.Int(sections.Section1);
  if (!sections.Section1) return file;
  // A Section1 of 2 puts the second-volume flag, and the volume if that flag is set, before the
  // nerves; any other nonzero value goes straight to the nerves.
  if (sections.Section1 == 2) {
    file.Int(source.SecondVolume);
    if (source.SecondVolume) ends.SecondVolume = file.SecondVolume(*source.CTData2).End();
  }
  ends.Nerves = file.Object(*source.NerveContainer).End();
  file.Int(sections.Section2);
  if (!sections.Section2) return file;
  ends.Request = file.Object(*source.RequestInfo).End();
  file.Int(sections.Section3);
  if (!sections.Section3) return file;
  ends.Extension = file.Int(sections.Extension).End();
  file.Int(sections.Section4);
  if (!sections.Section4) return file;
  file.Int(sections.PrintFlag);
  if (sections.PrintFlag) ends.PrintPages = file.Object(*source.PrintPreview).End();
  file.Int(sections.ReservedFlag);
  if (sections.ReservedFlag) ends.ReservedWords = file.Int(sections.Words[0]).Int(sections.Words[1]).End();
  return file.Int(5).Int(6).Int(7);
}

// Writes the mesh through one object's serialisation and loads it into a fresh object, so the
// result is what a load produces rather than the input mesh.
vtkSmartPointer<vtkPolyData> AsRead(vtkPolyData* mesh) {
  CQlmObject written;
  written.SetPolyData(mesh);
  CQlmObject read;
  CMemFile file(ReportFixtures::Serialized(written));
  CArchive archive(&file, CArchive::load);
  read.Serialize(archive);
  return read.GetPolyData();
}

}  // namespace SerialisedFixtures
