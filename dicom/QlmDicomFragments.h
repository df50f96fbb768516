#pragma once
// Which fragments of encapsulated pixel data hold each frame (PS3.5 A.4: a
// frame may span several fragments, a fragment holds data of one frame at
// most), found as dcmtk, GDCM and pydicom find them.
#include <gdcmDataElement.h>
#include <gdcmDataSet.h>
#include <gdcmSequenceOfFragments.h>
#include <gdcmTransferSyntax.h>

#include <cstddef>
#include <vector>

namespace QlmDicomFragments {

// The indices of the fragments of each of the `frames` frames, in order:
// by the Extended Offset Table (7FE0,0001) of `ds`, else by the Basic Offset
// Table, where either holds one offset a frame, each at a fragment's start;
// else all of them for one frame, one a frame where there are as many; else
// a frame from each fragment that starts a codestream of `syntax` (JPEG and
// JPEG-LS with SOI, JPEG 2000 with SOC and SIZ). Empty when they do not make
// `frames` frames.
std::vector<std::vector<size_t>> OfFrames(const gdcm::SequenceOfFragments& fragments, const gdcm::DataSet& ds,
                                          const gdcm::TransferSyntax& syntax, size_t frames);

// One frame's codestream, the values of its fragments `indices` one after
// another, as a Pixel Data element of one fragment (which shares its value
// with `fragments` when the frame is one fragment).
gdcm::DataElement Codestream(const gdcm::SequenceOfFragments& fragments, const std::vector<size_t>& indices);

}  // namespace QlmDicomFragments
