#include "dicom/QlmDicomFileHeader.h"

#include "dicom/QlmDicomDirectory.h"
#include "dicom/QlmDicomIsolation.h"
#include "dicom/QlmDicomLibrary.h"
#include "dicom/QlmDicomModalityLut.h"
#include "dicom/QlmDicomPacket.h"
#include "dicom/QlmDicomPixelExtent.h"
#include "dicom/QlmDicomText.h"
#include "platform/QlmNumberFormat.h"

#include <gdcmAttribute.h>
#include <gdcmElement.h>
#include <gdcmMediaStorage.h>
#include <gdcmReader.h>
#include <gdcmSequenceOfItems.h>
#include <vtkDICOMCharacterSet.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <locale>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

namespace {

using QlmDicomLibrary::RawText;
using QlmDicomLibrary::ReadAttribute;
using QlmDicomLibrary::Sequence;
using QlmDicomLibrary::SequenceOf;
using QlmDicomText::DamagedBy;

const gdcm::Tag PixelDataTag(0x7fe0, 0x0010);
const gdcm::Tag PerFrameTag(0x5200, 0x9230);
const gdcm::Tag SharedTag(0x5200, 0x9229);
const gdcm::Tag MeasuresTag(0x0028, 0x9110);
// What gdcm::Reader gives as its position once the reading has failed or ended.
constexpr size_t NoPosition = static_cast<size_t>(-1);

// Values beyond these no scanner writes: a coordinate of the patient frame
// (mm, 10 m from its origin), a spacing between pixels or slices (mm), a
// rescale of the stored values.
constexpr double MostCoordinate = 1e4;
constexpr double LeastSpacing = 1e-3;
constexpr double MostSpacing = 100;
constexpr double LeastSlope = 1e-6;
constexpr double MostSlope = 1e6;
constexpr double MostIntercept = 1e6;

// Reads the numbers of decimal and integer strings (DS, IS) through GDCM's
// Element, and keeps the first text of the image's values that holds
// anything but numbers (GDCM reads such a value as 0 without a word).
class NumberReader {
public:
  // The `count` numbers (any number of them for 0) of DS element `tag`:
  // none when it is absent or empty, or when its text holds anything else,
  // which, for a value of the image named `what`, Problem then says.
  std::optional<std::vector<double>> Decimals(const gdcm::DataSet& ds, const gdcm::Tag& tag, size_t count,
                                              const char* what) {
    return this->Read<gdcm::VR::DS>(ds, tag, count, what);
  }
  std::optional<double> Decimal(const gdcm::DataSet& ds, const gdcm::Tag& tag, const char* what) {
    const auto numbers = this->Decimals(ds, tag, 1, what);
    return numbers ? std::optional<double>(numbers->front()) : std::nullopt;
  }
  // The number of IS element `tag`, as Decimal.
  std::optional<int> Integer(const gdcm::DataSet& ds, const gdcm::Tag& tag, const char* what) {
    const auto numbers = this->Read<gdcm::VR::IS>(ds, tag, 1, what);
    return numbers ? std::optional<int>(numbers->front()) : std::nullopt;
  }

