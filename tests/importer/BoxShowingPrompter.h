#pragma once
// The scripted prompter whose message boxes are real ones, which take the
// focus from the window as a user's do, and so is its save dialog when no
// file is queued (as the window's program runs it: the window asks before
// a file is replaced). Each is noted and answered with Enter on the widget
// that holds its focus, once it is the active window.
#include "QlmTypeKeys.h"
#include "WatchingPrompter.h"
#include "platform/gui/CQlmQtPrompter.h"

class BoxShowingPrompter : public WatchingPrompter {
public:
  QlmAnswer Message(const CString& text, const CString& caption, QlmButtons buttons, QlmIcon icon) override {
    this->Messages.push_back({text, caption, buttons, icon});
    QlmPressEnterOnTheNextModal();
    return CQlmQtPrompter().Message(text, caption, buttons, icon);
  }
  CString ChooseSaveFile(const CString& caption, const CString& suggestedPath, const CString& filter) override {
    if (this->Scripted > 0) {
      --this->Scripted;
      return WatchingPrompter::ChooseSaveFile(caption, suggestedPath, filter);
    }
    this->Suggested.push_back(suggestedPath.Str());
    QlmPressEnterOnTheNextModal();
    CQlmQtPrompter dialogs;
    dialogs.SetConfirmOverwrite(false);
    return dialogs.ChooseSaveFile(caption, suggestedPath, filter);
  }
  void QueueFile(const CString& path) {
    ++this->Scripted;
    CQlmScriptedPrompter::QueueFile(path);
  }

private:
  int Scripted = 0;
};
