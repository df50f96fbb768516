/*
 * Builds project files in each 8000xx layout from one CQlmProjectData model, field by field, and
 * trims a model down to what a given layout keeps. GenerationOf turns a format code into a
 * Generation of flags. File passes those flags to the Write helpers, which choose which fields and
 * sections to emit and in what order. DropWhatItLacks reads the same flags to reset the model's
 * absent parts to a new project's values. Every field goes through one Writer, which appends to a
 * ReportFixtures::Record and, when given a vector, records the running size after each field.
 */
#include "GenerationFixtures.h"

#include <vtkUnsignedCharArray.h>

#include <algorithm>

#include "ReportFixtures.h"
#include "output/CQlmPrintPreview.h"
#include "platform/QlmCodePage1252.h"
#include "project/CQlmVolumeAttachment.h"

namespace GenerationFixtures {

namespace {

// How a generation's file differs from 800901, as its layout table says.
struct Generation {
  bool Planning;         // implants and everything after them
  bool Attachments;      // attachment lists with the volumes
  bool SecondFirst;      // the second volume before the imported geometries
  bool Points;           // ten object points in the geometry record
  bool LibraryImplants;  // the implant record names its library
  bool LibraryObjects;   // sections 7 to 11
  int RulerWords;        // 12 or 11
  int Values;            // 2 all, 1 without the sagittal/coronal state, 0 none
  int ClosingWords;      // dropped words at the end
};

// Each listed code returns its row; any other code falls to the default row, so an unknown code
// yields a short layout rather than an error.
Generation GenerationOf(int32_t code) {
  switch (code) {
    case 800901:
      return {true, true, true, true, true, true, 12, 2, 0};
    case 800701:
      return {true, true, true, true, true, false, 12, 1, 0};
    case 800501:
      return {true, true, true, true, false, false, 12, 1, 0};
    case 800001:
      return {true, false, true, false, false, false, 11, 0, 1};
    case 800000:
      return {false, false, false, false, true, false, 12, 0, 1};
    default:
      // Covers no planning, no library objects, 12-word rulers, no values and six closing words.
      return {false, true, false, true, true, false, 12, 0, 6};  // 800900, 800700, 800500
  }
}

// The byte builder with the offset after each field.
class Writer {
public:
  // Boundaries may be null, and then Mark records nothing.
  explicit Writer(std::vector<size_t>* boundaries) : Boundaries(boundaries) {}

  // Each writer appends one field and then passes the record to Mark, so every field, including
  // each array element, adds exactly one boundary.
  void Int(int32_t value) { this->Mark(this->Out.Int(value)); }
  void Float(float value) { this->Mark(this->Out.Float(value)); }
  void Double(double value) { this->Mark(this->Out.Double(value)); }
  // The UTF-8 text is converted to code page 1252 before Out.Text stores it.
  void Text(const CString& text) { this->Mark(this->Out.Text(QlmCodePage1252::FromUtf8(text.Str()))); }
  void Byte(uint8_t value) { this->Mark(this->Out.Raw(&value, 1)); }
  // The element type of the array picks a Value overload, so each element becomes a separate field
  // with its own boundary.
  template <typename T, size_t N>
  void Values(const T (&values)[N]) {
    for (const T& value : values) this->Value(value);
  }
  // An int32 byte count, then the bytes.
  void Block(vtkUnsignedCharArray* block) {
    // An empty block writes only its count, which gives one boundary instead of two.
    const int32_t size = static_cast<int32_t>(block->GetNumberOfValues());
    this->Int(size);
    if (size) this->Mark(this->Out.Raw(block->GetPointer(0), static_cast<size_t>(size)));
  }
  void Raw(const Bytes& bytes) { this->Mark(this->Out.Append(bytes)); }

