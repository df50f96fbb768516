#pragma once
// The list of the endodontic or orthodontic objects (see
// CListCtrlLibraryObjectsOf) with its part list beside it: the part list
// shows the parts of the marked object, following the mark whenever it
// changes (a click, a fill, an exchanged item). Changes are recorded for the
// whole object (part -1).
#include "lists/CListCtrlLibraryObjectsOf.h"
#include "lists/CListCtrlPartsOf.h"

template <class Kind, class Core, class PickList>
class CListCtrlMultiPartsOf : public CListCtrlLibraryObjectsOf<Kind, Core, PickList> {
public:
  using Parts = CListCtrlPartsOf<Kind, Core, PickList>;

  // The part list beside this one; not owned, set by the host dialog (null: none).
  Parts* PartList = nullptr;

protected:
  const char* NameHeading() const override { return "Implante"; }
  void PushUndo(int action, int row) override { this->Tool->PushUndo(action, row, -1, 0); }
  void OnMarkChanged() override {
    if (this->PartList) this->PartList->SetObject(this->GetMarkedObject());
  }
  // A new object at the old one's address is still a new one.
  void OnMarkedObjectReplaced() override {
    if (!this->PartList) return;
    this->PartList->SetObject(nullptr);
    this->OnMarkChanged();
  }
  // The part list gets the views, objects, tool and library before this list fills itself.
  void OnSetUp() override {
    if (Parts* parts = this->PartList) {
      parts->SetWindows(this->WindowAxial, this->WindowCross, this->WindowPanoramic, this->Window3D);
      parts->Objects = static_cast<typename Parts::Container*>(this->Objects);
      parts->Tool = this->Tool;
      parts->CurrentLibrary = this->CurrentLibrary;
    }
    CListCtrlLibraryObjectsOf<Kind, Core, PickList>::OnSetUp();
  }
};