  // "<what> "<text>" não é um número" (or "não tem <count> números"), or empty.
  std::string Problem;

private:
  template <long long TVR>
  std::optional<std::vector<typename gdcm::VRToType<TVR>::Type>> Read(const gdcm::DataSet& ds, const gdcm::Tag& tag,
                                                                     size_t count, const char* what) {
    using Number = typename gdcm::VRToType<TVR>::Type;
    const std::string text = RawText(ds, tag);
    if (text.empty()) return std::nullopt;
    const size_t values = static_cast<size_t>(std::count(text.begin(), text.end(), '\\')) + 1;
    gdcm::Element<TVR, gdcm::VM::VM1_n> element;
    element.SetLength(values * sizeof(Number));
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    element.Read(in);
    if (in.fail() || !(in >> std::ws).eof() || (count && values != count)) {
      if (what && this->Problem.empty())
        this->Problem = std::string(what) + " \"" + text + "\"" +
                        (count > 1 ? " não tem " + std::to_string(count) + " números" : " não é um número");
      return std::nullopt;
    }
    std::vector<Number> numbers(values);
    for (size_t i = 0; i < values; ++i) numbers[i] = element.GetValue(static_cast<unsigned int>(i));
    return numbers;
  }
};

int UnsignedShort(const gdcm::DataSet& ds, const gdcm::Tag& tag) {
  return QlmDicomLibrary::UnsignedShort(ds, tag).value_or(0);
}

// The first item's data set of a sequence, or nullptr.
const gdcm::DataSet* FirstItem(const Sequence& items) {
  if (!items || items->GetNumberOfItems() == 0) return nullptr;
  return &items->GetItem(1).GetNestedDataSet();
}

// The image-plane and rescale values of one frame found in `ds` or in the
// functional-group macros of a functional-groups item.
void ReadPlane(const gdcm::DataSet& ds, QlmDicomFrame& frame, bool& hasPosition, bool& hasOrientation,
               NumberReader& numbers) {
  const Sequence positions = SequenceOf(ds, gdcm::Tag(0x0020, 0x9113));
  const Sequence orientations = SequenceOf(ds, gdcm::Tag(0x0020, 0x9116));
  const Sequence allMeasures = SequenceOf(ds, MeasuresTag);
  const Sequence rescales = SequenceOf(ds, gdcm::Tag(0x0028, 0x9145));
  const gdcm::DataSet* position = FirstItem(positions);
  const gdcm::DataSet* orientation = FirstItem(orientations);
  const gdcm::DataSet* measures = FirstItem(allMeasures);
  const gdcm::DataSet* rescale = FirstItem(rescales);
  if (const auto p = numbers.Decimals(position ? *position : ds, gdcm::Tag(0x0020, 0x0032), 3, "a posição da imagem")) {
    std::copy(p->begin(), p->end(), frame.Position.begin());
    hasPosition = true;
  }
  if (const auto o = numbers.Decimals(orientation ? *orientation : ds, gdcm::Tag(0x0020, 0x0037), 6,
                                      "a orientação da imagem")) {
    std::copy(o->begin(), o->end(), frame.Orientation.begin());
    hasOrientation = true;
  }
  if (const auto s = numbers.Decimals(measures ? *measures : ds, gdcm::Tag(0x0028, 0x0030), 2, "o espaçamento dos pixels"))
    std::copy(s->begin(), s->end(), frame.PixelSpacing.begin());
  const gdcm::DataSet& values = rescale ? *rescale : ds;
  if (const auto slope = numbers.Decimal(values, gdcm::Tag(0x0028, 0x1053), "a escala dos valores")) frame.Slope = *slope;
  if (const auto intercept = numbers.Decimal(values, gdcm::Tag(0x0028, 0x1052), "o deslocamento dos valores"))
    frame.Intercept = *intercept;
}

// "<what>, <value><unit>, está fora do que um aparelho grava".
std::string Beyond(const std::string& what, double value, const char* unit) {
  return what + ", " + QlmDicomText::Value(value) + unit + ", está fora do que um aparelho grava";
}

// A frame's rescale value that its file does not give, until the frame's
// values are given (FrameReader::GiveValues).
constexpr double NotGiven = std::numeric_limits<double>::quiet_NaN();

// Whether an image's kind makes its rescale Type 1: a CT image's (PS3.3
// C.8.2.1), and each frame's Pixel Value Transformation of an Enhanced or
// Legacy Converted Enhanced CT image (C.8.15.3.10, A.38.1.4, A.70.4). Other
// kinds hold a Modality LUT Module where one applies, and none is the
// identity (a cone-beam exported as a Secondary Capture image).
bool RescaleRequired(const gdcm::DataSet& ds) {
  const std::string sopClass = RawText(ds, gdcm::Tag(0x0008, 0x0016));
  return sopClass == "1.2.840.10008.5.1.4.1.1.2" || sopClass == "1.2.840.10008.5.1.4.1.1.2.1" ||
         sopClass == "1.2.840.10008.5.1.4.1.1.2.2";
}

// What of its rescale a frame lacks, as a sentence names it.
std::string Lacking(const QlmDicomFrame& frame) {
  if (std::isnan(frame.Slope) && std::isnan(frame.Intercept)) return "a escala e o deslocamento dos valores";
  return std::isnan(frame.Slope) ? "a escala dos valores" : "o deslocamento dos valores";
}

// What in the frame's values no scanner writes; empty when nothing is.
// A pixel spacing of 0 is one not given, which the geometry refuses.
std::string Unwritable(const QlmDicomFrame& frame) {
  for (double coordinate : frame.Position)
    if (!(std::abs(coordinate) <= MostCoordinate)) return Beyond("a posição da imagem", coordinate, " mm");
  for (double spacing : frame.PixelSpacing)
    if (spacing != 0 && !(spacing >= LeastSpacing && spacing <= MostSpacing))
      return Beyond("o espaçamento dos pixels", spacing, " mm");
  if (!(std::abs(frame.Slope) >= LeastSlope && std::abs(frame.Slope) <= MostSlope))
    return Beyond("a escala dos valores", frame.Slope, "");
  if (!(std::abs(frame.Intercept) <= MostIntercept)) return Beyond("o deslocamento dos valores", frame.Intercept, "");
  return {};
}

// Decodes a text through the file's Specific Character Set; notes in
// `warnings` when some bytes have no character there.
std::string Decoded(const gdcm::DataSet& ds, const gdcm::Tag& tag, const std::string& what,
                    std::vector<std::string>& warnings) {
  const std::string raw = RawText(ds, tag);
  if (raw.empty()) return raw;
  const vtkDICOMCharacterSet characterSet(RawText(ds, gdcm::Tag(0x0008, 0x0005)));
  const std::string text = characterSet.ToSafeUTF8(raw.data(), raw.size());
  if (text.find("\xEF\xBF\xBD") != std::string::npos && raw.find("\xEF\xBF\xBD") == std::string::npos)
    warnings.push_back(what);
  return text;
}

// A person name as people read it: the first component group that has a
// name, its components (family, given, middle, prefix, suffix) between
// blanks. GDCM reads a PN value whole: its groups and components are ours
// to part.
std::string PersonName(const std::string& value) {
  std::string group = value.substr(0, value.find('='));
  if (group.empty() && value.find('=') != std::string::npos) group = value.substr(value.find('=') + 1);
  group = group.substr(0, group.find('='));
  std::string name;
  size_t start = 0;
  while (start <= group.size()) {
    const size_t end = std::min(group.find('^', start), group.size());
    std::string part = group.substr(start, end - start);
    while (!part.empty() && part.back() == ' ') part.pop_back();
    if (!part.empty()) name += (name.empty() ? "" : " ") + part;
    start = end + 1;
  }
  return name;
}

// " (relatório estruturado)": what an object that is no image is, when it is known.
std::string ObjectKindOf(const gdcm::MediaStorage& storage) {
  const char* uid = gdcm::MediaStorage::GetMSString(storage);
  const std::string kind = uid ? QlmDicomText::ObjectKind(uid) : std::string();
  return kind.empty() ? kind : " (" + kind + ")";
}

// Whether a file whose reading failed names an image's SOP Class in its
// meta header or its data set (GDCM takes a file that names none for a
// Secondary Capture image).
bool DeclaresAnImage(const gdcm::File& file) {
  gdcm::MediaStorage storage;
  return (storage.SetFromHeader(file.GetHeader()) || storage.SetFromDataSet(file.GetDataSet())) &&
         gdcm::MediaStorage::IsImage(storage);
}

bool Localizer(const gdcm::DataSet& ds) {
  gdcm::Attribute<0x0008, 0x0008> type;
  ReadAttribute(ds, type);
  return type.GetNumberOfValues() >= 3 && type.GetValue(2).Trim() == "LOCALIZER";
}

// The first date the series has: Study, else Series, Acquisition or Content Date.
std::string ExamDate(const gdcm::DataSet& ds) {
  for (const uint16_t element : {0x0020, 0x0021, 0x0022, 0x0023})
    if (std::string date = RawText(ds, gdcm::Tag(0x0008, element)); !date.empty()) return date;
  return {};
}

// What in a pixel description of `allocated` bits (8 or 16) no scanner
// writes: Bits Stored 0 or above Bits Allocated, a High Bit outside the bits
// allocated or below the top of those stored, or, for a CT, other than
// Bits Stored - 1 (PS3.3 C.8.2.1); empty when nothing is. (GDCM reads an
// absent value as 0.)
std::string UnwritableBits(const gdcm::DataSet& ds, int allocated) {
  const int stored = UnsignedShort(ds, gdcm::Tag(0x0028, 0x0101));
  const int high = UnsignedShort(ds, gdcm::Tag(0x0028, 0x0102));
  const bool ct = RawText(ds, gdcm::Tag(0x0008, 0x0060)) == "CT";
  if (stored >= 1 && stored <= allocated && high >= stored - 1 && high < allocated && (!ct || high == stored - 1))
    return {};
  return "a descrição dos pixels, " + std::to_string(allocated) + " bits alocados, " + std::to_string(stored) +
         " armazenados e o mais alto o " + std::to_string(high) + ", está fora do que um aparelho grava";
}

// Why an image whose pixels are `bits` bits allocated is skipped by what
// its pixels are (not grey levels of 8 to 16 bits, a pixel description no
// scanner writes) or by what it is (a localizer), as a whole sentence naming
// it; empty when it is read.
std::string PixelDescriptionSkip(const std::string& path, const gdcm::DataSet& ds, int bits) {
  if (!ds.FindDataElement(gdcm::Tag(0x0028, 0x0010)) || (bits != 8 && bits != 16))
    return "O arquivo " + path + " não tem uma imagem em tons de cinza de 8 a 16 bits e foi ignorado.";
  const std::string photometric = RawText(ds, gdcm::Tag(0x0028, 0x0004));
  if (UnsignedShort(ds, gdcm::Tag(0x0028, 0x0002)) > 1 || (!photometric.empty() && photometric.rfind("MONOCHROME", 0) != 0))
    return "A imagem " + path + " é colorida (" + photometric + ") e foi ignorada.";
  std::string problem;
  if (const int representation = UnsignedShort(ds, gdcm::Tag(0x0028, 0x0103)); representation > 1)
    problem = "a representação dos pixels, " + std::to_string(representation) + ", não é 0, sem sinal, nem 1, com sinal";
  else
    problem = UnwritableBits(ds, bits);
  if (!problem.empty()) return "O arquivo " + path + " " + DamagedBy(problem) + " e foi ignorado.";
  if (Localizer(ds)) return "A imagem " + path + " é um localizador e ficou fora do volume.";
  return {};
}

// What an image file's frames are: read into `series`; else why the file is
// skipped, as the part of a sentence after its name.
class FrameReader {
public:
  FrameReader(const std::string& path, const gdcm::DataSet& ds, QlmDicomSeries& series)
      : Path(path), Ds(ds), Series(series) {}

