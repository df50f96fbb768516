#pragma once
// Whether a file holds the pixel data its header describes, read through
// GDCM from where the Pixel Data's value starts: native pixel data of the
// bytes its frames take (PS3.5 8.1.1, an odd length padded to even), each
// item of encapsulated pixel data within the file (PS3.5 A.4).
// A deflated file's pixel data is checked when it is decoded
// (QlmDicomPixelDecoder): its data set is stored compressed.
#include <gdcmTransferSyntax.h>

#include <cstdint>
#include <string>

namespace QlmDicomPixelExtent {

// Most bytes a compressed byte may decode to: far above what a codec
// reaches on a slice of a scan (a slice of air alone), far below what a
// lying header declares.
inline constexpr double MostExpansion = 10000;

// The bytes of native pixel data of `frames` frames of `rows` x `columns`
// single samples of `bitsAllocated` bits, without the pad byte an odd
// length takes.
double NativeBytes(double rows, double columns, double frames, int bitsAllocated);

// Empty when native pixel data of `stored` bytes hold the `frames` frames
// of `described` bytes in all: as many bytes, or more by less than a frame
// (padding, the pad byte of an odd length too, which pydicom and dcm2niix
// read past). Else, a frame more or
// any byte fewer, a description that lies: "os dados de pixel têm
// <stored> bytes, e não os <described> que o cabeçalho descreve".
std::string LengthProblem(double stored, double described, double frames);

// What is wrong with the pixel data of the file at `path` (`fileSize`
// bytes, stored in `syntax`), whose value starts at `valueStart`, as the
// part of a sentence after "está danificado (": native pixel data whose
// length is not that of `frames` frames of `nativeBytes` in all
// (LengthProblem), or a value or item that runs past the file's end. Empty
// when the file holds them, and for a deflated file.
std::string Problem(const std::string& path, const gdcm::TransferSyntax& syntax, uintmax_t valueStart,
                    uintmax_t fileSize, double nativeBytes, double frames);

}  // namespace QlmDicomPixelExtent
