// The controller's commands on the project's objects as a whole: the STL
// import of imported objects (refusing a mesh that the project could not
// keep), the STL export of the nerves, the guide export.
#include <vtkCellArray.h>
#include <vtkErrorCode.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkSTLWriter.h>
#include <vtkTriangleFilter.h>

#include <memory>
#include <vector>

#include "app/CMainFrame.h"
#include "app/CQlmObserverQuorvantile.h"
#include "app/CQlmQuorvantile.h"
#include "ct/CQlmCTAxialFilter.h"
#include "ct/CQlmCTCrossFilter9.h"
#include "ct/CQlmCTData.h"
#include "ct/CQlmCTFilter.h"
#include "ct/CQlmPanoramicCalc.h"
#include "editors/QlmStlImport.h"
#include "libconvert/vtkObserver.h"
#include "lists/CDialogImplantAngle.h"
#include "objects/CQlmGeometries.h"
#include "objects/CQlmNerve3D.h"
#include "objects/CQlmNerves.h"
#include "output/CDlgExportStelvane.h"
#include "platform/CQlmPrompter.h"
#include "platform/QlmNonNumbers.h"
#include "platform/QlmPath.h"
#include "platform/QlmStoredText.h"
#include "project/CQlmGeometryBlock.h"
#include "project/CQlmGeometryRecord.h"
#include "project/CQlmGuideFile.h"
#include "project/CQlmProjectCreator202106.h"
#include "project/QlmObjectNames.h"
#include "project/QlmViewRanges.h"
#include "views/CQlm3DWindow.h"

namespace {

// One file filter for the STL import and both STL choosers below.
constexpr const char* StlFilter = QlmStlImport::Filter;

// The object being named is already in the list, so it is skipped; otherwise it would always match
// its own name.
bool NameTaken(CQlmObjectList& objects, const CQlmObject* newObject, const CString& name) {
  bool taken = false;
  objects.ForEach([&](CQlmObject* object) { taken = taken || (object != newObject && object->Name == name); });
  return taken;
}

// Tells that the object of a file title the project file cannot keep got `name`.
void TellStoredName(const CString& title, const CString& name) {
  QlmMessageBox(QlmStoredText::Problem(title, "Título " + title) + ": geometria importada como " + name +
                    ".\nO nome pode ser trocado na Lista de Geometrias do 3D.",
                "Atenção", QlmButtons::Ok, QlmIcon::Warning);
}

// Why the project cannot take `mesh`, empty when it can: its file could not
// store it, or an open would leave it out of the views of the volume of `size`.
CString MeshRefusal(vtkPolyData* mesh, const float size[3]) {
  // The file limit is checked first; the first failing check gives the reason, and the range check
  // runs only when the mesh fits the file.
  if (!CQlmGeometryBlock::CanHold(mesh)) return "a malha vai além do que o arquivo do projeto pode guardar";
  if (!QlmViewRanges::BoundsWithinReach(mesh->GetBounds(), size)) return QlmNonNumbers::OutOfReach("a malha");
  return CString();
}

}  // namespace

// An empty path means the chooser was cancelled, and nothing happens.
void CQlmQuorvantile::ImportGeometry() {
  const CString path = CQlmPrompter::Current().ChooseOpenFile("Import Geometry", CString(), StlFilter);
  if (path.IsEmpty()) return;
  vtkNew<vtkObserver> progress;
  progress->SetQlmObserver(this->StatusObserver);
  vtkSmartPointer<vtkPolyData> mesh = QlmStlImport::Read(path.Str(), progress);
  // The refusal is computed only for a mesh that was read; a null mesh takes the read-error branch
  // instead.
  const CString refusal = mesh ? MeshRefusal(mesh, this->CTData->GetPhysicalSize()) : CString();
  if (!mesh || !refusal.IsEmpty()) {
    // The progress bar is reset on both failure paths before the message.
    this->StatusObserver->GetProgressBar().SetPos(0);
    if (mesh) {
      QlmStlImport::ShowRefusal(path, refusal);
    } else {
      QlmStlImport::ShowReadError(path);
    }
    return;
  }
  CQlmGeometries& geometries = *this->Geometries;
  CQlmObjectList& objects = geometries.GetObjectList();
  // The object joins the list before it is named, which is why NameTaken excludes it.
  CQlmObject* object = objects.AddNewObject();
  object->SetPolyData(mesh);
  object->SetColor(1.0f, 0.5f, 0.2f);
  object->SetVisibility(1);
  object->SetWindow(this->Window3D);
  object->AddToRenderer();
  const CString title = QlmStlImport::ObjectName(path);
  CString name = QlmStoredText::Storable(title);
  // Renamed compares only the storable form with the title, so "_new" suffixes alone never bring
  // the message: title "a" with "a" taken becomes "a_new", or "a_new_new" if that is taken too.
  const bool renamed = name != title;
  while (NameTaken(objects, object, name)) name += "_new";
  object->Name = name;
  // The mesh is handed to the project creator only when a geometry block exists.
  if (this->GeometryBlock) this->Creator202106->KeepImportedMesh(object->GetPolyData());
  // View objects are built for the new object only, then placed at the current axial slice, cross
  // index and panoramic curve.
  geometries.BuildViewObjectsOfLast();
  geometries.SetAxialIndex(this->CTFilter->GetAxialFilter()->GetCurrentSlice());
  geometries.SetCrossIndex(this->CTFilter->GetCrossFilter()->GetFirstIndex());
  geometries.SetPanoramicIndex(this->PanoramicCalc->GetCurrentCurve());
  this->Window3D->Render();
  // The surface's normals moved the bar too.
  this->StatusObserver->GetProgressBar().SetPos(0);
  this->Modified = 1;
  if (renamed) TellStoredName(title, name);
}

