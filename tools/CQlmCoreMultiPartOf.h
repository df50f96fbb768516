/*
 * The family's container supplies everything the multi-part tool asks for: every forwarding member
 * reads Objects() and dereferences it without a check, so each of them needs an open project, and
 * IsReady is the only member that tests for null. Picking and the cut lookups share one index
 * space, since the 3D, axial, cross and panoramic lists each answer by the same object index. Item
 * lookup goes either to the container's search over all libraries or, for the current library
 * alone, to its static search. Each call of NewPickList creates a fresh pick list of the family's
 * type.
 */
#pragma once
// The multi-part tool over one family's container `Container` (CQlmEndoImps
// or CQlmOrtoImps) and pick-list `PickList`: the family's lists and container
// operations as CQlmCoreMultiPart asks for them. The family class names its
// container, current library, tool bar, undo kind and status texts.
#include <memory>

#include "tools/CQlmCoreMultiPart.h"
#include "views/QlmView.h"

template <class Container, class PickList>
class CQlmCoreMultiPartOf : public CQlmCoreMultiPart {
protected:
  using Library = typename Container::Library;

  // The family's objects; null before a project is open.
  virtual Container* Objects() const = 0;

  bool IsReady() const override { return this->Objects() != nullptr; }
  // The view picks the list that maps the actor to an object index: axial, cross and panoramic use
  // their own cut lists, and the 3D view and any other view fall back to the 3D list.
  int FindPicked(int view, const vtkActor* actor) const override {
    const Container& c = *this->Objects();
    if (view == QlmView::Axial) return c.GetListAxial()->FindByActor(actor);
    if (view == QlmView::Cross) return c.GetListCross()->FindByActor(actor);
    if (view == QlmView::Panoramic) return c.GetListPanoramic()->FindByActor(actor);
    return c.GetList3D()->FindByActor(actor);
  }
  // Selection is set through the container rather than on one list, so that all four
  // representations follow it.
  void SetSelected(int index, int selected) override { this->Objects()->SetSelected(index, selected); }

  CQlmMultiPartList<CQlmMultiPart3D>* Objects3D() const override { return this->Objects()->GetList3D(); }
  CQlmMultiPartAxial* AxialCut(int index) const override {
    return this->Objects()->GetListAxial()->GetListItemAt(index);
  }
  CQlmMultiPartCross9* CrossCut(int index) const override {
    return this->Objects()->GetListCross()->GetListItemAt(index);
  }
  CQlmMultiPartPanoramic* PanoramicCut(int index) const override {
    return this->Objects()->GetListPanoramic()->GetListItemAt(index);
  }
  int AddObject(const void* window, const double point[3], const CString& libraryName, const CString& libraryId,
                const CString& itemName, int cell, int position) override {
    return this->Objects()->AddObject(window, point, libraryName, libraryId, itemName, cell, position);
  }
  int ReplaceObject(const CString& libraryName, const CString& libraryId, const CString& itemName, int index) override {
    return this->Objects()->ReplaceObject(libraryName, libraryId, itemName, index);
  }
  int SetPartSection(int index, const CString& libraryName, const CString& libraryId, const CString& itemName, int k,
                     const CString& sectionName) override {
    return this->Objects()->SetPartSection(index, libraryName, libraryId, itemName, k, sectionName);
  }
  void RemoveSelected() override { this->Objects()->RemoveSelected(); }
  vtkMultiPartItem* FindItem(const CString& libraryName, const CString& itemName,
                             const CString& libraryId) const override {
    return this->Objects()->FindLibraryItem(libraryName, itemName, libraryId);
  }
  vtkMultiPartItem* FindItemInCurrentLibrary(const CString& itemName, const CString& libraryId) const override {
    // SafeDownCast yields null when the current library is not of this family's Library type, or
    // when there is none; that null is passed on to FindItemInLibrary as it is.
    Library* library = Library::SafeDownCast(this->CurrentLibrary());
    // The empty library name leaves the match to the library pointer, the item name and the
    // identifier.
    return Container::FindItemInLibrary(library, CString(), itemName, libraryId);
  }
  // The returned list is owned by the caller and lives only as long as the menu command that
  // opened it.
  std::unique_ptr<CQlmMultiPartPickList> NewPickList() const override { return std::make_unique<PickList>(); }
};
