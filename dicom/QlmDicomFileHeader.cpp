#include "dicom/QlmDicomFileHeader.h"

#include "dicom/QlmDicomLibrary.h"
#include "dicom/QlmDicomPacket.h"
#include "dicom/QlmDicomPixelDecoder.h"
#include "dicom/QlmDicomText.h"
#include "platform/QlmNumberFormat.h"

#include <gdcmMediaStorage.h>
#include <gdcmReader.h>
#include <gdcmSequenceOfItems.h>
#include <gdcmUIDs.h>
#include <vtkDICOMCharacterSet.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

const gdcm::Tag PixelDataTag(0x7fe0, 0x0010);
const gdcm::Tag PerFrameTag(0x5200, 0x9230);
const gdcm::Tag SharedTag(0x5200, 0x9229);

// The value of a text element as stored, without its padding.
std::string RawText(const gdcm::DataSet& ds, const gdcm::Tag& tag) {
  if (!ds.FindDataElement(tag)) return {};
  const gdcm::ByteValue* value = ds.GetDataElement(tag).GetByteValue();
  if (!value || !value->GetPointer()) return {};
  std::string text(value->GetPointer(), value->GetLength());
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

// The numbers of a decimal-string element (DS, IS): none when absent or
// when a value is not a number.
std::optional<std::vector<double>> Numbers(const gdcm::DataSet& ds, const gdcm::Tag& tag) {
  const std::string text = RawText(ds, tag);
  if (text.empty()) return std::nullopt;
  std::vector<double> numbers;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\\', start), text.size());
    const std::optional<double> number = QlmNumberFormat::ToDouble(text.substr(start, end - start));
    if (!number || !std::isfinite(*number)) return std::nullopt;
    numbers.push_back(*number);
    start = end + 1;
  }
  return numbers;
}

std::optional<double> Number(const gdcm::DataSet& ds, const gdcm::Tag& tag) {
  const auto numbers = Numbers(ds, tag);
  if (!numbers || numbers->empty()) return std::nullopt;
  return numbers->front();
}

int UnsignedShort(const gdcm::DataSet& ds, const gdcm::Tag& tag) {
  if (!ds.FindDataElement(tag)) return 0;
  const gdcm::ByteValue* value = ds.GetDataElement(tag).GetByteValue();
  if (!value || value->GetLength() != 2) return 0;
  // GDCM holds values in the machine's byte order, whatever the file's.
  uint16_t word;
  std::memcpy(&word, value->GetPointer(), 2);
  return word;
}

using Sequence = gdcm::SmartPointer<gdcm::SequenceOfItems>;

// A sequence element of `ds` (null when absent or not a sequence); the
// items' data sets live as long as the pointer.
Sequence SequenceOf(const gdcm::DataSet& ds, const gdcm::Tag& tag) {
  if (!ds.FindDataElement(tag)) return nullptr;
  return ds.GetDataElement(tag).GetValueAsSQ();
}

// The first item's data set of a sequence, or nullptr.
const gdcm::DataSet* FirstItem(const Sequence& items) {
  if (!items || items->GetNumberOfItems() == 0) return nullptr;
  return &items->GetItem(1).GetNestedDataSet();
}

