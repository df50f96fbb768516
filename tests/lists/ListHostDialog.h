#pragma once
// A plain dialog holding one list control (control 1133, OK the default
// button) for tests of the object lists: the list is subclassed when the
// dialog opens and the test drives it inside the modal hook with real events.
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "ListEvents.h"
#include "QlmOpenDialog.h"
#include "platform/gui/CDataExchange.h"
#include "platform/gui/CDialog.h"
#include "platform/gui/QlmDialogTemplate.h"

template <class List>
class ListHostDialog : public CDialog {
public:
  static constexpr UINT ListID = 1133;

  ListHostDialog() : CDialog(Template()) {}

  List Control;

  // Runs `whileOpen` with the dialog shown, active and painted once; the
  // dialog's result, or StillOpen. Other dialogs opened meanwhile get
  // OtherDialogs' answer (IDCANCEL without one).
  INT_PTR Run(const std::function<void()>& whileOpen) {
    CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) -> INT_PTR {
      if (&dialog != this) return this->OtherDialogs ? this->OtherDialogs(dialog) : IDCANCEL;
      QWidget* window = this->GetSafeHwnd();
      window->show();
      QApplication::setActiveWindow(window);
      (void)QTest::qWaitForWindowActive(window);
      window->grab();
      QApplication::processEvents();
      whileOpen();
      return QlmOpenDialog::StillOpen;
    });
    const INT_PTR result = this->DoModal();
    CDialog::SetModalHook(previous);
    return result;
  }
  std::function<INT_PTR(CDialog&)> OtherDialogs;

  QTableWidget& Table() const { return ListEvents::Table(this->Control); }
  QPoint CellCentre(int row, int column) const { return ListEvents::CellCentre(this->Control, row, column); }
  void Click(int row, int column) const { ListEvents::Click(this->Control, row, column); }
  void ClickHeading(int column) const { ListEvents::ClickHeading(this->Control, column); }
  QLineEdit* Editor() const { return ListEvents::Editor(this->Control); }
  static void Type(const QString& text) { ListEvents::Type(text); }
  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { ListEvents::Key(key, modifiers); }

protected:
  void DoDataExchange(CDataExchange* exchange) override { DDX_Control(exchange, ListID, this->Control); }

private:
  // The list 380 x 160 dialog units.
  static const QlmDialogTemplate& Template() {
    static const QlmDialogTemplate dialog{900,
                                          "Lista",
                                          394,
                                          190,
                                          {QlmDialogItem::ListView(ListID, {7, 7, 380, 160}, WS_BORDER),
                                           QlmDialogItem::DefaultButton(IDOK, "OK", {7, 172, 50, 14}),
                                           QlmDialogItem::Button(IDCANCEL, "Cancelar", {60, 172, 50, 14})}};
    return dialog;
  }
};
