#pragma once
// The sample project with the sample libraries that the set-up writes, found
// at start-up as a new installation finds them, and the maxillary crowns of
// its head CT to put library objects on.
#include <vtkActor.h>

#include <QRect>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "QlmBytes.h"
#include "QlmViewMouse.h"
#include "SampleCrowns.h"
#include "SampleLibraries.h"
#include "SampleProjectFixture.h"
#include "ct/CQlmPanoramicCalc.h"
#include "libraries/CQlmLibraryFileBase.h"
#include "platform/QlmPath.h"
#include "views/CAxialWnd.h"
#include "views/CCrossWnd.h"
#include "views/CPanoramicWnd.h"
#include "views/CQlmIndicator.h"
#include "views/CQlmInteractorStyle2.h"

class SampleLibrariesFixture : public SampleProjectFixture {
protected:
  using Vector = SampleCrowns::Vector;

  // The sample libraries are made once for the cases of the process; each
  // case writes their files into its own library folder.
  void WriteSettings() override {
    static std::vector<std::pair<std::string, QlmBytes::Bytes>> made;
    if (made.empty()) {
      std::vector<std::string> written;
      std::string why;
      ASSERT_TRUE(SampleLibraries::WriteMissing(written, why)) << why;
      ASSERT_EQ(written.size(), 5u);
      for (const std::string& file : written) made.emplace_back(QlmPath::FileName(file), QlmBytes::ReadFile(file));
    } else {
      const std::string folder = CQlmLibraryFileBase::GetLibraryFolder().Str();
      ASSERT_TRUE(QlmPath::CreateFolders(folder));
      for (const auto& [name, bytes] : made) QlmBytes::WriteFile(QlmPath::Join(folder, name), bytes);
    }
    std::fill(std::begin(LibrariesFound), std::end(LibrariesFound), 1);
  }

  // A crown point at `share` of the arch, near the height of the first one found.
  Vector Crown(float share) {
    CQlmQuorvantile& q = *this->Q;
    const float arch = q.PanoramicCalc->GetArchLength();
    double enamel = 0.0;
    if (this->CrownHeight == 0.0)
      this->CrownHeight = SampleCrowns::CrownPoint(q, 0.4f * arch, 0.0, HUGE_VAL, enamel)[2];
    return SampleCrowns::CrownPoint(q, share * arch, this->CrownHeight, 8.0, enamel);
  }

  // The tool of `command` and a click in the axial view on the crown at
  // `share`, or `lift` mm above it.
  void ClickWith(UINT command, float share, double lift = 0.0) {
    CQlmQuorvantile& q = *this->Q;
    this->Frame->RunCommand(command);
    Vector crown = this->Crown(share);
    crown[2] += lift;
    const Vector planning = SampleCrowns::ToPlanning(q, crown);
    q.AxialView->SetSlice(SampleCrowns::SliceAt(q, crown[2]));
    QlmViewMouse::Click(*q.AxialView, QlmViewMouse::WindowPoint(*q.StyleAxial, planning[0], planning[1]));
  }

  template <class Container>
  int Place(Container& objects, const char* file, const char* item, float share) {
    const Vector planning = SampleCrowns::ToPlanning(*this->Q, this->Crown(share));
    return objects.AddObject(this->Q->WindowAxial, planning.data(), QlmPath::FileTitle(file).c_str(),
                             SampleLibraries::Identifier, item, 0, -1);
  }

  // The axial slice, the panoramic curve and the middle cross-section through volume point `middle`.
  void ShowThrough(const Vector& middle) {
    CQlmQuorvantile& q = *this->Q;
    const Vector planning = SampleCrowns::ToPlanning(q, middle);
    q.AxialView->SetSlice(SampleCrowns::SliceAt(q, middle[2]));
    q.PanoramicView->SetSlice(q.Indicator->GetCurveIndexAtAxialPoint(planning.data()));
    q.CrossView->SetSlice(q.Indicator->GetCrossIndexAtAxialPoint(planning.data()) - MiddleCell);
  }

  // The zoom tool's clicks on `view`, each bringing the pointer's last
  // position to the middle and zooming in, till `box()` (client points) is
  // `side` pixels wide and high; at most 12 clicks.
  template <class Box>
  void ZoomOn(CWnd& view, Box box, int side) {
    this->Frame->RunCommand(32800);  // "Zoom"
    for (int click = 0; click < 12; ++click) {
      const QRect shown = box();
      if (std::min(shown.width(), shown.height()) >= side) return;
      const QPoint centre = shown.center();
      QlmViewMouse::Send(view, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, centre);
      QlmViewMouse::Click(view, centre);
    }
  }

  // The client rectangle of what `actor` draws in the view of `style`.
  template <class Style>
  static QRect BoxOf(Style& style, vtkActor* actor) {
    double box[6];
    actor->GetBounds(box);
    return QRect(QlmViewMouse::WindowPoint(style, box[0], box[2], box[4]),
                 QlmViewMouse::WindowPoint(style, box[1], box[3], box[4]))
        .normalized();
  }

  double CrownHeight = 0.0;
};
