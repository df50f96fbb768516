/*
 * Fakes the printer source for tests. Construction installs this object and keeps the one it
 * replaced, destruction puts that one back, and the Offer calls set the two fields that Any and
 * MakeDefault read.
 */
#include "platform/gui/CQlmScriptedPrinters.h"

#include <QPrinter>

CQlmScriptedPrinters::CQlmScriptedPrinters() : Previous(CQlmPrinters::Install(this)) {}

CQlmScriptedPrinters::~CQlmScriptedPrinters() { CQlmPrinters::Install(this->Previous); }

void CQlmScriptedPrinters::OfferNone() {
  this->HasPrinters = false;
  this->DefaultPdf.clear();
}

void CQlmScriptedPrinters::OfferNoDefault() {
  this->HasPrinters = true;
  this->DefaultPdf.clear();
}

void CQlmScriptedPrinters::OfferDefault(const std::string& pdf) {
  this->HasPrinters = true;
  this->DefaultPdf = pdf;
}

bool CQlmScriptedPrinters::Any() const { return this->HasPrinters; }

// Each call returns a new PDF printer writing to the named file.
std::shared_ptr<QPrinter> CQlmScriptedPrinters::MakeDefault() const {
  if (this->DefaultPdf.empty()) return nullptr;
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QString::fromStdString(this->DefaultPdf));
  return printer;
}
