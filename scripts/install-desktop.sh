#!/usr/bin/env bash
# Tells the desktop about Quiltara for the current user: the collage file
# type (*.CLG), the thumbnailer that gives file managers a preview of each
# collage (quiltara-cli thumbnail) and the editor's menu entry with its icon,
# which opens collages. The entries name the programs of BUILD_DIR by their
# full paths. (`cmake --install` installs the same files for a prefix.)
#
#   scripts/install-desktop.sh [BUILD_DIR]      (default build/)
#   scripts/install-desktop.sh --remove
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
data=${XDG_DATA_HOME:-$HOME/.local/share}

if [ "${1:-}" = "--remove" ]; then
  rm -f "$data/thumbnailers/quiltara.thumbnailer" "$data/applications/quiltara.desktop" \
    "$data/mime/packages/quiltara-collage.xml" "$data/icons/hicolor/scalable/apps/quiltara.svg" \
    "$data"/icons/hicolor/*/apps/quiltara.png
  command -v update-mime-database >/dev/null && update-mime-database "$data/mime"
  exit 0
fi

bin=$(cd "${1:-$root/build}/bin" && pwd)
for program in quiltara quiltara-cli; do
  [ -x "$bin/$program" ] || { echo "install-desktop: $bin/$program is not built" >&2; exit 1; }
done

mkdir -p "$data/mime/packages" "$data/thumbnailers" "$data/applications"
cp "$root/desktop/quiltara-collage.xml" "$data/mime/packages/"
mkdir -p "$data/icons/hicolor/scalable/apps"
cp "$root/desktop/icons/quiltara.svg" "$data/icons/hicolor/scalable/apps/"
for size in "$root"/desktop/icons/*x*/; do
  size=$(basename "$size")
  mkdir -p "$data/icons/hicolor/$size/apps"
  cp "$root/desktop/icons/$size/quiltara.png" "$data/icons/hicolor/$size/apps/"
done
sed -e "s|^TryExec=quiltara-cli|TryExec=$bin/quiltara-cli|" -e "s|^Exec=quiltara-cli|Exec=$bin/quiltara-cli|" \
  "$root/desktop/quiltara.thumbnailer" >"$data/thumbnailers/quiltara.thumbnailer"
sed -e "s|^Exec=quiltara|Exec=$bin/quiltara|" "$root/desktop/quiltara.desktop" >"$data/applications/quiltara.desktop"
if command -v update-mime-database >/dev/null; then
  update-mime-database "$data/mime"
else
  echo "install-desktop: update-mime-database (shared-mime-info) is missing; the file type is known after it runs" >&2
fi
command -v update-desktop-database >/dev/null && update-desktop-database "$data/applications" || true
echo "Installed for ${USER:-$(id -un)}: the collage file type, the thumbnailer, the menu entry and its icon (programs in $bin)."
