#pragma once
// The progress of an import on a terminal: "Lendo as imagens: 45%" rewritten
// in place, a whole percent at a time. Shown only when enabled (standard
// error is a terminal); otherwise every call does nothing.
#include <ostream>
#include <string>

#include "libconvert/CQlmObserver.h"

class QlmImportProgress : public CQlmObserver {
public:
  QlmImportProgress(std::ostream& out, bool enabled) : Out(out), Enabled(enabled) {}

  // A new step named `label`, at 0%; the previous one is ended.
  void Start(const std::string& label);
  // The current step's fraction done, 0 to 1.
  void Show(double fraction);
  // Ends the line of the current step.
  void Finish();

protected:
  // The compression's slices (CQlmObserver::SendMessageA).
  void Execute() override;

private:
  std::ostream& Out;
  bool Enabled;
  std::string Label;
  int Percent = -1;
};
