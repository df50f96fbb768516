// The imported-object list over the sample project with the head CT's bone
// surface imported from an STL file: both commands open it, the outline
// switches draw in the 2D views and go into the project file, hiding in 3D
// leaves the outlines, a heading copies row 0's switch, a rename the project
// file cannot keep is refused, a longer name widens its column, "Área / Vol"
// opens the area and volume dialog.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <string>

#include "ListDialogFixture.h"
#include "SampleSurfaceStl.h"
#include "app/CMainFrame.h"
#include "app/CQlmQuorvantile.h"
#include "ct/CQlmCTData.h"
#include "lists/CDialogObject3DList.h"
#include "objects/CQlmGeometries.h"
#include "views/C3DFrame.h"
#include "views/CQlm3DWindow.h"

namespace {

constexpr UINT ImportCommand = 33088;
constexpr UINT Object3DListCommand = 32874;
constexpr UINT Frame3DListCommand = 32773;
// Expected as the second template once the Área / Vol button is pressed.
constexpr UINT AreaVolumeTemplate = 199;
// A path inside the test data, used both to require the file and to import it.
constexpr const char* SpiderStl = "meshes/stl/Spider_binary.stl";

class Object3DListTest : public ListDialogFixture {
protected:
  using List = CListCtrl3DObjects;

  // Writes a bone surface built from the CT image into an STL file and imports it before the
  // spider, so object 0 is "Osso", named after its file, and object 1 is the spider. Both files
  // must exist in the test data.
  void SetUp() override {
    ListDialogFixture::SetUp();
    if (!this->Opened()) return;
    QLM_REQUIRE_TEST_DATA(QlmTestData::CraniumSurface);
    QLM_REQUIRE_TEST_DATA(SpiderStl);
    const std::string bone = this->Files.File("Osso.stl");
    ASSERT_TRUE(SampleSurfaceStl::Write(this->Q->CTData->ImageData, bone));
    this->Import(bone);
    this->Import(QlmTestData::Path(SpiderStl).string());
    ASSERT_EQ(this->Objects().GetCount(), 2);
    // Cleared so each test can see its own changes mark the project again.
    this->Q->Modified = 0;
  }

  // The file is queued before the command, so the file prompt that the import opens is answered
  // with `path`.
  void Import(const std::string& path) {
    this->Prompter.QueueFile(CString(path));
    this->Frame->RunCommand(ImportCommand);
  }

  CQlmGeometries& Geometries() const { return *this->Q->Geometries; }
  CQlmObjectList& Objects() const { return this->Geometries().GetObjectList(); }
  CQlmObject& Object(int i) const { return *this->Objects().GetListItemAt(i); }

  // The list dialog through "Listas/Geometrias", `whileOpen` given its list.
  void OpenList(const std::function<void(CDialog&, const List&)>& whileOpen) {
    this->Open<CDialogObject3DList>(Object3DListCommand,
                                    [&](CDialogObject3DList& dialog) { whileOpen(dialog, dialog.List); });
  }

  // Pixels of the axial view in the bone object's colour, after a render.
  int AxialPixelsOfBone() const {
    this->Q->WindowAxial->Render();
    const QImage& image = this->Q->WindowAxial->GetImage();
    const float* colour = this->Object(0).GetColor();
    const QColor wanted(int(colour[0] * 255), int(colour[1] * 255), int(colour[2] * 255));
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        if (std::abs(pixel.red() - wanted.red()) < 24 && std::abs(pixel.green() - wanted.green()) < 24 &&
            std::abs(pixel.blue() - wanted.blue()) < 24)
          ++count;
      }
    }
    return count;
  }
};

