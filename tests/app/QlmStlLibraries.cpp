/*
 * Builds three test libraries (two geometry libraries and one endodontic library) whose items each
 * hold the mesh of a test-data STL file, writes each through its library file class and reads it
 * back into a new library object. Fill gives every library the same five items from Models, and
 * AddPositions then gives every endodontic item one position per entry of Positions, each with its
 * sections' meshes. SaveAndLoad does the write-and-read round trip, and WriteAndLoad runs these
 * steps in order, reporting a failure's reason through `why`. ItemNames and FirstSections derive
 * the expected names from the same tables, so the tests and the files always agree.
 */
#include "QlmStlLibraries.h"

#include <vtkNew.h>
#include <vtkSTLReader.h>

#include <filesystem>

#include "QlmTestData.h"
#include "libraries/CDentesLibFile.h"
#include "libraries/CEndoLibFile.h"
#include "libraries/CGeomsLibFile.h"
#include "libraries/vtkEndoImpSec.h"
#include "platform/QlmAppData.h"

namespace QlmStlLibraries {

namespace {

// Item name and STL file of each item.
const std::vector<std::pair<std::string, std::string>>& Models() {
  static const std::vector<std::pair<std::string, std::string>> models = {
      {"Wuson", "meshes/stl/Wuson.stl"},
      {"aranha binária", "meshes/stl/Spider_binary.stl"},
      {"Esfera com furo", "meshes/stl/sphereWithHole.stl"},
      {"Aranha", "meshes/stl/Spider_ascii.stl"},
      {"triângulo", "meshes/stl/triangle.stl"}};
  return models;
}

// Returns false, with the reason QlmTestData::Has leaves in `why`, when the model file is absent.
// ShallowCopy makes the mesh share the reader's output data, so the mesh keeps it after the local
// reader is destroyed.
bool ReadModel(const std::string& relative, vtkPolyData* mesh, std::string& why) {
  if (!QlmTestData::Has(relative, why)) return false;
  vtkNew<vtkSTLReader> reader;
  reader->SetFileName(QlmTestData::Path(relative).c_str());
  reader->Update();
  mesh->ShallowCopy(reader->GetOutput());
  return true;
}

// Library needs Name, Identifier and an Items collection, and Item needs Name and Mesh. The first
// missing model stops the loop and leaves the library partly filled, and WriteAndLoad then returns
// false without saving it.
template <class Library, class Item>
bool Fill(Library* library, const char* name, const char* identifier, std::string& why) {
  library->Name = name;
  library->Identifier = identifier;
  for (const auto& [itemName, model] : Models()) {
    vtkNew<Item> item;
    item->Name = itemName;
    if (!ReadModel(model, item->Mesh, why)) return false;
    library->Items->AddItem(item);
  }
  return true;
}

// The sections of each position of an endodontic item: name and STL file.
const std::vector<std::vector<std::pair<std::string, std::string>>>& Positions() {
  static const std::vector<std::vector<std::pair<std::string, std::string>>> positions = {
      {{"Haste curta", "meshes/stl/triangle.stl"}, {"Haste longa", "meshes/stl/sphereWithHole.stl"}},
      {{"Ponta", "meshes/stl/Spider_ascii.stl"}}};
  return positions;
}

// Every item here comes from Fill<vtkEndoImpLib, vtkEndoImplant>, so each SafeDownCast yields a
// vtkEndoImplant. Each item gets two positions: the first with sections "Haste curta" and "Haste
// longa", the second with "Ponta".
bool AddPositions(vtkEndoImpLib* library, std::string& why) {
  for (int i = 0; i < library->Items->GetNumberOfItems(); ++i) {
    auto* item = vtkEndoImplant::SafeDownCast(library->Items->GetItemAsObject(i));
    for (const auto& sections : Positions()) {
      vtkCollection* position = item->AddPosition();
      for (const auto& [name, model] : sections) {
        vtkNew<vtkEndoImpSec> section;
        section->Name = name;
        if (!ReadModel(model, section->Mesh, why)) return false;
        position->AddItem(section);
      }
    }
  }
  return true;
}

// Saves `source` and reads it into a new library of the same name.
template <class File, class Library>
vtkSmartPointer<Library> SaveAndLoad(Library* source, std::string& why) {
  // Only the name is copied into the new library before Load, so all of its items must come from
  // the file. Either failing step returns null, with `why` naming the step, the library and the
  // file class's reason.
  File writer;
  writer.Library = source;
  if (!writer.Save()) {
    why = "cannot write " + source->Name.Str() + ": " + writer.GetReason().Str();
    return nullptr;
  }
  auto loaded = vtkSmartPointer<Library>::New();
  loaded->Name = source->Name;
  File reader;
  reader.Library = loaded;
  if (!reader.Load()) {
    why = "cannot read " + source->Name.Str() + ": " + reader.GetReason().Str();
    return nullptr;
  }
  return loaded;
}

}  // namespace

// Built once, in table order, from the same Models list that Fill writes, so the expected names
// match the files.
const std::vector<std::string>& ItemNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const auto& model : Models()) all.push_back(model.first);
    return all;
  }();
  return names;
}

// With the table shown this gives {"Haste curta", "Ponta"}. front() needs every position to have
// at least one section.
const std::vector<std::string>& FirstSections() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> first;
    for (const auto& sections : Positions()) first.push_back(sections.front().first);
    return first;
  }();
  return names;
}

// The program folder is created before any Save; create_directories does nothing when it already
// exists. The fills short-circuit on the first failure. All three round trips run even after one
// fails, so `why` keeps the reason of the last failure, and the result is true only when all three
// libraries loaded.
bool WriteAndLoad(Loaded& libraries, std::string& why) {
  std::filesystem::create_directories(QlmAppData::ProgramFolder());
  vtkNew<vtkGeomsLib> teeth;
  vtkNew<vtkGeomsLib> meshes;
  vtkNew<vtkEndoImpLib> endo;
  if (!Fill<vtkGeomsLib, vtkGeom>(teeth, "Dentes STL", "  31", why) ||
      !Fill<vtkGeomsLib, vtkGeom>(meshes, "Modelos STL", "  32", why) ||
      !Fill<vtkEndoImpLib, vtkEndoImplant>(endo, "Endo STL", "  33", why) || !AddPositions(endo, why)) {
    return false;
  }
  libraries.Teeth = SaveAndLoad<CDentesLibFile>(teeth.Get(), why);
  libraries.Meshes = SaveAndLoad<CGeomsLibFile>(meshes.Get(), why);
  libraries.Endo = SaveAndLoad<CEndoLibFile>(endo.Get(), why);
  return libraries.Teeth && libraries.Meshes && libraries.Endo;
}

}  // namespace QlmStlLibraries
