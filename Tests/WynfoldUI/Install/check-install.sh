#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what lands there: the program beside the
# window-server library with the list of the folder's files, the link on PATH, the desktop
# entry, both icons and the AppStream metadata, each accepted by its validator.
set -euo pipefail
build=$1
prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" > /dev/null

status=0
expect() {
    if [[ ! -e "$prefix/$1" ]]; then
        echo "missing: $1"
        status=1
    fi
}
expect libexec/wynfold/wynfold
expect libexec/wynfold/libSkyLight.so
expect libexec/wynfold/.wynfold-files
expect bin/wynfold
expect share/applications/app.wynfold.Wynfold.desktop
expect share/icons/hicolor/scalable/apps/app.wynfold.Wynfold.svg
expect share/icons/hicolor/256x256/apps/app.wynfold.Wynfold.png
expect share/metainfo/app.wynfold.Wynfold.metainfo.xml
[[ $status -eq 0 ]] || exit 1

if [[ "$(readlink -f "$prefix/bin/wynfold")" != "$(readlink -f "$prefix/libexec/wynfold/wynfold")" ]]; then
    echo "bin/wynfold does not lead to the program"
    exit 1
fi
# The program folder lists exactly the files in it, so that an update may replace it.
listed=$(grep -v '^#' "$prefix/libexec/wynfold/.wynfold-files" | sort)
present=$(cd "$prefix/libexec/wynfold" && find . ! -type d ! -name .wynfold-files | sed 's|^\./||' | sort)
if [[ "$listed" != "$present" ]]; then
    echo "the program folder's file list does not name its files:"
    diff <(echo "$listed") <(echo "$present") || true
    exit 1
fi
entry="$prefix/share/applications/app.wynfold.Wynfold.desktop"
if ! grep -qx "Exec=$prefix/bin/wynfold" "$entry"; then
    echo "the desktop entry does not start the installed program:"
    grep '^Exec=' "$entry"
    exit 1
fi
desktop-file-validate "$entry"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/app.wynfold.Wynfold.metainfo.xml"
# A PNG's width and height stand big-endian in bytes 16 to 23.
size=$(od -An -tu1 -j16 -N8 "$prefix/share/icons/hicolor/256x256/apps/app.wynfold.Wynfold.png" | xargs)
if [[ "$size" != "0 0 1 0 0 0 1 0" ]]; then
    echo "the PNG icon is not 256 × 256: $size"
    exit 1
fi
echo "installed files are complete and valid"