TEST_F(Object3DListTest, BothCommandsOpenTheListAndAreaVolumeOpensItsDialog) {
  if (!this->Opened() || IsSkipped()) return;
  this->OpenList([&](CDialog& dialog, const List& list) {
    EXPECT_EQ(dialog.GetSafeHwnd()->windowTitle().toStdString(), "Lista de Geometrias do 3D");
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(0, List::Name).Str(), "Osso");
    EXPECT_EQ(list.GetColumnHeading(List::CrossCut).Str(), "Trans");
    // The area and volume dialog is the second dialog opened, so the hook cancels it at once and
    // the list stays open.
    Click(dialog, CDialogObject3DList::AreaVolumeID);
    // The button keeps the focus but not Enter, which closes the list.
    ListEvents::Key(Qt::Key_Return);
    EXPECT_TRUE(dialog.IsEnded());
  });
  // Lists the list dialog and then the area and volume dialog, in the order they opened.
  EXPECT_EQ(this->OpenedTemplates, (std::vector<UINT>{CDialogObject3DList::TemplateID, AreaVolumeTemplate}));
  EXPECT_EQ(this->Q->Modified, 1);

  // The 3D frame's button.
  QWidget* main = this->Frame->GetSafeHwnd();
  // Shown at full size so the toolbar lays out its buttons and `childAt` finds a widget at the
  // button's centre.
  main->resize(1280, 960);
  main->show();
  QApplication::processEvents();
  CToolBar& bar = this->Frame->Frame3D->ToolBar;
  // Refreshes the command states, since the button has to be enabled to respond to a click.
  bar.OnUpdateCmdUI(this->Frame->Frame3D, true);
  ASSERT_TRUE(bar.IsButtonEnabled(Frame3DListCommand));
  CRect item;
  bar.GetItemRect(bar.CommandToIndex(Frame3DListCommand), &item);
  // The click lands on the centre of the button's rectangle: an item from 100 to 124 across clicks
  // at x 112.
  QWidget* button = bar.GetSafeHwnd()->childAt(QPoint((item.left + item.right) / 2, (item.top + item.bottom) / 2));
  ASSERT_NE(button, nullptr);
  // Escape closes the list opened from the toolbar; only one template is recorded.
  this->Drive([&] { QTest::mouseClick(button, Qt::LeftButton); }, [](CDialog&) { ListEvents::Key(Qt::Key_Escape); });
  EXPECT_EQ(this->OpenedTemplates, (std::vector<UINT>{CDialogObject3DList::TemplateID}));
}

TEST_F(Object3DListTest, TheAxialSwitchDrawsTheOutlineAndTheProjectKeepsIt) {
  if (!this->Opened() || IsSkipped()) return;
  // Zero before the switch, so any bone-coloured pixels counted later come from the outline.
  ASSERT_EQ(this->AxialPixelsOfBone(), 0) << "new outlines are hidden";
  this->OpenList([&](CDialog&, const List& list) {
    ListEvents::Click(list, 0, List::AxialCut);
    EXPECT_EQ(list.GetItemImage(0, List::AxialCut), CListCtrlObjects::Shown);
    // Hiding the surface in 3D leaves its outline.
    ListEvents::Click(list, 0, List::Visible);
    EXPECT_EQ(list.GetItemImage(0, List::Visible), CListCtrlObjects::Hidden);
    TypeInList(list, Qt::Key_Return);
  });
  // Index 0 of CutShown is the axial switch; the spider's switch stays off.
  EXPECT_EQ(this->Object(0).CutShown[0], 1);
  EXPECT_EQ(this->Object(0).GetVisibility(), 0);
  EXPECT_EQ(this->Geometries().GetAxialList().GetListItemAt(0)->GetVisible(), 1);
  EXPECT_EQ(this->Object(1).CutShown[0], 0);
  EXPECT_GT(this->AxialPixelsOfBone(), 50);
  EXPECT_EQ(this->Q->Modified, 1);

  // Saved under a new name and reopened, to show that the switch is written to the project file
  // and draws again.
  const std::string saved = this->Files.File("Salvo.qlm");
  this->SaveAs(saved);
  this->CloseAndOpen(saved);
  ASSERT_EQ(this->Q->ProjectOpen, 1);
  ASSERT_EQ(this->Objects().GetCount(), 2);
  EXPECT_EQ(this->Object(0).CutShown[0], 1);
  EXPECT_EQ(this->Geometries().GetAxialList().GetListItemAt(0)->GetVisible(), 1);
  EXPECT_GT(this->AxialPixelsOfBone(), 50) << "drawn again after reopening";
}

