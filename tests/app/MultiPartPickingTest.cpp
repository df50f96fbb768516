// Picking with the endodontic and orthodontic tools on the sample project:
// inserts in the cross sections and the axial view, presses on a part, on an
// outline and inside it in each 2D view, and the status pane that names the
// selected object.
#include <vtkCellArray.h>
#include <vtkPolyData.h>
#include <vtkRenderer.h>

#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "FixtureMultiPartLibraries.h"
#include "MultiPartToolsFixture.h"
#include "QlmViewMouse.h"
#include "app/CUndoHistory.h"
#include "objects/CQlmEndoImps.h"
#include "tools/CQlmCoreEndoImp.h"
#include "tools/CQlmCoreOrtoImp.h"
#include "tools/QlmUndoAction.h"
#include "views/C3DWnd.h"
#include "views/CAxialWnd.h"
#include "views/CCrossWnd.h"
#include "views/CPanoramicWnd.h"
#include "views/CQlmIndicator.h"
#include "views/CQlmInteractorStyle2.h"
#include "views/CQlmInteractorStyle29.h"
#include "views/CQlmInteractorStyle3.h"

namespace {

// The outline of a 2D cut in window points of its view.
class WindowOutline {
public:
  // Output `section` of `cut`, through the style of its view.
  template <class Style>
  WindowOutline(vtkGeomCutter& cut, int section, Style& style) {
    // The cutter is brought up to date before its output is read, so the segments belong to the
    // slice the view shows now.
    cut.Update();
    vtkPolyData* lines = cut.GetOutput(section);
    // Only x and y of each cut point are passed to the style, so the cut is taken to lie in the
    // view's own 2D coordinates.
    const auto at = [&](vtkIdType id) {
      const double* point = lines->GetPoint(id);
      return QPointF(QlmViewMouse::WindowPoint(style, point[0], point[1]));
    };
    const vtkIdType* ids = nullptr;
    vtkIdType count = 0;
    vtkCellArray* cells = lines->GetLines();
    // Each line cell is a polyline of `count` ids, and each pair of neighbouring ids becomes one
    // segment. A polyline of 5 points gives 4 segments, and a cell with fewer than 2 points gives
    // none.
    for (cells->InitTraversal(); cells->GetNextCell(count, ids);) {
      for (vtkIdType k = 0; k + 1 < count; ++k) this->Segments.push_back({at(ids[k]), at(ids[k + 1])});
    }
  }

  // The rectangle of each segment is normalized before the union, because a segment can run right
  // to left or bottom to top. With no segments the result stays a null QRectF.
  QRectF Box() const {
    QRectF box;
    for (const auto& [a, b] : this->Segments) box = box.united(QRectF(a, b).normalized());
    return box;
  }

  // A window point inside the outline, as near `depth` pixels from it as the grid allows (the deepest one
  // for a large depth); (-1, -1) when there is none that deep.
  QPoint Inside(double depth) const {
    // Every integer grid point of the bounding box is tried, so the cost grows with the box area
    // times the segment count.
    const QRectF box = this->Box();
    QPoint best(-1, -1);
    double bestGap = HUGE_VAL;
    for (int x = int(box.left()); x <= int(box.right()); ++x) {
      for (int y = int(box.top()); y <= int(box.bottom()); ++y) {
        const double distance = this->DistanceTo(QPointF(x, y));
        const double gap = std::fabs(distance - depth);
        // The distance floor is min(depth, 3) minus 0.01. For depth 3, a point 2.5 px from the
        // outline is rejected and one 3.2 px away is accepted with gap 0.2. For depth 100 the
        // floor stays at 3, and the smallest gap goes to the point farthest from the outline, so
        // it returns the deepest point. Encloses is tested last, only for points that pass the
        // cheaper tests.
        if (distance >= std::min(depth, 3.0) - 0.01 && gap < bestGap && this->Encloses(QPointF(x, y))) {
          best = QPoint(x, y);
          bestGap = gap;
        }
      }
    }
    // This stays (-1, -1) when no grid point passes all three tests, for example when the outline
    // is empty or narrower than about 6 px.
    return best;
  }

