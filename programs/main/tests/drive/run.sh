#!/usr/bin/env bash
# Runs one brxdrive script on a fresh installation written by make_database for its own folder (the
# catalogue folders then name it), with the built dictionary and the zip library beside it.
# Usage: run.sh BUILD_DIR SCRIPT WINERUN [WINERUN ARGS...]
set -u
build=$1
script=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
install=$(mktemp -d "$build/brxdrive-install.XXXXXX")
trap 'rm -rf "$install"' EXIT
bash "$here/make-installation.sh" "$build" "$install" "$@" || exit 1
bash "$here/../brxdrive.sh" "$build" "$install" "$script" "$@"
