// The sample libraries that the set-up writes, found at start-up as a new
// installation finds them: every library tool bar is filled; a tooth, a
// library mesh and a custom implant clicked onto the crowns with their tools
// and an endodontic and an orthodontic object placed from the first items
// come back after saving and opening the project again; a sample tooth is
// selected by a press inside its drawn outline. With
// QLM_SAMPLE_LIBRARIES_SCREENSHOT set, the reopened main window is saved there.
#include <gmock/gmock.h>

#include <QComboBox>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "QlmComboEntries.h"
#include "QlmDrawnPicture.h"
#include "QlmViewMouse.h"
#include "SampleCrowns.h"
#include "SampleLibraries.h"
#include "SampleLibrariesFixture.h"
#include "ct/CQlmPanoramicCalc.h"
#include "libraries/vtkLibraryItem.h"
#include "objects/CQlmDentes.h"
#include "objects/CQlmEndoImps.h"
#include "objects/CQlmGeom3D.h"
#include "objects/CQlmGeomAxial.h"
#include "objects/CQlmGeomCross9.h"
#include "objects/CQlmGeomPanoramic.h"
#include "objects/CQlmGeoms.h"
#include "objects/CQlmImplant3D.h"
#include "objects/CQlmImplants.h"
#include "objects/CQlmMultiPart3D.h"
#include "objects/CQlmOrtoImps.h"
#include "platform/QlmPath.h"
#include "toolkit/vtkGeomCutter.h"
#include "views/CAxialWnd.h"
#include "views/CCrossWnd.h"
#include "views/CPanoramicWnd.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"
#include "views/CQlmInteractorStyle2.h"
#include "views/CQlmInteractorStyle29.h"

