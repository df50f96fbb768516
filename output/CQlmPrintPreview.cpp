/*
 * Keeps the report's page templates, the one shown and its selected cell, and turns that template
 * into preview and printed output. Changing the page area or paper recomputes `scale`, preview
 * pixels per paper millimetre, which cells take when filled with text, an implant table or a
 * true-scale capture. Cells are filled from the text buffer, a chosen bitmap, the implant source
 * or captures of the report views. Printing either fits the previewed layout onto the printer's
 * page or lays the page out anew and recaptures the views, then draws it.
 */
#include "output/CQlmPrintPreview.h"

#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <utility>

#include "output/CQlmReportViews.h"
#include "platform/CArchive.h"
#include "platform/CQlmPrompter.h"
#include "platform/QlmPath.h"
#include "platform/gui/CPrintDialog.h"

namespace {

// `path` when the file opens for reading, else `name` in `folder`.
CString ReadablePath(const CString& path, const CString& folder, const char* name) {
  QFile file(QString::fromStdString(QlmPath::ToNative(path.Str())));
  // An empty path or one that fails to open falls back to the default name in `folder`, whether or
  // not that file exists.
  if (!path.IsEmpty() && file.open(QIODevice::ReadOnly)) return path;
  return CString(QlmPath::Join(folder.Str(), name));
}

bool IsTrueScale(int source) {
  return source == CQlmPrintRect::AxialTrueScale || source == CQlmPrintRect::CrossTrueScale ||
         source == CQlmPrintRect::PanoramicTrueScale;
}

float PaperHeightMM(float ratio) {
  // The ratio is compared exactly with the template constants; any other value is taken as A4.
  if (ratio == CQlmPrintTemplate::A3) return CQlmPrintPreview::A3HeightMM;
  if (ratio == CQlmPrintTemplate::Letter) return CQlmPrintPreview::LetterHeightMM;
  if (ratio == CQlmPrintTemplate::Legal) return CQlmPrintPreview::LegalHeightMM;
  return CQlmPrintPreview::A4HeightMM;
}

}  // namespace

void CQlmPrintPreview::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    archive << this->currentIndex << this->previewOpened;
    this->templates.Serialize(archive);
    return;
  }
  archive >> this->currentIndex >> this->previewOpened;
  this->templates.Serialize(archive);
  const int count = this->templates.GetCount();
  // Loading clamps the stored index into the loaded list: index 5 with three templates shows
  // template 2, and an empty list gives index 0.
  this->currentIndex = count ? std::clamp(this->currentIndex, 0, count - 1) : 0;
  this->currentTemplate = this->templates.GetAt(this->currentIndex);
}

void CQlmPrintPreview::SwapStoredState(CQlmPrintPreview& other) {
  // Exchanges what Serialize stores plus the current template; paths, scale, current cell and
  // views stay with each object.
  this->templates.Swap(other.templates);
  std::swap(this->currentTemplate, other.currentTemplate);
  std::swap(this->currentIndex, other.currentIndex);
  std::swap(this->previewOpened, other.previewOpened);
}

void CQlmPrintPreview::LoadHeaderFooter(const CString& folder, const CString& header, const CString& footer) {
  this->headerPath = ReadablePath(header, folder, "header.bmp");
  this->footerPath = ReadablePath(footer, folder, "footer.bmp");
}

void CQlmPrintPreview::ComputeScale() {
  if (!this->currentTemplate) return;
  const CQlmPrintTemplate& page = *this->currentTemplate;
  // For example, an area 1188 pixels high on paper whose height constant is 297 gives a scale of
  // 4.
  this->scale = static_cast<float>(page.area.Height()) / PaperHeightMM(page.paperRatio);
}

void CQlmPrintPreview::LayoutCurrent() {
  if (!this->currentTemplate) return;
  // The template lays out with the scale held here, which ComputeScale keeps in step with the area
  // and paper.
  this->currentTemplate->scale = this->scale;
  this->currentTemplate->LayoutPreview();
}

void CQlmPrintPreview::SetArea(int left, int top, int right, int bottom) {
  if (!this->currentTemplate) return;
  this->currentTemplate->SetArea(left, top, right, bottom);
  // Recomputed after each area or paper change because the scale depends on both.
  this->ComputeScale();
}

void CQlmPrintPreview::SetPaperRatio(float ratio) {
  if (!this->currentTemplate) return;
  this->currentTemplate->SetPaperRatio(ratio);
  this->ComputeScale();
}

void CQlmPrintPreview::SetLayout(int layout) {
  if (this->currentTemplate) this->currentTemplate->SetLayout(layout);
}

