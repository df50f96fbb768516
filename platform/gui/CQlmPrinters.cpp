/*
 * Keeps the one printer source that Current returns: a static source backed by Qt's printer info,
 * until Install puts another in its place.
 */
#include "platform/gui/CQlmPrinters.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

class SystemPrinters final : public CQlmPrinters {
public:
  bool Any() const override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }
  std::shared_ptr<QPrinter> MakeDefault() const override {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull()) return nullptr;
    return std::make_shared<QPrinter>(printer, QPrinter::HighResolution);
  }
};

SystemPrinters systemPrinters;
CQlmPrinters* installed = &systemPrinters;

}  // namespace

CQlmPrinters& CQlmPrinters::Current() { return *installed; }

CQlmPrinters* CQlmPrinters::Install(CQlmPrinters* printers) {
  // Reporting null for the system source lets a caller pass the result straight back to Install to
  // restore it.
  CQlmPrinters* previous = installed == &systemPrinters ? nullptr : installed;
  installed = printers ? printers : &systemPrinters;
  return previous;
}