  Bytes Data() const { return this->Out.Data; }

private:
  void Value(int32_t value) { this->Int(value); }
  void Value(float value) { this->Float(value); }
  void Value(double value) { this->Double(value); }
  void Value(uint8_t value) { this->Byte(value); }
  void Mark(const ReportFixtures::Record& record) {
    if (this->Boundaries) this->Boundaries->push_back(record.Data.size());
  }

  ReportFixtures::Record Out;
  std::vector<size_t>* Boundaries;
};

// All headers (lead byte, code, values, text) come first, then every data block in the same order,
// so a reader pairs blocks to headers by index.
void WriteAttachments(Writer& out, const CQlmVolumeAttachmentList& list) {
  out.Int(list.GetCount());
  for (int i = 0; i < list.GetCount(); ++i) {
    const CQlmVolumeAttachment& item = *list.GetAt(i);
    out.Byte(item.Lead);
    out.Values(item.Code);
    out.Values(item.Values);
    out.Text(item.Text);
  }
  for (int i = 0; i < list.GetCount(); ++i) out.Block(list.GetAt(i)->Data);
}

// The flag is always written; without a second volume, neither the block nor the B attachment list
// follows.
void WriteSecondVolume(Writer& out, const CQlmProjectData& model, const Generation& generation) {
  out.Int(model.HasSecondVolume);
  if (!model.HasSecondVolume) return;
  out.Block(model.SecondVolumeBlock);
  if (!generation.Attachments) return;
  WriteAttachments(out, model.AttachmentsB);
  // A zero word closes the B attachment list.
  out.Int(0);
}

// The records come first, then one shared GeometryBlock holding every mesh. Dropping the ten
// points removes 120 bytes per record (325 becomes 205 in the test).
void WriteGeometries(Writer& out, const CQlmProjectData& model, const Generation& generation) {
  out.Int(static_cast<int32_t>(model.Geometries.size()));
  for (const CQlmGeometryRecord& g : model.Geometries) {
    out.Values(g.Color);
    out.Values(g.Color2);
    out.Float(g.Opacity);
    // These nine words keep a fixed order, and the reader expects them in it.
    for (int32_t value : {g.DisplayMode, g.Visible, g.Pickable, g.ColorChoice, g.DepthSort, g.Smooth, g.Shine,
                          g.ReservedValue1, g.ReservedValue2}) {
      out.Int(value);
    }
    out.Values(g.CutShown);
    out.Values(g.Matrix);
    if (generation.Points) {
      for (const auto& point : g.Points) out.Values(point);
    }
    out.Text(g.Name);
  }
  out.Block(model.GeometryBlock);
}

// With library set, the two names move ahead of the colours along with the library fields. Without
// it, the two names follow the four flags, so ImplantName sits at a different offset in the two
// layouts.
void WriteImplant(Writer& out, const CQlmImplantRecord& i, bool library) {
  out.Float(i.Diameter);
  out.Float(i.Length);
  out.Float(i.ConnectorHeight);
  if (library) {
    out.Int(i.LibraryFlag);
    out.Text(i.ImplantName);
    out.Text(i.ComponentName);
    out.Text(i.LibraryName);
    out.Text(i.LibraryIdentifier);
    out.Float(i.ComponentValue);
    out.Int(i.GenericComponent);
  }
  out.Values(i.ScrewColor);
  out.Values(i.ConnectorColor);
  out.Values(i.SelectedScrewColor);
  out.Values(i.SelectedConnectorColor);
  for (int32_t value : {i.Visible, i.ScrewShown, i.ConnectorShown, i.Selected}) out.Int(value);
  if (!library) {
    out.Text(i.ImplantName);
    out.Text(i.ComponentName);
  }
  for (int32_t value : {i.ScrewLine, i.ConnectorLine, i.Number, i.NumberShown, i.ExtensionShown, i.RingShown}) {
    out.Int(value);
  }
  out.Values(i.Matrix);
  out.Values(i.ConnectorMatrix);
}

void WriteImplantDefaults(Writer& out, const CQlmImplantDefaults& defaults) {
  out.Float(defaults.Diameter);
  out.Float(defaults.Length);
  out.Float(defaults.ConnectorHeight);
  for (const auto& colour : defaults.Colors) out.Values(colour);
  out.Int(defaults.Flip);
}

void WriteLibraryObject(Writer& out, const CQlmLibraryObjectRecord& object) {
  out.Text(object.ItemName);
  out.Text(object.LibraryName);
  out.Text(object.LibraryIdentifier);
  out.Values(object.Color);
  out.Int(object.Visible);
  out.Int(object.Selected);
  out.Values(object.Matrix);
}

// The order is orthodontic, endodontic, library meshes, teeth, then 3D rulers. The first two lists
// add a part count and parts after each object's library record.
void WriteLibraryObjects(Writer& out, const CQlmProjectData& model) {
  for (const auto* list : {&model.Orthodontic, &model.Endodontic}) {
    out.Int(static_cast<int32_t>(list->size()));
    for (const CQlmMultiPartRecord& object : *list) {
      WriteLibraryObject(out, object);
      out.Int(static_cast<int32_t>(object.Parts.size()));
      for (const CQlmMultiPartRecord::Part& part : object.Parts) {
        out.Text(part.SectionName);
        out.Values(part.Color);
        out.Int(part.Visible);
      }
    }
  }
  for (const auto* list : {&model.LibraryMeshes, &model.Teeth}) {
    out.Int(static_cast<int32_t>(list->size()));
    for (const CQlmLibraryObjectRecord& object : *list) WriteLibraryObject(out, object);
  }
  out.Int(static_cast<int32_t>(model.Rulers3D.size()));
  for (const CQlmRuller3DRecord& ruler : model.Rulers3D) {
    out.Values(ruler.Point1);
    out.Values(ruler.Point2);
    out.Values(ruler.Color);
    out.Int(ruler.Visible);
  }
}

// A line always writes Slots points whatever its Count, so its size is fixed: with 50 slots that
// is 4 + 50 × 12 = 604 bytes.
void WriteNerveLine(Writer& out, const CQlmNerveRecord::Line& line) {
  out.Int(line.Count);
  for (int slot = 0; slot < CQlmNerveRecord::Slots; ++slot) {
    const float none[3] = {0, 0, 0};
    // Slots at or past Count are written as zeros; for example, Count 3 writes points 0 to 2 and
    // then 47 zero triples.
    out.Values(slot < line.Count ? line.Points[slot] : none);
  }
}

void WriteNerves(Writer& out, const CQlmProjectData& model) {
  out.Int(static_cast<int32_t>(model.Nerves.size()));
  for (const CQlmNerveRecord& nerve : model.Nerves) {
    out.Values(nerve.Translation);
    WriteNerveLine(out, nerve.Axial);
    WriteNerveLine(out, nerve.Panoramic);
    out.Text(nerve.Name);
    out.Int(nerve.Side);
    out.Float(nerve.Diameter);
    out.Int(nerve.Visible);
    out.Values(nerve.Color);
  }
}

void WriteArch(Writer& out, const CQlmArchRecord& arch) {
  out.Int(static_cast<int32_t>(arch.Points.size()));
  for (const CQlmArchRecord::Matrix& matrix : arch.Points) {
    for (double value : matrix) out.Double(value);
  }
  out.Float(arch.SectionWidth);
  out.Float(arch.SectionSpacing);
}

// Only the 3D camera writes ViewUp.
void WriteCamera(Writer& out, const CQlmViewState::Camera& camera, bool viewUp) {
  out.Values(camera.Position);
  out.Values(camera.FocalPoint);
  if (viewUp) out.Values(camera.ViewUp);
  out.Double(camera.ParallelScale);
}

void WriteViewState(Writer& out, const CQlmViewState& v) {
  out.Int(v.CurveCountValue);
  out.Float(v.CurveSpacing);
  out.Float(v.SectionWidth);
  out.Float(v.SectionSpacing);
  out.Int(v.AxialSlice);
  out.Int(v.CrossPosition);
  out.Int(v.PanoramicCurve);
  WriteCamera(out, v.AxialCamera, false);
  WriteCamera(out, v.CrossCamera, false);
  WriteCamera(out, v.PanoramicCamera, false);
  WriteCamera(out, v.Camera3D, true);
  out.Values(v.Background3D);
  out.Float(v.DisplayMinimum);
  out.Float(v.DisplayMaximum);
  out.Int(v.SingleCrossSection);
  out.Values(v.IndicatorFlags);
  out.Values(v.Indicators3DShown);
  out.Int(v.IndicatorTransparent);
  out.Values(v.ViewsInUse);
  out.Int(v.CurveEdit);
  out.Values(v.SplitterFractions);
  out.Int(v.Indicators3DTransparent);
}

// The colour counters come first, then the axial, panoramic and cross lists. An 11-word ruler
// leaves out CurrentSlice, so each ruler is 4 bytes shorter.
void WriteRulers(Writer& out, const CQlmProjectData& model, int words) {
  out.Values(model.RulerColorCounters);
  for (const auto* list : {&model.RulersAxial, &model.RulersPanoramic, &model.RulersCross}) {
    out.Int(static_cast<int32_t>(list->size()));
    for (const CQlmRullerRecord& ruler : *list) {
      out.Values(ruler.Point1);
      out.Values(ruler.Point2);
      out.Values(ruler.Color);
      out.Int(ruler.Selected);
      out.Int(ruler.Slice);
      if (words == 12) out.Int(ruler.CurrentSlice);
    }
  }
}

// Kind 0 writes nothing, not even the closing zero. Kind 1 writes five values and the zero. Kind 2
// adds the sagittal/coronal state and the saved reformat before the zero.
void WriteValues(Writer& out, const CQlmDocumentValues& values, int kind) {
  if (kind == 0) return;
  out.Int(values.ThickPanoramic);
  out.Float(values.PanoramicThickness);
  out.Int(values.PanoramicMode);
  out.Int(values.ImplantFontSize);
  out.Int(values.NotesShown);
  if (kind == 2) {
    const CQlmDocumentValues::SavedReformat& s = values.Saved;
    out.Int(values.SagittalCoronal);
    out.Float(s.SectionWidth);
    out.Float(s.SectionSpacing);
    out.Float(s.CurveSpacing);
    for (int32_t value : {s.CurveCount, s.ThickPanoramic, s.ArchPointCount, s.SingleCrossSection, s.FirstSection,
                          s.CurrentCurve, s.AxialSlice}) {
      out.Int(value);
    }
    for (const auto& point : s.ArchPoints) out.Values(point);
  }
  out.Int(0);
}

// Expects model.Report to be set, because previewOpened is read from it.
void WritePlanning(Writer& out, const CQlmProjectData& model, const Generation& generation) {
  out.Int(static_cast<int32_t>(model.Implants.size()));
  for (const CQlmImplantRecord& implant : model.Implants) WriteImplant(out, implant, generation.LibraryImplants);
  WriteImplantDefaults(out, model.ImplantDefaults);
  if (generation.LibraryObjects) WriteLibraryObjects(out, model);
  WriteNerves(out, model);
  WriteArch(out, model.Arch);
  WriteViewState(out, model.ViewState);
  WriteRulers(out, model, generation.RulerWords);
  for (const CString& text : model.RequestTexts) out.Text(text);
  out.Text(model.Notes);
  out.Int(model.Report->previewOpened);
  // The serialized report follows only when the preview flag is nonzero.
  if (model.Report->previewOpened) out.Raw(ReportFixtures::Serialized(*model.Report));
  WriteValues(out, model.Values, generation.Values);
}

}  // namespace

// The header is the format code, the reserved words and the main volume block. SecondFirst decides
// whether the second volume comes before or after the geometries.
Bytes File(const CQlmProjectData& model, int32_t formatCode, std::vector<size_t>* boundaries) {
  const Generation generation = GenerationOf(formatCode);
  Writer out(boundaries);
  out.Int(formatCode);
  out.Values(model.ReservedWords);
  out.Block(model.MainVolumeBlock);
  if (generation.Attachments) WriteAttachments(out, model.AttachmentsA);
  if (generation.SecondFirst) WriteSecondVolume(out, model, generation);
  WriteGeometries(out, model, generation);
  if (!generation.SecondFirst) WriteSecondVolume(out, model, generation);
  if (generation.Planning) WritePlanning(out, model, generation);
  // The closing words count up from 1; for example, six closing words are 1, 2, 3, 4, 5, 6.
  for (int i = 0; i < generation.ClosingWords; ++i) out.Int(i + 1);
  return out.Data();
}

// A generation without planning stops after the volumes and geometries.
bool IsShort(int32_t formatCode) { return !GenerationOf(formatCode).Planning; }

// Mirrors File's flags so that the model equals what a read of that generation's file gives back.
void DropWhatItLacks(CQlmProjectData& model, int32_t formatCode) {
  const Generation generation = GenerationOf(formatCode);
  if (!generation.Attachments) {
    model.AttachmentsA.DeleteAll();
    model.AttachmentsB.DeleteAll();
  }
  if (!generation.Points) {
    // Thirty floats starting at Points[0][0] cover the ten three-float points.
    for (CQlmGeometryRecord& record : model.Geometries) std::fill_n(&record.Points[0][0], 30, 0.0f);
  }
  if (!generation.Planning) {
    // Absent parts take a default project's values rather than zeros, matching what a reader
    // leaves in a new project.
    CQlmProjectData fresh;
    model.Implants.clear();
    model.ImplantDefaults = fresh.ImplantDefaults;
    model.Nerves.clear();
    model.Arch = fresh.Arch;
    model.ViewState = fresh.ViewState;
    std::fill_n(model.RulerColorCounters, 3, 0);
    model.RulersAxial.clear();
    model.RulersPanoramic.clear();
    model.RulersCross.clear();
    std::fill_n(model.RequestTexts, CQlmRequestInfo::FormCount, CString());
    model.Notes = CString();
    // The report is moved out of the local fresh project, which is discarded afterwards.
    model.Report = std::move(fresh.Report);
  }
  // The old layout still stores ImplantName and ComponentName, so only the library-only fields are
  // reset, using a default implant's values.
  if (!generation.LibraryImplants) {
    const CQlmImplantRecord generic;
    for (CQlmImplantRecord& implant : model.Implants) {
      implant.LibraryFlag = 0;
      implant.LibraryName = generic.LibraryName;
      implant.LibraryIdentifier = generic.LibraryIdentifier;
      implant.ComponentValue = generic.ComponentValue;
      implant.GenericComponent = generic.GenericComponent;
    }
  }
  if (!generation.LibraryObjects) {
    model.Orthodontic.clear();
    model.Endodontic.clear();
    model.LibraryMeshes.clear();
    model.Teeth.clear();
    model.Rulers3D.clear();
  }
  if (generation.RulerWords < 12) {
    for (auto* list : {&model.RulersAxial, &model.RulersPanoramic, &model.RulersCross}) {
      // The value comes from a default-constructed ruler, since 11-word rulers never carry
      // CurrentSlice.
      for (CQlmRullerRecord& ruler : *list) ruler.CurrentSlice = CQlmRullerRecord().CurrentSlice;
    }
  }
  // With kind 1 the five leading values survive, and only the state that kind 2 adds is reset.
  if (generation.Values < 2) {
    const CQlmDocumentValues fresh;
    model.Values.SagittalCoronal = fresh.SagittalCoronal;
    model.Values.Saved = fresh.Saved;
  }
  // With kind 0 the whole values record is replaced, which also covers the resets just above.
  if (generation.Values == 0) model.Values = CQlmDocumentValues();
}

}  // namespace GenerationFixtures
