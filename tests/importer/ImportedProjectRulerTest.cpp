// The whole path once: a folder of DICOM files, QuorvantileImport, the
// program opening the project, and the ruler tool measuring across the head
// in the axial view with real mouse events. The known length is the head's
// extent along the column, counted in the head CT's voxels, times the Pixel
// Spacing that dcmdump reads from the series.
#include <vtkImageData.h>

#include <QImage>

#include "ImportRun.h"
#include "QlmJawRegion.h"
#include "QlmViewMouse.h"
#include "SampleProjectFixture.h"
#include "ct/CQlmCTAxialFilter.h"
#include "ct/CQlmCTFilter.h"
#include "objects/CQlmRuller.h"
#include "objects/CQlmRullers.h"
#include "toolkit/vtkRullerSource.h"
#include "views/CAxialWnd.h"
#include "views/CQlm3DWindow.h"

using namespace QlmViewMouse;

namespace {

// Tissue against air: -500 HU, the grey that the opening window (stored
// values 0 to 4095 in black to white) gives it.
constexpr int TissueHu = -500;
constexpr int TissueGrey = (TissueHu + 1024) * 255 / 4095;

// A pixel of the slice image (grey), not of an overlay (coloured), brighter than tissue.
bool IsTissue(QRgb pixel) {
  const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
  return std::abs(r - g) <= 2 && std::abs(g - b) <= 2 && g > TissueGrey;
}

// The first and last tissue pixels of the picture's column `x`.
std::pair<QPoint, QPoint> TissueEnds(const QImage& picture, int x) {
  int top = 0, bottom = picture.height() - 1;
  while (top < bottom && !IsTissue(picture.pixel(x, top))) ++top;
  while (bottom > top && !IsTissue(picture.pixel(x, bottom))) --bottom;
  return {QPoint(x, top), QPoint(x, bottom)};
}

// The head's extent along the region's column `x` of slice `z`, in voxels
// between the first and the last voxel above tissue.
int ColumnExtent(int x, int z) {
  const QlmJawRegion& region = QlmJawRegion::Get();
  int first = 0, last = 255;
  while (first < last && region.At(x, first, z) <= TissueHu) ++first;
  while (last > first && region.At(x, last, z) <= TissueHu) --last;
  return last - first;
}

class ImportedProjectRulerTest : public ProjectFrameFixture {};

}  // namespace

TEST_F(ImportedProjectRulerTest, ARulerAcrossTheHeadMeasuresItsExtentInTheScansPixelSpacing) {
  QLM_REQUIRE_JAW_SERIES();
  ASSERT_FALSE(QlmJawRegion::Get().IsEmpty());
  const std::string project = this->Files.File("Paciente.qlm");
  const QlmProgramRun run = ImportRun::Import({ImportRun::Series("plain"), "-o", project});
  ASSERT_EQ(run.Status, 0) << run.Errors;
  const double pixelSpacing = std::stod(ImportRun::DumpedValue(ImportRun::Series("plain") + "/slice00.dcm", "0028,0030"));

  std::unique_ptr<CMainFrame> frame = Start(project);
  CQlmQuorvantile& q = *frame->GetController();
  ASSERT_EQ(q.ProjectOpen, 1);
  frame->RunCommand(RulerCommand);
  q.WindowAxial->Render();
  const QImage picture = q.WindowAxial->GetImage();
  // The middle column of the view shows the middle of the slice, where the
  // head's extent changes by a voxel at most over the columns 124 to 140.
  const auto [top, bottom] = TissueEnds(picture, picture.width() / 2);
  ASSERT_LT(top.y(), bottom.y());
  Drag(*q.AxialView, top, bottom);

  ASSERT_EQ(q.Rullers->GetListAxial()->GetCount(), 1);
  const double measured = q.Rullers->GetListAxial()->GetFirst()->GetSource()->GetSize();
  const int slice = q.CTFilter->GetAxialFilter()->GetCurrentSlice();
  const double known = ColumnExtent(128, slice) * pixelSpacing;
  // A voxel at each end: where the image crosses the tissue grey between two voxels.
  EXPECT_NEAR(measured, known, 2 * pixelSpacing) << "slice " << slice;
}
