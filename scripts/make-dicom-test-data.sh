#!/usr/bin/env bash
# Writes the DICOM test series under <test data>/dicom/jaw from the head CT
# (scripts/make-dicom-test-data.py, by pydicom), then transcodes them with
# dcmtk and GDCM into the transfer syntaxes scanners write, with the peers'
# own decodings of the lossy ones beside them (HTJ2K by OpenJPH's tools,
# scripts/htj2k.py), and gives the CD layout its
# DICOMDIR (dcmmkdir). Idempotent. Usage: make-dicom-test-data.sh <test data>.
set -euo pipefail

root=$1
out="$root/dicom/jaw"
stamp="$root/dicom/.complete-v5"
multiframe_stamp="$root/dicom/.complete-multiframe-v1"
clinic_stamp="$root/dicom/.complete-clinic-v1"
htj2k_stamp="$root/dicom/.complete-htj2k-v2"

# transcode <from> <to> <command...>: each file of <from> through the command into <to>.
transcode() {
  local from="$out/$1" to="$out/$2"
  shift 2
  mkdir -p "$to"
  for file in "$from"/*; do "$@" "$file" "$to/$(basename "$file")"; done
}
# The Enhanced CT file in other syntaxes, with a stamp of their own so that
# test data made before them gets them alone.
transcode_multiframe() {
  transcode multiframe multiframe-bigendian dcmconv +tb
  transcode multiframe multiframe-j2k gdcmconv --quiet --j2k
  touch "$multiframe_stamp"
}
# The 12-bit series in the High-Throughput JPEG 2000 syntaxes (unsigned:
# see htj2k.py), with the peer's decoding of the lossy one, with a stamp of
# their own as well.
transcode_htj2k() {
  local htj2k="/usr/bin/python3 $(dirname "$0")/htj2k.py"
  $htj2k "$out/u12" "$out/htj2k" lossless
  $htj2k "$out/u12" "$out/htj2k-rpcl" rpcl
  $htj2k "$out/u12" "$out/htj2k-lossy" lossy "$out/htj2k-lossy-peer"
  touch "$htj2k_stamp"
}
if [ -f "$stamp" ]; then
  [ -f "$multiframe_stamp" ] || transcode_multiframe
  [ -f "$htj2k_stamp" ] || transcode_htj2k
  # The series as clinics write them, alone (the full run below writes them too).
  if [ ! -f "$clinic_stamp" ]; then
    /usr/bin/python3 "$(dirname "$0")/make-dicom-test-data.py" "$root" clinic
    touch "$clinic_stamp"
  fi
  exit 0
fi
rm -rf "$root/dicom"
# Debian's Python, where python3-pydicom lives.
/usr/bin/python3 "$(dirname "$0")/make-dicom-test-data.py" "$root"
# Side by side: each line waits only for the series it reads.
transcode plain implicit dcmconv +ti &
transcode plain bigendian dcmconv +tb &
transcode plain deflated dcmconv +td &
transcode plain rle dcmcrle &
transcode plain jpeg-lossless dcmcjpeg +e1 &
transcode plain jpegls dcmcjpls +el &
transcode plain j2k gdcmconv --quiet --j2k &
transcode plain j2k-lossy gdcmconv --quiet --j2k --lossy -q 80 &
{ transcode u12 jpegls-near dcmcjpls +en && transcode jpegls-near jpegls-near-peer dcmdjpls; } &
{ transcode u12 jpeg-12 dcmcjpeg +ee && transcode jpeg-12 jpeg-12-peer dcmdjpeg; } &
{ transcode u8 jpeg-baseline dcmcjpeg +eb && transcode jpeg-baseline jpeg-baseline-peer dcmdjpeg; } &
# pydicom's character-set files, placed in the patient by dcmodify so that
# they list as image series.
{
  mkdir -p "$root/dicom/charset"
  for file in /usr/lib/python3/dist-packages/pydicom/data/charset_files/chr*.dcm; do
    case "$(basename "$file")" in chrSQEncoding*) continue ;; esac
    copy="$root/dicom/charset/$(basename "$file")"
    cp "$file" "$copy"
    dcmodify -nb -i "(0020,0032)=0\\0\\0" -i "(0020,0037)=1\\0\\0\\0\\1\\0" -i "(0028,0030)=1\\1" "$copy"
    # Three of them hold no pixel data: they get their 32 x 32 16-bit pixels.
    if ! dcmdump "$copy" | grep -q '^(7fe0,0010)'; then
      head -c 2048 /dev/zero > "$copy.pixels"
      dcmodify -nb -if "(7fe0,0010)=$copy.pixels" "$copy"
      rm "$copy.pixels"
    fi
  done
} &
transcode_multiframe &
transcode_htj2k &
(cd "$out/cd" && dcmmkdir --recurse --output-file DICOMDIR DICOM >/dev/null) &
# wait alone ignores the jobs' status.
for job in $(jobs -p); do wait "$job"; done

touch "$stamp" "$clinic_stamp"
