// The context menus of the endodontic and orthodontic tools, opened by real
// right presses on the sample project and answered through the pop-up hook:
// their entries, the delete of a part's menu and a part hidden and shown
// again.
#include <vtkPolyData.h>

#include <string>
#include <vector>

#include "FixtureMultiPartLibraries.h"
#include "MultiPartToolsFixture.h"
#include "QlmPopupMenuScript.h"
#include "QlmViewMouse.h"
#include "libraries/vtkOrtoImpLib.h"
#include "libraries/vtkOrtoImpSec.h"
#include "libraries/vtkOrtoImplant.h"
#include "tools/CQlmCoreOrtoImp.h"
#include "tools/QlmUndoAction.h"
#include "views/C3DWnd.h"
#include "views/CCrossWnd.h"
#include "views/CQlmInteractorStyle29.h"

namespace {

TEST_F(MultiPartToolsTest, TheMenusOfTheBodyAndOfAPartSkipEmptySlots) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  // "Arco": sections at positions 1 and 3, none at position 2.
  auto* library = vtkOrtoImpLib::SafeDownCast(q.Libraries[CQlmQuorvantile::Orthodontic]);
  const float grey[3] = {0.6f, 0.6f, 0.6f};
  FixtureMultiPartLibraries::PutItem<vtkOrtoImplant, vtkOrtoImpSec>(library, "Arco", grey, {2, 0, 1});
  this->OfferItem(library, "Arco");
  this->InsertBracket(0.0);
  ASSERT_EQ(this->Brackets().GetCount(), 1);
  ASSERT_FALSE(this->Bracket(0).HasPart(1));

  const auto part = [](const std::string& indent, int id, const std::string& title) {
    return std::vector<std::string>{
        indent + title + " = " + std::to_string(id + 1), indent + "---", indent + "Cor = " + std::to_string(id + 2),
        indent + "Visibilidade = " + std::to_string(id + 3), indent + "Delete = " + std::to_string(id + 4)};
  };
  std::vector<std::string> body = {"Arco = 1", "---", "Cor = 2", "Visibilidade = 3", "Delete = 4", "---", "> 1. A1"};
  for (const std::string& line : part("  ", 10, "A1")) body.push_back(line);
  body.push_back("> 3. C1");
  for (const std::string& line : part("  ", 30, "C1")) body.push_back(line);
  const int records = this->UndoRecords();
  EXPECT_EQ(this->ContextMenu(-1, ""), std::vector<std::vector<std::string>>{body});
  EXPECT_EQ(this->ContextMenu(2, ""), std::vector<std::vector<std::string>>{part("", 30, "3. C1")});
  EXPECT_EQ(this->UndoRecords(), records) << "dismissed menus record nothing";
  // A colour dialog closed with Cancel records nothing either, for the body or a part.
  const std::vector<MultiPartState> before = StateOf(this->Brackets());
  for (UINT command : {2u, 32u}) {
    this->Prompter.QueueColor(std::nullopt);
    this->ContextMenu(-1, "", command);
  }
  EXPECT_EQ(this->UndoRecords(), records);
  EXPECT_EQ(StateOf(this->Brackets()), before);

  // An object without parts: the item's entries and a trailing separator.
  library->Clear();
  library->Name = FixtureMultiPartLibraries::Name;
  library->Identifier = FixtureMultiPartLibraries::Identifier;
  FixtureMultiPartLibraries::PutItem<vtkOrtoImplant, vtkOrtoImpSec>(library, "Liso", grey, {});
  this->OfferItem(library, "Liso");
  this->InsertBracket(10.0);
  EXPECT_EQ(
      this->ContextMenu(-1, ""),
      (std::vector<std::vector<std::string>>{{"Liso = 1", "---", "Cor = 2", "Visibilidade = 3", "Delete = 4", "---"}}));
}

// The Delete of part A's menu, opened by a right press in the axial view and
// in the 3D view. After the delete the orthodontic tool writes the pane with
// no object selected; in a 2D view the other tools write it after the menu,
// the teeth tool last, while in the 3D view they leave it alone.
TEST_F(MultiPartToolsTest, DeleteInAPartsMenuDeletesTheObjectWithOneSnapshot) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  for (double offset : {-8.0, 8.0}) this->InsertBracket(offset);
  for (const bool in3D : {false, true}) {
    SCOPED_TRACE(in3D ? "3D view" : "axial view");
    this->SelectOnly(0);
    ASSERT_EQ(this->Status(), CString("OrtoImplant: Bracket"));
    const std::vector<MultiPartState> before = StateOf(this->Brackets());
    const int records = this->UndoRecords();
    if (in3D) {
      q.SetMoveOrtoMode();
      QlmPopupMenuScript script;
      script.ChooseCommand(14);
      RightPress(*q.View3D, this->OnPartIn3DView(this->Bracket(0), 0));
      ASSERT_EQ(script.Menus.size(), 1u);
      EXPECT_EQ(script.Menus[0][0], "1. A1 = 11") << "the part's own menu";
    } else {
      const auto menus = this->ContextMenu(0, "", 14);
      ASSERT_EQ(menus.size(), 1u);
      EXPECT_EQ(menus[0][0], "1. A1 = 11") << "the part's own menu";
    }
    ASSERT_EQ(this->Brackets().GetCount(), 1);
    EXPECT_EQ(this->UndoRecords(), records + 1);
    EXPECT_EQ(q.CoreOrtoImp->GetRecords().GetUndoList()[0].Action, QlmUndoAction::Deleted);
    EXPECT_EQ(this->Status(), CString(in3D ? "Orto Implant: " : "Dente: "));
    q.Undo();
    EXPECT_EQ(StateOf(this->Brackets()), before);
  }
}

TEST_F(MultiPartToolsTest, APartHiddenInTheCrossSectionsIsShownAgainFromTheBodysMenu) {
  if (!this->Opened()) return;
  CQlmQuorvantile& q = *this->Q;
  this->InsertBracket(0.0);
  q.SetMoveOrtoMode();
  {
    // The middle section through part B, a right press on its outline there.
    this->CentreCrossSections(this->Crown, *this->Brackets().GetListCross()->GetListItemAt(0), 1);
    vtkGeomCutter& part = *this->Brackets().GetListCross()->GetListItemAt(0)->GetCutter(1);
    ASSERT_GT(part.GetOutput(MiddleCell)->GetNumberOfPoints(), 0);
    const double* outline = part.GetOutput(MiddleCell)->GetPoint(0);
    QlmPopupMenuScript script;
    script.ChooseCommand(23);
    RightPress(*q.CrossView, QlmViewMouse::WindowPoint(*q.StyleCross, outline[0], outline[1]));
    ASSERT_EQ(script.Menus.size(), 1u);
    EXPECT_EQ(script.Menus[0][0], "2. B1 = 21") << "the part's own menu";
  }
  EXPECT_EQ(this->Bracket(0).GetPartVisible(1), 0);
  EXPECT_EQ(this->Brackets().GetListCross()->GetListItemAt(0)->GetPartVisible(1), 0);
  EXPECT_EQ(this->Bracket(0).GetPartVisible(0), 1);
  // A hidden part cannot be clicked: the body's sub-menu shows it again.
  this->ContextMenu(-1, "", 23);
  EXPECT_EQ(this->Bracket(0).GetPartVisible(1), 1);
  EXPECT_EQ(this->Brackets().GetListAxial()->GetListItemAt(0)->GetPartVisible(1), 1);
}

}  // namespace