  // `leastFrameBytes`: the fewest bytes a frame takes in the file, whose size is `fileSize`.
  std::string Read(uintmax_t fileSize, double leastFrameBytes) {
    QlmDicomFrame shared;
    shared.File = this->Path;
    shared.Rows = UnsignedShort(this->Ds, gdcm::Tag(0x0028, 0x0010));
    shared.Columns = UnsignedShort(this->Ds, gdcm::Tag(0x0028, 0x0011));
    shared.Acquisition = this->Numbers.Integer(this->Ds, gdcm::Tag(0x0020, 0x0012), nullptr).value_or(0);
    shared.Instance = this->Numbers.Integer(this->Ds, gdcm::Tag(0x0020, 0x0013), nullptr).value_or(0);
    shared.Slope = shared.Intercept = NotGiven;
    ReadPlane(this->Ds, shared, this->HasPosition, this->HasOrientation, this->Numbers);
    const Sequence sharedGroups = SequenceOf(this->Ds, SharedTag);
    if (const gdcm::DataSet* groups = FirstItem(sharedGroups))
      ReadPlane(*groups, shared, this->HasPosition, this->HasOrientation, this->Numbers);
    const std::optional<int> declared = this->Numbers.Integer(this->Ds, gdcm::Tag(0x0028, 0x0008), "o número de quadros");
    const double frames = declared.value_or(1);
    if (!this->Numbers.Problem.empty()) return DamagedBy(this->Numbers.Problem);
    if (shared.Rows == 0 || shared.Columns == 0)
      return DamagedBy("o tamanho da imagem, " + std::to_string(shared.Columns) + " × " + std::to_string(shared.Rows) +
                       " pixels, está fora do que um aparelho grava");
    if (!(frames >= 1) || frames * leastFrameBytes > static_cast<double>(fileSize))
      return DamagedBy("declara " + QlmNumberFormat::Format("%.0f", frames) + (frames == 1 ? " quadro" : " quadros") +
                       " de " + std::to_string(shared.Columns) + " × " + std::to_string(shared.Rows) +
                       " pixels, que o tamanho do arquivo não comporta");
    if (const std::string reason = this->ReadEach(shared, static_cast<int>(frames)); !reason.empty()) return reason;
    if (!this->Numbers.Problem.empty()) return DamagedBy(this->Numbers.Problem);
    if (const std::string lacking = this->GiveValues(); !lacking.empty()) return lacking;
    for (const QlmDicomFrame& frame : this->Series.Frames)
      if (const std::string beyond = Unwritable(frame); !beyond.empty()) return DamagedBy(beyond);
    return {};
  }

private:
  // Gives each frame what its stored values are mapped by: the file's
  // Modality LUT Sequence, else its rescale, whose parts the file may leave
  // out where its kind makes them optional (the identity's). Leaves out, said,
  // the frames of a CT without the rescale it must have; why the file is
  // skipped when its table is damaged or every frame lacks it.
  std::string GiveValues() {
    const QlmDicomModalityLut lut(this->Ds, UnsignedShort(this->Ds, gdcm::Tag(0x0028, 0x0103)) == 1);
    if (!lut.GetProblem().empty()) return DamagedBy(lut.GetProblem());
    const bool required = RescaleRequired(this->Ds);
    std::vector<QlmDicomFrame> kept, lacking;
    for (QlmDicomFrame& frame : this->Series.Frames) {
      frame.ModalityLut = lut.IsPresent();
      if (required && !frame.ModalityLut && (std::isnan(frame.Slope) || std::isnan(frame.Intercept))) {
        lacking.push_back(frame);
        continue;
      }
      frame.RescaleBeside = frame.ModalityLut && (!std::isnan(frame.Slope) || !std::isnan(frame.Intercept));
      if (std::isnan(frame.Slope) || frame.ModalityLut) frame.Slope = 1;
      if (std::isnan(frame.Intercept) || frame.ModalityLut) frame.Intercept = 0;
      kept.push_back(frame);
    }
    if (lacking.empty()) return {};
    if (kept.empty()) return DamagedBy("não tem " + Lacking(lacking.front()) + ", que uma imagem de CT deve ter");
    this->Series.Frames = std::move(kept);
    this->LeaveOut(lacking, Lacking(lacking.front()));
    return {};
  }

