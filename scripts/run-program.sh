#!/usr/bin/env bash
# Sets up, builds and starts Quorvantile on the user's copy of the bundled
# sample project: Quorvantile/Amostra.qlm in the documents folder, copied
# from the test data once and then left to the user (the tests and the
# set-up check read the test data's sample, so nothing ever saves into it).
#
#   bash scripts/run-program.sh <DICOM folder>
# converts the folder's default series (the CT series with the most slices)
# into a new project in that same Quorvantile folder, named after the patient
# and exam date (a number added when the name is taken), and opens it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${QLM_BUILD_DIR:-$root/build}

# The program, the DICOM import and the tool that writes the sample project; the tests are not needed.
QLM_BUILD_TARGETS="Quorvantile QuorvantileImport QlmMakeSampleProject" bash "$root/scripts/setup.sh"
sample="${QLM_TEST_DATA:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvantile/testdata}/projects/Amostra.qlm"

# The user's documents folder: the XDG one, else ~/Documents (xdg-user-dir
# answers the home folder itself when none is set).
documents_folder() {
  local folder=""
  if command -v xdg-user-dir > /dev/null; then folder=$(xdg-user-dir DOCUMENTS || true); fi
  if [ -z "$folder" ] || [ "$folder" = "$HOME" ]; then folder="$HOME/Documents"; fi
  echo "$folder"
}

# The user's copy of the sample, made when missing and never overwritten;
# nothing when there is no sample to copy.
sample_copy() {
  local copy
  copy="$(documents_folder)/Quorvantile/Amostra.qlm"
  if [ ! -f "$copy" ] && [ -f "$sample" ]; then
    mkdir -p "$(dirname "$copy")"
    cp "$sample" "$copy.part" && mv "$copy.part" "$copy"
    echo "run-program: the sample project was copied to $copy; the program opens and saves that copy" >&2
  fi
  if [ -f "$copy" ]; then echo "$copy"; fi
}

# The project of the DICOM inputs, written into the folder of the sample's
# copy under a name of its own; its path.
dicom_project() {
  local folder
  folder="$(documents_folder)/Quorvantile"
  mkdir -p "$folder"
  "$build/importer/QuorvantileImport" "$@" --into "$folder"
}

if [ $# -gt 0 ]; then
  project=$(dicom_project "$@")
else
  project=$(sample_copy)
fi
if [ -n "$project" ]; then
  echo "run-program: opening $project" >&2
  exec "$build/app/Quorvantile" "$project"
fi
exec "$build/app/Quorvantile"
