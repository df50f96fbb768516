/*
 * Writes one sample library file of each kind into the library folder, skipping any kind whose
 * extension already has a file there. WriteMissing pairs each kind's file name with a writer built
 * by Writer. The writer makes a fresh library, runs that kind's fill function and, only if filling
 * succeeds, saves it through the matching library file class. Fill functions set the library's
 * name and the shared Identifier, then build each item by fitting a test-data STL model through
 * Fitted. The first missing model or failed save stops the whole run, with the reason left in
 * `why`.
 */
#include "SampleLibraries.h"

#include <vtkNew.h>

#include <algorithm>
#include <array>
#include <functional>

#include "../objects/FittedMesh.h"
#include "QlmTestData.h"
#include "libraries/CDentesLibFile.h"
#include "libraries/CEndoLibFile.h"
#include "libraries/CGeomsLibFile.h"
#include "libraries/CImpLibFile.h"
#include "libraries/COrtoLibFile.h"
#include "platform/QlmPath.h"

namespace SampleLibraries {

namespace {

// Test-data models, checked by QlmTestData::Has before use; the same model serves several items,
// fitted each time to a different size.
constexpr const char* Pig = "meshes/pig.stl";
constexpr const char* Duck = "meshes/stl/Wuson.stl";
constexpr const char* Spider = "meshes/stl/Spider_binary.stl";
constexpr const char* Sphere = "meshes/stl/sphereWithHole.stl";

using Color = std::array<float, 3>;

// A real model fitted into `width` across, z from `bottom` to `top`; false when the model is missing.
bool Fitted(const char* model, double width, double bottom, double top, vtkLibraryItem* item, const Color& color,
            std::string& why) {
  // A missing model returns with `why` as Has set it, before the mesh or colour of the item is
  // touched.
  if (!QlmTestData::Has(model, why)) return false;
  FitMesh(model, width, bottom, top, item->Mesh);
  std::copy(color.begin(), color.end(), item->Color);
  return true;
}

// The library's name is taken from its file name through QlmPath::FileTitle; Save reuses that name
// in its error text.
template <class Library>
void Name(Library* library, const char* file) {
  library->Name = QlmPath::FileTitle(file);
  library->Identifier = Identifier;
}

// A teeth or mesh item: a model fitted into `width` across and `height` up from z = 0.
struct GeomSpec {
  const char* Name;
  const char* Model;
  double Width, Height;
  Color Rgb;
};

// Stops at the first spec whose model is missing; the items added before stay in this library, but
// Writer's && then skips saving it.
bool FillGeoms(vtkGeomsLib* library, const char* file, const std::vector<GeomSpec>& specs, std::string& why) {
  Name(library, file);
  for (const GeomSpec& spec : specs) {
    vtkNew<vtkGeom> item;
    item->Name = spec.Name;
    // The item is added only after its fit succeeds.
    if (!Fitted(spec.Model, spec.Width, 0, spec.Height, item, spec.Rgb, why)) return false;
    library->Items->AddItem(item);
  }
  return true;
}

bool FillTeeth(vtkGeomsLib* library, std::string& why) {
  const Color enamel = {1.0f, 0.95f, 0.8f};
  // Both teeth share the enamel colour: "Incisivo" is the duck model 7 across and 10 up, "Molar"
  // the pig model 10 across and 8 up.
  return FillGeoms(library, Teeth, {{"Incisivo", Duck, 7, 10, enamel}, {"Molar", Pig, 10, 8, enamel}}, why);
}

bool FillMeshes(vtkGeomsLib* library, std::string& why) {
  return FillGeoms(library, Meshes,
                   {{"Porco", Pig, 15, 10, {0.9f, 0.6f, 0.6f}},
                    {"Aranha", Spider, 15, 10, {0.4f, 0.4f, 0.4f}},
                    {"Esfera", Sphere, 15, 10, {0.5f, 0.7f, 1.0f}}},
                   why);
}

// Implants downward from their platform at z = 0, the component upward from it.
bool FillImplants(vtkImplantLib* library, std::string& why) {
  Name(library, Implants);
  const struct {
    const char* Name;
    float Diameter, Length;
  } implants[] = {{"Cônico 4.0", 4.0f, 10.0f}, {"Cilíndrico 3.75", 3.75f, 13.0f}};
  for (const auto& implant : implants) {
    vtkNew<vtkImplantCustom> item;
    item->Name = implant.Name;
    item->Diameter = implant.Diameter;
    item->Length = implant.Length;
    item->WasherDistance = 1.0f;
    item->WasherHeight = 5.0f;
    // Ring sizes follow the diameter: for "Cônico 4.0" the outer diameter is 5.5 and the inner
    // 4.2.
    item->WasherOuterDiameter = implant.Diameter + 1.5f;
    item->WasherInnerDiameter = implant.Diameter + 0.2f;
    item->WasherColor[1] = 0.8f;
    // The body hangs below the platform, from z = -Length to 0; "Cônico 4.0" spans z -10 to 0 at 4
    // across.
    if (!Fitted(Sphere, implant.Diameter, -implant.Length, 0, item, {0.8f, 0.8f, 0.85f}, why)) return false;
    library->Implants->AddItem(item);
  }
  vtkNew<vtkImplantCustom> component;
  component->Name = "Pilar 4.5";
  component->Diameter = 4.5f;
  component->Length = 2.0f;
  // The component sits above the platform, z 0 to 2, and goes to Components rather than Implants.
  if (!Fitted(Sphere, 4.5, 0, 2, component, {0.9f, 0.8f, 0.3f}, why)) return false;
  library->Components->AddItem(component);
  return true;
}

// A body 5 mm across and 8 mm high; at each of two positions two sections
// 3 mm high (4 and 6 mm across) stacked on it.
template <class Item, class Section, class Library>
bool FillMultiPart(Library* library, const char* file, const char* itemName, const Color& color, std::string& why) {
  Name(library, file);
  vtkNew<Item> item;
  item->Name = itemName;
  if (!Fitted(Pig, 5, 0, 8, item, color, why)) return false;
  for (int position = 0; position < 2; ++position) {
    vtkCollection* sections = item->AddPosition();
    for (int variant = 0; variant < 2; ++variant) {
      vtkNew<Section> section;
      // Sections are named by position letter and variant number: A1, A2, B1, B2.
      section->Name = std::string(1, char('A' + position)) + std::to_string(variant + 1);
      // The shade moves with the position: red 0.3 and green 0.9 at A, red 0.6 and green 0.6 at B.
      const Color shade = {0.3f + 0.3f * position, 0.9f - 0.3f * position, 1.0f};
      // Variant v is 4 + 2v across; position A spans z 8 to 11, right on top of the 8 mm body, and
      // position B spans z 11 to 14, on top of A.
      if (!Fitted(Pig, 4 + 2 * variant, 8 + 3 * position, 11 + 3 * position, section, shade, why)) return false;
      sections->AddItem(section);
    }
  }
  library->Items->AddItem(item);
  return true;
}

template <class File, class Library>
bool Save(Library* library, std::string& why) {
  File file;
  file.Library = library;
  if (file.Save()) return true;
  // The error names the library and gives the file class's own reason.
  why = "cannot write " + library->Name.Str() + ": " + file.GetReason().Str();
  return false;
}

// Fills a new library of the kind and saves it.
template <class File, class Library>
std::function<bool(std::string&)> Writer(const std::function<bool(Library*, std::string&)>& fill) {
  // `fill` is captured by value, so the returned writer stays valid after its argument is gone;
  // each call builds a new library.
  return [fill](std::string& why) {
    vtkNew<Library> library;
    return fill(library, why) && Save<File>(library.Get(), why);
  };
}

}  // namespace

bool WriteMissing(std::vector<std::string>& written, std::string& why) {
  const std::string folder = CQlmLibraryFileBase::GetLibraryFolder().Str();
  if (!QlmPath::CreateFolders(folder)) {
    why = "cannot make the library folder " + folder;
    return false;
  }
  const std::pair<const char*, std::function<bool(std::string&)>> kinds[] = {
      {Teeth, Writer<CDentesLibFile, vtkGeomsLib>(FillTeeth)},
      {Meshes, Writer<CGeomsLibFile, vtkGeomsLib>(FillMeshes)},
      {Implants, Writer<CImpLibFile, vtkImplantLib>(FillImplants)},
      {Endodontic, Writer<CEndoLibFile, vtkEndoImpLib>([](vtkEndoImpLib* library, std::string& why) {
         return FillMultiPart<vtkEndoImplant, vtkEndoImpSec>(library, Endodontic, "Pino", {0.95f, 0.75f, 0.2f}, why);
       })},
      {Orthodontic, Writer<COrtoLibFile, vtkOrtoImpLib>([](vtkOrtoImpLib* library, std::string& why) {
         return FillMultiPart<vtkOrtoImplant, vtkOrtoImpSec>(library, Orthodontic, "Bracket", {0.75f, 0.75f, 0.8f},
                                                             why);
       })},
  };
  for (const auto& [file, write] : kinds) {
    // Any file with the kind's extension skips it, not only the sample's own name: an existing
    // .imp file of any name means no implant sample is written.
    if (!QlmPath::FilesWithExtension(folder, QlmPath::Extension(file)).empty()) continue;
    // Returns at the first failure; the files written before stay on disk and stay listed in
    // `written`.
    if (!write(why)) return false;
    written.push_back(folder + file);
  }
  return true;
}

}  // namespace SampleLibraries
