// The select tool's press on the real outlines that the 2D views draw of an
// implant with its guide ring (drawn solid, and as an outline, which the
// panoramic view draws translucent), a sample tooth and a sample endodontic
// object, in the axial, panoramic and cross-section views, at the opening
// zoom and zoomed in. Along rows and columns across what the view draws of
// the object, from each side, the first press whose rings reach one of the
// drawn pixels (read back from the view's picture) selects the object, and
// the press just before it does not.
#include <gtest/gtest.h>
#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkDataSet.h>
#include <vtkMapper.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <QPoint>
#include <QRect>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "QlmDrawnPicture.h"
#include "QlmViewMouse.h"
#include "SampleLibrariesFixture.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTFilter.h"
#include "objects/CQlmDentes.h"
#include "objects/CQlmEndoImps.h"
#include "objects/CQlmGeom3D.h"
#include "objects/CQlmGeomAxial.h"
#include "objects/CQlmGeomCross9.h"
#include "objects/CQlmGeomPanoramic.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplantAxial.h"
#include "objects/CQlmImplantCross9.h"
#include "objects/CQlmImplantPanoramic.h"
#include "objects/CQlmImplantRingAxial.h"
#include "objects/CQlmImplantRingCross9.h"
#include "objects/CQlmImplantRingPanoramic.h"
#include "objects/CQlmImplantRings.h"
#include "objects/CQlmImplants.h"
#include "objects/CQlmMultiPart3D.h"
#include "objects/CQlmMultiPartCut.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"
#include "views/CQlmInteractorStyle29.h"

namespace {

// Rows and columns pressed across an object at most, each way.
constexpr int EdgeLines = 24;

enum class PickedObject { Implant, Tooth, Endodontic };
enum class PickedView { Axial, Panoramic, Cross };

struct OutlineCase {
  const char* Name;
  PickedObject Object;
  PickedView View;
  UINT Fill = FillSolidCommand;
};

void PrintTo(const OutlineCase& c, std::ostream* out) { *out << c.Name; }

// A press and whether it must select the object.
struct EdgePress {
  QPoint At;
  bool Selects;
};

// Along rows and columns of `area` across what is drawn, at most `lines` of
// each spread evenly, from each side: the first press that reaches a drawn
// pixel, which selects, and the press before it, which does not. Rows and
// columns that reach a drawn pixel at the area's side give none.
std::vector<EdgePress> EdgePresses(const QlmDrawnPicture& drawn, const QRect& area, int lines) {
  std::vector<EdgePress> presses;
  const auto scan = [&](const QPoint& from, const QPoint& step, int length) {
    for (int k = 0; k < length; ++k) {
      const QPoint at = from + k * step;
      if (!drawn.Reaches(at.x(), at.y())) continue;
      if (k == 0) return;  // a line that leaves the area, as an implant's axis does
      presses.push_back({at, true});
      presses.push_back({at - step, false});
      return;
    }
  };
  const QRect box = drawn.Box().adjusted(-2, -2, 2, 2) & area;
  const int rowStep = (box.height() + lines - 1) / lines;
  const int columnStep = (box.width() + lines - 1) / lines;
  for (int y = box.top(); y <= box.bottom(); y += rowStep) {
    scan({area.left(), y}, {1, 0}, area.width());
    scan({area.right(), y}, {-1, 0}, area.width());
  }
  for (int x = box.left(); x <= box.right(); x += columnStep) {
    scan({x, area.top()}, {0, 1}, area.height());
    scan({x, area.bottom()}, {0, -1}, area.height());
  }
  return presses;
}

// The visible actors of `renderer` that `owns` claims.
std::vector<vtkProp*> ActorsOf(vtkRenderer* renderer, const std::function<bool(const vtkActor*)>& owns) {
  std::vector<vtkProp*> actors;
  vtkActorCollection* all = renderer->GetActors();
  vtkCollectionSimpleIterator it;
  all->InitTraversal(it);
  while (vtkActor* actor = all->GetNextActor(it)) {
    if (actor->GetVisibility() && owns(actor)) actors.push_back(actor);
  }
  return actors;
}

// A case, and whether the view is zoomed in on the object.
using OutlineParam = std::tuple<OutlineCase, bool>;

class OutlinePickTest : public SampleLibrariesFixture, public ::testing::WithParamInterface<OutlineParam> {
protected:
  static const OutlineCase& Case() { return std::get<0>(GetParam()); }

  // What the case needs of the object and of the view that shows it.
  struct Subject {
    std::function<int()> Selected;
    std::function<bool(const vtkActor*)> Owns;
    Vector Middle;
    CWnd* View = nullptr;
    vtkRenderer* Outlines = nullptr;
    std::function<QlmDrawnPicture()> Drawn;
    // Client points whose rings stay in the view or in the middle cell.
    QRect Area;
  };

