/*
 * Reads a DICOM file's image up to its pixel data, setting the pixel data element itself and
 * skipping the codec's lossy check. Read picks between image storage and ACR-NEMA reading;
 * ReadImage takes the attributes, then attaches the pixel data.
 */
#include "dicom/QlmDicomPlainImageReader.h"

#include "dicom/QlmDicomLibrary.h"

namespace {

const gdcm::Tag ImagePixelData(0x7fe0, 0x0010);

}  // namespace

bool QlmDicomPlainImageReader::Read() {
  // If the ordinary read fails, the stream is retried as a High-Throughput JPEG 2000 data set.
  if (!this->ReadUpToTag(ImagePixelData) &&
      !(this->GetStreamPtr() && QlmDicomLibrary::ReadHighThroughput(*this->GetStreamPtr(), this->GetFile(), true)))
    return false;
  const gdcm::FileMetaInformation& header = this->GetFile().GetHeader();
  const gdcm::TransferSyntax& syntax = header.GetDataSetTransferSyntax();
  // The pixel reader needs the header's transfer syntax before the image attributes are read.
  this->PixelData->SetTransferSyntax(syntax);
  gdcm::MediaStorage storage;
  storage.SetFromFile(this->GetFile());
  if (gdcm::MediaStorage::IsImage(storage)) return this->ReadImage(storage);
  if (syntax == gdcm::TransferSyntax::ImplicitVRBigEndianACRNEMA || header.IsEmpty()) return this->ReadACRNEMAImage();
  return false;
}

bool QlmDicomPlainImageReader::ReadImage(const gdcm::MediaStorage& storage) {
  if (!this->ReadImageInternal(storage, false)) return false;
  const gdcm::DataSet& ds = this->GetFile().GetDataSet();
  if (!ds.FindDataElement(ImagePixelData)) return false;
  gdcm::Image& image = this->GetImage();
  // GE's private big-endian syntax is the only one marked for byte swapping.
  image.SetNeedByteSwap(image.GetTransferSyntax() == gdcm::TransferSyntax::ImplicitVRBigEndianPrivateGE);
  image.SetDataElement(ds.GetDataElement(ImagePixelData));
  return true;
}