  // Each segment is handled by projecting `p` onto it, with t clamped to [0, 1] so the nearest
  // point stays on the segment. For a = (0,0), b = (10,0) and p = (4,3), t = 0.4 and the distance
  // is 3. For p = (13,4), t is clamped to 1 and the distance is 5. A segment of zero length is
  // measured from a.
  double DistanceTo(const QPointF& p) const {
    double nearest = HUGE_VAL;
    for (const auto& [a, b] : this->Segments) {
      const QPointF ab = b - a;
      const double length2 = QPointF::dotProduct(ab, ab);
      const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
      const QPointF gap = a + t * ab - p;
      nearest = std::min(nearest, std::hypot(gap.x(), gap.y()));
    }
    return nearest;
  }

private:
  // Even-odd ray cast towards +x. The test (a.y > p.y) != (b.y > p.y) skips horizontal segments,
  // so the division below never has b.y == a.y.
  bool Encloses(const QPointF& p) const {
    int crossings = 0;
    for (const auto& [a, b] : this->Segments) {
      if ((a.y() > p.y()) != (b.y() > p.y()) && p.x() < a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y()))
        ++crossings;
    }
    return crossings % 2 == 1;
  }

  // The segments of all cells are pooled, so a point inside two nested loops counts as outside in
  // Encloses.
  std::vector<std::pair<QPointF, QPointF>> Segments;
};

TEST_F(MultiPartToolsTest, AnInsertInACrossSectionCellShowsTheBodyAndTheFirstSectionsInTheFourViews) {
  // With no project open the test returns before any check.
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  this->Frame->RunCommand(InsertEndoCommand);
  ASSERT_EQ(q.Tool, 70);
  // The current cell is set before the click, so the insert happens in the middle cell, whose
  // renderer is checked below.
  q.StyleCross->GetRecord()->CurrentCell = MiddleCell;
  const QlmViewMouse::Point inCell = QlmViewMouse::AroundFocus(q.WindowCross->Renderer2[MiddleCell], 2.0, 1.0);
  QlmViewMouse::Click(*q.CrossView, QlmViewMouse::WindowPoint(*q.StyleCross, inCell[0], inCell[1]));
  CQlmEndoImps& endo = *q.EndoImpsContainer;
  ASSERT_EQ(endo.GetCount(), 1);
  const CQlmMultiPart3D& object = *endo.GetList3D()->GetListItemAt(0);
  // The inserted object takes the name of the item chosen in the endodontic toolbar's list.
  const CString item = q.MainFrame->EndoToolBar.ItemList.GetItem(q.MainFrame->EndoToolBar.ItemList.GetCurSel())->Name;
  EXPECT_EQ(object.GetName(), item);
  EXPECT_EQ(object.GetSelected(), 1);
  EXPECT_EQ(this->Status(), CString("EndoImplant: ") + item);
  EXPECT_EQ(q.CoreEndoImp->GetRecords().GetUndoList()[0].Action, QlmUndoAction::Created);
  EXPECT_EQ(q.UndoHistory->GetNewestUndo(), CQlmUndoable::Endodontic);

  // FirstSections lists one name per part slot, so its size must equal the part count.
  const std::vector<std::string>& first = QlmStlLibraries::FirstSections();
  ASSERT_EQ(object.GetPartCount(), int(first.size()));
  const CQlmMultiPartCut* cuts[] = {endo.GetListAxial()->GetListItemAt(0), endo.GetListCross()->GetListItemAt(0),
                                    endo.GetListPanoramic()->GetListItemAt(0)};
  vtkRenderer* renderers[] = {q.WindowAxial->Renderer2, q.WindowCross->Renderer2[MiddleCell],
                              q.WindowPanoramic->Renderer2};
  // Slot -1 is the body, and it has no part name to compare. Slots 0 and up are the parts in the
  // order of FirstSections.
  for (int slot = -1; slot < int(first.size()); ++slot) {
    SCOPED_TRACE(slot);
    if (slot >= 0) {
      EXPECT_EQ(object.GetPartName(slot), CString(first[slot]));
    }
    EXPECT_TRUE(q.Window3D->Renderer3->HasViewProp(object.GetActor(slot)));
    for (int view = 0; view < 3; ++view) {
      ASSERT_NE(cuts[view]->GetCutter(slot), nullptr) << view;
      // The cross cut has one output per cell, and only the middle cell's output belongs to the
      // renderer chosen above. The other views use output 0.
      const int section = view == 1 ? MiddleCell : 0;
      EXPECT_TRUE(renderers[view]->HasViewProp(cuts[view]->GetActor(slot, section))) << view;
    }
  }

  // The insert tool never inserts in the 3D view: a click there only selects.
  endo.SetSelected(0, 0);
  // The 3D window is drawn before the body's bounds are read and projected to a window point.
  q.Window3D->Render();
  double bounds[6];
  object.GetActor()->GetBounds(bounds);
  // The click lands on the projected centre of the body's bounding box, which should select the
  // object without adding one.
  QlmViewMouse::Click(*q.View3D, QlmViewMouse::WindowPoint(*q.Style3D, (bounds[0] + bounds[1]) / 2,
                                                           (bounds[2] + bounds[3]) / 2, (bounds[4] + bounds[5]) / 2));
  EXPECT_EQ(endo.GetCount(), 1);
  EXPECT_EQ(object.GetSelected(), 1);
}

