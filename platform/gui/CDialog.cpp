/*
 * Runs a dialog on a QDialog subclass that QlmDialogBuilder fills from the dialog's template.
 * DoModal and Create both make the window and call OnInitDialog, which loads the fields into the
 * controls. DoModal then runs the dialog through the installed hook if there is one, or through
 * exec(); Create leaves it open. EndDialog records the result once and closes the QDialog. Qt's
 * accept and reject, and the Enter key, are routed back into OnOK, OnCancel and the default
 * button's command. OnOK saves the controls through UpdateData before it ends the dialog.
 */
#include "platform/gui/CDialog.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

#include "platform/gui/CDataExchange.h"
#include "platform/gui/CWinApp.h"
#include "platform/gui/QlmDialogBuilder.h"

namespace {
// One hook for the whole process, made on first use.
CDialog::ModalHook& InstalledHook() {
  static CDialog::ModalHook hook;
  return hook;
}

// The window a dialog opens over: its parent's, else the main window's; null
// when that is not on screen.
QWidget* WindowUnder(const QWidget* dialog) {
  const CWnd* main = AfxGetMainWnd();
  // The parent's top-level window comes first; with no parent, the main window's widget is used.
  // Visibility is checked on whichever is chosen.
  QWidget* under = dialog->parentWidget() ? dialog->parentWidget()->window() : main ? main->GetSafeHwnd() : nullptr;
  return under && under->isVisible() ? under : nullptr;
}

// Centred on `under`, kept on its screen.
void CentreOn(QWidget* dialog, const QWidget* under) {
  const QRect area = under->screen()->availableGeometry();
  QRect placed(QPoint(), dialog->frameGeometry().size());
  placed.moveCenter(under->frameGeometry().center());
  // The clamps keep the dialog inside the available area. With an area from 0 to 1919, a width of
  // 600 and a centred left edge of 1500, the left edge becomes 1320. The max() puts a dialog wider
  // than the area at the left edge.
  placed.moveLeft(std::clamp(placed.left(), area.left(), std::max(area.left(), area.right() - placed.width() + 1)));
  placed.moveTop(std::clamp(placed.top(), area.top(), std::max(area.top(), area.bottom() - placed.height() + 1)));
  dialog->move(placed.topLeft());
}
}  // namespace

// Sends Enter to the default button and Escape to OnCancel, as dialog boxes do.
class QlmDialogWidget : public QDialog {
public:
  QlmDialogWidget(CDialog& owner, QWidget* parent) : QDialog(parent), Owner(owner) {}

  // Qt's close paths go to the owner's OnOK and OnCancel, so the dialog closes only through
  // EndDialog.
  void accept() override { this->Owner.OnOK(); }
  void reject() override { this->Owner.OnCancel(); }

protected:
  // A dialog that its own code did not place opens centred on the window
  // under it, not in the screen's corner.
  void showEvent(QShowEvent* event) override {
    // Show events from the window system are spontaneous and are left alone. WA_Moved means the
    // dialog's own code has already placed it.
    if (!event->spontaneous() && !this->testAttribute(Qt::WA_Moved)) {
      if (const QWidget* under = WindowUnder(this)) CentreOn(this, under);
    }
    QDialog::showEvent(event);
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      // Enter never reaches QDialog's own default-button handling. It sends the command of the
      // template's default button instead.
      this->Owner.SendCommand(this->Owner.GetDefID());
      return;
    }
    QDialog::keyPressEvent(event);
  }

private:
  CDialog& Owner;
};

// Tells the dialog when the focus leaves one of its template's edits.
class QlmEditFocusWatch : public QObject {
public:
  QlmEditFocusWatch(CDialog& owner, QLineEdit* edit) : QObject(edit), Owner(owner) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Edits that lose focus after the dialog has ended do not reach OnEditKillFocus.
    if (event->type() == QEvent::FocusOut && !this->Owner.Ended) {
      this->Owner.OnEditKillFocus(QlmDialogBuilder::ControlId(static_cast<QWidget*>(watched)));
    }
    // Returning false lets the edit handle the focus change as well.
    return false;
  }

private:
  CDialog& Owner;
};

CDialog::CDialog(UINT templateId, CWnd* parent) : TemplateID(templateId), ParentWindow(parent) {}

CDialog::CDialog(const QlmDialogTemplate& dialogTemplate, CWnd* parent)
    : TemplateID(dialogTemplate.ID), Template(&dialogTemplate), ParentWindow(parent) {}

CDialog::~CDialog() = default;

CDialog::ModalHook CDialog::SetModalHook(ModalHook hook) {
  // Returns the previous hook so the caller can put it back.
  ModalHook previous = std::move(InstalledHook());
  InstalledHook() = std::move(hook);
  return previous;
}

QWidget* CDialog::CreateWidget(QWidget* parent) {
  auto* dialog = new QlmDialogWidget(*this, parent);
  // Without a template, the dialog starts with no controls.
  if (!this->Template) return dialog;
  QlmDialogBuilder::Build(
      *this->Template, dialog, [this](UINT id) { this->SendCommand(id); },
      [this](UINT id, UINT code) { this->OnNotify(id, code); });
  // Each filter is parented to its edit, so it goes with it.
  for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) edit->installEventFilter(new QlmEditFocusWatch(*this, edit));
  return dialog;
}

