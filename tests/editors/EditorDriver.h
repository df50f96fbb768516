#pragma once
// Drives the editors as a user does: mouse clicks on controls and list
// entries, keys typed into fields, and the nested modal dialogs (import,
// password) each run by the next scripted step.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "QlmOpenDialog.h"
#include "QlmTypeKeys.h"
#include "editors/CDialogImportGeometry.h"
#include "platform/CQlmScriptedPrompter.h"
#include "platform/gui/CDialog.h"

namespace EditorDriver {

inline QWidget* Control(CDialog& dialog, UINT id) {
  QWidget* control = dialog.FindControl(id);
  EXPECT_NE(control, nullptr) << "control " << id;
  return control;
}

inline void Click(CDialog& dialog, UINT id) { QTest::mouseClick(Control(dialog, id), Qt::LeftButton); }

// Replaces the field's text as typed: select all, then the keys (QlmTypeKeys).
inline void Type(CDialog& dialog, UINT id, const QString& text) { QlmRetypeKeys(Control(dialog, id), text); }

inline void ClickEntry(CDialog& dialog, UINT listId, int row) {
  auto* list = qobject_cast<QListWidget*>(Control(dialog, listId));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
}

inline std::vector<std::string> Entries(CDialog& dialog, UINT listId) {
  auto* list = qobject_cast<QListWidget*>(Control(dialog, listId));
  std::vector<std::string> entries;
  for (int row = 0; row < list->count(); ++row) entries.push_back(list->item(row)->text().toStdString());
  return entries;
}

// Each modal run takes the next step, which acts on the open dialog and
// returns its result (QlmOpenDialog::StillOpen when it ended the dialog
// itself); a run without a step is cancelled. Installed for its lifetime.
class DialogScript {
public:
  using Step = std::function<INT_PTR(CDialog&)>;

  DialogScript() {
    this->Previous = CDialog::SetModalHook([this](CDialog& dialog) {
      this->Shown.push_back(dialog.GetTemplateID());
      if (this->Steps.empty()) return INT_PTR(IDCANCEL);
      const Step step = this->Steps.front();
      this->Steps.pop_front();
      return step(dialog);
    });
  }
  ~DialogScript() { CDialog::SetModalHook(this->Previous); }
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;

  void Then(Step step) { this->Steps.push_back(std::move(step)); }
  bool Done() const { return this->Steps.empty(); }

  // The template of every dialog run, in order.
  std::vector<UINT> Shown;

private:
  std::deque<Step> Steps;
  CDialog::ModalHook Previous;
};

// A step for the import dialog: the STL file at `path` read, named `name`,
// given `colour` when set, rotated about X and moved along Y, then OK.
inline DialogScript::Step PlaceStl(CQlmScriptedPrompter& prompter, const std::string& path, const char* name,
                                   std::optional<QlmRgb> colour = std::nullopt) {
  return [&prompter, path, name, colour](CDialog& dialog) {
    prompter.QueueFile(CString(path));
    Click(dialog, CDialogImportGeometry::ImportStlID);
    Type(dialog, CDialogImportGeometry::NameID, name);
    if (colour) {
      prompter.QueueColor(colour);
      Click(dialog, CDialogImportGeometry::ColorID);
    }
    Click(dialog, CDialogImportGeometry::RotateIDs[0]);
    Click(dialog, CDialogImportGeometry::MoveIDs[1]);
    Click(dialog, IDOK);
    return QlmOpenDialog::StillOpen;
  };
}

}  // namespace EditorDriver
