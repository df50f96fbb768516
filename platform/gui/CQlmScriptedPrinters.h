#pragma once
// Test double of the system's printers: installed for its lifetime (the
// previous ones come back after it), it offers no printer until the test
// says otherwise. Its default printer writes a PDF file the test names, so
// no job can leave the machine.
#include <string>

#include "platform/gui/CQlmPrinters.h"

class CQlmScriptedPrinters : public CQlmPrinters {
public:
  CQlmScriptedPrinters();
  ~CQlmScriptedPrinters() override;
  CQlmScriptedPrinters(const CQlmScriptedPrinters&) = delete;
  CQlmScriptedPrinters& operator=(const CQlmScriptedPrinters&) = delete;

  // No printer at all.
  void OfferNone();
  // Printers, none of them the default.
  void OfferNoDefault();
  // A default printer whose jobs are written to the PDF file `pdf`.
  void OfferDefault(const std::string& pdf);

  bool Any() const override;
  std::shared_ptr<QPrinter> MakeDefault() const override;

private:
  bool HasPrinters = false;
  // The default printer's file; empty when none is the default.
  std::string DefaultPdf;
  CQlmPrinters* Previous;
};