TEST_F(MultiPartToolsTest, APressOnAPartSelectsItsObjectAndTheStatusNamesIt) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  this->Frame->RunCommand(InsertOrtoCommand);
  ASSERT_EQ(q.Tool, 40);
  // Two axial clicks, 8 units either side of the crown along x, insert two brackets. The second
  // one is left selected, as the next check shows.
  for (double offset : {-8.0, 8.0}) {
    QlmViewMouse::Click(*q.AxialView,
                        QlmViewMouse::WindowPoint(*q.StyleAxial, this->Crown[0] + offset, this->Crown[1]));
  }
  ASSERT_EQ(this->Brackets().GetCount(), 2);
  EXPECT_EQ(this->Selected(), 1);
  EXPECT_EQ(this->Status(), CString("OrtoImplant: Bracket"));

  // The axial slice through part A1 of the first bracket; a press on its outline selects that bracket.
  double bounds[6];
  this->Bracket(0).GetActor(0)->GetBounds(bounds);
  // The axial slice is moved to the middle height of bracket 0's part A1, so its axial cutter has
  // points.
  q.AxialView->SetSlice(SampleCrowns::SliceAt(q, (bounds[4] + bounds[5]) / 2));
  vtkGeomCutter& part = *this->Brackets().GetListAxial()->GetListItemAt(0)->GetCutter(0);
  part.Update();
  ASSERT_GT(part.GetOutput()->GetNumberOfPoints(), 0);
  // The first cut point lies on the outline itself.
  const double* outline = part.GetOutput()->GetPoint(0);
  QlmViewMouse::Click(*q.AxialView, QlmViewMouse::WindowPoint(*q.StyleAxial, outline[0], outline[1]));
  EXPECT_EQ(this->Brackets().GetCount(), 2) << "a press on an object inserts nothing";
  EXPECT_EQ(this->Selected(), 0);
  EXPECT_EQ(this->Bracket(1).GetSelected(), 0);
  EXPECT_EQ(this->Status(), CString("OrtoImplant: Bracket"));

  // Nothing selected: the texts without a name.
  this->Brackets().SetSelected(0, 0);
  // With nothing selected, each core's status text is a fixed prefix. It is spelled with a space
  // ("Orto Implant: "), unlike the selected form ("OrtoImplant: ").
  q.CoreOrtoImp->UpdateStatusBar();
  EXPECT_EQ(this->Status(), CString("Orto Implant: "));
  q.CoreEndoImp->UpdateStatusBar();
  EXPECT_EQ(this->Status(), CString("Endo Implant: "));
  // The endodontic status update leaves the newest undo on the orthodontic inserts.
  EXPECT_EQ(q.UndoHistory->GetNewestUndo(), CQlmUndoable::Orthodontic);
}

