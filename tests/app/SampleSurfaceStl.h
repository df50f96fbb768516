#pragma once
// The bone surface of the head CT in the test data as a binary STL file in
// the frame of the sample project made from that CT: imported there, its
// outlines lie on the bone that the views show. The surface gives row j of
// the head CT at y = -j * spacing; the sample keeps the columns from
// SampleProject::JawColumns[0] on and reverses the rows.
#include <vtkImageData.h>
#include <vtkNew.h>
#include <vtkSTLWriter.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>
#include <vtkXMLPolyDataReader.h>

#include <string>

#include "QlmTestData.h"
#include "SampleProject.h"

namespace SampleSurfaceStl {

// Writes the file at `path` for the sample's `volume`; false when it cannot be written.
inline bool Write(vtkImageData* volume, const std::string& path) {
  vtkNew<vtkXMLPolyDataReader> reader;
  reader->SetFileName(QlmTestData::Path(QlmTestData::CraniumSurface).c_str());
  const double* spacing = QlmTestData::CraniumSpacing;
  const double* origin = volume->GetOrigin();
  vtkNew<vtkTransform> toSample;
  toSample->Translate(origin[0] - SampleProject::JawColumns[0] * spacing[0],
                      origin[1] + (QlmTestData::CraniumDims[1] - 1 - SampleProject::JawRows[0]) * spacing[1],
                      origin[2]);
  vtkNew<vtkTransformPolyDataFilter> moved;
  moved->SetInputConnection(reader->GetOutputPort());
  moved->SetTransform(toSample);
  vtkNew<vtkSTLWriter> writer;
  writer->SetInputConnection(moved->GetOutputPort());
  writer->SetFileName(path.c_str());
  writer->SetFileTypeToBinary();
  return writer->Write() == 1;
}

}  // namespace SampleSurfaceStl