  // Leaves the `lacking` frames out of the file's, each lacking `what`, said.
  void LeaveOut(std::vector<QlmDicomFrame> lacking, const std::string& what) {
    std::vector<std::string> numbers;
    for (QlmDicomFrame& frame : lacking) {
      numbers.push_back(std::to_string(frame.FrameIndex + 1));
      frame.File = frame.Name(true);
    }
    const bool one = lacking.size() == 1;
    this->Series.LeftOut.push_back(std::string(one ? "O quadro " : "Os quadros ") + QlmDicomText::Files(numbers) +
                                   " do arquivo " + this->Path +
                                   (one ? " está danificado (não tem " : " estão danificados (não têm ") + what +
                                   ", que uma imagem de CT deve ter) e " + (one ? "ficou" : "ficaram") +
                                   " fora do volume.");
    this->Series.LeftOutFrames.insert(this->Series.LeftOutFrames.end(), lacking.begin(), lacking.end());
  }

  // The frames placed by the per-frame functional groups, or else stacked
  // from the image plane of the file, each with the values its own group
  // gives (orientation, pixel spacing, rescale).
  std::string ReadEach(const QlmDicomFrame& shared, int count) {
    const Sequence perFrame = SequenceOf(this->Ds, PerFrameTag);
    const bool eachFrame = perFrame && perFrame->GetNumberOfItems() == static_cast<size_t>(count);
    int placed = 0;
    for (int f = 0; f < count; ++f) {
      QlmDicomFrame frame = shared;
      frame.FrameIndex = f;
      if (eachFrame) {
        bool position = false, orientation = this->HasOrientation;
        ReadPlane(perFrame->GetItem(f + 1).GetNestedDataSet(), frame, position, orientation, this->Numbers);
        if (!orientation) return "não diz sua orientação no paciente";
        placed += position;
      }
      this->Series.Frames.push_back(frame);
    }
    if (eachFrame && placed == count) return {};
    if (placed > 0) return "não diz a posição de todos os seus quadros no paciente";
    if (!(this->HasOrientation || eachFrame)) return "não diz sua posição e orientação no paciente";
    // Frames without any position are stacked from the patient's origin; a single one stands nowhere.
    if (!this->HasPosition && count == 1) return "não diz sua posição no paciente";
    return this->Stack(count);
  }