  // Where the object goes: three tenths along the arch, high enough above
  // the crowns that every view shows all of it, at either zoom.
  static constexpr float Share = 0.3f;
  static constexpr double Lift = 25.0;

  // The case's object clicked into place with its insert tool, in the main window at 1280 x 960.
  void Insert() {
    ShowWindowAtSize(*this->Frame, 1280, 960);
    this->Frame->RunCommand(MaxillaCommand);
    switch (Case().Object) {
      case PickedObject::Implant:
        return this->ClickWith(InsertImplantCommand, Share, Lift);
      case PickedObject::Tooth:
        return this->ClickWith(InsertTeethCommand, Share, Lift);
      case PickedObject::Endodontic:
        return this->ClickWith(InsertEndoCommand, Share, Lift);
    }
  }

  // Whether an actor draws the first object of `container` in the case's view.
  template <class Container>
  static std::function<bool(const vtkActor*)> CutOf(const Container& container) {
    const auto owner = [](auto* list) -> std::function<bool(const vtkActor*)> {
      return [cut = list->GetListItemAt(0)](const vtkActor* actor) { return cut->OwnsActor(actor); };
    };
    switch (Case().View) {
      case PickedView::Axial:
        return owner(container.GetListAxial());
      case PickedView::Panoramic:
        return owner(container.GetListPanoramic());
      case PickedView::Cross:
        break;
    }
    return owner(container.GetListCross());
  }

  // The object's selection, the actors that draw it and its middle, from the bounds of its 3D shape.
  template <class Object>
  static void Take(Subject& subject, const Object& object, std::function<bool(const vtkActor*)> owns,
                   const double* bounds) {
    subject.Selected = [&object] { return object.GetSelected(); };
    subject.Owns = std::move(owns);
    subject.Middle = {(bounds[0] + bounds[1]) / 2, (bounds[2] + bounds[3]) / 2, (bounds[4] + bounds[5]) / 2};
  }

  void SetUpObject(Subject& subject) {
    CQlmQuorvantile& q = *this->Q;
    switch (Case().Object) {
      case PickedObject::Implant: {
        ASSERT_EQ(q.ImplantContainer->GetCount(), 1);
        const CQlmImplant3D& implant = *q.ImplantContainer->GetList3D()->GetListItemAt(0);
        const auto cut = CutOf(*q.ImplantContainer);
        const auto ring = CutOf(*q.RingContainer);
        return Take(
            subject, implant, [cut, ring](const vtkActor* actor) { return cut(actor) || ring(actor); },
            implant.GetScrewActor()->GetBounds());
      }
      case PickedObject::Tooth: {
        ASSERT_EQ(q.DentesContainer->GetList3D()->GetCount(), 1);
        const CQlmGeom3D& tooth = *q.DentesContainer->GetList3D()->GetListItemAt(0);
        return Take(subject, tooth, CutOf(*q.DentesContainer), tooth.GetPlacedMesh()->GetBounds());
      }
      case PickedObject::Endodontic: {
        ASSERT_EQ(q.EndoImpsContainer->GetCount(), 1);
        const CQlmMultiPart3D& object = *q.EndoImpsContainer->GetList3D()->GetListItemAt(0);
        return Take(subject, object, CutOf(*q.EndoImpsContainer), object.GetActor()->GetBounds());
      }
    }
  }

  void SetUpView(Subject& subject) {
    CQlmQuorvantile& q = *this->Q;
    const auto show = [&subject](CWnd* view, auto& window, vtkRenderer* outlines, const QRect& area) {
      subject.View = view;
      subject.Outlines = outlines;
      subject.Drawn = [&window, outlines, owns = subject.Owns] {
        return QlmDrawnPicture(window, ActorsOf(outlines, owns));
      };
      subject.Area = area.adjusted(2, 2, -2, -2);
    };
    const auto client = [](CWnd* view) { return QRect(QPoint(0, 0), view->GetSafeHwnd()->size()); };
    switch (Case().View) {
      case PickedView::Axial:
        return show(q.AxialView, *q.WindowAxial, q.WindowAxial->Renderer2, client(q.AxialView));
      case PickedView::Panoramic:
        return show(q.PanoramicView, *q.WindowPanoramic, q.WindowPanoramic->Renderer2, client(q.PanoramicView));
      case PickedView::Cross:
        break;
    }
    q.StyleCross->GetRecord()->CurrentCell = MiddleCell;
    double viewport[4];
    CQlm3DWindow9::GetCellViewport(MiddleCell, viewport);
    const QSize size = q.CrossView->GetSafeHwnd()->size();
    // Client rows run downwards, the viewport's upwards.
    const QPoint topLeft(int(viewport[0] * size.width() + 0.5), size.height() - int(viewport[3] * size.height() + 0.5));
    const QPoint bottomRight(int(viewport[2] * size.width() + 0.5) - 1,
                             size.height() - int(viewport[1] * size.height() + 0.5) - 1);
    show(q.CrossView, *q.WindowCross, q.WindowCross->Renderer2[MiddleCell], QRect(topLeft, bottomRight));
  }

