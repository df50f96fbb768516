/*
 * Builds the teeth list dialog from the shared single-list layout with Cancel as its closing
 * button, built once in a function-local static, and passes the same control IDs to the base.
 */
#include "lists/CDialogDentes2.h"

namespace {

const QlmDialogTemplate& TeethTemplate() {
  using Dialog = CDialogDentes2;
  static const QlmDialogTemplate dialog =
      Dialog::Layout(Dialog::TemplateID, "List de Dentes", "Lista de Dentes", Dialog::ListID, Dialog::DeleteID,
                     Dialog::PrintID, IDCANCEL, "Cancel");
  return dialog;
}

}  // namespace

CDialogDentes2::CDialogDentes2(CWnd* parent)
    : CDialogObjectListOf(TeethTemplate(), ListID, DeleteID, PrintID, parent) {}