  // A step between frames: mm, and whether the file declares it as the
  // Spacing Between Slices (else as the Slice Thickness).
  struct Step {
    double Millimetres = 0;
    bool Between = false;
  };

  // The Spacing Between Slices, else the Slice Thickness, of a Pixel
  // Measures item or of the file's top level; 0 mm when it has neither.
  Step StepIn(const gdcm::DataSet& measures) {
    const auto between = this->Numbers.Decimal(measures, gdcm::Tag(0x0018, 0x0088), "o espaçamento entre os cortes");
    const auto thickness = this->Numbers.Decimal(measures, gdcm::Tag(0x0018, 0x0050), "a espessura do corte");
    const bool useBetween = between && *between != 0;
    return {useBetween ? *between : thickness.value_or(0), useBetween};
  }

  // The step that the frames declare: in each frame's Pixel Measures, where
  // an enhanced image keeps them (PS3.3 C.7.6.16.2.1: per frame, else
  // shared), else at the file's top level; none when frames declare
  // different steps.
  std::optional<Step> DeclaredStep(int count) {
    const Sequence perFrame = SequenceOf(this->Ds, PerFrameTag);
    const Sequence sharedGroups = SequenceOf(this->Ds, SharedTag);
    const gdcm::DataSet* shared = FirstItem(sharedGroups);
    const Sequence sharedMeasures = shared ? SequenceOf(*shared, MeasuresTag) : nullptr;
    const gdcm::DataSet& fallback = FirstItem(sharedMeasures) ? *FirstItem(sharedMeasures) : this->Ds;
    const bool eachFrame = perFrame && perFrame->GetNumberOfItems() == static_cast<size_t>(count);
    std::optional<Step> declared;
    for (int f = 0; f < (eachFrame ? count : 1); ++f) {
      const Sequence measures = eachFrame ? SequenceOf(perFrame->GetItem(f + 1).GetNestedDataSet(), MeasuresTag) : nullptr;
      const Step step = this->StepIn(FirstItem(measures) ? *FirstItem(measures) : fallback);
      if (declared && (step.Millimetres != declared->Millimetres || step.Between != declared->Between))
        return std::nullopt;
      declared = step;
    }
    return declared;
  }

  // The frames, each at the file's position, stepped along its normal: by
  // the grid offsets, or, for frames without positions, by the step they
  // declare (as dcm2niix stacks them), said.
  std::string Stack(int count) {
    std::vector<double> offsets(static_cast<size_t>(count));
    const auto grid = this->Numbers.Decimals(this->Ds, gdcm::Tag(0x3004, 0x000C), 0, "os deslocamentos dos quadros");
    if (grid && grid->size() == offsets.size()) {
      offsets = *grid;
      if (const auto far = std::find_if(offsets.begin(), offsets.end(), [](double o) { return !(std::abs(o) <= MostCoordinate); });
          far != offsets.end())
        return DamagedBy(Beyond("o deslocamento dos quadros", *far, " mm"));
    } else if (count > 1) {
      const std::string without = "tem " + std::to_string(count) + " quadros sem a posição de cada um";
      const std::optional<Step> step = this->DeclaredStep(count);
      if (!step) return without + ", e espaçamentos entre os cortes que diferem de um quadro a outro";
      if (step->Millimetres == 0) return without + ", nem o espaçamento entre os cortes ou a espessura do corte";
      const char* what = step->Between ? "o espaçamento entre os cortes" : "a espessura do corte";
      if (!(step->Millimetres >= LeastSpacing && step->Millimetres <= MostSpacing))
        return DamagedBy(Beyond(what, step->Millimetres, " mm"));
      for (int f = 0; f < count; ++f) offsets[static_cast<size_t>(f)] = f * step->Millimetres;
      this->Series.Warnings.push_back("Os " + std::to_string(count) + " quadros do arquivo " + this->Path +
                                      " não dizem suas posições: foram empilhados a " +
                                      QlmDicomText::Value(step->Millimetres) + " mm um do outro, " + what +
                                      " que o arquivo declara.");
    }
    for (int f = 0; f < count; ++f) {
      QlmDicomFrame& frame = this->Series.Frames[static_cast<size_t>(f)];
      const std::array<double, 3> normal = frame.Normal();
      for (int a = 0; a < 3; ++a) frame.Position[a] += offsets[static_cast<size_t>(f)] * normal[a];
    }
    return {};
  }

