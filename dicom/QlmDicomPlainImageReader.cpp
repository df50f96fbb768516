#include "dicom/QlmDicomPlainImageReader.h"

bool QlmDicomPlainImageReader::ReadImage(const gdcm::MediaStorage& storage) {
  if (!this->ReadImageInternal(storage, false)) return false;
  const gdcm::Tag pixelData(0x7fe0, 0x0010);
  const gdcm::DataSet& ds = this->GetFile().GetDataSet();
  if (!ds.FindDataElement(pixelData)) return false;
  gdcm::Image& image = this->GetImage();
  image.SetNeedByteSwap(image.GetTransferSyntax() == gdcm::TransferSyntax::ImplicitVRBigEndianPrivateGE);
  image.SetDataElement(ds.GetDataElement(pixelData));
  return true;
}
