#!/usr/bin/env bash
# The build's new installation as make_database wrote it: "write" lists every file with its SHA-256 into
# MANIFEST as the build step ends; "check" fails, naming them, when a file of the folder was changed,
# removed or added since (a test that wrote into the build's copy instead of its own).
# Usage: installation-manifest.sh write|check FOLDER MANIFEST
set -u
mode=$1
folder=$2
manifest=$3
listing() { (cd "$folder" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum); }
case $mode in
write)
    listing >"$manifest.part" && mv "$manifest.part" "$manifest"
    ;;
check)
    [ -s "$manifest" ] || { echo "no manifest $manifest: the build writes it with the installation"; exit 1; }
    if ! differences=$(diff "$manifest" <(listing)); then
        echo "the build's new installation $folder is not what make_database wrote:"
        # A name on both sides of the difference was changed; on one side only, removed or added.
        awk '$1 == "<" || $1 == ">" { name = substr($0, index($0, "./") + 2); side[name] = side[name] $1 }
             END {
                 for (name in side) {
                     kind = "added"
                     if (index(side[name], "<")) kind = index(side[name], ">") ? "changed" : "removed"
                     print "  " kind ": " name
                 }
             }' <<<"$differences" | LC_ALL=C sort
        exit 1
    fi
    echo "the build's new installation is byte for byte what make_database wrote ($(wc -l <"$manifest") files)"
    ;;
*)
    echo "usage: $0 write|check FOLDER MANIFEST" >&2
    exit 2
    ;;
esac