// The image-plane and rescale values of one frame found in `ds` or in the
// functional-group macros of a functional-groups item.
void ReadPlane(const gdcm::DataSet& ds, QlmDicomFrame& frame, bool& hasPosition, bool& hasOrientation) {
  const Sequence positions = SequenceOf(ds, gdcm::Tag(0x0020, 0x9113));
  const Sequence orientations = SequenceOf(ds, gdcm::Tag(0x0020, 0x9116));
  const Sequence allMeasures = SequenceOf(ds, gdcm::Tag(0x0028, 0x9110));
  const Sequence rescales = SequenceOf(ds, gdcm::Tag(0x0028, 0x9145));
  const gdcm::DataSet* position = FirstItem(positions);
  const gdcm::DataSet* orientation = FirstItem(orientations);
  const gdcm::DataSet* measures = FirstItem(allMeasures);
  const gdcm::DataSet* rescale = FirstItem(rescales);
  if (const auto p = Numbers(position ? *position : ds, gdcm::Tag(0x0020, 0x0032)); p && p->size() == 3) {
    std::copy(p->begin(), p->end(), frame.Position.begin());
    hasPosition = true;
  }
  if (const auto o = Numbers(orientation ? *orientation : ds, gdcm::Tag(0x0020, 0x0037)); o && o->size() == 6) {
    std::copy(o->begin(), o->end(), frame.Orientation.begin());
    hasOrientation = true;
  }
  if (const auto s = Numbers(measures ? *measures : ds, gdcm::Tag(0x0028, 0x0030)); s && s->size() == 2)
    std::copy(s->begin(), s->end(), frame.PixelSpacing.begin());
  const gdcm::DataSet& values = rescale ? *rescale : ds;
  if (const auto slope = Number(values, gdcm::Tag(0x0028, 0x1053))) frame.Slope = *slope;
  if (const auto intercept = Number(values, gdcm::Tag(0x0028, 0x1052))) frame.Intercept = *intercept;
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
// name, its components (family, given, middle, prefix, suffix) between blanks.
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

// A file named by a DICOMDIR: its path below the DICOMDIR's folder, each
// name matched ignoring case as a CD's upper-case names may not be.
std::optional<fs::path> ReferencedFile(const fs::path& folder, const std::string& reference) {
  fs::path path = folder;
  size_t start = 0;
  while (start <= reference.size()) {
    const size_t end = std::min(reference.find('\\', start), reference.size());
    std::string name = reference.substr(start, end - start);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    start = end + 1;
    if (name.empty()) continue;
    if (fs::exists(path / name)) {
      path /= name;
      continue;
    }
    std::error_code error;
    bool found = false;
    for (const fs::directory_entry& entry : fs::directory_iterator(path, error)) {
      const std::string candidate = entry.path().filename().string();
      if (std::equal(candidate.begin(), candidate.end(), name.begin(), name.end(),
                     [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                 std::tolower(static_cast<unsigned char>(b)); })) {
        path /= candidate;
        found = true;
        break;
      }
    }
    if (!found) return std::nullopt;
  }
  return path;
}

void ReadDirectory(const std::string& path, const gdcm::DataSet& ds, QlmDicomFileHeader& header) {
  header.FileKind = QlmDicomFileHeader::Kind::Directory;
  const Sequence records = SequenceOf(ds, gdcm::Tag(0x0004, 0x1220));
  if (!records) return;
  const fs::path folder = fs::path(path).parent_path();
  for (gdcm::SequenceOfItems::SizeType i = 1; i <= records->GetNumberOfItems(); ++i) {
    const std::string reference = RawText(records->GetItem(i).GetNestedDataSet(), gdcm::Tag(0x0004, 0x1500));
    if (reference.empty()) continue;
    if (const auto file = ReferencedFile(folder, reference)) header.DirectoryFiles.push_back(file->string());
  }
}

// " (relatório estruturado)": what an object that is no image is, when it is known.
std::string ObjectKindOf(const gdcm::MediaStorage& storage) {
  const char* uid = gdcm::MediaStorage::GetMSString(storage);
  const std::string kind = uid ? QlmDicomText::ObjectKind(uid) : std::string();
  return kind.empty() ? kind : " (" + kind + ")";
}

// The frames of an image file, from the per-frame functional groups, or
// from the image plane of the file stepped along its normal by the grid
// offsets or the spacing between slices.
bool ReadFrames(const std::string& path, const gdcm::DataSet& ds, uintmax_t fileSize, double leastFrameBytes,
                QlmDicomSeries& series, std::string& problem) {
  QlmDicomFrame shared;
  shared.File = path;
  shared.Rows = UnsignedShort(ds, gdcm::Tag(0x0028, 0x0010));
  shared.Columns = UnsignedShort(ds, gdcm::Tag(0x0028, 0x0011));
  bool hasPosition = false, hasOrientation = false;
  ReadPlane(ds, shared, hasPosition, hasOrientation);
  const Sequence sharedGroups = SequenceOf(ds, SharedTag);
  if (const gdcm::DataSet* groups = FirstItem(sharedGroups)) ReadPlane(*groups, shared, hasPosition, hasOrientation);
  const double frames = Number(ds, gdcm::Tag(0x0028, 0x0008)).value_or(1);
  if (!(frames >= 1) || frames * leastFrameBytes > static_cast<double>(fileSize) || frames > INT32_MAX) {
    problem = "declara " + QlmNumberFormat::Format("%.0f", frames) + (frames == 1 ? " quadro" : " quadros") +
              " de " + std::to_string(shared.Columns) + " × " + std::to_string(shared.Rows) +
              " pixels, que o tamanho do arquivo não comporta";
    return false;
  }
  const int count = static_cast<int>(frames);
  const Sequence perFrame = SequenceOf(ds, PerFrameTag);
  if (perFrame && perFrame->GetNumberOfItems() == static_cast<size_t>(count)) {
    for (int f = 0; f < count; ++f) {
      QlmDicomFrame frame = shared;
      frame.FrameIndex = f;
      bool position = hasPosition, orientation = hasOrientation;
      ReadPlane(perFrame->GetItem(f + 1).GetNestedDataSet(), frame, position, orientation);
      if (!position || !orientation) return false;
      series.Frames.push_back(frame);
    }
    return true;
  }
  if (!hasPosition || !hasOrientation) return false;
  std::vector<double> offsets;
  if (const auto grid = Numbers(ds, gdcm::Tag(0x3004, 0x000C)); grid && grid->size() == static_cast<size_t>(count))
    offsets = *grid;
  const double spacing = Number(ds, gdcm::Tag(0x0018, 0x0088)).value_or(0);
  const std::array<double, 3> normal{
      shared.Orientation[1] * shared.Orientation[5] - shared.Orientation[2] * shared.Orientation[4],
      shared.Orientation[2] * shared.Orientation[3] - shared.Orientation[0] * shared.Orientation[5],
      shared.Orientation[0] * shared.Orientation[4] - shared.Orientation[1] * shared.Orientation[3]};
  for (int f = 0; f < count; ++f) {
    QlmDicomFrame frame = shared;
    frame.FrameIndex = f;
    const double offset = offsets.empty() ? f * spacing : offsets[f];
    for (int a = 0; a < 3; ++a) frame.Position[a] += offset * normal[a];
    series.Frames.push_back(frame);
  }
  return true;
}

}  // namespace