INT_PTR CDialog::DoModal() {
  // Reset so that the same object can run DoModal again.
  this->Ended = false;
  // The result stays IDCANCEL unless EndDialog sets another one.
  this->Result = IDCANCEL;
  if (!this->MakeWindow(this->ParentWindow)) return -1;
  auto* dialog = static_cast<QDialog*>(this->GetSafeHwnd());
  dialog->setModal(true);
  this->OnInitDialog();
  // OnInitDialog may end the dialog itself, and then it is never shown.
  if (!this->Ended) {
    if (InstalledHook()) {
      // The hook takes the place of the event loop, and its return value ends the dialog.
      INT_PTR result = InstalledHook()(*this);
      this->EndDialog(static_cast<int>(result));
    } else {
      dialog->exec();
    }
  }
  this->DestroyWindow();
  // The wrappers that GetDlgItem made go with the window, so the next run makes new ones.
  this->ItemWindows.clear();
  return this->Result;
}

BOOL CDialog::Create(CWnd* parent) {
  this->Ended = false;
  this->Result = IDCANCEL;
  if (!this->MakeWindow(parent)) return FALSE;
  this->OnInitDialog();
  // Create returns FALSE, after tearing the window down, only when OnInitDialog ended the dialog.
  if (!this->Ended) return TRUE;
  this->DestroyWindow();
  this->ItemWindows.clear();
  return FALSE;
}

BOOL CDialog::MakeWindow(CWnd* parent) {
  if (!this->Create(0, CRect(), parent, this->TemplateID)) return FALSE;
  // Only a move of the dialog's own code counts as its place.
  this->GetSafeHwnd()->setAttribute(Qt::WA_Moved, false);
  return TRUE;
}

void CDialog::EndDialog(int result) {
  // Only the first call counts; later calls keep the first result.
  if (this->Ended) return;
  this->Ended = true;
  this->Result = result;
  // done() ends a running exec() with `result`.
  if (auto* dialog = static_cast<QDialog*>(this->GetSafeHwnd())) dialog->done(result);
}

BOOL CDialog::OnInitDialog() {
  this->UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // A failed save keeps the dialog open, and the refused control already has the focus.
  if (this->UpdateData(TRUE)) this->EndDialog(IDOK);
}

void CDialog::KeepEnterOffButtons() {
  // With autoDefault off, a focused push button does not take Enter. The key then reaches
  // keyPressEvent and goes to the default button.
  for (QPushButton* button : this->GetSafeHwnd()->findChildren<QPushButton*>()) button->setAutoDefault(false);
}

void CDialog::SendCommand(UINT id) {
  // The command map comes first. IDOK and IDCANCEL fall back to OnOK and OnCancel only when they
  // are not mapped.
  if (this->OnCmdMsg(id, QlmCmdCode::Command, nullptr)) return;
  if (id == IDOK) this->OnOK();
  if (id == IDCANCEL) this->OnCancel();
}

CWnd* CDialog::GetDlgItem(UINT id) {
  if (CWnd* subclassed = this->FindSubclassed(id)) return subclassed;
  QWidget* control = this->FindControl(id);
  if (!control) return nullptr;
  auto window = std::make_unique<CWnd>();
  window->SubclassWindow(control, this, id);
  // The new wrapper is kept in ItemWindows until the modal run ends or the dialog is torn down, so
  // the pointer stays valid until then.
  return (this->ItemWindows[id] = std::move(window)).get();
}

void CDialog::SetDlgItemText(UINT id, const CString& text) {
  if (QWidget* control = this->FindControl(id)) QlmDialogBuilder::SetText(control, text);
}

CString CDialog::GetDlgItemText(UINT id) const {
  QWidget* control = this->FindControl(id);
  return control ? QlmDialogBuilder::Text(control) : CString();
}

void CDialog::CheckDlgButton(UINT id, UINT check) {
  if (QWidget* control = this->FindControl(id)) QlmDialogBuilder::SetCheck(control, check);
}

UINT CDialog::IsDlgButtonChecked(UINT id) const {
  QWidget* control = this->FindControl(id);
  return control ? QlmDialogBuilder::GetCheck(control) : BST_UNCHECKED;
}

void CDialog::FocusForRetyping(UINT id) {
  QWidget* control = this->FindControl(id);
  if (!control) return;
  control->setFocus(Qt::OtherFocusReason);
  // Selecting the whole text lets the user type straight over the refused value.
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
}

UINT CDialog::GetDefID() const {
  if (this->Template) {
    for (const QlmDialogItem& item : this->Template->Items) {
      // The first push button in template order with BS_DEFPUSHBUTTON is the default. IDOK is used
      // when there is none, or no template.
      if (item.Kind == QlmControlKind::PushButton && (item.Style & BS_DEFPUSHBUTTON)) return item.ID;
    }
  }
  return IDOK;
}

void CDialog::MapDialogRect(CRect* rect) const {
  const QWidget* dialog = this->GetSafeHwnd();
  const CSize units = QlmDialogBuilder::BaseUnits(dialog ? dialog->font() : QFont());
  // Each corner is converted as the origin of a zero-size rectangle, so right and bottom scale the
  // same way as left and top.
  const CRect left = QlmDialogBuilder::ToPixels({rect->left, rect->top, 0, 0}, units);
  const CRect right = QlmDialogBuilder::ToPixels({rect->right, rect->bottom, 0, 0}, units);
  *rect = CRect(left.left, left.top, right.left, right.top);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange exchange(this, saveAndValidate);
  this->DoDataExchange(&exchange);
  // FALSE when any helper called Fail.
  return exchange.HasFailed() ? FALSE : TRUE;
}
