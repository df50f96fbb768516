#pragma once
// The main of the editors' documentation pictures: the editor made by `make`
// runs modally and shown, `fill` acts on it as a user would, then it is
// drawn into the PNG file that the one argument names and closed.
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <memory>

#include "EditorDriver.h"

namespace EditorScreenshot {

using Fill = std::function<void(CDialog&, EditorDriver::DialogScript&, CQlmScriptedPrompter&)>;

inline int Draw(int argc, char* argv[], const std::function<std::unique_ptr<CDialog>()>& make, const Fill& fill) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s picture.png\n", argv[0]);
    return 2;
  }
  QApplication application(argc, argv);
  CQlmScriptedPrompter prompter;
  EditorDriver::DialogScript script;
  QImage picture;
  std::unique_ptr<CDialog> editor = make();
  script.Then([&](CDialog& open) {
    QWidget* widget = open.GetSafeHwnd();
    widget->show();
    fill(open, script, prompter);
    for (int round = 0; round < 10; ++round) QApplication::processEvents();
    picture = widget->grab().toImage();
    prompter.QueueAnswer(QlmAnswer::Yes);
    return INT_PTR(IDCANCEL);
  });
  editor->DoModal();
  if (picture.isNull() || !picture.save(argv[1])) {
    std::fprintf(stderr, "cannot draw or save %s\n", argv[1]);
    return 1;
  }
  return 0;
}

}  // namespace EditorScreenshot
