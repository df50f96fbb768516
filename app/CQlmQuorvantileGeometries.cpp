// The controller and the imported 3D objects: their container among the
// followers of the views' positions and of the arch.
#include <vtkImageData.h>

#include <algorithm>
#include <limits>

#include "app/CQlmObserverQuorvantile.h"
#include "app/CQlmQuorvantile.h"
#include "ct/CQlmCTAxialFilter.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTData.h"
#include "ct/CQlmCTFilter.h"
#include "ct/CQlmPanoramicCalc.h"
#include "objects/CQlmGeometries.h"
#include "views/CQlm3DWindow.h"
#include "views/CQlm3DWindow9.h"
#include "views/CQlmInteractorStyle3.h"

void CQlmQuorvantile::BindGeometries() {
  this->Geometries->SetWindows(this->Window3D, this->WindowAxial, this->WindowCross, this->WindowPanoramic);
  this->Geometries->GetObjectList().SetObserver(this->StatusObserver);
  this->PositionListeners[CQlmPositionListener::Geometries] = this->Geometries;
  this->ArchListeners[CQlmArchListener::Geometries] = this->Geometries;
}

// The cuts leave their renderers while the windows exist.
void CQlmQuorvantile::ReleaseGeometries() {
  if (this->PositionListeners[CQlmPositionListener::Geometries] == this->Geometries)
    this->PositionListeners[CQlmPositionListener::Geometries] = nullptr;
  if (this->ArchListeners[CQlmArchListener::Geometries] == this->Geometries)
    this->ArchListeners[CQlmArchListener::Geometries] = nullptr;
  delete this->Geometries;
  this->Geometries = nullptr;
}