QlmDicomFileHeader QlmDicomFileHeader::Read(const std::string& path) {
  QlmDicomLibrary::Initialize();
  QlmDicomFileHeader header;
  gdcm::Reader reader;
  reader.SetFileName(path.c_str());
  std::error_code error;
  const uintmax_t fileSize = fs::file_size(path, error);
  // The pixel data stops the reading unread: a multi-frame file's is as large as the volume.
  const bool read = !error && QlmDicomLibrary::Succeeds([&] {
    return reader.ReadUpToTag(PixelDataTag, std::set<gdcm::Tag>{PixelDataTag});
  });
  if (!read) {
    header.Reason = "O arquivo " + path + " não é um arquivo DICOM legível e foi ignorado.";
    return header;
  }
  const gdcm::File& file = reader.GetFile();
  const gdcm::DataSet& ds = file.GetDataSet();
  gdcm::MediaStorage storage;
  storage.SetFromFile(file);
  if (storage == gdcm::MediaStorage::MediaStorageDirectoryStorage) {
    ReadDirectory(path, ds, header);
    return header;
  }
  const bool image = gdcm::MediaStorage::IsImage(storage) ||
                     (storage == gdcm::MediaStorage::MS_END && ds.FindDataElement(gdcm::Tag(0x0028, 0x0010)));
  if (!image) {
    header.Reason = "O arquivo " + path + " não é uma imagem" + ObjectKindOf(storage) + " e foi ignorado.";
    return header;
  }
  const int bits = UnsignedShort(ds, gdcm::Tag(0x0028, 0x0100));
  if (!ds.FindDataElement(gdcm::Tag(0x0028, 0x0010)) || (bits != 8 && bits != 16)) {
    header.Reason = "O arquivo " + path + " não tem uma imagem em tons de cinza de 8 a 16 bits e foi ignorado.";
    return header;
  }
  const std::string photometric = RawText(ds, gdcm::Tag(0x0028, 0x0004));
  if (UnsignedShort(ds, gdcm::Tag(0x0028, 0x0002)) > 1 || (!photometric.empty() && photometric.rfind("MONOCHROME", 0) != 0)) {
    header.Reason = "A imagem " + path + " é colorida (" + photometric + ") e foi ignorada.";
    return header;
  }

  QlmDicomSeries& series = header.Series;
  std::string problem;
  const gdcm::TransferSyntax& syntax = file.GetHeader().GetDataSetTransferSyntax();
  const double frameBytes =
      bits / 8.0 * UnsignedShort(ds, gdcm::Tag(0x0028, 0x0010)) * UnsignedShort(ds, gdcm::Tag(0x0028, 0x0011));
  // A compressed frame takes a fragment's item header, and no codec packs
  // a frame tighter than MostExpansion.
  const double leastFrameBytes = syntax.IsEncapsulated() || syntax == gdcm::TransferSyntax::DeflatedExplicitVRLittleEndian
                                     ? std::max(8.0, frameBytes / QlmDicomPixelDecoder::MostExpansion)
                                     : frameBytes;
  if (!ReadFrames(path, ds, fileSize, std::max(1.0, leastFrameBytes), series, problem)) {
    header.Reason = problem.empty() ? "A imagem " + path + " não diz sua posição e orientação no paciente e foi ignorada."
                                    : "O arquivo " + path + " está danificado (" + problem + ") e foi ignorado.";
    return header;
  }
  header.FileKind = Kind::Image;
  series.SeriesInstanceUid = RawText(ds, gdcm::Tag(0x0020, 0x000E));
  series.StudyInstanceUid = RawText(ds, gdcm::Tag(0x0020, 0x000D));
  series.PatientName = PersonName(Decoded(ds, gdcm::Tag(0x0010, 0x0010), "nome do paciente", series.CharacterWarnings));
  series.PatientId = Decoded(ds, gdcm::Tag(0x0010, 0x0020), "identificação do paciente", series.CharacterWarnings);
  series.StudyDate = RawText(ds, gdcm::Tag(0x0008, 0x0020));
  series.Modality = RawText(ds, gdcm::Tag(0x0008, 0x0060));
  series.SeriesDescription = Decoded(ds, gdcm::Tag(0x0008, 0x103E), "descrição da série", series.CharacterWarnings);
  series.Institution = Decoded(ds, gdcm::Tag(0x0008, 0x0080), "instituição", series.CharacterWarnings);
  series.Manufacturer = Decoded(ds, gdcm::Tag(0x0008, 0x0070), "fabricante", series.CharacterWarnings);
  series.Model = Decoded(ds, gdcm::Tag(0x0008, 0x1090), "modelo do aparelho", series.CharacterWarnings);
  series.SeriesNumber = static_cast<int>(Number(ds, gdcm::Tag(0x0020, 0x0011)).value_or(0));
  series.Columns = series.Frames.front().Columns;
  series.Rows = series.Frames.front().Rows;
  gdcm::UIDs syntaxName;
  const char* syntaxUid = syntax.GetString();
  series.TransferSyntax = syntaxUid && syntaxName.SetFromUID(syntaxUid) && syntaxName.GetName() ? syntaxName.GetName() : "desconhecida";
  series.Files.push_back(path);
  return header;
}

