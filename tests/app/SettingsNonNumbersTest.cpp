// A settings file whose floats hold text that is not a number, or a value
// beyond a float: the program reads them as 0, so that no value it takes
// from the settings (the implant colours, the print preview's paper) keeps
// a project from being saved, and the lines it writes back hold numbers only.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QTest>
#include <string>

#include "ProjectFrameFixture.h"
#include "QlmBytes.h"
#include "app/CQlmQuorvantile.h"
#include "app/QlmConfigFile.h"
#include "output/CDialogPrintPreview.h"

namespace {

class SettingsNonNumbersTest : public ProjectFrameFixture, public ::testing::WithParamInterface<const char*> {
protected:
  // A left click on the preview's tool bar button `id`.
  static void PressPreviewButton(CDialogPrintPreview& preview, UINT id) {
    CToolBar& bar = preview.GetToolBar();
    QAction* action = bar.GetButtonAction(bar.CommandToIndex(id));
    ASSERT_NE(action, nullptr);
    for (QObject* object : action->associatedObjects()) {
      if (auto* button = qobject_cast<QAbstractButton*>(object)) QTest::mouseClick(button, Qt::LeftButton);
    }
  }

  static std::string Setting(const char* key) { return QlmConfigFile::ReadValue(key).value_or("no line"); }
};

TEST_P(SettingsNonNumbersTest, TheProjectSavesAndTheLinesWrittenBackHoldOnlyNumbers) {
  const std::string x = GetParam();
  WriteSettings({"Implants Advanced: ;" + x + ";" + x + ";" + x + ";" + x + ";" + x + ";" + x + ";0;1;1;1;12;",
                 "Printer Property: ;" + x + ";5;16777215;;;"});
  const std::string path = SmallProject("Paciente.qlm");
  auto frame = Start(path);
  CQlmQuorvantile& q = *frame->GetController();
  ASSERT_EQ(q.ProjectOpen, 1);
  ShowWindowAtSize(*frame, 1024, 768);

  ClickMenuPath(*frame, {"Arquivo", "Prévia da Impressão"});
  ASSERT_NE(q.PreviewDialog, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(q.PreviewDialog->GetSafeHwnd()));
  Prompter.QueueColor(QlmRgb{255, 255, 255});
  PressPreviewButton(*q.PreviewDialog, CDialogPrintPreview::Colours);
  ClickMenuPath(*frame, {"Implantes", "Preenchimento", "Contorno"});
  ASSERT_EQ(q.Modified, 1);

  const QlmBytes::Bytes before = QlmBytes::ReadFile(path);
  ClickMenuPath(*frame, {"Arquivo", "Salvar"});
  EXPECT_TRUE(Prompter.Messages.empty()) << Prompter.Messages.front().Text.Str();
  EXPECT_EQ(q.Modified, 0);
  EXPECT_TRUE(QlmBytes::ReadFile(path) != before) << "the project file was not written";

  EXPECT_EQ(Setting("Implants Advanced: "), ";0.000000;0.000000;0.000000;0.000000;0.000000;0.000000;0;0;1;1;12;");
  EXPECT_EQ(Setting("Printer Property: ").substr(0, 21), ";0.000000;5;16777215;");
}

INSTANTIATE_TEST_SUITE_P(NotNumbers, SettingsNonNumbersTest,
                         ::testing::Values("nan", "-nan", "NAN", "inf", "-inf", "1e39", "-1e39"));

}  // namespace
