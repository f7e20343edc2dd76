#!/usr/bin/env bash
# Help > Mail to Support... as a user runs it (support-mail.brx) with the job Tower A open, our mapi32 double
# in the program's folder: OK writes "Tower A.zip" in the program folder and the double is handed it with
# the subject naming the job and the support address of BRX.INI; unzip tests the archive and its listing
# holds the job, the configuration and the database files under names without a drive or a "..".
# Usage: support-mail.sh BUILD_DIR WINERUN [WINERUN ARGS...]
set -u
drive_label=support-mail
source "$(dirname "$0")/fixture-kit.sh"
run_fixture job "Tower A" "$(windows "$install/catalogue/ducts/Round straight.ITM")" || exit 1
export JOB
JOB=$(scripted "$install/drawings/Tower A.BXJ")
cp "$build/programs/main/TWMAIN.exe" "$build/framework/mapi32.dll" "$install/" || exit 1
sed -i 's/^\[GENERAL\]\r\?$/&\nSUPPORT=help@example.com\r/' "$install/BRX.INI"
export BRXDRIVE_PROGRAM=$install/TWMAIN.exe
export WINEDLLOVERRIDES="mscoree,mshtml=;mapi32=n"
export MAPI_DOUBLE_LOG
MAPI_DOUBLE_LOG=$(windows "$install/mapi.log")
export SUPPORT_SHOT=support-mail-dialog
drive support-mail.brx

archive="$install/Tower A.zip"
check "the archive was written in the program folder under the job's name" "[ -s '$archive' ]"
[ -s "$archive" ] || exit 1
zipinfo -1 "$archive" | sed 's/^/  /'
check "unzip's own test passes" "unzip -tq '$archive' >/dev/null"
check "the job is packed" "zipinfo -1 '$archive' | grep -q '/drawings/Tower A.BXJ$'"
check "the configuration is packed" "zipinfo -1 '$archive' | grep -qi '/BRX.INI$'"
check "no stored name has a drive, a root or a .." "! zipinfo -1 '$archive' | grep -Eq '^/|^[A-Za-z]:|(^|/)[.][.](/|$)'"
check "the double was handed the archive with the subject and the address" \
    "grep -q 'subject=\\[Support: automatic email (Tower A)\\]' '$install/mapi.log' && grep -q 'SMTP:help@example.com' '$install/mapi.log' && grep -q \"name=\\[$(basename "$archive")\\]\" '$install/mapi.log'"
exit $failed
