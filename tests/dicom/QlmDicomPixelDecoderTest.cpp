// pydicom's test files of one MR slice in each transfer syntax, and its CT
// slice, decoded into the program's values; the expected values are
// pydicom's reading of the uncompressed files' stored values.
#include "QlmCommandOutput.h"
#include "QlmJawRegion.h"
#include "QlmPydicomFiles.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "dicom/QlmDicomError.h"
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

}  // namespace
