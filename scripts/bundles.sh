# Installs the built plug-in bundles for the current user (sourced by scripts/install-plugins): the
# VST3 bundle into ~/.vst3 and the LV2 bundle into ~/.lv2, where hosts look for them, each with the
# scan worker TessivaneHost beside its binary. The installed programs are stripped; the build folder
# keeps them with their debug information.

# Strips every program and shared object (ELF file) inside an installed bundle.
tessivane_strip_programs() {
  local file
  while IFS= read -r -d '' file; do
    if [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ]; then
      strip --strip-unneeded "$file"
    fi
  done < <(find "$1" -type f -print0)
}

# tessivane_install_bundles <artefacts folder of the build configuration> <scan worker> [<list of installed files>]
# When a list is given, each installed bundle is added to it as "tree <path>".
tessivane_install_bundles() {
  local artefacts="$1" worker="$2" installed_list="${3:-}" bundle source_bundle target_folder installed installed_binary
  [ -x "$worker" ] || { echo "No scan worker at $worker: build first" >&2; return 1; }
  for bundle in "VST3/TessivaneFX.vst3:$HOME/.vst3" "LV2/TessivaneFX.lv2:$HOME/.lv2"; do
    source_bundle="$artefacts/${bundle%%:*}"
    target_folder="${bundle#*:}"
    installed="$target_folder/$(basename "$source_bundle")"
    [ -d "$source_bundle" ] || { echo "No bundle at $source_bundle: build first" >&2; return 1; }
    mkdir -p "$target_folder"
    rm -rf "${installed:?}"
    cp -R "$source_bundle" "$target_folder/"
    # The worker goes into the folder of the bundle's binary (TessivaneFX.so, libTessivaneFX.so for LV2).
    installed_binary="$(find "$installed" -name '*TessivaneFX.so' -type f | head -n1)"
    [ -n "$installed_binary" ] || { echo "No plug-in binary in $source_bundle" >&2; return 1; }
    cp "$worker" "$(dirname "$installed_binary")/TessivaneHost"
    tessivane_strip_programs "$installed"
    [ -z "$installed_list" ] || printf 'tree %s\n' "$installed" >>"$installed_list"
    echo "Installed $installed"
  done
}
