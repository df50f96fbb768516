// pydicom's test files of one MR slice in each transfer syntax, and its CT
// slice, decoded into the program's values; the expected values are
// pydicom's reading of the uncompressed files' stored values.
#include "QlmBytes.h"
#include "QlmCommandOutput.h"
#include "QlmDamagedFile.h"
#include "QlmJawRegion.h"
#include "QlmPydicomFiles.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "dicom/QlmDicomError.h"
#include "dicom/QlmDicomFileHeader.h"
#include "dicom/QlmDicomPixelDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>

namespace {

std::vector<uint16_t> Decoded(const std::string& file, int size, double intercept = 0) {
  std::vector<uint16_t> voxels(static_cast<size_t>(size) * size);
  QlmDicomPixelDecoder::Target target;
  target.Intercept = intercept;
  target.Voxels = voxels.data();
  target.RowStep = size;
  QlmDicomPixelDecoder::Decode(QlmPydicomFiles::Path(file), size, size, {target});
  return voxels;
}

TEST(DicomPixelDecoder, decodes_the_mr_slice_alike_in_every_syntax) {
  QLM_REQUIRE_PYDICOM();
  // MR_small.dcm's signed stored values as pydicom reads them (no rescale): HU + 1024.
  const uint64_t sum = 2125338 + 1024ull * 64 * 64;
  for (const char* file : {"MR_small.dcm", "MR_small_implicit.dcm", "MR_small_bigendian.dcm", "MR_small_expb.dcm",
                           "MR_small_RLE.dcm", "MR_small_jp2klossless.dcm", "MR_small_jpeg_ls_lossless.dcm",
                           "MR_small_padded.dcm"}) {
    SCOPED_TRACE(file);
    const std::vector<uint16_t> voxels = Decoded(file, 64);
    EXPECT_EQ(voxels[0], 905 + 1024);
    EXPECT_EQ(voxels[1], 1019 + 1024);
    EXPECT_EQ(voxels[64 * 32 + 7], 293 + 1024);
    EXPECT_EQ(*std::min_element(voxels.begin(), voxels.end()), 127 + 1024);
    EXPECT_EQ(*std::max_element(voxels.begin(), voxels.end()), 2145 + 1024);
    EXPECT_EQ(std::accumulate(voxels.begin(), voxels.end(), uint64_t{0}), sum);
  }
}

TEST(DicomPixelDecoder, rescales_the_ct_slice_into_hu_plus_1024) {
  QLM_REQUIRE_PYDICOM();
  // Stored values with intercept -1024: HU + 1024 is the stored value.
  const std::vector<uint16_t> voxels = Decoded("CT_small.dcm", 128, -1024);
  EXPECT_EQ(voxels[0], 175);
  EXPECT_EQ(voxels[1], 180);
  EXPECT_EQ(voxels[128 * 64 + 7], 1238);
  EXPECT_EQ(std::accumulate(voxels.begin(), voxels.end(), uint64_t{0}), 14826310u);
}

TEST(DicomPixelDecoder, refuses_a_file_of_another_size_and_one_without_its_frames_naming_it) {
  QLM_REQUIRE_PYDICOM();
  try {
    Decoded("MR_small.dcm", 32);
    ADD_FAILURE() << "no refusal";
  } catch (const QlmDicomError& error) {
    EXPECT_EQ(std::string(error.what()), "O arquivo " + QlmPydicomFiles::Path("MR_small.dcm") +
                                             " está danificado: as dimensões da imagem não conferem com o cabeçalho.");
  }
  std::vector<uint16_t> voxels(64 * 64);
  QlmDicomPixelDecoder::Target second;
  second.FrameIndex = 1;
  second.Voxels = voxels.data();
  second.RowStep = 64;
  try {
    QlmDicomPixelDecoder::Decode(QlmPydicomFiles::Path("MR_small.dcm"), 64, 64, {second});
    ADD_FAILURE() << "no refusal";
  } catch (const QlmDicomError& error) {
    EXPECT_EQ(std::string(error.what()), "O arquivo " + QlmPydicomFiles::Path("MR_small.dcm") + " está danificado: faltam quadros da imagem.");
  }
}

// A deflated file keeps its data set compressed, so its pixel data's
// length is checked as it is decoded: native pixel data hold exactly the
// bytes of their frames (PS3.5 8.1.1), and a multi-frame file whose Rows
// say 1 (deflated by dcmconv, then changed by dcmodify) is refused.
TEST(DicomPixelDecoder, refuses_deflated_pixel_data_of_another_length_than_its_header_describes) {
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/stacked/stacked.dcm");
  QlmTempDir folder;
  const std::string file = folder.File("deflated.dcm");
  QlmCommandOutput("dcmconv +td '" + QlmJawRegion::Series("stacked") + "/stacked.dcm' '" + file + "' && dcmodify -nb -m " +
                   "'(0028,0010)=1' '" + file + "'");
  std::vector<uint16_t> voxels(256);
  QlmDicomPixelDecoder::Target target;
  target.Voxels = voxels.data();
  target.RowStep = 256;
  try {
    QlmDicomPixelDecoder::Decode(file, 1, 256, {target});
    ADD_FAILURE() << "no refusal";
  } catch (const QlmDicomError& error) {
    EXPECT_EQ(std::string(error.what()), "O arquivo " + file +
                                             " está danificado: os dados de pixel têm 3145728 bytes, e não os 12288 que "
                                             "o cabeçalho descreve.");
  }
}

// A CT slice of 251 x 249 pixels of 8 bits: 62,499 bytes of pixel data
// (OB), written by pydicom with its pad byte (PS3.5 7.1.1), last in the
// file, then stored without it, as some writers leave it. dcmtk and
// pydicom read both alike: stored value (7 x + 3 y) mod
// 256 at column x, row y, HU = stored - 1024.
TEST(DicomPixelDecoder, reads_odd_length_8_bit_pixel_data_with_or_without_its_pad_byte) {
  QLM_REQUIRE_PYDICOM();
  const int columns = 251, rows = 249;
  QlmTempDir folder;
  const std::string padded = folder.File("padded.dcm"), odd = folder.File("odd.dcm");
  QlmCommandOutput(R"(/usr/bin/python3 -c '
import sys
import numpy
from pydicom import dcmread
ds = dcmread(sys.argv[2])
ds.Rows, ds.Columns = 249, 251
ds.BitsAllocated, ds.BitsStored, ds.HighBit, ds.PixelRepresentation = 8, 8, 7, 0
ds.RescaleSlope, ds.RescaleIntercept = 1, -1024
y, x = numpy.mgrid[0:249, 0:251]
ds.PixelData = ((7 * x + 3 * y) % 256).astype(numpy.uint8).tobytes()
ds["PixelData"].VR = "OB"
del ds[0xFFFCFFFC]
ds.save_as(sys.argv[1])
' ')" + padded + "' '" + QlmPydicomFiles::Path("CT_small.dcm") + "'");
  QlmDamagedFile damaged(QlmBytes::ReadFile(padded));
  ASSERT_TRUE(damaged.SetPixelDataLength(columns * rows) && damaged.CutTail(1));
  QlmBytes::WriteFile(odd, damaged.Stored());
  // pydicom reads the odd file's 62,499 bytes as the pattern's pixels.
  uint64_t sum = 0;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) sum += (7 * x + 3 * y) % 256;
  ASSERT_EQ(QlmCommandOutput("/usr/bin/python3 -W ignore -c 'import sys; from pydicom import dcmread; ds = dcmread(sys.argv[1]); "
                             "print(len(ds.PixelData), int(ds.pixel_array.sum()))' '" + odd + "'"),
            "62499 " + std::to_string(sum) + "\n");
  for (const std::string& file : {padded, odd}) {
    SCOPED_TRACE(file);
    const QlmDicomFileHeader header = QlmDicomFileHeader::Read(file);
    EXPECT_EQ(header.Reason, "");
    std::vector<uint16_t> voxels(static_cast<size_t>(columns) * rows);
    QlmDicomPixelDecoder::Target target;
    target.Intercept = -1024;
    target.Voxels = voxels.data();
    target.RowStep = columns;
    QlmDicomPixelDecoder::Decode(file, rows, columns, {target});
    size_t wrong = 0;
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < columns; ++x) wrong += voxels[static_cast<size_t>(y) * columns + x] != (7 * x + 3 * y) % 256;
    EXPECT_EQ(wrong, 0u);
  }
}

}  // namespace
