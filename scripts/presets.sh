# Installs the factory preset bank that the build wrote (sourced by scripts/run, scripts/install-plugins
# and scripts/install): the bank "Factory" of each edition goes into that edition's presets folder,
# "$XDG_DATA_HOME/Orvanta/Presets/<edition>/Factory", where the preset browser lists it. Files of the
# bank replace the ones of an earlier install; presets a user saved into the folder stay. Folders and
# files are made private, as the programs make their own.

# The user's data folder: $XDG_DATA_HOME when it is an absolute path (the programs ignore a relative
# one), else ~/.local/share.
tessivane_data_home() {
  case "${XDG_DATA_HOME:-}" in
    /*) echo "$XDG_DATA_HOME" ;;
    *) echo "$HOME/.local/share" ;;
  esac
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
  local path relative count=0
  while IFS= read -r -d '' path; do
    relative="${path#"$bank"}"
    (umask 077 && mkdir -p "$target$relative")
    [ -z "$installed_list" ] || printf 'folder %s\n' "$target$relative" >>"$installed_list"
  done < <(find "$bank" -type d -print0 | sort -z)
  while IFS= read -r -d '' path; do
    relative="${path#"$bank"}"
    (umask 077 && cp -f "$path" "$target$relative")
    [ -z "$installed_list" ] || printf 'file %s\n' "$target$relative" >>"$installed_list"
    count=$((count + 1))
  done < <(find "$bank" -type f -print0 | sort -z)
  echo "Installed $count factory presets into $target"
}
