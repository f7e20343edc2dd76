# Sourced by the driven runs on an installation of their own (import.sh, kerf.sh, catalogue.sh,
# machine-definitions.sh and those of fixture-kit.sh), with the build folder in build, here the drive folder
# and the winerun command as the arguments: a new installation made in a scratch folder of the build,
# $install, removed when the run ends; windows PATH names a path as Wine does, scripted PATH as a brxdrive
# script writes it; check WHAT TEST says WHAT under the run's label (drive_label, or the script's name) and
# sets failed when TEST fails.
install=$(mktemp -d "$build/brxdrive-install.XXXXXX")
trap 'rm -rf "$install"' EXIT
bash "$here/make-installation.sh" "$build" "$install" "$@" || exit 1

windows() { local path=${1//\//\\}; echo "Z:$path"; }
# brxdrive takes a '\' as "the next character as it is": the script's paths have theirs doubled.
scripted() { local path; path=$(windows "$1"); echo "${path//\\/\\\\}"; }

failed=0
check() {
    local label=${drive_label:-$(basename "$0" .sh)}
    if eval "$2"; then echo "$label: $1"; else echo "$label: NOT $1" >&2; failed=1; fi
}
