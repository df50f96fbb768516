// Draws the endodontic library editor with a body (the real spider) and a
// section at its first position (the sphere with a hole, placed against the
// body in the import dialog) in the preview, for the documentation:
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" QlmMultiPartEditorScreenshot docs/endodontic-library-editor.png
#include "EditorScreenshot.h"
#include "StlFixtures.h"
#include "editors/CDialogEndoLib.h"

int main(int argc, char* argv[]) {
  return EditorScreenshot::Draw(
      argc, argv, [] { return std::make_unique<CDialogEndoLib>(); },
      [](CDialog& open, EditorDriver::DialogScript& script, CQlmScriptedPrompter& prompter) {
        script.Then(EditorDriver::PlaceStl(prompter, QlmTestData::Path(StlFixtures::Spider).string(), "Lima",
                                           QlmRgb{230, 215, 170}));
        EditorDriver::Click(open, CDialogEndoLib::AddMainID);
        EditorDriver::Click(open, CDialogEndoLib::AddPositionID);
        script.Then(EditorDriver::PlaceStl(prompter, QlmTestData::Path("meshes/stl/sphereWithHole.stl").string(),
                                           "Ponta", QlmRgb{60, 110, 220}));
        EditorDriver::Click(open, CDialogEndoLib::AddSectionID);
        EditorDriver::Type(open, CQlmLibraryFields::PlatformID, "Limas Clínica");
      });
}
