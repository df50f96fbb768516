#include "lists/CInPlaceEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

#include "platform/gui/CListCtrl.h"
#include "platform/gui/QlmEditWidget.h"

namespace {

// Keys that would press the dialog's buttons or reach its shortcuts end here.
class KeptKeysEdit : public QlmEditWidget {
public:
  using QlmEditWidget::QlmEditWidget;

protected:
  void keyPressEvent(QKeyEvent* event) override {
    QlmEditWidget::keyPressEvent(event);
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Delete ||
        event->modifiers() & Qt::ControlModifier) {
      event->accept();
    }
  }
};

}  // namespace

CInPlaceEdit::CInPlaceEdit(int row, int column, const CString& initialText)
    : Row(row), Column(column), InitialText(initialText) {}

QWidget* CInPlaceEdit::CreateWidget(QWidget* parent) {
  auto* edit = new KeptKeysEdit(parent);
  edit->ApplyStyle(this->GetStyle(), 0);
  return edit;
}

int CInPlaceEdit::OnCreate() {
  auto* edit = static_cast<QLineEdit*>(this->GetSafeHwnd());
  if (CWnd* list = this->GetParent()) edit->setFont(list->GetSafeHwnd()->font());
  edit->setText(QString::fromStdString(this->InitialText.Str()));
  edit->show();
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
  return 0;
}

void CInPlaceEdit::OnChar(UINT character, UINT repeat, UINT flags) {
  if (character == VK_ESCAPE || character == VK_RETURN) {
    if (character == VK_ESCAPE) this->Cancel = 1;
    if (CWnd* list = this->GetParent()) list->SetFocus();
    return;
  }
  CEdit::OnChar(character, repeat, flags);
  this->Widen();
}

void CInPlaceEdit::Widen() {
  auto* edit = static_cast<QLineEdit*>(this->GetSafeHwnd());
  CWnd* list = this->GetParent();
  if (!edit || !list) return;
  const int width = edit->fontMetrics().horizontalAdvance(edit->text()) + 5;
  if (width <= edit->width()) return;
  CRect client;
  list->GetClientRect(&client);
  const QRect shown = edit->geometry();
  edit->setGeometry(shown.left(), shown.top(), std::max(std::min(width, client.right - shown.left()), shown.width()),
                    shown.height());
}

// The list hears of the end while the editor still exists; the window goes afterwards.
void CInPlaceEdit::OnKillFocus() {
  // A widget destroyed with the list (no longer a line edit) reports nothing.
  if (!qobject_cast<QLineEdit*>(this->GetSafeHwnd()) || std::exchange(this->Ended, true)) return;
  const CString text = this->GetWindowText();
  if (auto* list = dynamic_cast<CListCtrl*>(this->GetParent())) {
    list->EndLabelEdit(this->Row, this->Column, this->Cancel ? nullptr : &text);
  }
  this->DestroyWindow();
}

// The key or focus event that ended the editor is still being delivered through this object.
void CInPlaceEdit::PostNcDestroy() {
  QTimer::singleShot(0, [this] { delete this; });
}