// A press 3 pixels inside the outline of an endodontic or an orthodontic
// object, or deep inside it, selects the object in each 2D view, as a press
// on an implant's fill does.
TEST_F(MultiPartToolsTest, APressInsideTheOutlineSelectsTheObjectInEach2DView) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  // The fixture libraries replace those in use, and both toolbars are refilled so the insert
  // commands below use their items.
  ASSERT_TRUE(FixtureMultiPartLibraries::Put(q));
  q.MainFrame->EndoToolBar.RefillItemList(q.Libraries[CQlmQuorvantile::Endodontic]);
  q.MainFrame->OrtoToolBar.RefillItemList(q.Libraries[CQlmQuorvantile::Orthodontic]);
  // The endodontic object is inserted 5 units to one side of the crown and the bracket 5 units to
  // the other.
  for (const auto& [command, offset] : {std::pair{InsertEndoCommand, -5.0}, std::pair{InsertOrtoCommand, 5.0}}) {
    this->Frame->RunCommand(command);
    QlmViewMouse::Click(*q.AxialView,
                        QlmViewMouse::WindowPoint(*q.StyleAxial, this->Crown[0] + offset, this->Crown[1]));
  }
  ASSERT_EQ(q.EndoImpsContainer->GetCount(), 1);
  ASSERT_EQ(this->Brackets().GetCount(), 1);
  struct Kind {
    const char* Name;
    CQlmMultiPart3D& Object;
    // The cuts are held in the order axial, panoramic, cross, which differs from the order used in
    // the first test.
    CQlmMultiPartCut* Cuts[3];
  };
  const CQlmEndoImps& endo = *q.EndoImpsContainer;
  const Kind kinds[] = {
      {"endodontic",
       *endo.GetList3D()->GetListItemAt(0),
       {endo.GetListAxial()->GetListItemAt(0), endo.GetListPanoramic()->GetListItemAt(0),
        endo.GetListCross()->GetListItemAt(0)}},
      {"orthodontic",
       this->Bracket(0),
       {this->Brackets().GetListAxial()->GetListItemAt(0), this->Brackets().GetListPanoramic()->GetListItemAt(0),
        this->Brackets().GetListCross()->GetListItemAt(0)}}};
  for (const Kind& kind : kinds) {
    double middle[3];
    // The object's position gives x and y. The middle of the body's bounds replaces z, so every
    // slice passes through the body.
    kind.Object.GetPosition(middle);
    double bounds[6];
    kind.Object.GetActor()->GetBounds(bounds);
    middle[2] = (bounds[4] + bounds[5]) / 2;
    const Vector planning = SampleCrowns::ToPlanning(q, {middle[0], middle[1], middle[2]});
    q.AxialView->SetSlice(SampleCrowns::SliceAt(q, middle[2]));
    q.PanoramicView->SetSlice(q.Indicator->GetCurveIndexAtAxialPoint(planning.data()));
    // Slot -1 centres the cross sections on the body's cut.
    this->CentreCrossSections(planning, *kind.Cuts[2], -1);
    const struct {
      const char* Name;
      CWnd* View;
      // The outlines are rebuilt on demand because zooming changes the mapping from the cut to
      // window points.
      std::function<WindowOutline()> Outline;
    } views[] = {
        {"axial", q.AxialView, [&] { return WindowOutline(*kind.Cuts[0]->GetCutter(), 0, *q.StyleAxial); }},
        {"panoramic", q.PanoramicView, [&] { return WindowOutline(*kind.Cuts[1]->GetCutter(), 0, *q.StylePanoramic); }},
        {"cross", q.CrossView, [&] { return WindowOutline(*kind.Cuts[2]->GetCutter(), MiddleCell, *q.StyleCross); }}};
    for (const auto& [name, view, outlineNow] : views) {
      // Zoomed in on the object with the zoom tool, as the user sees a small one.
      this->Frame->RunCommand(32800);  // "Zoom"
      // Each of the four zoom clicks takes a fresh outline, so the next click still lands on the
      // object's centre after the previous zoom.
      for (int click = 0; click < 4; ++click) QlmViewMouse::Click(*view, outlineNow().Box().center().toPoint());
      this->Frame->RunCommand(32817);  // "Seleciona Implante"
      // The outline is read after the zoom and the tool change, in the mapping the presses will
      // use.
      const WindowOutline outline = outlineNow();
      for (double depth : {3.0, 100.0}) {
        SCOPED_TRACE(testing::Message() << kind.Name << " in the " << name << " view, depth " << depth);
        const QPoint press = outline.Inside(depth);
        ASSERT_NE(press, QPoint(-1, -1)) << "no point that deep inside";
        // Deselecting everything first shows that the press itself makes the selection.
        q.DeselectAllObjects();
        ASSERT_EQ(kind.Object.GetSelected(), 0);
        QlmViewMouse::Click(*view, press);
        // A failure prints how far the pressed point was from the outline.
        EXPECT_EQ(kind.Object.GetSelected(), 1) << outline.DistanceTo(press) << " px inside";
      }
    }
  }
}

}  // namespace