// Needs an open project. Writes one STL per nerve in the chosen folder, numbered from 1: for title
// "n" the files are n1.stl, n2.stl, and so on.
void CQlmQuorvantile::ExportNerveGeometry() {
  if (!this->ProjectOpen) return;
  const CString path = CQlmPrompter::Current().ChooseSaveFile("Export Nerve Geometry", CString(), StlFilter);
  if (path.IsEmpty() || !this->NerveContainer) return;
  const std::string folder = QlmPath::Directory(path.Str());
  const std::string title = QlmPath::FileTitle(path.Str());
  int number = 0;
  this->NerveContainer->GetList3D()->ForEach([&](CQlmNerve3D* nerve) {
    const std::string file = QlmPath::Join(folder, title + std::to_string(++number) + ".stl");
    vtkNew<vtkTriangleFilter> triangles;
    triangles->SetInputConnection(nerve->GetOutputPort());
    vtkNew<vtkSTLWriter> writer;
    writer->SetInputConnection(triangles->GetOutputPort());
    writer->SetFileName(QlmPath::ToNative(file).c_str());
    // A failed file shows an error and the loop goes on with the next nerve.
    if (writer->Write() != 1 || writer->GetErrorCode() != vtkErrorCode::NoError)
      QlmMessageBox("Erro ao criar arquivo:\n" + CString(file), "Erro", QlmButtons::Ok, QlmIcon::Error);
  });
}

void CQlmQuorvantile::ExportGuide() {
  // withStv drops the last three characters and appends "stv": "case.qlm" gives "case.stv", and a
  // name shorter than three characters gives just "stv".
  const CString stv = "stv";
  const auto withStv = [&stv](const CString& name) {
    return CString(name.Str().substr(0, name.Str().size() < 3 ? 0 : name.Str().size() - 3)) + stv;
  };
  // One record per imported object, in list order; a record's index k is the object's position.
  std::vector<CQlmGeometryRecord> bases;
  this->Geometries->GetObjectList().ForEach([&bases](CQlmObject* object) {
    CQlmGeometryRecord& record = bases.emplace_back();
    record.Name = object->Name;
    record.Mesh = object->GetPolyData();
  });
  CDlgExportStelvane dialog(this->MainFrame);
  dialog.Geometries = &bases;
  dialog.OutputFileName = withStv(this->ProjectFileName);
  dialog.OutputPath = withStv(this->ProjectPath);
  dialog.OutputTitle = this->ProjectTitle;
  dialog.OutputExtension = stv;
  if (dialog.DoModal() != IDOK) return;
  const std::unique_ptr<CQlmGuideFile> guide(CQlmGuideFile::New());
  guide->Controller = this;
  guide->Path = dialog.OutputPath;
  guide->BaseMesh = dialog.BaseMesh;
  // BaseNamed comes from the record whose mesh is the chosen base mesh; it stays unset when none
  // matches, and the last match wins.
  for (size_t k = 0; k < bases.size(); ++k) {
    if (bases[k].Mesh == dialog.BaseMesh) guide->BaseNamed = QlmObjectNames::ImportedObject(bases[k].Name, k);
  }
  if (guide->Save()) {
    QlmMessageBox("Arquivo Stelvane exportado com sucesso", "Stelvane", QlmButtons::Ok, QlmIcon::Information);
    return;
  }
  const CString& problem = guide->SaveProblem;
  // On failure, the save problem is appended after a colon only when it is not empty.
  QlmMessageBox("Erro gravando arquivo Stelvane" + (problem.IsEmpty() ? CString() : ": " + problem), "Stelvane",
                QlmButtons::Ok, QlmIcon::Error);
}

// Both lists read the same implant container; the dialog's result is ignored, and nothing is
// rendered or marked modified.
void CQlmQuorvantile::ShowImplantAngles() {
  CDialogImplantAngle dialog(this->MainFrame);
  dialog.ListImplants.Implants = this->ImplantContainer;
  dialog.ListConectors.Implants = this->ImplantContainer;
  dialog.DoModal();
}
