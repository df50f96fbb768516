/*
 * Builds the mesh list dialog from the shared single-list layout with OK as its closing button,
 * once in a function-local static, and passes the same control IDs to the base.
 */
#include "lists/CDialogGeoms2.h"

namespace {

const QlmDialogTemplate& MeshesTemplate() {
  using Dialog = CDialogGeoms2;
  static const QlmDialogTemplate dialog = Dialog::Layout(Dialog::TemplateID, "STLs", "Lista de STLs", Dialog::ListID,
                                                         Dialog::DeleteID, Dialog::PrintID, IDOK, "OK");
  return dialog;
}

}  // namespace

CDialogGeoms2::CDialogGeoms2(CWnd* parent) : CDialogObjectListOf(MeshesTemplate(), ListID, DeleteID, PrintID, parent) {}
