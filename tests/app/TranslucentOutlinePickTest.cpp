// The select tools' presses in the panoramic view where the outline of an
// implant, which that view draws translucent, crosses a sample tooth or a
// library mesh inserted after the implant. The toolkit draws every
// translucent actor after the opaque ones, so where the picture shows the
// outline over the tooth or mesh, the outline is on top: a press there with
// the implant's select tool or with the tooth's or mesh's own selects the
// implant, and not the object beneath.
#include <gtest/gtest.h>
#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <QPoint>
#include <QRect>
#include <functional>
#include <ostream>
#include <vector>

#include "QlmDrawnPicture.h"
#include "QlmViewMouse.h"
#include "SampleLibrariesFixture.h"
#include "objects/CQlmDentes.h"
#include "objects/CQlmGeom3D.h"
#include "objects/CQlmGeomPanoramic.h"
#include "objects/CQlmGeoms.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplantPanoramic.h"
#include "objects/CQlmImplants.h"
#include "views/CPanoramicWnd.h"
#include "views/CQlm3DWindow.h"

namespace {

constexpr UINT SelectTeethCommand = 33272;   // the teeth bar's select button
constexpr UINT SelectMeshesCommand = 33261;  // the mesh bar's select button

// Presses on crossings at most, spread over those found.
constexpr size_t Presses = 12;

struct CrossingCase {
  const char* Name;
  UINT Insert;
  UINT Select;
};

void PrintTo(const CrossingCase& c, std::ostream* out) { *out << c.Name; }

class TranslucentOutlinePickTest : public SampleLibrariesFixture, public ::testing::WithParamInterface<CrossingCase> {
protected:
  // The actors of the panoramic view's outline layer that `owns` claims.
  std::vector<vtkProp*> Outlines(const std::function<bool(const vtkActor*)>& owns) {
    std::vector<vtkProp*> actors;
    vtkActorCollection* all = this->Q->WindowPanoramic->Renderer2->GetActors();
    vtkCollectionSimpleIterator it;
    all->InitTraversal(it);
    while (vtkActor* actor = all->GetNextActor(it)) {
      if (actor->GetVisibility() && owns(actor)) actors.push_back(actor);
    }
    return actors;
  }

  // The tooth or mesh inserted, the first of its kind.
  const CQlmGeom3D& Beneath() const {
    const CQlmQuorvantile& q = *this->Q;
    return GetParam().Insert == InsertTeethCommand ? *q.DentesContainer->GetList3D()->GetListItemAt(0)
                                                   : *q.GeomsContainer->GetList3D()->GetListItemAt(0);
  }

  const CQlmGeomPanoramic& BeneathCut() const {
    const CQlmQuorvantile& q = *this->Q;
    return GetParam().Insert == InsertTeethCommand ? *q.DentesContainer->GetListPanoramic()->GetListItemAt(0)
                                                   : *q.GeomsContainer->GetListPanoramic()->GetListItemAt(0);
  }
};

TEST_P(TranslucentOutlinePickTest, APressWhereTheOutlineLiesOverTheObjectSelectsTheImplant) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  ShowWindowAtSize(*this->Frame, 1280, 960);
  this->Frame->RunCommand(MaxillaCommand);
  this->ClickWith(InsertImplantCommand, 0.3f, 25.0);
  ChooseMenuEntry(*this->Frame, FillOutlineCommand);
  this->ClickWith(GetParam().Insert, 0.3f, 25.0);
  ASSERT_EQ(q.ImplantContainer->GetCount(), 1);
  ASSERT_EQ(q.DentesContainer->GetList3D()->GetCount() + q.GeomsContainer->GetList3D()->GetCount(), 1);
  const CQlmImplant3D& implant = *q.ImplantContainer->GetList3D()->GetListItemAt(0);
  double bounds[6];
  implant.GetScrewActor()->GetBounds(bounds);
  this->ShowThrough({(bounds[0] + bounds[1]) / 2, (bounds[2] + bounds[3]) / 2, (bounds[4] + bounds[5]) / 2});

  const CQlmImplantPanoramic& cut = *q.ImplantContainer->GetListPanoramic()->GetListItemAt(0);
  const std::vector<vtkProp*> outline = this->Outlines([&cut](const vtkActor* a) { return cut.OwnsActor(a); });
  const std::vector<vtkProp*> beneath =
      this->Outlines([this](const vtkActor* a) { return this->BeneathCut().OwnsActor(a); });
  ASSERT_FALSE(outline.empty());
  ASSERT_FALSE(beneath.empty());
  for (vtkProp* actor : outline) ASSERT_DOUBLE_EQ(static_cast<vtkActor*>(actor)->GetProperty()->GetOpacity(), 0.3);
  std::vector<vtkProp*> both = outline;
  both.insert(both.end(), beneath.begin(), beneath.end());
  const QlmDrawnPicture alone(*q.WindowPanoramic, outline);
  const QlmDrawnPicture under(*q.WindowPanoramic, beneath);
  const QlmDrawnPicture together(*q.WindowPanoramic, both);

  // Where both draw and the picture of both is not that of the object alone: the outline shows over it.
  std::vector<QPoint> crossings;
  const QRect view(QPoint(2, 2), q.PanoramicView->GetSafeHwnd()->size() - QSize(4, 4));
  for (int y = view.top(); y <= view.bottom(); ++y) {
    for (int x = view.left(); x <= view.right(); ++x) {
      if (alone.Drawn(x, y) && under.Drawn(x, y) && together.Colour(x, y) != under.Colour(x, y))
        crossings.emplace_back(x, y);
    }
  }
  ASSERT_GE(crossings.size(), Presses) << "the outline hardly crosses the object";

  this->Frame->RunCommand(GetParam().Select);
  int wrong = 0;
  for (size_t k = 0; k < Presses; ++k) {
    const QPoint at = crossings[k * crossings.size() / Presses];
    q.DeselectAllObjects();
    QlmViewMouse::Click(*q.PanoramicView, at);
    if (implant.GetSelected() == 1 && this->Beneath().GetSelected() == 0) continue;
    ++wrong;
    ADD_FAILURE() << "the press at " << at.x() << ", " << at.y() << " selected "
                  << (this->Beneath().GetSelected() ? "the object beneath" : "nothing");
  }
  EXPECT_EQ(wrong, 0) << "of " << Presses << " presses";
}

const CrossingCase CrossingCases[] = {
    {"ToothImplantTool", InsertTeethCommand, SelectCommand},
    {"ToothTeethTool", InsertTeethCommand, SelectTeethCommand},
    {"MeshImplantTool", InsertMeshCommand, SelectCommand},
    {"MeshMeshTool", InsertMeshCommand, SelectMeshesCommand},
};

INSTANTIATE_TEST_SUITE_P(Crossings, TranslucentOutlinePickTest, ::testing::ValuesIn(CrossingCases),
                         [](const ::testing::TestParamInfo<CrossingCase>& info) { return info.param.Name; });

}  // namespace
