#pragma once
// The sample project of the real head CT on a main frame, with a list dialog
// opened by its command and driven with real events while it is open.
#include <QApplication>
#include <QTest>
#include <functional>
#include <vector>

#include "ListEvents.h"
#include "QlmOpenDialog.h"
#include "SampleProjectFixture.h"
#include "platform/gui/CDialog.h"

class ListDialogFixture : public SampleProjectFixture {
protected:
  // Runs `command`; the first dialog it opens is shown, made active and
  // handed to `whileOpen`, every dialog opened from there is cancelled.
  // OpenedTemplates then holds the template of every dialog opened, in order.
  void Drive(const std::function<void()>& command, const std::function<void(CDialog&)>& whileOpen) {
    this->OpenedTemplates.clear();
    CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) -> INT_PTR {
      this->OpenedTemplates.push_back(dialog.GetTemplateID());
      if (this->OpenedTemplates.size() > 1) return IDCANCEL;
      QWidget* window = dialog.GetSafeHwnd();
      window->show();
      QApplication::setActiveWindow(window);
      (void)QTest::qWaitForWindowActive(window);
      window->grab();
      QApplication::processEvents();
      whileOpen(dialog);
      return QlmOpenDialog::StillOpen;
    });
    command();
    CDialog::SetModalHook(previous);
  }

  // A real click on the dialog's button `id`.
  static void ClickButton(CDialog& dialog, UINT id) {
    QTest::mouseClick(dialog.GetDlgItem(id)->GetSafeHwnd(), Qt::LeftButton);
    QApplication::processEvents();
  }

  // `key` typed into the list, which takes the focus first.
  static void TypeInList(const CListCtrl& list, Qt::Key key) {
    ListEvents::Table(list).setFocus();
    QTest::keyClick(&ListEvents::Table(list), key);
    QApplication::processEvents();
  }

  std::vector<UINT> OpenedTemplates;
};