  const std::string& Path;
  const gdcm::DataSet& Ds;
  QlmDicomSeries& Series;
  NumberReader Numbers;
  bool HasPosition = false;
  bool HasOrientation = false;
};

// The frames of image file `path` (`fileSize` bytes, of `bits` bits
// allocated, its pixel data's value from `valueStart`) read into `series`;
// else why the file is skipped, as the part of a sentence after its name:
// as FrameReader says, or pixel data that are not what they describe.
std::string ReadFrames(const std::string& path, const gdcm::File& file, size_t valueStart, uintmax_t fileSize,
                       int bits, QlmDicomSeries& series) {
  const gdcm::DataSet& ds = file.GetDataSet();
  const gdcm::TransferSyntax& syntax = file.GetHeader().GetDataSetTransferSyntax();
  const double frameBytes =
      bits / 8.0 * UnsignedShort(ds, gdcm::Tag(0x0028, 0x0010)) * UnsignedShort(ds, gdcm::Tag(0x0028, 0x0011));
  // A compressed frame takes a fragment's item header, and no codec packs
  // a frame tighter than MostExpansion.
  const double leastFrameBytes = syntax.IsEncapsulated() || syntax == gdcm::TransferSyntax::DeflatedExplicitVRLittleEndian
                                     ? std::max(8.0, frameBytes / QlmDicomPixelExtent::MostExpansion)
                                     : frameBytes;
  if (std::string reason = FrameReader(path, ds, series).Read(fileSize, std::max(1.0, leastFrameBytes)); !reason.empty())
    return reason;
  const QlmDicomFrame& first = series.Frames.front();
  // The file's frames, those left out of its series too.
  const double frames = static_cast<double>(series.Frames.size() + series.LeftOutFrames.size());
  const double described = QlmDicomPixelExtent::NativeBytes(first.Rows, first.Columns, frames, bits);
  const std::string problem = QlmDicomPixelExtent::Problem(path, syntax, valueStart, fileSize, described, frames);
  return problem.empty() ? problem : DamagedBy(problem);
}

// Reads an image file's header into `header`: its series' attributes with
// its frames, or why it is skipped.
void ReadImage(const std::string& path, const gdcm::File& file, size_t valueStart, uintmax_t fileSize,
               QlmDicomFileHeader& header) {
  const gdcm::DataSet& ds = file.GetDataSet();
  // An image's Pixel Data is required (PS3.3 C.7.6.3): a file that ends before it is cut short.
  if (valueStart == NoPosition) {
    header.Reason = "O arquivo " + path + " " + DamagedBy("termina sem os dados de pixel") + " e foi ignorado.";
    return;
  }
  const int bits = UnsignedShort(ds, gdcm::Tag(0x0028, 0x0100));
  if (const std::string skipped = PixelDescriptionSkip(path, ds, bits); !skipped.empty()) {
    header.Reason = skipped;
    return;
  }

  QlmDicomSeries& series = header.Series;
  const std::string reason = ReadFrames(path, file, valueStart, fileSize, bits, series);
  if (!reason.empty()) {
    header.Reason = (reason.rfind("está danificado", 0) == 0 ? "O arquivo " + path + " " + reason + " e foi ignorado."
                                                             : "A imagem " + path + " " + reason + " e foi ignorada.");
    return;
  }
  header.FileKind = QlmDicomFileHeader::Kind::Image;
  NumberReader numbers;
  series.SeriesInstanceUid = RawText(ds, gdcm::Tag(0x0020, 0x000E));
  series.StudyInstanceUid = RawText(ds, gdcm::Tag(0x0020, 0x000D));
  series.PatientName = PersonName(Decoded(ds, gdcm::Tag(0x0010, 0x0010), "nome do paciente", series.CharacterWarnings));
  series.PatientId = Decoded(ds, gdcm::Tag(0x0010, 0x0020), "identificação do paciente", series.CharacterWarnings);
  series.StudyDate = ExamDate(ds);
  series.Modality = RawText(ds, gdcm::Tag(0x0008, 0x0060));
  series.SeriesDescription = Decoded(ds, gdcm::Tag(0x0008, 0x103E), "descrição da série", series.CharacterWarnings);
  series.Institution = Decoded(ds, gdcm::Tag(0x0008, 0x0080), "instituição", series.CharacterWarnings);
  series.Manufacturer = Decoded(ds, gdcm::Tag(0x0008, 0x0070), "fabricante", series.CharacterWarnings);
  series.Model = Decoded(ds, gdcm::Tag(0x0008, 0x1090), "modelo do aparelho", series.CharacterWarnings);
  series.SeriesNumber = numbers.Integer(ds, gdcm::Tag(0x0020, 0x0011), nullptr).value_or(0);
  series.Columns = series.Frames.front().Columns;
  series.Rows = series.Frames.front().Rows;
  series.TransferSyntax = QlmDicomLibrary::SyntaxName(file.GetHeader());
  series.Files.push_back(path);
  return;
}

// Why an image is skipped by what its pixels are stored in, that the
// reading does not read, as a whole sentence naming it: a transfer syntax
// that GDCM does not know (whose data set it cannot read) but for the
// High-Throughput JPEG 2000 ones, pixels of
// floating point (PS3.3 C.7.6.24); empty for any other.
std::string UnreadKind(const std::string& path, const gdcm::File& file) {
  const std::string uid = RawText(file.GetHeader(), gdcm::Tag(0x0002, 0x0010));
  if (!uid.empty() && gdcm::TransferSyntax::GetTSType(uid.c_str()) == gdcm::TransferSyntax::TS_END &&
      QlmDicomLibrary::HighThroughputSyntax(file.GetHeader()).empty())
    return "O arquivo " + path + " está na sintaxe de transferência " + QlmDicomLibrary::SyntaxNameOf(uid) +
           ", que não pode ser decodificada, e foi ignorado.";
  const gdcm::DataSet& ds = file.GetDataSet();
  for (const auto& [tag, name] : {std::pair{gdcm::Tag(0x7fe0, 0x0008), "Float Pixel Data"},
                                  std::pair{gdcm::Tag(0x7fe0, 0x0009), "Double Float Pixel Data"}})
    if (ds.FindDataElement(tag))
      return "A imagem " + path + " tem pixels de ponto flutuante (" + name + "), que não podem ser lidos, e foi ignorada.";
  return {};
}

// Whether the element `tag` was read whole: in a file cut inside its header,
// the element where the reading stopped, the last one read, may be cut too.
bool ReadWhole(const gdcm::DataSet& ds, const gdcm::Tag& tag, bool cut) {
  return !cut || (!ds.IsEmpty() && tag < ds.GetDES().rbegin()->GetTag());
}

// A skipped image is left out of its series: the series' UID and the
// image's acquisition, why, and where the image stands when its position is
// sound (a localizer stands nowhere in the stack). A UID cut with the file
// says no series.
void NoteLeftOut(const std::string& path, const gdcm::DataSet& ds, bool cut, QlmDicomFileHeader& header) {
  const gdcm::Tag seriesUid(0x0020, 0x000E), positionTag(0x0020, 0x0032);
  header.Series = QlmDicomSeries();
  if (ReadWhole(ds, seriesUid, cut)) header.Series.SeriesInstanceUid = RawText(ds, seriesUid);
  header.Series.LeftOut.push_back(header.Reason);
  NumberReader numbers;
  header.Series.Acquisition = numbers.Integer(ds, gdcm::Tag(0x0020, 0x0012), nullptr).value_or(0);
  const auto position = ReadWhole(ds, positionTag, cut) ? numbers.Decimals(ds, positionTag, 3, nullptr) : std::nullopt;
  if (!position || Localizer(ds) || numbers.Integer(ds, gdcm::Tag(0x0028, 0x0008), nullptr).value_or(1) != 1 ||
      std::any_of(position->begin(), position->end(), [](double c) { return !(std::abs(c) <= MostCoordinate); }))
    return;
  QlmDicomFrame frame;
  frame.File = path;
  std::copy(position->begin(), position->end(), frame.Position.begin());
  header.Series.LeftOutFrames.push_back(frame);
}

}  // namespace