void CQlmPrintPreview::MakeCurrent(int index) {
  CQlmPrintTemplate* page = this->templates.GetAt(index);
  // When GetAt gives no page nothing changes; PreviousTemplate and NextTemplate pass indices past
  // either end to this check.
  if (!page) return;
  this->currentTemplate = page;
  this->currentIndex = index;
  // The selected cell belonged to the previous page, so it is dropped.
  this->currentCell = nullptr;
  this->ComputeScale();
}

void CQlmPrintPreview::NewTemplate(float ratio, int layout, uint32_t colour) {
  // The new page takes the drawing area of the one shown so far.
  const CRect area = this->currentTemplate ? this->currentTemplate->area : CRect(0, 0, 10, 10);
  CQlmPrintTemplate* page = this->templates.AddNew();
  page->area = area;
  page->SetPaperRatio(ratio);
  page->SetLayout(layout);
  page->SetColor(colour);
  // The new page takes the header and footer last loaded or chosen.
  page->headerPath = this->headerPath;
  page->footerPath = this->footerPath;
  this->MakeCurrent(this->templates.IndexOf(page));
}

void CQlmPrintPreview::DeleteTemplate() {
  // The last remaining page is never deleted.
  if (this->templates.GetCount() <= 1 || !this->currentTemplate) return;
  const int index = this->templates.IndexOf(this->currentTemplate);
  this->templates.RemoveAt(index);
  // Shows the page before the deleted one; deleting index 0 of three shows the former index 1, now
  // 0.
  this->MakeCurrent(std::max(index - 1, 0));
}

void CQlmPrintPreview::PreviousTemplate() { this->MakeCurrent(this->currentIndex - 1); }

void CQlmPrintPreview::NextTemplate() { this->MakeCurrent(this->currentIndex + 1); }

void CQlmPrintPreview::ClearCell() {
  // Only the kind changes; the cell's text, picture and sources stay.
  if (this->currentCell) this->currentCell->kind = CQlmPrintRect::Empty;
}

void CQlmPrintPreview::PlaceImplantTable() {
  if (!this->currentCell) return;
  this->currentCell->kind = CQlmPrintRect::ImplantTable;
  // Later changes of `implants` reach these cells through UpdateImplantSource before painting or
  // previewed printing.
  this->currentCell->implantSource = this->implants;
  this->currentCell->scale = this->scale;
}

void CQlmPrintPreview::PlaceText() {
  if (!this->currentCell) return;
  // Takes whatever the text dialog last left in textBuffer.
  this->currentCell->text = this->textBuffer;
  this->currentCell->kind = CQlmPrintRect::Text;
  this->currentCell->scale = this->scale;
}

bool CQlmPrintPreview::ChoosePicture() {
  if (!this->currentCell || !this->currentTemplate) return false;
  const CString path = CQlmPrompter::Current().ChooseOpenFile("", "", "Windows Bitmap (*.bmp)|*.bmp|*.bmp|");
  QImage picture;
  // A cancelled choice or a file that does not load as BMP leaves the cell unchanged and returns
  // false.
  if (path.IsEmpty() || !picture.load(QString::fromStdString(QlmPath::ToNative(path.Str())), "BMP")) return false;
  CQlmPrintRect& rect = *this->currentCell;
  rect.AttachBitmap(picture);
  rect.kind = CQlmPrintRect::StretchedPicture;
  rect.source = CQlmPrintRect::PictureFile;
  // Any role other than Header counts as the footer; the path is kept for this page and for pages
  // created later.
  if (rect.role == CQlmPrintRect::Header) {
    this->headerPath = this->currentTemplate->headerPath = path;
  } else {
    this->footerPath = this->currentTemplate->footerPath = path;
  }
  return true;
}

void CQlmPrintPreview::UpdateImplantSource() {
  if (!this->currentTemplate) return;
  this->currentTemplate->cells.ForEach([this](CQlmPrintRect& cell) {
    if (cell.kind == CQlmPrintRect::ImplantTable) cell.implantSource = this->implants;
  });
}

void CQlmPrintPreview::Paint(QPainter& painter) {
  if (!this->currentTemplate) return;
  // Refreshed on every paint so table cells draw the current implant source.
  this->UpdateImplantSource();
  this->currentTemplate->DrawPreview(painter);
}

void CQlmPrintPreview::Capture(CQlmPrintRect* rect, int source) {
  if (!rect || !this->views) return;
  const QImage picture = this->views->CaptureView(source, this->renderResolution, this->outputResolution);
  // Without views or with an empty capture the cell keeps what it had.
  if (picture.isNull()) return;
  rect->AttachCapture(picture.convertToFormat(QImage::Format_RGB32));
  rect->source = source;
  // Only the true-scale sources take the page scale; other captures keep the scale they had.
  rect->trueScale = IsTrueScale(source) ? 1 : 0;
  if (rect->trueScale) rect->scale = this->scale;
}

