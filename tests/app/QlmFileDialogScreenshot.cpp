// Draws the program's "Abrir" file dialog, with Qt's texts in Portuguese, into
// a PNG file for the documentation:
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" QlmFileDialogScreenshot docs/file-dialog-portuguese.png
//
// The dialog shows a folder "exames" of three projects.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gui/QlmQtTranslations.h"
#include "platform/gui/CQlmQtPrompter.h"
#include "tests/support/QlmTempDir.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s picture.png\n", argv[0]);
    return 2;
  }
  QApplication application(argc, argv);
  if (!QlmQtTranslations::Install(application)) {
    std::fprintf(stderr, "Qt's Brazilian Portuguese translations are not installed\n");
    return 1;
  }
  QlmTempDir temporary;
  const std::filesystem::path folder = temporary.Path() / "exames";
  std::filesystem::create_directory(folder);
  for (const char* name : {"Amostra.qlm", "Paciente Maria.qlm", "Paciente José.qlm"}) {
    std::ofstream(folder / name, std::ios::binary) << std::string(4096, '\0');
  }
  // Drawn once the dialog lists the three projects, which its model reads in a thread of its own; given up after 10 s.
  bool saved = false;
  QElapsedTimer waited;
  waited.start();
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    auto* files = dialog ? dialog->findChild<QFileSystemModel*>() : nullptr;
    const bool listed = files && files->rowCount(files->index(QString::fromStdString(folder.string()))) == 3;
    if (!listed && waited.elapsed() < 10000) return;
    poll.stop();
    if (!dialog) return;
    if (listed) {
      dialog->resize(760, 460);
      QApplication::processEvents();
      saved = dialog->grab().save(QString::fromLocal8Bit(argv[1]));
    }
    dialog->close();
  });
  poll.start(10);
  CQlmQtPrompter prompter;
  prompter.ChooseOpenFile("Abrir", CString((folder / "Amostra.qlm").string()), "Quillmar|*.qlm||");
  if (!saved) std::fprintf(stderr, "the dialog did not list the projects\n");
  return saved ? 0 : 1;
}
