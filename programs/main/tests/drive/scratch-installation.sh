# Sourced by the driven runs on an installation of their own (import.sh, kerf.sh), with the build folder in
# build, here the drive folder and the winerun command as the arguments: a new installation made in a
# scratch folder of the build, $install, removed when the run ends; windows PATH names a path as Wine does.
install=$(mktemp -d "$build/brxdrive-install.XXXXXX")
trap 'rm -rf "$install"' EXIT
bash "$here/make-installation.sh" "$build" "$install" "$@" || exit 1

windows() { local path=${1//\//\\}; echo "Z:$path"; }