void CQlmPrintPreview::CaptureAxial(CQlmPrintRect* rect) { this->Capture(rect, CQlmPrintRect::Axial); }
void CQlmPrintPreview::CaptureAxialTrueScale(CQlmPrintRect* rect) { this->Capture(rect, CQlmPrintRect::AxialTrueScale); }
void CQlmPrintPreview::CaptureCross(CQlmPrintRect* rect) { this->Capture(rect, CQlmPrintRect::Cross); }
void CQlmPrintPreview::CaptureCrossTrueScale(CQlmPrintRect* rect) { this->Capture(rect, CQlmPrintRect::CrossTrueScale); }
void CQlmPrintPreview::CapturePanoramic(CQlmPrintRect* rect) { this->Capture(rect, CQlmPrintRect::Panoramic); }
void CQlmPrintPreview::CapturePanoramicTrueScale(CQlmPrintRect* rect) {
  this->Capture(rect, CQlmPrintRect::PanoramicTrueScale);
}
void CQlmPrintPreview::Capture3D(CQlmPrintRect* rect) { this->Capture(rect, CQlmPrintRect::View3D); }

void CQlmPrintPreview::RefreshCaptures() {
  if (!this->currentTemplate) return;
  this->currentTemplate->printCells.ForEach([this](CQlmPrintRect& cell) {
    // Only cells whose source lies in the range Axial to View3D are captured again; picture files
    // and other sources are left as they are.
    if (cell.source >= CQlmPrintRect::Axial && cell.source <= CQlmPrintRect::View3D) this->Capture(&cell, cell.source);
  });
}

QPageSize CQlmPrintPreview::PaperOf(float ratio) {
  if (ratio == CQlmPrintTemplate::A3) return QPageSize(QPageSize::A3);
  if (ratio == CQlmPrintTemplate::Letter) return QPageSize(QPageSize::Letter);
  if (ratio == CQlmPrintTemplate::Legal) return QPageSize(QPageSize::Legal);
  return QPageSize(QPageSize::A4);
}

void CQlmPrintPreview::PageCorners(const QPrinter& printer, CPoint& topLeft, CPoint& bottomRight) {
  const int dpi = printer.resolution();
  const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
  const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
  // The painter's origin is the printable area's corner, `offset` from the paper's.
  const int offsetX = page.left() - paper.left();
  const int offsetY = page.top() - paper.top();
  // Millimetres to device pixels: at 600 dpi k is about 23.6, so the 15 mm sides are 354 pixels
  // and the 20 mm bottom margin 472.
  const double k = dpi / 25.4;
  const int side = static_cast<int>(15 * k);
  const int bottom = static_cast<int>(20 * k);
  // Margins are measured from the paper's edge, then shifted by the printable area's offset into
  // the painter's coordinates.
  topLeft = CPoint(side - offsetX, side - offsetY);
  bottomRight = CPoint(paper.width() - side - offsetX, paper.height() - bottom - offsetY);
}

bool CQlmPrintPreview::PrintOn(QPrinter& printer, bool asPreviewed, const CQlmImplantTableSource* implants) {
  if (!this->currentTemplate) return false;
  CQlmPrintTemplate& page = *this->currentTemplate;
  printer.setDocName("Quorvantile Report");
  printer.setPageOrientation(QPageLayout::Portrait);
  // Any ratio other than A3, Letter or Legal prints on A4.
  printer.setPageSize(PaperOf(page.paperRatio));
  QPainter painter;
  // If painting cannot begin on the chosen printer, the page is left unchanged and false is
  // returned.
  if (!painter.begin(&printer)) return false;
  const int dpi = printer.resolution();
  QFont font("Times New Roman");
  font.setPointSize(8);
  font.setItalic(true);
  painter.setFont(font);
  CPoint topLeft, bottomRight;
  PageCorners(printer, topLeft, bottomRight);
  // The preview path fits the previewed cells between the corners; the other lays the page out
  // with `implants` and then recaptures every view cell.
  if (asPreviewed) {
    this->UpdateImplantSource();
    page.CopyPreviewToPrint(topLeft, bottomRight);
  } else {
    page.LayoutPrint(topLeft, bottomRight, implants);
    this->RefreshCaptures();
  }
  page.DrawPrint(painter, dpi);
  // The result is whether the painter finished, and that is what RunJob receives.
  return painter.end();
}

bool CQlmPrintPreview::Print(const CQlmImplantTableSource* implants) {
  CPrintDialog printer(FALSE);
  // The job runs only when GetDefaults succeeds, and the lambda gets the printer RunJob chose.
  return printer.GetDefaults() &&
         printer.RunJob([this, implants](QPrinter& chosen) { return this->PrintOn(chosen, false, implants); });
}

bool CQlmPrintPreview::PrintFromPreview() {
  CPrintDialog printer(FALSE);
  return printer.GetDefaults() &&
         printer.RunJob([this](QPrinter& chosen) { return this->PrintOn(chosen, true, nullptr); });
}
