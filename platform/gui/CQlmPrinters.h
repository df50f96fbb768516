#pragma once
// The printers the system offers, as the print path (CPrintDialog) sees
// them: the system's own through Qt's print support, or the ones a test
// installs in their place (CQlmScriptedPrinters), so that what a print does
// never depends on the machine's printers and no test reaches one of them.
#include <memory>

class QPrinter;

class CQlmPrinters {
public:
  virtual ~CQlmPrinters() = default;

  // True when the system offers at least one printer.
  virtual bool Any() const = 0;
  // A new printer at high resolution on the system's default printer; null
  // when no printer is the default.
  virtual std::shared_ptr<QPrinter> MakeDefault() const = 0;

  // The installed printers; without any, the system's.
  static CQlmPrinters& Current();
  // Installs `printers` (not owned; null restores the system's). Returns the
  // previous, null for the system's.
  static CQlmPrinters* Install(CQlmPrinters* printers);
};
