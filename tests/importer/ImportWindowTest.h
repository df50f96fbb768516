#pragma once
// The window "Importar Exame DICOM" driven as a user drives it, with mouse
// clicks and key presses, on the DICOM test series written from the head CT
// by pydicom: what each test of the window shares, the window's controls
// reached, clicked and typed into, the side picture's lines read, a
// scripted prompter, and a home folder of the test's own.
#include <gtest/gtest.h>

#include <QColor>
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "QlmTempDir.h"
#include "ScopedVariable.h"
#include "WatchingPrompter.h"
#include "importer/CDialogImportDicom.h"

class QWidget;

class ImportWindowTest : public ::testing::Test {
protected:
  using D = CDialogImportDicom;

  void SetUp() override;

  QWidget* Control(D& dialog, UINT id) { return dialog.FindControl(id); }
  // Shows the window and makes it the active one: the fields hand their
  // slices over when they lose the focus, as in an active window.
  static bool Activate(D& dialog);
  void Click(D& dialog, UINT id);
  // Clicks into the field, types `text` over what it holds, leaves it with Tab.
  void Retype(D& dialog, UINT id, const QString& text);
  // A left-button drag on the side picture from height `from` to `to`, a
  // pixel at a time, across its middle; the field `watched` as it reads
  // just before the button is released.
  QString DragOnSide(D& dialog, int from, int to, UINT watched);
  // Opens the window and chooses each of `folders` in turn with "Pasta...";
  // the list's rows after each.
  std::vector<std::vector<std::string>> ChooseEach(D& dialog, const std::vector<std::string>& folders);
  // How "Importar" is pressed.
  enum class Confirm { ReturnKey, Click };
  // In a new window, chooses `series` with "Pasta..." and presses "Importar"
  // as `confirm` says, saving to the project and answering Ok; the list's
  // rows before "Importar".
  std::vector<std::string> ImportWithRows(const std::string& series, Confirm confirm);
  QString FieldText(D& dialog, UINT id);
  QString Status(D& dialog);
  static bool IsLineColour(const QColor& colour);
  // The rows of the side picture where the slice lines are drawn.
  std::vector<int> LineRows(D& dialog);
  // The pixels of the lines' colour off the lines' rows, in the side
  // picture's left and right halves: the slice numbers written by the lines.
  std::pair<int, int> NumberPixels(D& dialog);

  QlmTempDir Folder;
  std::string Project = Folder.File("Paciente.qlm");
  WatchingPrompter Prompter;
  // The save dialog proposes a folder of the documents folder, which it
  // makes: a home of the test's own.
  QlmTempDir Home;
  ScopedVariable HomeVariable{"HOME", Home.Path().string()};
  ScopedVariable ConfigVariable{"XDG_CONFIG_HOME", Home.File(".config")};
};
