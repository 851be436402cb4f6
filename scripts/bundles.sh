# Installs the built plug-in bundles for the current user (sourced by scripts/install-plugins and
# its test): the VST3 bundle into ~/.vst3 and the LV2 bundle into ~/.lv2, where hosts look for them.
# The installed programs are stripped; the build folder keeps them with their debug information.

# Strips every program and shared object (ELF file) inside an installed bundle.
tessivane_strip_programs() {
  local file
  while IFS= read -r -d '' file; do
    if [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ]; then
      strip --strip-unneeded "$file"
    fi
  done < <(find "$1" -type f -print0)
}

# tessivane_install_bundles <artefacts folder of the build configuration>
tessivane_install_bundles() {
  local artefacts="$1" bundle source_bundle target_folder
  for bundle in "VST3/TessivaneFX.vst3:$HOME/.vst3" "LV2/TessivaneFX.lv2:$HOME/.lv2"; do
    source_bundle="$artefacts/${bundle%%:*}"
    target_folder="${bundle#*:}"
    mkdir -p "$target_folder"
    rm -rf "${target_folder:?}/$(basename "$source_bundle")"
    cp -R "$source_bundle" "$target_folder/"
    tessivane_strip_programs "$target_folder/$(basename "$source_bundle")"
    echo "Installed $target_folder/$(basename "$source_bundle")"
  done
}