namespace {

// Every field that goes back from the child, in one order for both ways.
template <typename Header, typename Visit>
void VisitFields(Header& header, Visit visit) {
  auto& s = header.Series;
  visit(header.FileKind);
  visit(header.Reason);
  visit(header.DirectoryFiles);
  for (auto* text : {&s.SeriesInstanceUid, &s.StudyInstanceUid, &s.PatientName, &s.PatientId, &s.StudyDate, &s.Modality,
                     &s.SeriesDescription, &s.Institution, &s.Manufacturer, &s.Model, &s.TransferSyntax})
    visit(*text);
  visit(s.SeriesNumber);
  visit(s.Columns);
  visit(s.Rows);
  visit(s.Files);
  visit(s.CharacterWarnings);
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
}

}  // namespace

std::string QlmDicomFileHeader::ToBytes() const {
  QlmDicomPacket packet;
  const auto put = [&packet](const auto& value) { packet.Put(value); };
  VisitFields(*this, put);
  packet.Put(this->Series.Frames.size());
  for (const QlmDicomFrame& frame : this->Series.Frames) VisitFrame(frame, put);
  return packet.GetBytes();
}

QlmDicomFileHeader QlmDicomFileHeader::FromBytes(const std::string& bytes) {
  QlmDicomPacket packet(bytes);
  QlmDicomFileHeader header;
  const auto get = [&packet](auto& value) { packet.Get(value); };
  VisitFields(header, get);
  size_t frames = 0;
  packet.Get(frames);
  if (frames > bytes.size()) throw std::out_of_range("QlmDicomFileHeader: frame count beyond the bytes");
  header.Series.Frames.resize(frames);
  for (QlmDicomFrame& frame : header.Series.Frames) VisitFrame(frame, get);
  return header;
}
