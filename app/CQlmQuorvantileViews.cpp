#include <algorithm>

#include "app/CMainFrame.h"
#include "app/CQlmProjectSetUp.h"
#include "app/CQlmQuorvantile.h"
#include "app/QlmConfig.h"
#include "ct/CQlmCTAxialFilter.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTData.h"
#include "ct/CQlmCTFilter.h"
#include "ct/CQlmCTPanFilter.h"
#include "ct/CQlmCTViewer2.h"
#include "ct/CQlmCTViewer92.h"
#include "ct/CQlmPanoramicCalc.h"
#include "ct/CQlmPolyLine.h"
#include "platform/gui/CStatusBar.h"
#include "project/CQlmProjectCreator202106.h"
#include "project/CQlmViewRestore.h"
#include "tools/CQlmCoreImplant.h"
#include "views/CAxialWnd.h"
#include "views/CCrossWnd.h"
#include "views/CDialogContrast.h"
#include "views/CPanoramicWnd.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"
#include "views/CQlmIndicator.h"
#include "views/CQlmIndicatorCross.h"
#include "views/CQlmIndicatorCrossAxial.h"
#include "views/CQlmIndicatorCrossPan.h"
#include "views/CQlmInteractorRecord.h"
#include "views/CQlmInteractorStyle2.h"
#include "views/CQlmInteractorStyle29.h"
#include "views/CQlmViewOverlays.h"
#include "views/CQlmViewOverlays9.h"
#include "views/QlmGreyWindowText.h"

namespace {

// Smallest half extent (mm) the 2D views zoom in to.
constexpr float MinimumHalfExtent = 0.5f;

// Range 0 .. maximum with the position running opposite to the index.
void SetScrollBar(CWnd* view, int maximum, int index) {
  if (!view) return;
  view->SetScrollRange(SB_VERT, 0, maximum);
  view->SetScrollPos(SB_VERT, maximum - index);
}

// The 2D camera's image: its half extents (mm) and, as the centre of the fit
// and of the pan limits, its centre: near (0, 0), as the images lie centred in
// their views' frames (the axial slice symmetric about y = 0, so its mirrored
// picture has the same centre).
template <class Style>
void SetImage(Style& style, vtkImageData* image, float halfWidth, float halfHeight) {
  style.MinimumHalfWidth = MinimumHalfExtent;
  style.MinimumHalfHeight = MinimumHalfExtent;
  style.ImageHalfWidth = halfWidth;
  style.ImageHalfHeight = halfHeight;
  double bounds[6];
  image->GetBounds(bounds);
  float* centre = style.GetCommonRecord().CenterPoint;
  centre[0] = static_cast<float>((bounds[0] + bounds[1]) / 2);
  centre[1] = static_cast<float>((bounds[2] + bounds[3]) / 2);
}

}  // namespace

void CQlmQuorvantile::SetupViewsAfterLoad() { CQlmProjectSetUp(*this).Run(); }

void CQlmQuorvantile::ShowIndicators3DOfFile(const int32_t (&shown)[3]) {
  for (int k = 0; k < 3; ++k) this->IndicatorSwitches[3 + k] = shown[k] ? 0 : 1;
  this->Toggle3DAxialIndicator();
  this->Toggle3DCrossIndicator();
  this->Toggle3DPanoramicIndicator();
}

void CQlmQuorvantile::SetScrollBars() {
  const CQlmCTAxialFilter& axial = *this->CTFilter->GetAxialFilter();
  const CQlmCTCrossFilter9& cross = *this->CTFilter->GetCrossFilter();
  SetScrollBar(this->AxialView, axial.GetMaxSlice(), axial.GetCurrentSlice());
  SetScrollBar(this->PanoramicView, this->PanoramicCalc->GetCurveCount(), this->PanoramicCalc->GetCurrentCurve());
  SetScrollBar(this->CrossView, cross.GetMaxIndex(), cross.GetFirstIndex());
}

// Half extents: axial the volume's x and y, panoramic the arch and the height, cross-section the width and height.
void CQlmQuorvantile::SetCameraImages() {
  const float* size = this->CTData->GetPhysicalSize();
  const CQlmCTFilter& filters = *this->CTFilter;
  SetImage(*this->StyleAxial, filters.GetAxialFilter()->GetOutput(), size[0] / 2, size[1] / 2);
  SetImage(*this->StylePanoramic, filters.GetPanFilter()->GetOutput(), this->PanoramicCalc->GetArchLength() / 2,
           size[2] / 2);
  SetImage(*this->StyleCross, filters.GetCrossFilter()->GetOutput(), filters.GetCrossFilter()->GetSectionWidth() / 2,
           size[2] / 2);
}

void CQlmQuorvantile::FitCameras() {
  // A pane laid out since the last render: its window's size is the pane's before the fit.
  this->WindowAxial->TakeHostSize();
  this->WindowPanoramic->TakeHostSize();
  this->WindowCross->TakeHostSize();
  this->SetCameraImages();
  this->StyleAxial->FitToWindow();
  this->StylePanoramic->FitToWindow();
  this->StyleCross->FitToWindow();
}

// Values 1 to 4 switch the axial, cross-section, panoramic and 3D views (and
// the first three's scroll bars); 5 to 21 show the overlays: title,
// orientation, number, scale bar and border of the axial, cross-section and
// panoramic views, then the 3D view's title and border.
void CQlmQuorvantile::ApplyWindowValues(const int (&values)[21]) {
  this->OverlaysAxial->SetVisibilities(values + 4);
  this->OverlaysCross->SetVisibilities(values + 9);
  this->OverlaysPanoramic->SetVisibilities(values + 14);
  const int view3D[CQlmViewOverlays::ItemCount] = {values[19], 0, 0, 0, values[20]};
  this->Overlays3D->SetVisibilities(view3D);
  this->WindowAxial->Enabled = values[0];
  this->WindowCross->Enabled = values[1];
  this->WindowPanoramic->Enabled = values[2];
  this->Window3D->Enabled = values[3];
  EnableScrollBar(this->AxialView, values[0]);
  EnableScrollBar(this->CrossView, values[1]);
  EnableScrollBar(this->PanoramicView, values[2]);
}

void CQlmQuorvantile::RenderViews() {
  this->WindowAxial->Render();
  this->WindowCross->Render();
  this->WindowPanoramic->Render();
  this->Window3D->Render();
}

void CQlmQuorvantile::EnableScrollBar(CWnd* view, int enabled) {
  if (view) view->EnableScrollBar(SB_VERT, enabled ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

void CQlmQuorvantile::ShowContrast() {
  CDialogContrast dialog(this->MainFrame);
  dialog.Quorvantile = this;
  dialog.DoModal();
  this->Modified = 1;
}
