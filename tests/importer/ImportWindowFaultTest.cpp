// The window when its reading process answers that the program's own code
// failed in a DICOM child: an error naming the file, never a refusal of the
// series, and the window stays open with the series listed.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>

#include "ImportRun.h"
#include "QlmGuiTestApp.h"
#include "QlmOpenDialog.h"
#include "QlmTempDir.h"
#include "QlmTestData.h"
#include "dicom/QlmDicomText.h"
#include "importer/CDialogImportDicom.h"
#include "importer/QlmImportWire.h"
#include "platform/CQlmScriptedPrompter.h"

namespace {

using D = CDialogImportDicom;

TEST(ImportWindowFault, AFaultOfTheProgramInTheReadingIsShownAsAnErrorNamingTheFile) {
  QLM_REQUIRE_JAW_SERIES();
  QlmGuiTestApp::Instance();
  CQlmScriptedPrompter prompter;
  QlmTempDir folder;
  // The reading process searches as the program does, and answers each read
  // with the fault.
  const std::string said = "A decodificação do arquivo " + ImportRun::Series("plain") + "/slice11.dcm " +
                           QlmDicomText::StoppedByTheProgram + ".";
  QlmDicomPacket fault;
  fault.Put(said);
  const std::string answer = folder.File("answer"), reader = folder.File("reader.sh");
  std::ofstream(answer, std::ios::binary) << QlmImportWire::Frame(QlmImportWire::Kind::Fault, fault);
  std::ofstream(reader) << "#!/bin/sh\n"
                        << "if [ \"$2\" = read ]; then cat '" << answer << "'; exit 0; fi\n"
                        << "exec '" << ImportRun::Program() << "' \"$@\"\n";
  std::filesystem::permissions(reader, std::filesystem::perms::owner_all);
  D dialog({}, "", reader);
  prompter.QueueFolder(CString(ImportRun::Series("plain")));
  QlmOpenDialog::Run(dialog, [&] { QTest::mouseClick(dialog.FindControl(D::FolderID), Qt::LeftButton); });
  ASSERT_EQ(prompter.Messages.size(), 1u);
  EXPECT_EQ(prompter.Messages[0].Text, CString(said));
  EXPECT_EQ(prompter.Messages[0].Icon, QlmIcon::Error);
  EXPECT_EQ(dialog.GetModel().GetSeries().size(), 1u);
}

}  // namespace