  // The cross-sections moved so that the middle cell cuts most of the object.
  void CentreCrossSections(const Subject& subject) {
    CQlmQuorvantile& q = *this->Q;
    const auto points = [&](int cell) {
      vtkIdType count = 0;
      for (vtkProp* actor : ActorsOf(q.WindowCross->Renderer2[cell], subject.Owns)) {
        vtkMapper* mapper = static_cast<vtkActor*>(actor)->GetMapper();
        mapper->Update();
        count += mapper->GetInputAsDataSet()->GetNumberOfPoints();
      }
      return count;
    };
    int fullest = MiddleCell;
    for (int cell = 0; cell < 9; ++cell) {
      if (points(cell) > points(fullest)) fullest = cell;
    }
    q.CrossView->SetSlice(q.CTFilter->GetCrossFilter()->GetFirstIndex() + fullest - MiddleCell);
  }

  // Every edge press of what the view draws now, each after the selection was cleared.
  void ExpectEdgePressesSelectAsDrawn(const Subject& subject) {
    this->Frame->RunCommand(SelectCommand);
    const QlmDrawnPicture drawn = subject.Drawn();
    const std::vector<EdgePress> presses = EdgePresses(drawn, subject.Area, EdgeLines);
    ASSERT_GE(presses.size(), 40u) << "too little drawn";
    int wrong = 0;
    for (const EdgePress& press : presses) {
      this->Q->DeselectAllObjects();
      QlmViewMouse::Click(*subject.View, press.At);
      const bool selected = subject.Selected() == 1;
      if (selected == press.Selects) continue;
      ++wrong;
      ADD_FAILURE() << "the press at " << press.At.x() << ", " << press.At.y()
                    << (press.Selects ? " reaches the drawn pixels but did not select"
                                      : " reaches no drawn pixel but selected");
    }
    EXPECT_EQ(wrong, 0) << "of " << presses.size() << " presses";
  }
};

TEST_P(OutlinePickTest, APressBesideTheOutlineSelectsAsFarAsItsRingsReachTheDrawnPixels) {
  if (!this->Opened()) return;
  this->Insert();
  ChooseMenuEntry(*this->Frame, Case().Fill);
  Subject subject;
  ASSERT_NO_FATAL_FAILURE(this->SetUpObject(subject));
  ASSERT_NO_FATAL_FAILURE(this->SetUpView(subject));
  this->ShowThrough(subject.Middle);
  if (Case().View == PickedView::Cross) this->CentreCrossSections(subject);
  if (Case().Object == PickedObject::Implant && Case().View == PickedView::Panoramic) {
    const double opacity = Case().Fill == FillSolidCommand ? 1.0 : 0.3;
    for (vtkProp* actor : ActorsOf(subject.Outlines, subject.Owns)) {
      auto* shown = static_cast<vtkActor*>(actor);
      if (this->Q->ImplantContainer->GetListPanoramic()->GetListItemAt(0)->OwnsActor(shown)) {
        ASSERT_DOUBLE_EQ(shown->GetProperty()->GetOpacity(), opacity);
      }
    }
  }
  if (std::get<1>(GetParam()))
    this->ZoomOn(
        *subject.View, [&subject] { return subject.Drawn().Box(); }, 60);
  this->ExpectEdgePressesSelectAsDrawn(subject);
}

const OutlineCase OutlineCases[] = {
    {"ImplantAxial", PickedObject::Implant, PickedView::Axial},
    {"ImplantPanoramic", PickedObject::Implant, PickedView::Panoramic},
    {"ImplantCross", PickedObject::Implant, PickedView::Cross},
    {"ImplantOutlineAxial", PickedObject::Implant, PickedView::Axial, FillOutlineCommand},
    {"ImplantOutlineTranslucentPanoramic", PickedObject::Implant, PickedView::Panoramic, FillOutlineCommand},
    {"ImplantOutlineCross", PickedObject::Implant, PickedView::Cross, FillOutlineCommand},
    {"ToothAxial", PickedObject::Tooth, PickedView::Axial},
    {"ToothPanoramic", PickedObject::Tooth, PickedView::Panoramic},
    {"ToothCross", PickedObject::Tooth, PickedView::Cross},
    {"EndodonticAxial", PickedObject::Endodontic, PickedView::Axial},
    {"EndodonticPanoramic", PickedObject::Endodontic, PickedView::Panoramic},
    {"EndodonticCross", PickedObject::Endodontic, PickedView::Cross},
};

INSTANTIATE_TEST_SUITE_P(Outlines, OutlinePickTest,
                         ::testing::Combine(::testing::ValuesIn(OutlineCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<OutlineParam>& info) {
                           return std::string(std::get<0>(info.param).Name) +
                                  (std::get<1>(info.param) ? "ZoomedIn" : "AtOpeningZoom");
                         });

}  // namespace
