#include "dicom/QlmDicomPixelExtent.h"

#include "dicom/QlmDicomLibrary.h"

#include <gdcmFragment.h>
#include <gdcmReader.h>

#include <fstream>
#include <optional>

namespace {

const char* const PastTheEnd = "os dados de pixel declaram mais bytes do que o arquivo guarda";

// The Pixel Data's value length as stored, its value left unread; none when
// the file holds no Pixel Data that GDCM reads.
std::optional<uint32_t> StoredLength(const std::string& path) {
  const gdcm::Tag pixelData(0x7fe0, 0x0010);
  gdcm::Reader reader;
  reader.SetFileName(path.c_str());
  if (!QlmDicomLibrary::Succeeds([&] { return reader.ReadSelectedTags({pixelData}, false); })) return std::nullopt;
  const gdcm::DataSet& ds = reader.GetFile().GetDataSet();
  if (!ds.FindDataElement(pixelData)) return std::nullopt;
  return static_cast<uint32_t>(ds.GetDataElement(pixelData).GetVL());
}

std::string NativeProblem(const std::string& path, uintmax_t valueStart, uintmax_t fileSize, double nativeBytes,
                          double frames) {
  // A file that ends where the pixel data it describes end holds them whole:
  // the usual file needs no second reading for the stored length.
  if (static_cast<double>(valueStart) + nativeBytes == static_cast<double>(fileSize)) return {};
  const std::optional<uint32_t> length = StoredLength(path);
  if (!length) return {};
  if (std::string problem = QlmDicomPixelExtent::LengthProblem(*length, nativeBytes, frames); !problem.empty())
    return problem;
  if (valueStart + *length > fileSize) return PastTheEnd;
  return {};
}

// Walks the items of encapsulated pixel data by their headers, up to the
// sequence's end or the first item GDCM cannot read (the decoding judges
// that one).
std::string EncapsulatedProblem(const std::string& path, uintmax_t valueStart, uintmax_t fileSize) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(valueStart));
  const gdcm::Tag sequenceEnd(0xfffe, 0xe0dd);
  gdcm::Fragment item;
  while (QlmDicomLibrary::Succeeds([&] { return static_cast<bool>(item.ReadPreValue<gdcm::SwapperNoOp>(in)); }) &&
         item.GetTag() != sequenceEnd) {
    const uint32_t length = item.GetVL();
    if (static_cast<uintmax_t>(in.tellg()) + length > fileSize) return PastTheEnd;
    in.seekg(length, std::ios::cur);
  }
  return {};
}

}  // namespace

namespace QlmDicomPixelExtent {

double NativeBytes(double rows, double columns, double frames, int bitsAllocated) {
  return rows * columns * frames * bitsAllocated / 8;
}

std::string LengthProblem(double stored, double described, double frames) {
  if (stored >= described && stored - described < described / frames) return {};
  return "os dados de pixel têm " + std::to_string(static_cast<long long>(stored)) + " bytes, e não os " +
         std::to_string(static_cast<long long>(described)) + " que o cabeçalho descreve";
}

std::string Problem(const std::string& path, const gdcm::TransferSyntax& syntax, uintmax_t valueStart,
                    uintmax_t fileSize, double nativeBytes, double frames) {
  if (syntax == gdcm::TransferSyntax::DeflatedExplicitVRLittleEndian) return {};
  return syntax.IsEncapsulated() ? EncapsulatedProblem(path, valueStart, fileSize)
                                 : NativeProblem(path, valueStart, fileSize, nativeBytes, frames);
}

}  // namespace QlmDicomPixelExtent
