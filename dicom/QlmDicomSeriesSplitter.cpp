/*
 * Decides which of a series' frames form volumes, and returns the series split into parts. Split
 * first takes out the few frames off the stack that most frames share, so that they cannot affect
 * the parting. PartAcquisitions then parts the rest by Acquisition Number, unless FollowOneAnother
 * finds that the acquisitions stack as one volume. Each part is cleared of its own odd frames in
 * turn. LeaveOut then reports all of that part's odd frames in `messages` and records them in the
 * part's LeftOut and LeftOutFrames.
 */
#include "dicom/QlmDicomSeriesSplitter.h"

#include "dicom/QlmDicomGeometry.h"
#include "dicom/QlmDicomText.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>

namespace {

// The frames of the stack may leave out at most this part of the series'.
constexpr double MostLeftOut = 0.1;

// Whether the acquisitions, each sorted, follow one another along the first
// one's normal as one stack: none overlaps the next, and none lies farther
// from it than the gap a resampling fills.
bool FollowOneAnother(const std::vector<std::vector<QlmDicomFrame>>& acquisitions, double step) {
  // Every extent is measured along the first frame of the first acquisition, so a tilted later
  // acquisition is judged on that normal.
  const std::array<double, 3> normal = acquisitions.front().front().Normal();
  std::vector<std::pair<double, double>> extents;
  for (const std::vector<QlmDicomFrame>& frames : acquisitions) {
    const auto [low, high] = std::minmax_element(frames.begin(), frames.end(), [&normal](const auto& a, const auto& b) {
      return a.Along(normal) < b.Along(normal);
    });
    extents.emplace_back(low->Along(normal), high->Along(normal));
  }
  // Pairs sort by their low end, so each gap below is measured from one acquisition's top to the
  // next one's bottom.
  std::sort(extents.begin(), extents.end());
  for (size_t k = 1; k < extents.size(); ++k) {
    const double gap = extents[k].first - extents[k - 1].second;
    // A gap below half a step means overlap or interleaving. For example, with step 1, extents
    // [0,49] and [50,99] leave a gap of 1, which is not below 0.5.
    if (gap < step / 2 || gap > (QlmDicomGeometry::MostMissing + 1.5) * step) return false;
  }
  return true;
}

}  // namespace

std::vector<QlmDicomSeries> QlmDicomSeriesSplitter::Split(QlmDicomSeries series, QlmDicomMessages& messages) {
  // Odd frames are taken before parting, so that PartAcquisitions never sees them.
  const std::vector<QlmDicomFrame> odd = OddFrames(series);
  std::vector<QlmDicomSeries> parts = PartAcquisitions(std::move(series));
  const auto ofAPart = [&parts](const QlmDicomFrame& frame) {
    return std::any_of(parts.begin(), parts.end(),
                       [&frame](const QlmDicomSeries& part) { return part.Acquisition == frame.Acquisition; });
  };
  for (QlmDicomSeries& part : parts) {
    // An odd frame of an acquisition that no part is stays with each.
    std::vector<QlmDicomFrame> left;
    std::copy_if(odd.begin(), odd.end(), std::back_inserter(left), [&](const QlmDicomFrame& frame) {
      // A part with no Acquisition is the whole series and takes every odd frame.
      return !part.Acquisition || part.Acquisition == frame.Acquisition || !ofAPart(frame);
    });
    // A part holds only its own acquisition's frames, and its own stack may leave out frames that
    // the whole series kept.
    const std::vector<QlmDicomFrame> more = OddFrames(part);
    left.insert(left.end(), more.begin(), more.end());
    LeaveOut(part, left, messages);
  }
  return parts;
}

std::vector<QlmDicomFrame> QlmDicomSeriesSplitter::OddFrames(QlmDicomSeries& series) {
  const std::vector<size_t> most = QlmDicomGeometry::MainStack(series.Frames);
  const size_t all = series.Frames.size();
  // Nothing is taken when more than a tenth would go. With 100 frames and 89 on the stack, 11
  // exceeds 10, so none is taken. With 91 on the stack, 9 are taken.
  if (most.size() == all || static_cast<double>(all - most.size()) > MostLeftOut * static_cast<double>(all)) return {};
  std::vector<QlmDicomFrame> kept, odd;
  for (size_t k = 0; k < all; ++k)
    (std::binary_search(most.begin(), most.end(), k) ? kept : odd).push_back(series.Frames[k]);
  series.Frames = std::move(kept);
  return odd;
}

void QlmDicomSeriesSplitter::LeaveOut(QlmDicomSeries& series, const std::vector<QlmDicomFrame>& odd,
                                      QlmDicomMessages& messages) {
  if (odd.empty()) return;
  const bool multiFrame = QlmDicomFrame::AnyMultiFrame(series.Frames) || QlmDicomFrame::AnyMultiFrame(odd);
  std::vector<std::string> names;
  for (const QlmDicomFrame& frame : odd) names.push_back(frame.Name(multiFrame));
  const bool one = names.size() == 1;
  // The count in the sentence is the frames the series keeps, after the odd ones were taken out.
  const std::string said = std::string(one ? "A imagem " : "As imagens ") + QlmDicomText::Files(names) +
                           (one ? " difere" : " diferem") + " das outras " + std::to_string(series.Frames.size()) +
                           " imagens da série em tamanho ou orientação e " + (one ? "ficou" : "ficaram") +
                           " fora do volume.";
  messages.Add(said);
  series.LeftOut.push_back(said);
  series.LeftOutFrames.insert(series.LeftOutFrames.end(), odd.begin(), odd.end());
}

std::vector<QlmDicomSeries> QlmDicomSeriesSplitter::PartAcquisitions(QlmDicomSeries series) {
  std::map<int, std::vector<QlmDicomFrame>> byNumber;
  // The map orders the parts by Acquisition Number.
  for (const QlmDicomFrame& frame : series.Frames) byNumber[frame.Acquisition].push_back(frame);
  if (byNumber.size() < 2) return {std::move(series)};
  std::vector<std::vector<QlmDicomFrame>> acquisitions;
  for (const auto& [number, frames] : byNumber) acquisitions.push_back(frames);
  std::vector<QlmDicomFrame> sorted = series.Frames;
  QlmDicomGeometry::Sort(sorted);
  // The step is the spacing of all frames sorted together, not of one acquisition.
  if (FollowOneAnother(acquisitions, QlmDicomGeometry::SliceSpacing(sorted))) return {std::move(series)};
  std::vector<QlmDicomSeries> parts;
  for (auto& [number, frames] : byNumber) {
    // Each part copies the whole series, including its warnings and earlier LeftOut, before its
    // Frames are replaced.
    QlmDicomSeries part = series;
    part.Acquisition = number;
    part.Frames = std::move(frames);
    parts.push_back(std::move(part));
  }
  return parts;
}