QlmDicomFileHeader QlmDicomFileHeader::Read(const std::string& path) {
  QlmDicomLibrary::Initialize();
  QlmDicomIsolation::Reach(QlmDicomIsolation::Seam::HeaderReading);
  QlmDicomFileHeader header;
  const std::string unreadable = "O arquivo " + path + " não é um arquivo DICOM legível e foi ignorado.";
  // A FIFO or a device would stall or never end the reading: only regular files are opened.
  std::error_code error;
  if (!fs::is_regular_file(path, error)) {
    header.Reason = unreadable;
    return header;
  }
  const uintmax_t fileSize = fs::file_size(path, error);
  auto reader = std::make_unique<gdcm::Reader>();
  reader->SetFileName(path.c_str());
  // The pixel data stops the reading unread: a multi-frame file's is as large as the volume.
  bool read = !error && QlmDicomLibrary::Succeeds([&] {
    return reader->ReadUpToTag(PixelDataTag, std::set<gdcm::Tag>{PixelDataTag});
  });
  // GDCM fails some sound deflated files there, their header read: those
  // are read whole, as their pixel data must be inflated to be found.
  if (!read && !error &&
      reader->GetFile().GetHeader().GetDataSetTransferSyntax() == gdcm::TransferSyntax::DeflatedExplicitVRLittleEndian) {
    reader = std::make_unique<gdcm::Reader>();
    reader->SetFileName(path.c_str());
    read = QlmDicomLibrary::Succeeds([&] { return reader->Read(); });
  }
  // GDCM reads no data set of a High-Throughput JPEG 2000 syntax: it is read apart.
  std::optional<std::streamoff> highThroughput;
  if (!read && !error && !QlmDicomLibrary::HighThroughputSyntax(reader->GetFile().GetHeader()).empty()) {
    std::ifstream in(path, std::ios::binary);
    highThroughput = QlmDicomLibrary::ReadHighThroughput(in, reader->GetFile(), false);
    read = highThroughput.has_value();
  }
  // Where the pixel data's value starts; none when the reading ended before it.
  const size_t valueStart = !read ? NoPosition
                            : highThroughput ? static_cast<size_t>(*highThroughput)
                                             : reader->GetStreamCurrentPosition();
  const gdcm::File& file = reader->GetFile();
  const gdcm::DataSet& ds = file.GetDataSet();
  gdcm::MediaStorage storage;
  storage.SetFromFile(file);
  const bool image = gdcm::MediaStorage::IsImage(storage) ||
                     (storage == gdcm::MediaStorage::MS_END && ds.FindDataElement(gdcm::Tag(0x0028, 0x0010)));
  if (!read && !DeclaresAnImage(file)) {
    header.Reason = unreadable;
    return header;
  }
  if (storage == gdcm::MediaStorage::MediaStorageDirectoryStorage) {
    header.FileKind = Kind::Directory;
    header.Directory = QlmDicomDirectory::Read(path, ds);
    return header;
  }
  if (!image) {
    header.Reason = "O arquivo " + path + " não é uma imagem" + ObjectKindOf(storage) + " e foi ignorado.";
    return header;
  }
  if (const std::string kind = UnreadKind(path, file); !kind.empty())
    header.Reason = kind;
  else
    ReadImage(path, file, valueStart, fileSize, header);
  if (header.FileKind == Kind::Skipped) NoteLeftOut(path, ds, !read, header);
  return header;
}

