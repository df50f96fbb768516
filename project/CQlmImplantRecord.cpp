/*
 * Serialises one implant's fields through CArchive in file order, copies them from a live 3D
 * implant, and checks whether the views can reach and draw it. Store writes the full record. Load
 * reads that same order. LoadLibraryFree reads the older order, in which the colours and shown
 * flags come before the names and there are no library fields. The two private loaders hold the
 * runs of fields that both orders share, the colours with four flags and then the placement, so
 * the two readers can call them in different places.
 */
#include "project/CQlmImplantRecord.h"

#include <vtkMatrix4x4.h>

#include <algorithm>

#include "libraries/QlmImplantSizes.h"
#include "objects/CQlmImplant3D.h"
#include "platform/QlmNonNumbers.h"
#include "project/QlmArchiveArrays.h"
#include "project/QlmViewRanges.h"

void CQlmImplantRecord::Store(CArchive& archive) const {
  // Load must read these fields in exactly this order; any reordering here or there shifts every
  // later field and breaks existing files.
  archive << this->Diameter << this->Length << this->ConnectorHeight << this->LibraryFlag;
  archive << this->ImplantName << this->ComponentName << this->LibraryName << this->LibraryIdentifier;
  archive << this->ComponentValue << this->GenericComponent;
  QlmStoreArray(archive, this->ScrewColor);
  QlmStoreArray(archive, this->ConnectorColor);
  QlmStoreArray(archive, this->SelectedScrewColor);
  QlmStoreArray(archive, this->SelectedConnectorColor);
  archive << this->Visible << this->ScrewShown << this->ConnectorShown << this->Selected << this->ScrewLine
          << this->ConnectorLine << this->Number << this->NumberShown << this->ExtensionShown << this->RingShown;
  QlmStoreArray(archive, this->Matrix);
  QlmStoreArray(archive, this->ConnectorMatrix);
}

void CQlmImplantRecord::Load(CArchive& archive) {
  // Library flag and names come before the colours here; LoadColoursAndShown and LoadPlacement
  // then read what Store writes from ScrewColor to the end.
  archive >> this->Diameter >> this->Length >> this->ConnectorHeight >> this->LibraryFlag;
  archive >> this->ImplantName >> this->ComponentName >> this->LibraryName >> this->LibraryIdentifier;
  archive >> this->ComponentValue >> this->GenericComponent;
  this->LoadColoursAndShown(archive);
  this->LoadPlacement(archive);
}

void CQlmImplantRecord::LoadLibraryFree(CArchive& archive) {
  // No library flag, library name, identifier, component value or generic component are read, so
  // those keep whatever the record already held.
  archive >> this->Diameter >> this->Length >> this->ConnectorHeight;
  this->LoadColoursAndShown(archive);
  // In this layout the names follow the colours and flags, unlike Load.
  archive >> this->ImplantName >> this->ComponentName;
  this->LoadPlacement(archive);
}

void CQlmImplantRecord::LoadColoursAndShown(CArchive& archive) {
  QlmLoadArray(archive, this->ScrewColor);
  QlmLoadArray(archive, this->ConnectorColor);
  QlmLoadArray(archive, this->SelectedScrewColor);
  QlmLoadArray(archive, this->SelectedConnectorColor);
  // The flags are read together with the colours because the older layout puts the names right
  // after them.
  archive >> this->Visible >> this->ScrewShown >> this->ConnectorShown >> this->Selected;
}

// Axis lines, number, extension and ring flags, then both matrices.
void CQlmImplantRecord::LoadPlacement(CArchive& archive) {
  archive >> this->ScrewLine >> this->ConnectorLine >> this->Number >> this->NumberShown >> this->ExtensionShown >>
      this->RingShown;
  QlmLoadArray(archive, this->Matrix);
  QlmLoadArray(archive, this->ConnectorMatrix);
}

void CQlmImplantRecord::CaptureFrom(const CQlmImplant3D& implant) {
  this->Diameter = implant.GetDiameter();
  this->Length = implant.GetLength();
  this->ConnectorHeight = implant.GetConectorHeight();
  this->LibraryFlag = implant.LibraryImplant;
  this->ImplantName = implant.ImplantName;
  this->ComponentName = implant.ComponentName;
  this->LibraryName = implant.Platform;
  this->LibraryIdentifier = implant.LibraryIdentifier;
  this->ComponentValue = implant.ComponentAngle;
  this->GenericComponent = implant.GenericComponent;
  // Each getter's pointer must offer at least three floats, since exactly three are copied.
  std::copy_n(implant.GetScrewColor(), 3, this->ScrewColor);
  std::copy_n(implant.GetConectorColor(), 3, this->ConnectorColor);
  std::copy_n(implant.GetSelectedScrewColor(), 3, this->SelectedScrewColor);
  std::copy_n(implant.GetSelectedConectorColor(), 3, this->SelectedConnectorColor);
  this->Visible = implant.GetVisible();
  this->ScrewShown = implant.GetShowScrew();
  this->ConnectorShown = implant.GetShowConector();
  this->Selected = implant.GetSelected();
  this->ScrewLine = implant.GetShowScrewLine();
  this->ConnectorLine = implant.GetShowConectorLine();
  this->Number = implant.GetNumber();
  this->NumberShown = implant.GetNumberVisible();
  this->ExtensionShown = implant.GetShowExtension();
  this->RingShown = implant.RingVisible;
  // vtkMatrix4x4 keeps Element as one contiguous 4x4 double array, so 16 values from its first
  // element copy the matrix row by row, as Matrix stores it.
  std::copy_n(&implant.GetMatrix()->Element[0][0], 16, this->Matrix);
  std::copy_n(&implant.GetConectorMatrix()->Element[0][0], 16, this->ConnectorMatrix);
}

bool CQlmImplantRecord::IsWithinReach(const float size[3]) const {
  double connector[16];
  // The connector's matrix is relative to the implant, so Matrix times ConnectorMatrix gives its
  // placement in the volume; a Matrix shifting by (10,0,0) and a ConnectorMatrix shifting by
  // (0,0,5) place the connector at (10,0,5).
  vtkMatrix4x4::Multiply4x4(this->Matrix, this->ConnectorMatrix, connector);
  // Both placements must pass; the connector is tested only once the implant's own placement does.
  return QlmViewRanges::PlacesWithinReach(this->Matrix, size) && QlmViewRanges::PlacesWithinReach(connector, size);
}

CString CQlmImplantRecord::UndrawnSize(const CString& name) const {
  using QlmImplantSizes::DrawnSize;
  // Labelled as the columns of the implant list.
  return QlmNonNumbers::FirstOutOfRange(name, {{"Diâmetro", this->Diameter, DrawnSize},
                                               {"Comprimento", this->Length, DrawnSize},
                                               {"C.Comprimento", this->ConnectorHeight, DrawnSize}});
}