namespace {

using Kind = CQlmQuorvantile::LibraryKind;
using SampleCrowns::Vector;

constexpr UINT InsertCustomImplantCommand = 33165;

class SampleLibrariesTest : public SampleLibrariesFixture {};

// The text the closed list shows.
std::string Shown(CQlmFlatComboBox& list) {
  return static_cast<QComboBox*>(list.GetSafeHwnd())->currentText().toStdString();
}

std::vector<std::string> Entries(CQlmFlatComboBox& list) {
  std::vector<std::string> entries;
  for (int i = 0; i < list.GetCount(); ++i) {
    const vtkLibraryItem* item = list.GetItem(i);
    entries.push_back(item ? item->Name.Str() : "Standard");
  }
  return entries;
}

TEST_F(SampleLibrariesTest, EveryBarIsFilledAndObjectsPlacedFromThemComeBackAfterSaving) {
  if (!this->Opened()) return;
  CQlmQuorvantile* q = this->Q;
  CMainFrame& frame = *this->Frame;
  const struct {
    Kind Library;
    const char* File;
    CLibraryToolBar& Bar;
    std::vector<std::string> Items;
  } kinds[] = {
      {Kind::Teeth, SampleLibraries::Teeth, frame.DentesToolBar, {"Incisivo", "Molar"}},
      {Kind::Meshes, SampleLibraries::Meshes, frame.GeomsToolBar, {"Aranha", "Esfera", "Porco"}},
      {Kind::Implants, SampleLibraries::Implants, frame.ImplantToolBar, {"Cilíndrico 3.75", "Cônico 4.0"}},
      {Kind::Endodontic, SampleLibraries::Endodontic, frame.EndoToolBar, {"Pino"}},
      {Kind::Orthodontic, SampleLibraries::Orthodontic, frame.OrtoToolBar, {"Bracket"}},
  };
  for (const auto& kind : kinds) {
    const std::string name = QlmPath::FileTitle(kind.File);
    ASSERT_EQ(q->LibraryNames[kind.Library].GetSize(), 1) << name;
    EXPECT_EQ(q->LibraryNames[kind.Library][0].Str(), name);
    EXPECT_EQ(kind.Bar.PlatformBox.GetWindowText().Str(), name);
    EXPECT_EQ(Entries(kind.Bar.ItemList), kind.Items) << name;
  }
  EXPECT_EQ(Entries(frame.ImplantToolBar.ProsthesisList), (std::vector<std::string>{"Standard", "Pilar 4.5"}));

  // The first entries as the open left them, and the component.
  frame.ImplantToolBar.ProsthesisList.SetCurSel(1);
  this->Frame->RunCommand(MaxillaCommand);
  this->ClickWith(InsertTeethCommand, 0.3f);
  this->ClickWith(InsertMeshCommand, 0.45f);
  this->ClickWith(InsertCustomImplantCommand, 0.6f);
  ASSERT_EQ(this->Place(*q->EndoImpsContainer, SampleLibraries::Endodontic, "Pino", 0.7f), 1);
  ASSERT_EQ(this->Place(*q->OrtoImpsContainer, SampleLibraries::Orthodontic, "Bracket", 0.8f), 1);
  const int placed[] = {q->DentesContainer->GetList3D()->GetCount(), q->GeomsContainer->GetList3D()->GetCount(),
                        q->ImplantContainer->GetCount()};
  ASSERT_THAT(placed, ::testing::ElementsAre(1, 1, 1)) << "tooth, mesh, implant";

  const std::string saved = (this->Files.Path() / "Planejado.qlm").string();
  this->SaveAs(saved);
  this->CloseAndOpen(saved);
  q = this->Q;
  ASSERT_EQ(q->ProjectOpen, 1);
  ASSERT_EQ(q->DentesContainer->GetList3D()->GetCount(), 1);
  EXPECT_EQ(q->DentesContainer->GetList3D()->GetListItemAt(0)->GetName().Str(), "Incisivo");
  ASSERT_EQ(q->GeomsContainer->GetList3D()->GetCount(), 1);
  EXPECT_EQ(q->GeomsContainer->GetList3D()->GetListItemAt(0)->GetName().Str(), "Aranha");
  ASSERT_EQ(q->ImplantContainer->GetCount(), 1);
  const CQlmImplant3D& implant = *q->ImplantContainer->GetList3D()->GetListItemAt(0);
  EXPECT_EQ(implant.LibraryImplant, 1);
  EXPECT_EQ(implant.ImplantName.Str(), "Cilíndrico 3.75");
  EXPECT_EQ(implant.ComponentName.Str(), "Pilar 4.5");
  EXPECT_FLOAT_EQ(implant.GetDiameter(), 3.75f);
  const std::pair<const char*, CQlmMultiPart3D*> multiParts[] = {
      {"Pino", q->EndoImpsContainer->GetList3D()->GetListItemAt(0)},
      {"Bracket", q->OrtoImpsContainer->GetList3D()->GetListItemAt(0)}};
  for (const auto& [name, object] : multiParts) {
    ASSERT_NE(object, nullptr) << name;
    EXPECT_EQ(object->GetName().Str(), name);
    EXPECT_EQ(object->GetPartCount(), 2) << name;
  }
  if (const char* picture = std::getenv("QLM_SAMPLE_LIBRARIES_SCREENSHOT")) {
    q->AxialView->SetSlice(SampleCrowns::SliceAt(*q, this->CrownHeight));
    EXPECT_TRUE(this->SaveWindow(picture));
  }
}

// Each library box shows its first entry once the project is open, and again
// after another open; an insert tool with no entry chosen inserts nothing and says so.
TEST_F(SampleLibrariesTest, EveryBoxOffersItsFirstEntryAfterEachOpenAndAnInsertWithoutOneSaysSo) {
  if (!this->Opened()) return;
  CMainFrame& frame = *this->Frame;
  const struct {
    CQlmFlatComboBox& List;
    std::string First;
  } boxes[] = {{frame.DentesToolBar.ItemList, "Incisivo"},
               {frame.GeomsToolBar.ItemList, "Aranha"},
               {frame.ImplantToolBar.ItemList, "Cilíndrico 3.75  3.75mm x 13.00mm"},
               {frame.ImplantToolBar.ProsthesisList, "Standard"},
               {frame.EndoToolBar.ItemList, "Pino"},
               {frame.OrtoToolBar.ItemList, "Bracket"}};
  const std::string saved = (this->Files.Path() / "Outra.qlm").string();
  this->SaveAs(saved);
  for (const char* when : {"opened", "opened again"}) {
    SCOPED_TRACE(when);
    for (const auto& box : boxes) {
      EXPECT_EQ(box.List.GetCurSel(), 0) << box.First;
      EXPECT_EQ(Shown(box.List), box.First);
    }
    this->CloseAndOpen(saved);
    ASSERT_EQ(this->Q->ProjectOpen, 1);
  }

  CQlmQuorvantile& q = *this->Q;
  const struct {
    UINT Command;
    CQlmFlatComboBox& List;
    std::function<int()> Count;
  } inserts[] = {
      {InsertTeethCommand, frame.DentesToolBar.ItemList, [&q] { return q.DentesContainer->GetList3D()->GetCount(); }},
      {InsertMeshCommand, frame.GeomsToolBar.ItemList, [&q] { return q.GeomsContainer->GetList3D()->GetCount(); }},
      {InsertCustomImplantCommand, frame.ImplantToolBar.ItemList, [&q] { return q.ImplantContainer->GetCount(); }},
      {InsertEndoCommand, frame.EndoToolBar.ItemList, [&q] { return q.EndoImpsContainer->GetCount(); }},
      {InsertOrtoCommand, frame.OrtoToolBar.ItemList, [&q] { return q.OrtoImpsContainer->GetCount(); }},
  };
  for (const auto& insert : inserts) {
    SCOPED_TRACE(insert.Command);
    insert.List.SetCurSel(-1);
    frame.StatusBar.SetPaneText(1, "");
    this->ClickWith(insert.Command, 0.5f);
    EXPECT_EQ(insert.Count(), 0);
    EXPECT_EQ(frame.StatusBar.GetPaneText(1),
              CString("Nenhum item escolhido: escolha um na lista da barra de ferramentas"));
    QlmChooseComboEntry(insert.List, 0);
    this->ClickWith(insert.Command, 0.5f);
    EXPECT_EQ(insert.Count(), 1);
  }
}

// The sample incisor's cut comes as loose segments: a closed loop with flaps
// folded over it whose ends stay open. Zoomed in on it in each 2D view, the
// select tool's press deep inside what the view draws of it selects it, and
// so does a press outside that reaches the drawn outline; the next press
// outward, beyond that reach, does not.
TEST_F(SampleLibrariesTest, APressInsideTheDrawnOutlineOfASampleToothSelectsIt) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  this->Frame->RunCommand(MaxillaCommand);
  this->ClickWith(InsertTeethCommand, 0.3f);
  const CQlmDentes& teeth = *q.DentesContainer;
  ASSERT_EQ(teeth.GetList3D()->GetCount(), 1);
  const CQlmGeom3D& tooth = *teeth.GetList3D()->GetListItemAt(0);
  ASSERT_EQ(tooth.GetName().Str(), "Incisivo");
  double bounds[6];
  tooth.GetPlacedMesh()->GetBounds(bounds);
  const Vector middle = {(bounds[0] + bounds[1]) / 2, (bounds[2] + bounds[3]) / 2, (bounds[4] + bounds[5]) / 2};
  this->ShowThrough(middle);
  // The cross-section cell that cuts most of the tooth.
  vtkGeomCutter& crossCut = *teeth.GetListCross()->GetListItemAt(0)->GetCutter();
  crossCut.Update();
  int& cell = q.StyleCross->GetRecord()->CurrentCell;
  for (int k = 0; k < 9; ++k) {
    if (crossCut.GetOutput(k)->GetNumberOfPoints() > crossCut.GetOutput(cell)->GetNumberOfPoints()) cell = k;
  }
  const struct {
    const char* Name;
    CWnd* View;
    std::function<QlmDrawnPicture()> Drawn;
    std::function<QRect()> Box;
  } views[] = {
      {"axial", q.AxialView,
       [&] { return QlmDrawnPicture(*q.WindowAxial, {teeth.GetListAxial()->GetListItemAt(0)->GetActor()}); },
       [&] { return BoxOf(*q.StyleAxial, teeth.GetListAxial()->GetListItemAt(0)->GetActor()); }},
      {"panoramic", q.PanoramicView,
       [&] { return QlmDrawnPicture(*q.WindowPanoramic, {teeth.GetListPanoramic()->GetListItemAt(0)->GetActor()}); },
       [&] { return BoxOf(*q.StylePanoramic, teeth.GetListPanoramic()->GetListItemAt(0)->GetActor()); }},
      {"cross", q.CrossView,
       [&] { return QlmDrawnPicture(*q.WindowCross, {teeth.GetListCross()->GetListItemAt(0)->GetActor(cell)}); },
       [&] { return BoxOf(*q.StyleCross, teeth.GetListCross()->GetListItemAt(0)->GetActor(cell)); }}};
  for (const auto& view : views) {
    SCOPED_TRACE(view.Name);
    this->ZoomOn(*view.View, view.Box, 60);
    this->Frame->RunCommand(32817);  // "Seleciona Implante"
    const QlmDrawnPicture drawn = view.Drawn();
    double depth = 0.0;
    const QPoint inside = drawn.DeepestInside(depth);
    ASSERT_GE(depth, 10.0) << "the outline drawn closed around a point this deep";
    // Rightwards across the outline: the last press outside that still reaches it, and the next.
    QPoint reaching = inside;
    while (!drawn.IsOutside(reaching.x(), reaching.y())) reaching.rx() += 1;
    while (drawn.Reaches(reaching.x() + 1, reaching.y())) reaching.rx() += 1;
    const QPoint beyond(reaching.x() + 1, reaching.y());
    const struct {
      const char* Name;
      QPoint At;
      int Selected;
    } presses[] = {{"deep inside", inside, 1},
                   {"outside, reaching the outline", reaching, 1},
                   {"outside, beyond the reach", beyond, 0}};
    for (const auto& press : presses) {
      q.DeselectAllObjects();
      QlmViewMouse::Click(*view.View, press.At);
      EXPECT_EQ(tooth.GetSelected(), press.Selected)
          << press.Name << ", at " << press.At.x() << ", " << press.At.y() << " (the deepest " << depth << " px)";
    }
  }
}

}  // namespace
