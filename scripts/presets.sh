# Installs the factory preset bank that the build wrote (sourced by scripts/run, scripts/install-plugins
# and scripts/install): the bank "Factory" of each edition goes into that edition's presets folder,
# "$XDG_DATA_HOME/Orvanta/Presets/<edition>/Factory", where the preset browser lists it. Files of the
# bank replace the ones of an earlier install only while they are as that install left them (their
# checksums are recorded beside the bank, in "Presets/<edition>/.factory-presets-installed"); a preset
# the user saved or changed in the folder is never overwritten or removed. Folders and files are made
# private, as the programs make their own.

# The user's data folder: $XDG_DATA_HOME when it is an absolute path (the programs ignore a relative
# one), else ~/.local/share.
tessivane_data_home() {
  case "${XDG_DATA_HOME:-}" in
    /*) echo "$XDG_DATA_HOME" ;;
    *) echo "$HOME/.local/share" ;;
  esac
}

tessivane_factory_record_name=".factory-presets-installed"

tessivane_checksum() {
  sha256sum <"$1" | cut -d' ' -f1
}

# tessivane_factory_preset_state <file>: "installed" when the file lies in an installed factory bank
# and is exactly what the install put there, "changed" when it lies there but is not (the user saved or
# changed it), nothing for a file outside every installed bank.
tessivane_factory_preset_state() {
  local file="$1" folder="$1" record recorded
  [ "$(basename "$file")" != "$tessivane_factory_record_name" ] || return 0
  while folder="$(dirname "$folder")" && [ "$folder" != / ] && [ "$folder" != . ]; do
    record="$folder/$tessivane_factory_record_name"
    [ -f "$record" ] || continue
    recorded="$(awk -v name="${file#"$folder"/}" 'substr($0, 67) == name { sum = substr($0, 1, 64) } END { print sum }' "$record")"
    if [ -n "$recorded" ] && [ "$recorded" = "$(tessivane_checksum "$file")" ]; then
      echo installed
    else
      echo changed
    fi
    return 0
  done
}

# tessivane_install_factory_bank <build folder> <edition: Tessivane or TessivaneFX> [<list of installed files>]
# When a list is given, the bank's folders ("folder <path>", outer ones first) and files ("file <path>")
# are added to it, as scripts/install reads them back to remove them.
tessivane_install_factory_bank() {
  local build_dir="$1" edition="$2" installed_list="${3:-}"
  local bank="$build_dir/factory-presets/$edition/Factory"
  local target
  target="$(tessivane_data_home)/Orvanta/Presets/$edition/Factory"
  [ -d "$bank" ] || { echo "No factory preset bank at $bank: build first" >&2; return 1; }
  local record records path relative count=0 kept=0
  record="$(dirname "$target")/$tessivane_factory_record_name"
  records="$(mktemp)"
  (umask 077 && mkdir -p "$(dirname "$target")")
  # Listed before the presets, so that an uninstall (last line first) still reads it for each of them.
  [ -z "$installed_list" ] || printf 'file %s\n' "$record" >>"$installed_list"
  while IFS= read -r -d '' path; do
    relative="${path#"$bank"}"
    (umask 077 && mkdir -p "$target$relative")
    [ -z "$installed_list" ] || printf 'folder %s\n' "$target$relative" >>"$installed_list"
  done < <(find "$bank" -type d -print0 | sort -z)
  while IFS= read -r -d '' path; do
    relative="${path#"$bank"}"
    # A file of the same name that no install put there as it is now belongs to the user.
    if [ -e "$target$relative" ] && ! cmp -s "$path" "$target$relative" &&
      [ "$(tessivane_factory_preset_state "$target$relative")" != installed ]; then
      echo "Kept $target$relative: it is not the preset an install put there" >&2
      kept=$((kept + 1))
      continue
    fi
    (umask 077 && cp -f "$path" "$target$relative")
    printf '%s  Factory%s\n' "$(tessivane_checksum "$path")" "$relative" >>"$records"
    [ -z "$installed_list" ] || printf 'file %s\n' "$target$relative" >>"$installed_list"
    count=$((count + 1))
  done < <(find "$bank" -type f -print0 | sort -z)
  (umask 077 && cp "$records" "$record")
  rm -f "$records"
  local note=""
  [ "$kept" -eq 0 ] || note=" (kept $kept presets of your own)"
  echo "Installed $count factory presets into $target$note"
}
