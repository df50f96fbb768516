// The image reader that skips GDCM's lossy check reads what GDCM's own
// reader reads, for the version it was written against: a newer GDCM fails
// here until the reader is checked against it.
#include "QlmJawRegion.h"
#include "QlmPydicomFiles.h"
#include "QlmTestData.h"
#include "dicom/QlmDicomPlainImageReader.h"

#include <gdcmVersion.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<char> Pixels(const gdcm::Image& image) {
  std::vector<char> pixels(image.GetBufferLength());
  EXPECT_TRUE(image.GetBuffer(pixels.data()));
  return pixels;
}

TEST(DicomPlainImageReader, reads_what_gdcms_image_reader_reads) {
  // The version check is an EXPECT, not an ASSERT, so a GDCM version other than
  // QlmDicomPlainImageReader::GdcmVersion is reported while the comparison below still runs.
  EXPECT_STREQ(gdcm::Version::GetVersion(), QlmDicomPlainImageReader::GdcmVersion)
      << "QlmDicomPlainImageReader stands in for GDCM's ImageReader::ReadImage of that version: check it against this one";
  QLM_REQUIRE_PYDICOM();
  QLM_REQUIRE_TEST_DATA(std::string(QlmTestData::JawSeries) + "/plain/slice00.dcm");
  // Both readers get the same list of files: pydicom's test files first, then files from the jaw
  // region's series.
  std::vector<std::string> files;
  for (const char* name : {"MR_small.dcm", "MR_small_bigendian.dcm", "MR_small_RLE.dcm", "MR_small_jp2klossless.dcm",
                           "MR_small_jpeg_ls_lossless.dcm", "JPEG2000.dcm", "SC_rgb_jpeg_gdcm.dcm"})
    files.push_back(QlmPydicomFiles::Path(name));
  for (const char* file : {"deflated/slice01.dcm", "jpeg-lossless/slice01.dcm", "jpeg-12/slice01.dcm", "u12/slice01.dcm",
                           "multiframe-j2k/enhanced.dcm"})
    files.push_back(QlmJawRegion::Series(file));
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    gdcm::ImageReader gdcmReader;
    QlmDicomPlainImageReader plainReader;
    gdcmReader.SetFileName(file.c_str());
    plainReader.SetFileName(file.c_str());
    // An ASSERT inside the loop returns from the whole test, so if either reader fails on one
    // file, the files after it are not compared.
    ASSERT_TRUE(gdcmReader.Read());
    ASSERT_TRUE(plainReader.Read());
    const gdcm::Image& expected = gdcmReader.GetImage();
    const gdcm::Image& image = plainReader.GetImage();
    EXPECT_EQ(image.GetNumberOfDimensions(), expected.GetNumberOfDimensions());
    // Axes are counted from the GDCM reader's image; a different count is already reported by the
    // line above.
    for (unsigned axis = 0; axis < expected.GetNumberOfDimensions(); ++axis)
      EXPECT_EQ(image.GetDimension(axis), expected.GetDimension(axis)) << "axis " << axis;
    EXPECT_EQ(image.GetPixelFormat(), expected.GetPixelFormat());
    EXPECT_EQ(image.GetPhotometricInterpretation(), expected.GetPhotometricInterpretation());
    EXPECT_EQ(image.GetPlanarConfiguration(), expected.GetPlanarConfiguration());
    EXPECT_EQ(image.GetTransferSyntax(), expected.GetTransferSyntax());
    EXPECT_EQ(image.GetNeedByteSwap(), expected.GetNeedByteSwap());
    EXPECT_EQ(image.GetBufferLength(), expected.GetBufferLength());
    // Pixels copies each image's whole decoded buffer, so a length difference also fails here, not
    // only at the buffer length check above.
    EXPECT_TRUE(Pixels(image) == Pixels(expected)) << "the pixels differ";
  }
}

}  // namespace