TEST_F(Object3DListTest, AHeadingGivesRowZerosSwitchToEveryObject) {
  if (!this->Opened() || IsSkipped()) return;
  this->OpenList([&](CDialog&, const List& list) {
    ListEvents::Click(list, 0, List::CrossCut);
    ListEvents::Click(list, 0, List::Shine);
    // Each heading copies row 0's setting to every row, so row 1 takes the cross and shine
    // switches; the axial switch stays 0 because its heading was never clicked.
    ListEvents::ClickHeading(list, List::CrossCut);
    ListEvents::ClickHeading(list, List::Shine);
    EXPECT_EQ(list.GetItemImage(1, List::CrossCut), CListCtrlObjects::Shown);
    // Renaming through the cell editor; a name the project file cannot keep is refused.
    for (const char* name : {"Guia", "Гид"}) {
      ListEvents::Click(list, 1, List::Name);
      QLineEdit* editor = ListEvents::Editor(list);
      ASSERT_NE(editor, nullptr);
      editor->selectAll();
      ListEvents::Type(QString::fromUtf8(name));
      ListEvents::Key(Qt::Key_Return);
      EXPECT_EQ(list.GetItemText(1, List::Name).Str(), "Guia");
    }
    ASSERT_EQ(this->Prompter.Messages.size(), 1u);
    EXPECT_EQ(this->Prompter.Messages[0].Text.Str(),
              "Nome Inválido: nome com caracteres que o arquivo não pode guardar (Г и д)");
    // "Guía" with the accent typed after the "i" is kept as the one letter.
    ListEvents::Click(list, 1, List::Name);
    ASSERT_NE(ListEvents::Editor(list), nullptr);
    ListEvents::Editor(list)->selectAll();
    ListEvents::Type(QString::fromUtf8("Gui\xCC\x81" "a"));
    ListEvents::Key(Qt::Key_Return);
    // The stored name is the single precomposed "í", and no new message is raised.
    EXPECT_EQ(list.GetItemText(1, List::Name).Str(), "Gu\xC3\xAD" "a");
    EXPECT_EQ(this->Prompter.Messages.size(), 1u);
    // Escape closes the list, but the changes already made to the objects stay.
    TypeInList(list, Qt::Key_Escape);
  });
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(this->Object(i).CutShown[1], 1) << i;
    EXPECT_EQ(this->Geometries().GetCross9List().GetListItemAt(i)->GetVisible(), 1) << i;
    EXPECT_EQ(this->Object(i).GetShine(), 1) << i;
    EXPECT_EQ(this->Object(i).CutShown[0], 0) << i;
  }
  EXPECT_EQ(this->Object(1).Name.Str(), "Gu\xC3\xAD" "a");
  EXPECT_EQ(this->Q->Modified, 1) << "changes stay after Escape";
}

TEST_F(Object3DListTest, ANameTypedWiderThanItsColumnShowsWhole) {
  if (!this->Opened() || IsSkipped()) return;
  this->OpenList([&](CDialog&, const List& list) {
    ListEvents::Click(list, 1, List::Name);
    ASSERT_NE(ListEvents::Editor(list), nullptr);
    ListEvents::Editor(list)->selectAll();
    ListEvents::Type(QString::fromUtf8("Guia cirúrgica da maxila com os seis implantes anteriores"));
    ListEvents::Key(Qt::Key_Return);
    EXPECT_EQ(list.GetItemText(1, List::Name).Str(), "Guia cirúrgica da maxila com os seis implantes anteriores");
    ExpectShownWhole(list, "Lista de Geometrias do 3D");
    TypeInList(list, Qt::Key_Escape);
  });
}

// Answering the colour prompt with nothing leaves object 1 unchanged; row 0 then turns green and
// the heading copies that colour to every row. The surface and its panoramic and cross outlines
// are checked.
TEST_F(Object3DListTest, AColourGoesToTheSurfaceAndItsThreeOutlines) {
  if (!this->Opened() || IsSkipped()) return;
  this->OpenList([&](CDialog&, const List& list) {
    this->Prompter.QueueColor(std::nullopt);
    ListEvents::Click(list, 1, List::Colour);
    this->Prompter.QueueColor(QlmRgb{0, 255, 0});
    ListEvents::Click(list, 0, List::Colour);
    ListEvents::ClickHeading(list, List::Colour);
  });
  for (int i = 0; i < 2; ++i) {
    EXPECT_FLOAT_EQ(this->Object(i).GetColor()[1], 1.0f) << i;
    EXPECT_FLOAT_EQ(this->Object(i).GetColor()[0], 0.0f) << i;
    EXPECT_FLOAT_EQ(this->Geometries().GetPanoramicList().GetListItemAt(i)->GetColor()[1], 1.0f) << i;
    EXPECT_FLOAT_EQ(this->Geometries().GetCross9List().GetListItemAt(i)->GetColor()[1], 1.0f) << i;
  }
}

}  // namespace