namespace {

// Every field that goes back from the child, in one order for both ways.
template <typename Header, typename Visit>
void VisitFields(Header& header, Visit visit) {
  auto& s = header.Series;
  visit(header.FileKind);
  visit(header.Reason);
  visit(header.Directory.Files);
  for (auto* text : {&s.SeriesInstanceUid, &s.StudyInstanceUid, &s.PatientName, &s.PatientId, &s.StudyDate, &s.Modality,
                     &s.SeriesDescription, &s.Institution, &s.Manufacturer, &s.Model, &s.TransferSyntax})
    visit(*text);
  visit(s.SeriesNumber);
  visit(s.Acquisition);
  visit(s.Columns);
  visit(s.Rows);
  visit(s.Files);
  visit(s.CharacterWarnings);
  visit(s.Warnings);
  visit(s.LeftOut);
}

template <typename Frame, typename Visit>
void VisitFrame(Frame& frame, Visit visit) {
  visit(frame.File);
  visit(frame.FrameIndex);
  visit(frame.Rows);
  visit(frame.Columns);
  visit(frame.Position);
  visit(frame.Orientation);
  visit(frame.PixelSpacing);
  visit(frame.Slope);
  visit(frame.Intercept);
  visit(frame.Acquisition);
  visit(frame.ModalityLut);
  visit(frame.RescaleBeside);
  visit(frame.Instance);
}

template <typename Record, typename Visit>
void VisitRecord(Record& record, Visit visit) {
  visit(record.What);
  visit(record.Said);
  visit(record.SeriesUid);
  visit(record.Instance);
  visit(record.Name);
}

}  // namespace

std::string QlmDicomFileHeader::ToBytes() const {
  QlmDicomPacket packet;
  const auto put = [&packet](const auto& value) { packet.Put(value); };
  VisitFields(*this, put);
  for (const std::vector<QlmDicomFrame>* frames : {&this->Series.Frames, &this->Series.LeftOutFrames}) {
    packet.Put(frames->size());
    for (const QlmDicomFrame& frame : *frames) VisitFrame(frame, put);
  }
  packet.Put(this->Directory.Records.size());
  for (const QlmDicomDirectory::Record& record : this->Directory.Records) VisitRecord(record, put);
  return packet.GetBytes();
}

QlmDicomFileHeader QlmDicomFileHeader::FromBytes(const std::string& bytes) {
  QlmDicomPacket packet(bytes);
  QlmDicomFileHeader header;
  const auto get = [&packet](auto& value) { packet.Get(value); };
  VisitFields(header, get);
  for (std::vector<QlmDicomFrame>* frames : {&header.Series.Frames, &header.Series.LeftOutFrames}) {
    size_t count = 0;
    packet.Get(count);
    if (count > bytes.size()) throw std::out_of_range("QlmDicomFileHeader: frame count beyond the bytes");
    frames->resize(count);
    for (QlmDicomFrame& frame : *frames) VisitFrame(frame, get);
  }
  size_t records = 0;
  packet.Get(records);
  if (records > bytes.size()) throw std::out_of_range("QlmDicomFileHeader: record count beyond the bytes");
  header.Directory.Records.resize(records);
  for (QlmDicomDirectory::Record& record : header.Directory.Records) VisitRecord(record, get);
  return header;
}
